/*
 * Shows the player's games as cards and carries out what is tapped on them. makeScreen builds the
 * table, and refreshList fills it from the shared user record. Server answers go into that record
 * first, and the cards are then drawn from it. A tap on the free slot leads through the match kind
 * and the game setup to createGame, while friendId_ and isRankedMatch_ hold the choices made on
 * the way.
 */
#include "game/lobby/CHInternetSubGame.h"

#include "game/app/bridge/CHCommon.h"
#include "game/lobby/LobbyLook.h"
#include "game/lobby/LobbyRequests.h"
#include "game/lobby/MatchKindChoice.h"
#include "game/net/CHInternetCommon.h"
#include "game/net/wire/Protocol.h"

namespace quarro {
namespace {

constexpr int setupZOrder = 10000;

int minutesOf(int timeIndex) {
    // An index outside the table, such as -1 or the table's own size, gives 0 minutes instead of a
    // read beyond its ends.
    return timeIndex >= 0 && timeIndex < std::ssize(timeLimitMinutes) ? timeLimitMinutes[timeIndex] : 0;
}

Ref<Node> makeNewGameCard() {
    const Ref<Node> card = makeSprite(ResourceImageTag::LargeButton);
    addCaption(*card, makeLabel(textRegion::NewGame, 80));
    return card;
}

} // namespace

void CHInternetSubGame::makeScreen() {
    // The method also runs while a table is showing, for instance after a game was created.
    // Without clearing, the new table would be added beside the old one.
    clearScreen();
    tableView_ = addChild(CardList<Slot>::create(
        tallCardHeight, [this](const Slot& slot) { return slot ? makeMyGameInfo(*slot) : makeNewGameCard(); },
        [this](const Slot& slot) { onSlotTapped(slot); }));
    refreshList();
}

void CHInternetSubGame::clearScreen() {
    removeAllChildren();
    // The table was one of the children just removed. The null tells refreshList that there is
    // nothing to fill.
    tableView_ = nullptr;
}

void CHInternetSubGame::refreshList() {
    if (!tableView_) return;
    const CHUserInfo& user = CHUserInfo::current();
    std::vector<Slot> slots(user.gameInfos.begin(), user.gameInfos.end());
    // The empty slot becomes the "New game" card. With a maxGame of 3, two games give two cards
    // and the free slot, while three games give three cards and no free slot.
    if (std::ssize(slots) < user.maxGame) slots.emplace_back();
    tableView_->show(std::move(slots));
}

Ref<Node> CHInternetSubGame::makeMyGameInfo(const CHGameInfo& game) {
    const Ref<Node> card = CHInternetCommon::makeGameInfoCell(game);
    // A started game gets no buttons: it is opened by a tap on its card, through onSlotTapped.
    if (game.hasStarted()) return card;

    Menu& menu = *card->addChild(Menu::create());
    const auto addQuestion = [&](ResourceImageTag icon, Point centre, textRegion question, const ButtonAction& onYes) {
        // The tap comes after makeMyGameInfo has returned, so the button keeps its own copies of
        // the question and the action, not references.
        addIconButton(menu, icon, centre,
                      [this, question, onYes] { askPlayer(this, CHLanguage::getText(question), onYes); });
    };
    // A game under the player's own id can be deleted. One under another id is an invitation, to
    // be refused or accepted.
    if (game.userId == playerId()) {
        addQuestion(ResourceImageTag::NoButton, {780, 370}, textRegion::AskDeleteGame,
                    [this, game] { httpSendDeleteGame(game.seq); });
    } else {
        addQuestion(ResourceImageTag::NoButton, {780, 370}, textRegion::AskRefuseInvitation,
                    [this, game] { httpSendInviteNo(game.seq); });
        addQuestion(ResourceImageTag::YesButton, {780, 220}, textRegion::AskAcceptInvitation,
                    [this, game] { httpSendInviteYes(game.seq, game.createdTime); });
    }
    return card;
}

void CHInternetSubGame::onSlotTapped(const Slot& slot) {
    if (!slot) return createGamePopup();

    // The record may be newer than the card: the game has started since, or is gone.
    CHUserInfo::setGameInfoIndexByGameNum(slot->seq);
    const auto game = CHUserInfo::getCurrentGameInfo();
    // A tap on a game that has not started does nothing; such a card is dealt with through its
    // buttons.
    if (game && game->hasStarted()) CHInternetCommon::getInstance().showGame(game->seq);
}

void CHInternetSubGame::createGamePopup() {
    // A friend picked in an earlier setup that was given up must not be invited to this game.
    friendId_.clear();
    chooseMatchKind(this, AfterRefusal::Closes, [this](bool ranked) {
        // Kept until onColorSelected, whose arguments do not tell the kind of match.
        isRankedMatch_ = ranked;
        const auto setup = CHColorSelectPopup::createForInternet(this, CHUserInfo::current().nick, "?",
                                                                 ranked ? rankedGamePrice : normalGamePrice);
        setup->setVisibleInvitation(!ranked);
        setup->showOverScene(setupZOrder);
    });
}

void CHInternetSubGame::onColorSelected(bool white, int timeIndex, bool noGuide) {
    // White is sent as piece type 1 and black as 0, and the index of the time limit is turned into
    // minutes first.
    createGame(white ? 1 : 0, minutesOf(timeIndex), noGuide, friendId_, isRankedMatch_);
}

void CHInternetSubGame::createGame(int pieceType, int minutes, bool noGuide, const std::string& friendId, bool ranked) {
    friendId.empty() ? CHCommon::addTrackerEventInviteNo() : CHCommon::addTrackerEventInviteYes();
    askServerForPlayer(this,
                       CHHttpCommand::makeCommandCreateGame(playerId(), pieceType, minutes, noGuide, friendId, ranked),
                       &CHInternetSubGame::onResponseCreateGame);
}

void CHInternetSubGame::onResponseCreateGame(const ServerAnswer& answer) {
    if (!answer.succeeded()) return CHInternetCommon::errorPopup(answer);
    // makeScreen works even where tableView_ is null; refreshList would then leave the new game
    // unseen.
    if (CHUserInfo::setUserInfo(answer.result())) makeScreen();
}

void CHInternetSubGame::httpSendDeleteGame(int gameNumber) {
    askServerForPlayer(this, CHHttpCommand::makeCommandDeleteGame(playerId(), gameNumber),
                       &CHInternetSubGame::httpResponseDeleteGame);
}

void CHInternetSubGame::httpSendInviteNo(int gameNumber) {
    askServerForPlayer(this, CHHttpCommand::makeCommandInviteNo(playerId(), gameNumber),
                       &CHInternetSubGame::httpResponseDeleteGame);
}

void CHInternetSubGame::httpSendInviteYes(int gameNumber, int createdTime) {
    askServerForPlayer(this, CHHttpCommand::makeCommandInviteYes(playerId(), gameNumber, createdTime),
                       &CHInternetSubGame::httpResponseInviteYes);
}

void CHInternetSubGame::httpResponseDeleteGame(const ServerAnswer& answer) {
    // The record is touched only by an accepted answer, and the cards are redrawn only if the
    // record took it.
    if (answer.acceptOrShowExit() && CHUserInfo::setUserInfo(answer.result())) refreshList();
}

void CHInternetSubGame::httpResponseInviteYes(const ServerAnswer& answer) {
    if (!answer.acceptOrShowExit() || !CHUserInfo::setUserInfo(answer.result())) return;
    refreshList();
    // The accepted game opens on top of a list that is already up to date. If the answer's params
    // hold no whole number under game_num, the player just stays at the list.
    if (const auto gameNumber = answer.params()["game_num"].integer()) CHInternetCommon::showNewGame(*gameNumber);
}

} // namespace quarro
