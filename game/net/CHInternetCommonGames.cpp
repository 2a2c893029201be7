// Opening a game.

#include "game/app/kit/CHPopup.h"
#include "game/app/resources/CHLanguage.h"
#include "game/lobby/match/CHGamePlayInternet.h"
#include "game/net/CHHttpCommand.h"
#include "game/net/CHHttpHandler.h"
#include "game/net/CHInternetCommon.h"
#include "game/net/ServerMoves.h"

namespace quarro {
namespace {

// Marks a match scene, so that showMatch can recognise one that is already running.
constexpr const char* matchSceneName = "internet";

// Moves the shared selection as a side effect. The result is empty if the player has no slot with
// this number.
std::optional<CHGameInfo> selectGame(int gameNumber) {
    CHUserInfo::setGameInfoIndexByGameNum(gameNumber);
    return CHUserInfo::getCurrentGameInfo();
}

/// One match never covers another.
void showMatch(const Ref<Scene>& scene) {
    scene->setName(matchSceneName);
    const Scene* running = stage().runningScene();
    // With a match running, the new one takes its place instead of being stacked on it. Otherwise,
    // or with no scene at all, it is pushed.
    if (running && running->name() == matchSceneName) {
        stage().replaceScene(scene);
    } else {
        stage().pushScene(scene);
    }
}

// Replays the moves in order on a fresh game, since each is judged on the position left by those
// before it. The first refused move ends the replay; an empty list passes.
bool isLegalGame(const Array<CHSoo>& moves) {
    const auto judge = CHController::createStarted();
    return std::ranges::all_of(moves, [&](const Ref<CHSoo>& soo) { return judge->playTurn(soo->getMove()); });
}

} // namespace

void CHInternetCommon::showGame(int gameNumber, FollowUp done) {
    askServer(CHHttpCommand::makeCommandGetGameData(CHUserInfo::current().userId, gameNumber),
              [gameNumber, done = std::move(done)](const ServerAnswer& answer) {
                  onResponseShowGame(answer, gameNumber);
                  if (done) done();
              });
    // Selects the slot while the answer is still awaited.
    CHUserInfo::setGameInfoIndexByGameNum(gameNumber);
}

void CHInternetCommon::onResponseShowGame(const ServerAnswer& answer, int gameNumber) {
    // A result that is not an array ends here without a popup of its own; the caller's follow-up
    // still runs.
    if (!answer.acceptOrShowExit() || !answer.result().isArray()) return;
    const auto game = selectGame(gameNumber); // Again, since a new user record may have moved its slot.
    if (!game) return;

    const auto moves = ServerMoves::read(answer.result(), game->timeControl());
    const auto now = answer.currentTime();
    // Moves, time and legality are settled before any scene is built, so a bad answer leaves the
    // running scene as it was.
    if (!moves || !now || !isLegalGame(moves->records)) return ServerAnswer::showUnreadablePopup();

    // The time since the last move: now 1000 and lastTime 940 give 60. A lastTime ahead of now
    // gives 0, and the upper bound keeps the later cast to int from overflowing.
    const auto delay = std::clamp<std::int64_t>(*now - moves->lastTime, 0, std::numeric_limits<int>::max());
    // Picks the draw offers counted for the player's own colour.
    const int offers = game->playsWhite(CHUserInfo::current().userId) ? moves->whiteOffers : moves->blackOffers;
    showMatch(CHGamePlayInternet::createSceneWithSooAndDelay(moves->records, static_cast<int>(delay), offers,
                                                             moves->lastMessage));
}

void CHInternetCommon::joinGame(int seq, int createdTime) {
    askServer(CHHttpCommand::makeCommandJoinGame(CHUserInfo::current().userId, seq, createdTime), onResponseJoinGame);
}

void CHInternetCommon::onResponseJoinGame(const ServerAnswer& answer) {
    // This code gets its own message if a result came with it; without one it takes the general
    // path below.
    if (answer.code() == ResultCode::NoSlotToJoin && answer.result().exists()) {
        CHPopup::createErrorOK(CHLanguage::getText(textRegion::NoFreeGameSlot));
        return;
    }
    // The record must be stored before showNewGame, which looks for the joined game among the
    // player's slots.
    if (!answer.acceptOrShowExit() || !CHUserInfo::setUserInfo(answer.result())) return;
    if (const auto gameNumber = answer.params()["seq"].integer()) showNewGame(*gameNumber);
}

void CHInternetCommon::showNewGame(int gameNumber) {
    // createScene is given no game, so the selection has to be made first.
    if (selectGame(gameNumber)) showMatch(CHGamePlayInternet::createScene());
}

} // namespace quarro
