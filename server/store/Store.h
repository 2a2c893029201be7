#pragma once

#include "server/store/Database.h"
#include "server/store/Records.h"

namespace quarro::server {

/// All that the server remembers, and all of its SQL. Like the database, it throws when the file fails.
class Store {
public:
    /// Opens the file, or sets up a new one.
    explicit Store(const std::filesystem::path& file);

    void begin() {
        db_.run("BEGIN");
        rowsBefore_ = db_.changedRows();
    }
    /// Whether the transaction changed what is stored. One that changed nothing writes nothing, and so succeeds even
    /// on a full disk.
    bool commit() {
        db_.run("COMMIT");
        return db_.changedRows() != rowsBefore_;
    }
    void rollBack() noexcept { db_.rollBack(); }

    /// The form in which this file knows a user id or a push id.
    Digest digest(std::string_view secret) const { return digestOf(secret, salt_); }

    // Players.

    /// A player with a new id and alias, and nothing else.
    Player addPlayer(const Digest& userId);
    void save(const Player& player);
    Player player(PlayerId id);
    std::optional<Player> playerWithUserId(const Digest& userId);
    std::optional<Player> playerWithAlias(const std::string& alias);
    std::optional<Player> playerWithDevice(const Digest& device);
    std::vector<Player> bestPlayers(int count);

    // Friends.

    void addFriendRequest(PlayerId sender, PlayerId receiver);
    void acceptFriendship(std::int64_t number);
    void removeFriendship(std::int64_t number);
    std::optional<Friendship> friendship(std::int64_t number);
    std::optional<Friendship> friendshipBetween(PlayerId one, PlayerId other);
    std::vector<Friendship> friendshipsOf(PlayerId player);

    // Games.

    /// Gives the game a number that no other has had.
    void add(Game& game);
    void save(const Game& game);
    void saveProgress(const Game& game);
    void remove(const Game& game);
    std::optional<Game> game(std::int64_t number);
    /// Those that are not finished, or whose end the player has not seen; oldest first.
    std::vector<Game> currentGamesOf(PlayerId player);
    /// These two list the newest first.
    std::vector<Game> finishedGamesOf(PlayerId player, int count);
    std::vector<Game> openGames(bool ranked, PlayerId notBy, int count);
    std::vector<Game> gamesWithDeadlineBefore(Seconds time);

    /// Replaces a turn of the same number.
    void save(const Game& game, const Turn& turn);
    std::optional<Turn> turn(const Game& game, int number);
    std::vector<Turn> wholeTurns(const Game& game);
    /// By the side to move.
    int drawOffersMade(const Game& game);

    // Pushes that wait for their device, and answers that wait for a retry.

    void addPush(const Digest& device, const std::string& text, Seconds time);
    std::vector<Push> pushesFor(const Digest& device, int count);
    /// Removes that push and those before it, if it is one of the device's.
    void removePushesUpTo(const Digest& device, std::int64_t number);
    void removePushes(const Digest& device);

    void addAnswer(PlayerId player, const std::string& token, const std::string& answer, Seconds time);
    std::optional<std::string> answer(PlayerId player, const std::string& token);

    void removePushesAndAnswersBefore(Seconds time);

private:
    Database db_;
    std::string salt_;
    int rowsBefore_ = 0;
};

} // namespace quarro::server
