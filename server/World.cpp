/*
 * Applies the passing of time and the end of games to the store. moveTo ends overdue games through
 * finishOnTime, which calls finish for the result and then push for both players. push stores a
 * message and notes the device in dueDevices, from which the service's commit collects it.
 */
#include "server/World.h"

#include "server/rules/Standing.h"

namespace quarro::server {
namespace {

/// How long a push waits for its device, and an answer for a retry. No game lasts longer.
constexpr Seconds memorySpan = 24 * hour;

} // namespace

void World::moveTo(Seconds now) {
    // Time counts in whole seconds, so a second call within the same one does nothing.
    if (std::exchange(now_, now) == now) return;
    for (Game& game : store.gamesWithDeadlineBefore(now - clockTolerance)) finishOnTime(game);
    store.removePushesAndAnswersBefore(now - memorySpan);
}

void World::forget() {
    referee.forgetAll();
    dueDevices.clear();
    // With the time back at 0, the next moveTo does not return early, and repeats the work that
    // was rolled back.
    now_ = 0;
}

std::optional<Player> World::playerKnownAs(const std::string& id) {
    std::optional<Player> player = store.playerWithAlias(id);
    return player ? player : store.playerWithUserId(store.digest(id));
}

bool World::hasFreeSlot(PlayerId player) {
    const auto takesSlot = [](const Game& game) { return game.phase != Phase::Finished; };
    // A finished game may still be among the player's current ones, but takes no slot.
    return std::ranges::count_if(store.currentGamesOf(player), takesSlot) < slotCount;
}

void World::push(PlayerId player, PushKind kind, const Game& game) {
    const Digest device = store.player(player).device;
    if (device.empty()) return;
    store.addPush(device, std::string(nameOf(kind)) + '|' + std::to_string(game.number) + '|' + std::to_string(now_),
                  now_);
    dueDevices.insert(device);
}

void World::finish(Game& game, Ending ending, PlayerId winner) {
    Player creator = store.player(game.creator);
    Player guest = store.player(game.guest);
    const double creatorScore = winner == PlayerId::Nobody ? 0.5 : winner == game.creator ? 1 : 0;
    // An unranked game moves no points.
    const int gain = game.setup.ranked ? eloGain(creator.points, guest.points, creatorScore) : 0;
    // These two are pushed as a plain move, which the opponent can open only from a slot.
    const bool endedByMove = ending == Ending::Checkmate || ending == Ending::Stalemate;

    game.phase = Phase::Finished;
    game.outcome = {.ending = ending,
                    .winner = winner,
                    .time = now_,
                    .creatorPoints = creator.points,
                    .guestPoints = guest.points,
                    .creatorGain = gain,
                    .unseenBy = endedByMove ? game.toMove() : PlayerId::Nobody};
    store.save(game);
    referee.forget(game);

    // What one gains the other loses: a gain of 8 turns 1500 and 1500 into 1508 and 1492. The
    // outcome above keeps the points from before the game.
    creator.points += gain;
    guest.points -= gain;
    for (Player* player : {&creator, &guest}) {
        ++player->played;
        store.save(*player);
    }
}

void World::finishOnTime(Game& game) {
    // The deadline was that of the player to move, who therefore loses.
    const PlayerId loser = game.toMove();
    finish(game, Ending::TimeOut, game.opponentOf(loser));
    push(loser, PushKind::TimeOutLose, game);
    push(game.opponentOf(loser), PushKind::TimeOutWin, game);
}

} // namespace quarro::server
