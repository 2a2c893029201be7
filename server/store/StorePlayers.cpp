/*
 * Stores players, the logins that lead to them, and the friendships between them. A user id is
 * kept apart from the player, in logins, so finding a player by it takes a join, while alias and
 * device are columns of the player. A friendship is one row with a direction, from sender to
 * receiver, and starts out unaccepted.
 */
#include "server/store/Store.h"

namespace quarro::server {

Player Store::addPlayer(const Digest& userId) {
    // No user id has a "-" in it, so neither can pass for the other.
    auto player = db_.get<Player>("INSERT INTO players (alias) VALUES (?) RETURNING *", "p-" + randomKey());
    db_.run("INSERT INTO logins VALUES (?, ?)", userId, player.id);
    return player;
}

void Store::save(const Player& player) {
    // The alias must not belong to another player: it is UNIQUE, and REPLACE would delete that
    // player's row to make room.
    db_.run("REPLACE INTO players VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", player);
}

Player Store::player(PlayerId id) {
    return db_.get<Player>("SELECT * FROM players WHERE id = ?", id);
}

std::optional<Player> Store::playerWithUserId(const Digest& userId) {
    return db_.find<Player>("SELECT players.* FROM logins JOIN players ON id = player WHERE user_id = ?", userId);
}

std::optional<Player> Store::playerWithAlias(const std::string& alias) {
    return db_.find<Player>("SELECT * FROM players WHERE alias = ?", alias);
}

std::optional<Player> Store::playerWithDevice(const Digest& device) {
    return db_.find<Player>("SELECT * FROM players WHERE device = ?", device);
}

std::vector<Player> Store::bestPlayers(int count) {
    // The order follows the index players_by_rank, whose entries end in the id, so the best can be
    // read from it without sorting.
    return db_.all<Player>("SELECT * FROM players ORDER BY points DESC, played DESC, id LIMIT ?", count);
}

void Store::addFriendRequest(PlayerId sender, PlayerId receiver) {
    db_.run("INSERT INTO friendships VALUES (NULL, ?, ?, FALSE)", sender, receiver);
}

void Store::acceptFriendship(std::int64_t number) {
    db_.run("UPDATE friendships SET accepted = TRUE WHERE number = ?", number);
}

void Store::removeFriendship(std::int64_t number) {
    db_.run("DELETE FROM friendships WHERE number = ?", number);
}

std::optional<Friendship> Store::friendship(std::int64_t number) {
    return db_.find<Friendship>("SELECT * FROM friendships WHERE number = ?", number);
}

std::optional<Friendship> Store::friendshipBetween(PlayerId one, PlayerId other) {
    // The pair may have been stored either way round, so the order of the arguments does not
    // matter.
    return db_.find<Friendship>(
        "SELECT * FROM friendships WHERE (sender = ?1 AND receiver = ?2) OR (sender = ?2 AND receiver = ?1)", one,
        other);
}

std::vector<Friendship> Store::friendshipsOf(PlayerId player) {
    // FALSE sorts before TRUE, so open requests come ahead of accepted friendships.
    return db_.all<Friendship>("SELECT * FROM friendships WHERE sender = ?1 OR receiver = ?1 ORDER BY accepted, number",
                               player);
}

} // namespace quarro::server
