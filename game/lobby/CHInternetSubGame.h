#pragma once

#include "game/lobby/cards/CardList.h"
#include "game/net/CHGameInfo.h"
#include "game/net/ServerAnswer.h"
#include "game/play/CHColorSelectPopup.h"

namespace quarro {

/// The player's game slots on the main screen: a card for each game, and "New game" while a slot is free.
class CHInternetSubGame : public Layer, private CHColorSelectPopupDelegate {
public:
    CHInternetSubGame() { swallowTouches(); }
    static Ref<CHInternetSubGame> create() { return make<CHInternetSubGame>(); }

    /// Builds the table anew from the user record.
    void makeScreen();
    void clearScreen();
    /// Reloads the table, once there is one for this stay on stage.
    void refreshList();

protected:
    void onEnter() override { tableView_ = nullptr; }

private:
    /// A game, or nothing for the free slot.
    using Slot = std::optional<CHGameInfo>;

    Ref<Node> makeMyGameInfo(const CHGameInfo& game);
    void onSlotTapped(const Slot& slot);

    // Creating a game.

    void createGamePopup();
    void onColorSelected(bool white, int timeIndex, bool noGuide) override;
    void onFriendSelected(const std::string& friendId) override { friendId_ = friendId; }
    void createGame(int pieceType, int minutes, bool noGuide, const std::string& friendId, bool ranked);
    void onResponseCreateGame(const ServerAnswer& answer);

    // A game that has not started.

    void httpSendDeleteGame(int gameNumber);
    void httpSendInviteNo(int gameNumber);
    void httpSendInviteYes(int gameNumber, int createdTime);
    /// The answer to a deletion and to a refusal.
    void httpResponseDeleteGame(const ServerAnswer& answer);
    void httpResponseInviteYes(const ServerAnswer& answer);

    CardList<Slot>* tableView_ = nullptr;
    std::string friendId_; ///< Who is invited to the game being set up; empty for nobody.
    bool isRankedMatch_ = false;
};

} // namespace quarro
