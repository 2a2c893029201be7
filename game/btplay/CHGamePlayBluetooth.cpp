#include "game/btplay/CHGamePlayBluetooth.h"

#include "engine/Engine.h"
#include "game/app/bridge/CHNative.h"
#include "game/btplay/CHBluetoothCommand.h"
#include "game/btplay/ZemBluetoothManager.h"
#include "game/btplay/setup/BluetoothSetting.h"
#include "game/play/TimeLimit.h"

namespace quarro {
namespace {

using Command = CHBluetoothCommand;

void send(std::string_view message) {
    BluetoothInterface::sendToAllBTMessage(message);
}

/// The name of the last player of that type on the hub's list.
std::string nameOf(kTagType type) {
    std::string name;
    for (const BTClientInfo& client : ZemBluetoothManager::sharedBluetoothManager().getClientArray()) {
        if (client.type == type) name = client.clientName;
    }
    return name;
}

} // namespace

Ref<Scene> CHGamePlayBluetooth::createSceneWithSoo(const Array<CHSoo>& moves) {
    const auto game = create();
    game->setPlayMode(playMode::Bluetooth);
    game->setInitSoo(moves, 0);
    return Scene::create(game, "main_bt");
}

Ref<Scene> CHGamePlayBluetooth::createSetupScene(Array<CHSoo> moves) {
    return BluetoothSetting::scene([moves = std::move(moves)] { stage().replaceScene(createSceneWithSoo(moves)); });
}

// The link.

void CHGamePlayBluetooth::onEnter() {
    CHGamePlay::onEnter();
    CHNative::trackerScreenView("Bluetooth Game");
    ZemBluetoothManager::sharedBluetoothManager().registBTObserver(this);
}

void CHGamePlayBluetooth::onExit() {
    CHGamePlay::onExit();
    ZemBluetoothManager::sharedBluetoothManager().unregistBTObserver(this);
}

void CHGamePlayBluetooth::onRecievedMessage(const std::string& /*name*/, const std::string& /*address*/,
                                            const std::string& message) {
    // Messages also arrive in the background, where no frame has been charging the clocks.
    chargeElapsedTime();
    Command::onReciveMessage(message, *this);
}

// Before play.

void CHGamePlayBluetooth::setUp() {
    setReverseOpponent(false);
    role_ = BluetoothInterface::getBTState();
    // With no link there will be no game, and only a game that is over offers Exit.
    if (role_ == BTState::None) return gameFinish();

    playerName_ = nameOf(isGuest() ? kTagType::Guest : kTagType::Host);
    opponentName_ = nameOf(isGuest() ? kTagType::Host : kTagType::Guest);
    if (isGuest()) {
        setInitSoo({}, 0); // Whatever this player came to resume, the host's moves are the ones to play.
        setUpPosition();
        showSetupPopup(CHColorSelectPopup::createForGuest(this, opponentName_, playerName_));
    } else {
        // The guest is sent the moves as far as they can be played, and so sets up the same position.
        setUpPosition();
        sendResumedMoves();
        openSetupPopup();
    }
}

void CHGamePlayBluetooth::sendResumedMoves() {
    if (controller_->getLastSoo()) send(Command::makeSooListMessage(controller_->getChessSoo()));
}

void CHGamePlayBluetooth::onColorChanged(bool hostWhite) {
    send(Command::makeColorChangeMessage(hostWhite));
}

void CHGamePlayBluetooth::onTimeChanged(int timeIndex) {
    send(Command::makeTimeChangeMessage(timeIndex));
}

void CHGamePlayBluetooth::onNoGuideChanged(bool noGuide) {
    send(Command::makeNoGuideChangeMessage(noGuide));
}

void CHGamePlayBluetooth::onColorSelected(bool hostWhite, int timeIndex, bool noGuide) {
    // The first list may have reached the guest while it was still on the setup screen.
    sendResumedMoves();
    send(Command::makeStartChessMessage(hostWhite, timeIndex, noGuide));
    CHGamePlay::onColorSelected(hostWhite, timeIndex, noGuide);
}

/// Neither player can do anything else before the game starts, so this is their way out. Without the link the other
/// device learns that its peer has gone, and can leave too.
void CHGamePlayBluetooth::onBackKey() {
    if (!childByTag(GamePopup::Setup) || controller_->getGameStatus() != gameStatus::NotStarted) return;
    BluetoothInterface::openClose();
    stage().popScene();
}

void CHGamePlayBluetooth::externalStartGame(bool hostWhite, int timeIndex, bool noGuide) {
    if (!isGuest() || controller_->getGameStatus() != gameStatus::NotStarted) return;
    // An index that names no limit leaves the clocks as they are.
    startPlay(hostWhite ? PieceColor::Black : PieceColor::White,
              timeLimitMS(timeIndex).value_or(controller_->getWhiteTimeMS()), noGuide);
}

// This player's actions.

void CHGamePlayBluetooth::reportMove(const CHSoo& move, const std::function<void()>& show) {
    const auto [start, end, kind] = move.getMove();
    send(kind == CHSooExtra::Castling ? Command::makeCastlingMessage(start, end)
                                      : Command::makeChessSooMessage(move.getPieceType(), move.getPieceColor(), start,
                                                                     end, kind, move.getChessResult()));
    show();
}

void CHGamePlayBluetooth::reportPromotion(Square square, PieceType type) {
    send(Command::makePromoteMessage(square, type));
}

void CHGamePlayBluetooth::reportEndTurn(EndTurnMessage message) {
    // The peer sees a mate or a stalemate for itself.
    if (isMateOrStalemate(controller_->getLastSoo()->getChessResult())) return;
    send(Command::makeEndTurnMessage(secondsOf(PieceColor::White), secondsOf(PieceColor::Black), message));
}

void CHGamePlayBluetooth::onTimeOut() {
    CHGamePlay::onTimeOut();
    send(Command::makeTimeOutMessage(secondsOf(PieceColor::White), secondsOf(PieceColor::Black)));
}

void CHGamePlayBluetooth::undoFunc() {
    ask(GamePopup::AskPeerForUndo, CHLanguage::getText(textRegion::AskRequestUndo));
}

void CHGamePlayBluetooth::onDrawMenuPressed() {
    ask(GamePopup::AskDraw, CHLanguage::getText(textRegion::AskOfferDraw));
}

void CHGamePlayBluetooth::sendToPeer(PeerMessage message) {
    switch (message) {
    case PeerMessage::RequestUndo: return send(Command::makeRequestUndoMessage());
    case PeerMessage::AgreeToUndo: return send(Command::makeResponseUndoMessage(true));
    case PeerMessage::RefuseUndo: return send(Command::makeResponseUndoMessage(false));
    case PeerMessage::CancelUndo: return send(Command::makeCancelUndoMessage());
    case PeerMessage::RequestDraw: return send(Command::makeRequestDrawMessage());
    case PeerMessage::AgreeToDraw: return send(Command::makeResponseDrawMessage(true));
    case PeerMessage::RefuseDraw: return send(Command::makeResponseDrawMessage(false));
    case PeerMessage::CancelDraw: return send(Command::makeCancelDrawMessage());
    }
}

} // namespace quarro
