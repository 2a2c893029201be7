/*
 * Keeps games and their turns in two tables and hands them back as records. A game's row is
 * written whole by save(), or just in its progress by saveProgress(). The progress in the caller's
 * record says how many turns count: wholeTurns() and drawOffersMade() pass over rows numbered
 * beyond it.
 */
#include "server/store/Store.h"

// A phase is written out, not bound, so that SQLite can use the index for that phase.

namespace quarro::server {

void Store::add(Game& game) {
    // This row is a placeholder that yields the number, which AUTOINCREMENT does not hand out
    // again after a removal. save() then replaces it with the full record.
    game.number = db_.get<std::int64_t>("INSERT INTO games DEFAULT VALUES RETURNING number");
    save(game);
}

void Store::save(const Game& game) {
    db_.run("REPLACE INTO games VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", game);
}

void Store::saveProgress(const Game& game) {
    db_.run("UPDATE games SET turns = ?, deadline = ?, reserve = ? WHERE number = ?", game.progress, game.number);
}

void Store::remove(const Game& game) {
    db_.run("DELETE FROM games WHERE number = ?", game.number);
}

std::optional<Game> Store::game(std::int64_t number) {
    return db_.find<Game>("SELECT * FROM games WHERE number = ?", number);
}

std::vector<Game> Store::currentGamesOf(PlayerId player) {
    // A finished game stays in this list while unseen_by names the player.
    return db_.all<Game>("SELECT * FROM games WHERE (creator = ?1 AND phase < 3) OR (guest = ?1 AND phase < 3) "
                         "OR unseen_by = ?1 ORDER BY number",
                         player);
}

std::vector<Game> Store::finishedGamesOf(PlayerId player, int count) {
    return db_.all<Game>("SELECT * FROM games WHERE (creator = ?1 AND phase = 3) OR (guest = ?1 AND phase = 3) "
                         "ORDER BY end_time DESC, number DESC LIMIT ?2",
                         player, count);
}

std::vector<Game> Store::openGames(bool ranked, PlayerId notBy, int count) {
    return db_.all<Game>("SELECT * FROM games WHERE phase = 0 AND ranked = ? AND creator != ? "
                         "ORDER BY number DESC LIMIT ?",
                         ranked, notBy, count);
}

std::vector<Game> Store::gamesWithDeadlineBefore(Seconds time) {
    // A game without a deadline is left out, since a comparison with NULL is not true.
    return db_.all<Game>("SELECT * FROM games WHERE phase = 2 AND deadline < ? ORDER BY deadline", time);
}

void Store::save(const Game& game, const Turn& turn) {
    // The key is game and number, so a turn saved again under its number replaces the earlier one.
    db_.run("REPLACE INTO turns VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", game.number, turn);
}

std::optional<Turn> Store::turn(const Game& game, int number) {
    return db_.find<Turn>("SELECT number, type, color, start_x, start_y, end_x, end_y, kind, result, message, time "
                          "FROM turns WHERE game = ? AND number = ?",
                          game.number, number);
}

std::vector<Turn> Store::wholeTurns(const Game& game) {
    return db_.all<Turn>("SELECT number, type, color, start_x, start_y, end_x, end_y, kind, result, message, time "
                         "FROM turns WHERE game = ? AND number <= ? ORDER BY number",
                         game.number, game.progress.turns);
}

int Store::drawOffersMade(const Game& game) {
    // Counts the offers in turns whose parity differs from that of the last counted turn: after 7
    // turns it looks at 2, 4 and 6, after 8 at 1, 3, 5 and 7.
    return db_.get<int>(
        "SELECT count(*) FROM turns WHERE game = ?1 AND number <= ?2 AND number % 2 != ?2 % 2 AND message = ?3",
        game.number, game.progress.turns, EndTurnMessage::DrawOffered);
}

} // namespace quarro::server
