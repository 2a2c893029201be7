/*
 * Asks the server for the ranking as soon as the panel is built and shows the players as cards in
 * the order of the answer. A failure gives a popup and leaves the list as it was. A tap on a card
 * offers that player's game log.
 */
#include "game/lobby/panels/CHInternetRankLayer.h"

#include "game/lobby/LobbyRequests.h"
#include "game/lobby/cards/PlayerCard.h"
#include "game/lobby/panels/CHInternetReplayLayer.h"
#include "game/net/CHInternetCommon.h"

namespace quarro {
namespace {

// Fills the three friend members and leaves the rest at their defaults, so isFriendship() is true
// for these rows although it says nothing about them.
std::optional<CHFriendInfo> readRankedPlayer(const Json& element) {
    JsonRecord record(element);
    CHFriendInfo player;
    player.friendId = record.string("user_id");
    player.friendNick = record.string("user_nick");
    player.friendPoint = record.integer("point");
    return record.ifWhole(std::move(player));
}

} // namespace

CHInternetRankLayer::CHInternetRankLayer()
    : LobbyPanel(ResourceImageTag::TrophyIcon, CHLanguage::getText(textRegion::Top10)),
      rows_(addChild(CardList<CHFriendInfo>::create(lowCardHeight, makePlayerCard, [this](const CHFriendInfo& player) {
          CHInternetReplayLayer::offerGameLog(this, player);
      }))) {
    // Can go out from the constructor, unlike the list request of CHInternetReplayLayer, because
    // it depends on nothing that is set later.
    httpSendRequestRank();
}

void CHInternetRankLayer::httpSendRequestRank() {
    askServer(this, CHHttpCommand::makeCommandRank(playerId()), &CHInternetRankLayer::httpResponseRequestRank);
}

void CHInternetRankLayer::httpResponseRequestRank(const ServerAnswer& answer) {
    if (!answer.succeeded()) return CHInternetCommon::errorPopup(answer);
    rows_->show(answer.result(), readRankedPlayer);
}

} // namespace quarro
