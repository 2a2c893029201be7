#pragma once

#include "game/app/kit/BackKeyHandler.h"
#include "game/btplay/BluetoothInterface.h"
#include "game/play/CHGamePlay.h"

namespace quarro {

/// A game between two linked devices. Each holds the whole game: what its player does is played here and sent, and
/// what the peer sends is played here too. The host makes the choices before play, and the guest follows them.
class CHGamePlayBluetooth final : public CHGamePlay, public BackKeyHandler {
public:
    static Ref<CHGamePlayBluetooth> create() { return make<CHGamePlayBluetooth>(); }
    static Ref<Scene> createScene() { return createSceneWithSoo({}); }
    /// Resumes a game from these moves, if this device turns out to be the host.
    static Ref<Scene> createSceneWithSoo(const Array<CHSoo>& moves);
    /// The setup screen, which gives way to such a game once the two devices are ready.
    static Ref<Scene> createSetupScene(Array<CHSoo> moves = {});

    bool isGuest() const { return role_ == BTState::Guest; }
    /// The host has started the game. Nothing once it has begun or ended here.
    void externalStartGame(bool hostWhite, int timeIndex, bool noGuide);

private:
    // The link.
    void onEnter() override;
    void onExit() override;
    void onRecievedMessage(const std::string& name, const std::string& address, const std::string& message) override;
    void onError() override { BluetoothInterface::openClose(); }

    // Before play.
    void setUp() override;
    void sendResumedMoves();
    void onColorChanged(bool hostWhite) override;
    void onTimeChanged(int timeIndex) override;
    void onNoGuideChanged(bool noGuide) override;
    void onColorSelected(bool hostWhite, int timeIndex, bool noGuide) override;
    void onBackKey() override;

    // This player's actions.
    void reportMove(const CHSoo& move, const std::function<void()>& show) override;
    void reportPromotion(Square square, PieceType type) override;
    void reportEndTurn(EndTurnMessage message) override;
    void onTimeOut() override;
    void undoFunc() override;
    void onDrawMenuPressed() override;
    void drawFunc() override { offerDrawToPeer(); }
    void sendToPeer(PeerMessage message) override;

    int secondsOf(PieceColor side) const { return static_cast<int>(controller_->getTimeMS(side) / 1000); }

    BTState role_ = BTState::None;
};

} // namespace quarro
