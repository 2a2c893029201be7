/*
 * Lists finished games, and fetches a game's moves when it is to be reviewed or saved. The list is
 * requested in onEnter, so setSearchId and setDownload have to be called before the panel is added
 * to its parent. Reviewing and saving both go through getRecentData, which asks for one game by
 * number, reads it as a FinishedGame and passes it to a handler. For saving, that number waits on
 * the name popup as its user object.
 */
#include "game/lobby/panels/CHInternetReplayLayer.h"

#include <limits>

#include "engine/core/Bidi.h"
#include "game/app/bridge/CHCommon.h"
#include "game/board/CHController.h"
#include "game/lobby/LobbyRequests.h"
#include "game/lobby/cards/ReplayCard.h"
#include "game/net/ServerMoves.h"
#include "game/play/SaveNamePopup.h"
#include "game/play/review/CHReview.h"

namespace quarro {
namespace {

/// Each is both a tag and a z-order in a panel.
enum class Overlay { FileName = 1, GameLog = 20 };

/// So much of a nickname as leaves room in a title for the rest, set apart from it.
std::string nickForTitle(const std::string& nick) {
    // The isolation keeps a nickname in a right-to-left script from reordering the words of the
    // title around it.
    return bidi::isolate(nick, 16);
}

} // namespace

CHInternetReplayLayer::CHInternetReplayLayer()
    : LobbyPanel(ResourceImageTag::ReplayIcon, CHLanguage::getText(textRegion::GameReplays)),
      replays_(addChild(CardList<CHReplayInfo>::create(lowCardHeight,
                                                       std::bind_front(&CHInternetReplayLayer::makeMyGameInfo, this),
                                                       std::bind_front(&CHInternetReplayLayer::review, this)))) {
    // A title with a nickname in it, as offerGameLog sets, can be too long for one line.
    wrapTitle();
}

Ref<CHMenuPopup> CHInternetReplayLayer::offerGameLog(LobbyPanel* panel, const CHFriendInfo& player) {
    // `player` is copied into the entry, as the caller's reference may be gone by the time the
    // entry is tapped.
    const auto open = [panel, player](MenuItem*) {
        const auto log = create();
        log->setSearchId(player.friendId);
        // Another player's games can be reviewed, but their cards get no download button.
        log->setDownload(false);
        log->setTitle(CHLanguage::formatText(textRegion::GameLogOf, nickForTitle(player.friendNick)));
        // Comes last, because entering the stage sends the request with the id set above.
        panel->addChild(log, Overlay::GameLog, Overlay::GameLog);
    };
    return CHMenuPopup::createAndshow()->addMenu(CHLanguage::getText(textRegion::GameLog), whileOpen(panel, open));
}

void CHInternetReplayLayer::searchRecent() {
    askServer(this,
              searchId_.empty() ? CHHttpCommand::makeCommandRecent(playerId())
                                : CHHttpCommand::makeCommandSearchRecent(playerId(), searchId_),
              &CHInternetReplayLayer::onResponseSearchRecent);
}

void CHInternetReplayLayer::onResponseSearchRecent(const ServerAnswer& answer) {
    if (answer.acceptOrShowExit()) replays_->show(answer.result(), CHReplayInfo::read);
}

Ref<Node> CHInternetReplayLayer::makeMyGameInfo(const CHReplayInfo& game) {
    const Ref<Node> card = makeReplayCard(game);
    // Looked at when a card is made, so a later setDownload does not alter cards already on show.
    if (download_) {
        addIconButton(*card->addChild(Menu::create()), ResourceImageTag::Download, {780, 70},
                      [this, seq = game.seq] { askForFileName(seq); });
    }
    return card;
}

void CHInternetReplayLayer::review(const CHReplayInfo& game) {
    // The handler captures nothing: all that the review needs comes with the fetched game.
    getRecentData(game.seq, [](const FinishedGame& played) {
        stage().pushScene(
            CHReview::createSceneWithSoo(played.moves, played.whiteName, played.blackName, played.seconds));
    });
}

// The handler is moved into the answer's callback because the answer arrives after this call has
// returned.
void CHInternetReplayLayer::getRecentData(int seq, GameHandler handler) {
    askServer(this, CHHttpCommand::makeCommandRecentData(playerId(), seq),
              [handler = std::move(handler)](const ServerAnswer& answer) { onResponseGetRecentData(answer, handler); });
}

// The handler runs only for an accepted answer whose result has the right form.
void CHInternetReplayLayer::onResponseGetRecentData(const ServerAnswer& answer, const GameHandler& handler) {
    if (!answer.acceptOrShowExit()) return;
    if (const auto game = FinishedGame::read(answer.result())) handler(*game);
}

auto CHInternetReplayLayer::FinishedGame::read(const Json& result) -> std::optional<FinishedGame> {
    // Keeps the limit in seconds within an int. With 32 bits the bound is 35791394 minutes, which
    // makes 2147483640 seconds; one minute more would overflow.
    constexpr int mostMinutes = std::numeric_limits<int>::max() / 60;
    JsonRecord info(result["game_info"]);
    const TimeControl control{info.integerIn("time_limit", 0, mostMinutes), info.integer("start_time")};

    // `require` ties the moves to the record, so that the ifWhole at the end answers for them as
    // well as for the names and times.
    FinishedGame game{.moves = info.require(ServerMoves::read(result["game_data"], control)).records,
                      .whiteName = info.string("user_nick"),
                      .blackName = info.string("invite_nick"),
                      .seconds = static_cast<int>(control.limitSeconds())};
    const bool creatorPlayedWhite = info.flag("piece_type");
    // The names were filled in as if the creator had white. With user_nick "A", invite_nick "B"
    // and a false piece_type, the swap makes "B" white and "A" black.
    if (!creatorPlayedWhite) std::swap(game.whiteName, game.blackName);
    return info.ifWhole(std::move(game));
}

void CHInternetReplayLayer::askForFileName(int seq) {
    // The popup carries the game's number, which onInputPositiveClick reads back once a name is
    // given.
    addChild(createSaveNamePopup(this), Overlay::FileName, Overlay::FileName)->setUserObject(seq);
}

void CHInternetReplayLayer::onInputTextChanged(CHInputPopup* popup, const std::string& name) {
    checkSaveName(*popup, name);
}

// The popup stays open while the game is fetched, since concludeSaving needs it to deal with the
// outcome. That is why the callback is bound to the popup and not to the panel.
void CHInternetReplayLayer::onInputPositiveClick(CHInputPopup* popup, const std::string& name) {
    const auto save = [popup, name](const FinishedGame& game) {
        // The game is as the server tells it: one that could not be opened again is not saved.
        const bool saved = CHController::showsItsResults(game.moves) &&
                           CHCommon::saveChessfile(game.moves, name, game.seconds, game.whiteName, game.blackName);
        concludeSaving(*popup, saved);
        if (saved) CHPopup::simpleOK(CHLanguage::getText(textRegion::FileSaved));
    };
    getRecentData(*popup->userObject<int>(), whileOpen(popup, save));
}

} // namespace quarro
