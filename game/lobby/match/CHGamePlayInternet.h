#pragma once

#include "game/net/CHGameInfo.h"
#include "game/net/ServerAnswer.h"
#include "game/play/CHGamePlay.h"

namespace quarro {

struct ServerMove;

/// One game against a player elsewhere. The player's move is shown once the server has taken it; the opponent's is
/// fetched on a push message, every minute, or on demand; the clocks follow the server's time stamps.
class CHGamePlayInternet : public CHGamePlay {
public:
    /// The screen's name among the children of its scene.
    static constexpr std::string_view layerName = "main_internet";

    /// The match keeps its own copy of the slot, since every refresh of the user record replaces the list.
    explicit CHGamePlayInternet(CHGameInfo game);

    // These open the slot that `CHUserInfo` has selected, and give null if there is none.

    static Ref<CHGamePlayInternet> create();
    static Ref<Scene> createScene() { return createSceneWithSoo({}, 0); }
    static Ref<Scene> createSceneWithSoo(const Array<CHSoo>& moves, int drawOffers) {
        return createSceneWithSooAndDelay(moves, 0, drawOffers);
    }
    /// A game in progress. Its last turn ended `delaySeconds` ago with `lastMessage`, and the player has sent
    /// `drawOffers` offers so far.
    static Ref<Scene> createSceneWithSooAndDelay(const Array<CHSoo>& moves, int delaySeconds, int drawOffers,
                                                 EndTurnMessage lastMessage = EndTurnMessage::None);

    int gameNumber() const { return game_.seq; }
    void setDrawRequestCount(int count) { drawRequestCount_ = count; }

    /// Asks the server for the newest move.
    void fetchNewSoo() { fetchThen(nullptr); }
    void refreshScreen() override { fetchNewSoo(); }
    /// The opponent has resigned.
    void externalResignWin();
    /// The server has ended the game on the player's time. As a rule the clock here falls too, and says so itself.
    void externalTimeOutLose() { hasLostOnTime_ = true; }

private:
    using Step = void (CHGamePlayInternet::*)();

    static constexpr bool endsGame(EndTurnMessage message) {
        return message != EndTurnMessage::None && message != EndTurnMessage::DrawOffered;
    }
    static const std::string& userId();
    int moveCount() const { return controller_->getSooCount(); }

    // The screen (CHGamePlayInternet.cpp).

    void onEnter() override;
    void setUp() override;
    void onColorSelected(bool white, int minutes, bool noGuide) override;
    void resumeAfterLastTurn();
    void update(Duration sinceLastUpdate) override;
    Duration restAfterUpdate() const override;
    void createMenuItem() override;
    void openMenu() override;
    void undoFunc() override {}

    // Turns (CHGamePlayInternetTurns.cpp).

    void reportMove(const CHSoo& move, const std::function<void()>& show) override;
    void reportPromotion(Square square, PieceType type) override;
    void reportEndTurn(EndTurnMessage message) override;
    void addSoo(const CHSoo& move, const std::function<void()>& then);
    void onResponseAddSoo(const std::function<void()>& then, const ServerAnswer& answer);
    void promotePawn(Square square, CHSooExtra kind);
    static void onResponsePromotePawn(const ServerAnswer& answer);
    void turnChange(EndTurnMessage message);
    void onResponseTurnChange(EndTurnMessage sent, const ServerAnswer& answer);

    void fetchThen(Step ifClockIsStillDown);
    void onResponseFetchNewSoo(const ServerAnswer& answer);
    bool playOpponentsTurn(const ServerMove& move);
    void reopenOnce(int moveNumber);

    void rebuildClocks(int moveNumber, std::int64_t endOfTurn, bool gameIsOver);
    void setClocksNoLowerThanZero(Clocks clocks);

    // Draw offers, resignation and time-out (CHGamePlayInternetEndings.cpp).

    void createDrawOfferMark();
    void onDrawMenuPressed() override;
    void drawFunc() override;
    void onResponseDrawPopupYesClicked(CHPopup* popup) override;
    void agreeDraw();
    void onResponseAgreeDraw(const ServerAnswer& answer);
    void resign();
    void onResponseResign(const ServerAnswer& answer);
    void onTimeOut() override;
    void timeout();
    void onResponseTimeOut(PieceColor loser, const ServerAnswer& answer);
    void winOnTime() { finishOnTime(opponentOf(controller_->getMyChessColor())); }
    void finishOnTime(PieceColor loser);

    const CHGameInfo game_;
    EndTurnMessage lastMessage_ = EndTurnMessage::None; ///< Of the moves that the scene was opened with.
    int drawRequestCount_ = 0;
    Duration pollTimer_{};
    int pendingFetches_ = 0;
    bool isReopening_ = false;
    bool hasLostOnTime_ = false;

    ZemMenuItem* drawOfferMark_ = nullptr; ///< Shown while an offer waits for the end of the player's turn.
    ZemMenuItem* resignItem_ = nullptr;
    ZemMenuItem* refreshItem_ = nullptr;
};

} // namespace quarro
