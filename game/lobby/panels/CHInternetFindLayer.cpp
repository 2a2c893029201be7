/*
 * Searches for open games, lists them, and asks before joining the one tapped. The panel is built
 * without a title, because its state is set only afterwards; onEnter then sets the title and sends
 * the first search. The refresh button repeats that search, and each accepted answer replaces the
 * cards.
 */
#include "game/lobby/panels/CHInternetFindLayer.h"

#include "engine/core/Bidi.h"
#include "game/lobby/LobbyRequests.h"
#include "game/net/CHInternetCommon.h"

namespace quarro {

std::string CHInternetFindStateController::getTitle() const {
    return CHLanguage::getText(isRankedState() ? textRegion::SearchRankedGames : textRegion::SearchNormalGames);
}

CHInternetFindLayer::CHInternetFindLayer()
    : LobbyPanel(ResourceImageTag::SearchIcon, ""),
      games_(addChild(CardList<CHGameInfo>::create(tallCardHeight, CHInternetCommon::makeGameInfoCell,
                                                   [this](const CHGameInfo& game) { offerToJoin(game); }))) {
    addListButton(ResourceImageTag::RefreshIcon, [this] { searchGame(); });
}

Ref<CHInternetFindLayer> CHInternetFindLayer::createWithState(FindState state) {
    auto panel = create();
    panel->stateController_.setState(state);
    return panel;
}

void CHInternetFindLayer::onEnter() {
    setTitle(stateController_.getTitle());
    searchGame();
}

void CHInternetFindLayer::searchGame() {
    askServer(this, CHHttpCommand::makeCommandSearchGame(playerId(), stateController_.isRankedState()),
              &CHInternetFindLayer::onResponseSearchGame);
}

void CHInternetFindLayer::onResponseSearchGame(const ServerAnswer& answer) {
    if (answer.acceptOrShowExit()) games_->show(answer.result(), CHGameInfo::readOpenGame);
}

// The join handler holds its own copy of the game, since a new answer may replace the list while
// the question is open.
void CHInternetFindLayer::offerToJoin(const CHGameInfo& game) {
    // Isolated, so that a nick written right to left does not reorder the sentence around it.
    askPlayer(this, CHLanguage::formatText(textRegion::AskStartGameWith, bidi::isolate(game.userNick)),
              [game] { CHInternetCommon::getInstance().joinGame(game.seq, game.createdTime); });
}

} // namespace quarro
