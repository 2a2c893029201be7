/*
 * Answers questions about the moves of games, about finished games and about the best players.
 * gameData and fetchData receive a game that was already checked to be the asker's, and note that
 * its end has been seen; the other commands only read.
 */
#include "server/commands/Commands.h"

namespace quarro::server::commands {
namespace {

constexpr int recentLimit = 50;
constexpr int rankLimit = 10;

/// The asker is about to see the last move, so a game that it ended leaves the asker's slots.
void markSeen(Call& call, Game& game) {
    // Once the mark is cleared, later looks return here, so the game is saved for this only once.
    if (game.outcome.unseenBy != call.asker.id) return;
    game.outcome.unseenBy = PlayerId::Nobody;
    call.store.save(game);
}

Answer finishedGames(Store& store, PlayerId player) {
    return listOf(store.finishedGamesOf(player, recentLimit),
                  [&store](const Game& game) { return finishedRecord(store, game); });
}

} // namespace

Answer gameData(Call& call, Game& game) {
    markSeen(call, game);
    return listOf(call.store.wholeTurns(game), turnRecord);
}

Answer fetchData(Call& call, Game& game) {
    markSeen(call, game);
    // Only finished turns are counted: with turns at 7, turn 7 is sent, and a turn 8 that still
    // lacks a part stays hidden. Before the first turn there is none to find, and the answer is a
    // seq of 0.
    const std::optional<Turn> last = call.store.turn(game, game.progress.turns);
    return last ? turnRecord(*last) : JsonText::object({{"seq", 0}});
}

Answer recent(Call& call) {
    return finishedGames(call.store, call.asker.id);
}

Answer searchRecent(Call& call) {
    const std::optional<Player> player = call.world.playerKnownAs(call.request.otherPlayer);
    return player ? finishedGames(call.store, player->id) : overtaken();
}

Answer recentData(Call& call) {
    const std::optional<Game> game = call.store.game(call.request.number);
    // The asker need not have played in the game, but it must be finished; a running one gives a
    // null.
    return game && game->phase == Phase::Finished ? replayRecord(call.store, *game) : overtaken();
}

Answer rank(Call& call) {
    return listOf(call.store.bestPlayers(rankLimit), rankRecord);
}

} // namespace quarro::server::commands
