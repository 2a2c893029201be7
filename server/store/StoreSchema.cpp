/*
 * Defines the tables and opens the database file, all within one transaction. An empty file gets
 * the tables, two identifying marks and a salt; then the marks are checked, on a new file as on an
 * old one, and the salt is read. The order of columns matters beyond this place, because other
 * methods of the store insert by position and select with a star.
 */
#include "server/store/Store.h"

namespace quarro::server {
namespace {

// Written to user_version in a new file. A file with another number is refused on opening, not
// converted.
constexpr int schemaVersion = 1;
/// How long opening waits for another program that holds the file locked.
constexpr std::chrono::seconds lockWaitOnOpening{5};
/// "QRRO"
constexpr int applicationId = 0x5152524F;

// The columns stand in the order of the records' `columns()`. Phase 0 is open, 2 running and 3 finished.
constexpr const char* schema = R"(
    CREATE TABLE salt (value TEXT NOT NULL);

    CREATE TABLE players (
        id INTEGER PRIMARY KEY, alias TEXT NOT NULL UNIQUE, nick TEXT, points INT, kings INT, kings_time INT,
        nick_changes INT, reward_time INT, played INT, device TEXT);
    CREATE INDEX players_by_rank ON players (points DESC, played DESC);
    CREATE INDEX players_by_device ON players (device);
    CREATE TABLE logins (user_id TEXT PRIMARY KEY, player INT NOT NULL) WITHOUT ROWID;

    CREATE TABLE friendships (number INTEGER PRIMARY KEY AUTOINCREMENT, sender INT, receiver INT, accepted INT);
    CREATE INDEX friendships_by_sender ON friendships (sender, receiver);
    CREATE INDEX friendships_by_receiver ON friendships (receiver);

    CREATE TABLE games (
        number INTEGER PRIMARY KEY AUTOINCREMENT, phase INT, creator INT, guest INT,
        creator_is_white INT, minutes INT, no_guide INT, ranked INT, created_time INT, start_time INT,
        turns INT, deadline INT, reserve INT,
        ending INT, winner INT, end_time INT, creator_points INT, guest_points INT, creator_gain INT, unseen_by INT);
    CREATE INDEX games_by_creator ON games (creator, phase);
    CREATE INDEX games_by_guest ON games (guest, phase);
    CREATE INDEX games_unseen ON games (unseen_by);
    CREATE INDEX games_open ON games (ranked) WHERE phase = 0;
    CREATE INDEX games_running ON games (deadline) WHERE phase = 2;

    CREATE TABLE turns (
        game INT, number INT, type INT, color INT, start_x INT, start_y INT, end_x INT, end_y INT, kind INT,
        result INT, message INT, time INT, PRIMARY KEY (game, number)) WITHOUT ROWID;

    CREATE TABLE pushes (number INTEGER PRIMARY KEY AUTOINCREMENT, device TEXT, text TEXT, time INT);
    CREATE INDEX pushes_by_device ON pushes (device);

    -- A token begins with the time, so new ones land side by side in their index.
    CREATE TABLE answers (token TEXT, player INT, answer TEXT, time INT, UNIQUE (token, player));
)";

} // namespace

Store::Store(const std::filesystem::path& file) : db_(file, lockWaitOnOpening) {
    // Takes the write lock before looking whether the file is empty. Otherwise two programs
    // opening the same new file could both find it empty and both try to create the tables.
    db_.run("BEGIN IMMEDIATE");
    if (db_.get<int>("SELECT count(*) FROM sqlite_schema") == 0) {
        db_.runScript(schema);
        db_.runScript("PRAGMA application_id = " + std::to_string(applicationId));
        db_.runScript("PRAGMA user_version = " + std::to_string(schemaVersion));
        // Drawn once, when the file is made, so the salt stays the same from one start to the
        // next.
        db_.run("INSERT INTO salt VALUES (?)", randomKey());
    }
    // A file with tables of another program skips the block above and is turned away here before
    // anything was written to it.
    if (db_.get<int>("SELECT * FROM pragma_application_id") != applicationId) {
        throw SQLite::Exception("it belongs to another program");
    }
    if (db_.get<int>("SELECT * FROM pragma_user_version") != schemaVersion) {
        throw SQLite::Exception("it belongs to another version of the server");
    }
    salt_ = db_.get<std::string>("SELECT value FROM salt");
    // Tables, marks and salt are stored together, so a crash before this point leaves no half-made
    // file behind.
    commit();
    // Serving, a request that finds the file locked fails at once, rather than hold up all the others.
    db_.setLockWait({});
}

} // namespace quarro::server
