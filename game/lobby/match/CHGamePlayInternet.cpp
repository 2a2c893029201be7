// Opening a match, its menu, and the poll.

#include "game/lobby/match/CHGamePlayInternet.h"

#include "game/app/bridge/CHNative.h"
#include "game/net/CHUserInfo.h"

namespace quarro {
namespace {

// The poll waits until more than this has been counted, and the count runs only during the
// opponent's turn.
constexpr Duration pollInterval = 60s;

} // namespace

CHGamePlayInternet::CHGamePlayInternet(CHGameInfo game) : game_(std::move(game)) {
    setPlayMode(playMode::Internet);
    setReverseOpponent(false);
}

Ref<CHGamePlayInternet> CHGamePlayInternet::create() {
    auto game = CHUserInfo::getCurrentGameInfo();
    return game ? make<CHGamePlayInternet>(std::move(*game)) : nullptr;
}

Ref<Scene> CHGamePlayInternet::createSceneWithSooAndDelay(const Array<CHSoo>& moves, int delaySeconds, int drawOffers,
                                                          EndTurnMessage lastMessage) {
    const auto match = create();
    if (!match) return nullptr;
    // A message that ended the game also stopped the clocks, so no time since then may be charged.
    // With a delay of 90, a threefold claim passes 0, while a draw offer passes 90.
    match->setInitSoo(moves, endsGame(lastMessage) ? 0 : delaySeconds);
    match->setDrawRequestCount(drawOffers);
    match->lastMessage_ = lastMessage;
    return Scene::create(match, std::string(layerName));
}

const std::string& CHGamePlayInternet::userId() {
    return CHUserInfo::current().userId;
}

void CHGamePlayInternet::onEnter() {
    CHGamePlay::onEnter();
    CHNative::trackerScreenView("Internet Game");
}

void CHGamePlayInternet::setUp() {
    createDrawOfferMark();
    playerName_ = CHUserInfo::current().nick;
    // The player may be either party of the slot, so the opponent is whichever one does not carry
    // the player's id.
    opponentName_ = game_.userId == userId() ? game_.inviteNick : game_.userNick;
    onColorSelected(game_.playsWhite(userId()), game_.timeLimit, game_.isNoGuide);
    resumeAfterLastTurn();
}

void CHGamePlayInternet::onColorSelected(bool white, int minutes, bool noGuide) {
    // Widened before multiplying, since an int would overflow above 35,791 minutes. 10 minutes
    // give 600,000 ms.
    startPlay(white ? PieceColor::White : PieceColor::Black, std::int64_t{minutes} * 60'000, noGuide);
    undoItem_->setVisible(false);
    setClocksNoLowerThanZero({controller_->getWhiteTimeMS(), controller_->getBlackTimeMS()});
}

/// Shows what the player would be looking at, had the last turn ended just now.
void CHGamePlayInternet::resumeAfterLastTurn() {
    // A game without moves has no last turn to restore.
    const CHSoo* last = controller_->getLastSoo();
    if (!last) return;
    refreshMovedMark();
    refreshResultLabel(last->getChessResult());
    // A result on the board comes first. The message counts only if the board leaves the game
    // undecided.
    if (finishIfDecided()) return;

    if (lastMessage_ == EndTurnMessage::ThreefoldClaimed || lastMessage_ == EndTurnMessage::FiftyMoveClaimed) {
        finishByClaim(lastMessage_);
    } else if (lastMessage_ == EndTurnMessage::DrawOffered && controller_->isMyTurn()) {
        // On the player's turn, the last turn was the opponent's, so the offer is the opponent's
        // too. The player's own offer must not be put to the player.
        externalRequestDraw();
    }
}

void CHGamePlayInternet::update(Duration sinceLastUpdate) {
    // A turn that reached the server too late has stopped a clock here that will now never fall.
    if (hasLostOnTime_ && !controller_->isMyTurn()) finishOnTime(controller_->getMyChessColor());
    CHGamePlay::update(sinceLastUpdate);

    // Clearing the count here makes each wait for the opponent start from zero.
    if (controller_->isMyTurn() || controller_->isFinished()) {
        pollTimer_ = {};
    } else if (pollTimer_ <= pollInterval) {
        pollTimer_ += sinceLastUpdate;
    } else {
        // Cleared even if no request goes out, so the next try comes a full interval later.
        pollTimer_ = {};
        // While the server is away, each further request would add another retry popup to the pile.
        if (pendingFetches_ == 0) fetchNewSoo();
    }
}

Duration CHGamePlayInternet::restAfterUpdate() const {
    // The rest must not outlast the poll: with 45 s counted, it is 15 s at most.
    return std::min(CHGamePlay::restAfterUpdate(), pollInterval - pollTimer_);
}

void CHGamePlayInternet::createMenuItem() {
    constexpr auto image = ResourceImageTag::WideButton;
    // Undo and exit share the place at 1220, which works because onColorSelected hides undo.
    buildMenu({.image = image, .undo = 1220, .draw = 1400, .exit = 1220, .save = 1040, .cancel = 480});
    exitItem_->setVisible(true);
    // The game may end while the question is open, so resign() checks for that again.
    resignItem_ = addMenuItem(image, textRegion::Resign, 860,
                              [this] { confirm(CHLanguage::getText(textRegion::AskResign), [this] { resign(); }); });
    refreshItem_ = addMenuItem(image, textRegion::Refresh, 680, [this] { fetchNewSoo(); });
}

void CHGamePlayInternet::openMenu() {
    CHGamePlay::openMenu();
    for (ZemMenuItem* item : {resignItem_, refreshItem_}) item->setVisible(!controller_->isFinished());
}

} // namespace quarro
