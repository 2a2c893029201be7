/*
 * Runs the server as a process of its own on a data file in a temporary folder, and judges it by
 * its answers, the lines it prints and the way it ends. The tests press on it from outside:
 * another SQLite connection locks its file, prlimit takes away disk space or descriptors while it
 * runs, and signals stop or kill it. Scripted players then show whether play goes on and whether
 * anything that was acknowledged is missing.
 */
#include <csignal>
#include <deque>
#include <latch>
#include <set>

#include <SQLiteCpp/Database.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>

#include "engine/io/Files.h"
#include "tests/server/Table.h"
#include "tests/support/ServerProcess.h"

namespace test {
namespace {

using testing::HasSubstr;

class Program : public testing::Test {
protected:
    TempFolder folder;
    // Built from the folder's path, so it must be declared after the folder.
    std::filesystem::path data = folder.path() / "games.db";
};

TEST_F(Program, SaysWhereItListensTakesItsOptionsAndStopsCleanly) {
    ServerProcess server(data, {"--listen", "127.0.0.1:0", "--client-version", "8"});
    EXPECT_EQ(ScriptedPlayer(server.port(), "ann@example.org").ask("version").integer(), 8);
    EXPECT_THAT(server.firstLine(), testing::MatchesRegex("listening on http://127.0.0.1:[1-9][0-9]*/"));
    EXPECT_EQ(server.end(SIGTERM), 0);
    // SQLite removes its -wal and -shm files when the last connection closes properly, so a
    // leftover here would mean that the server did not close its data file.
    EXPECT_THAT(engine::files::list(folder.path()), ElementsAre(data));
}

TEST_F(Program, RefusesInOneLineWhatItCannotUse) {
    const ServerProcess running(data);
    const auto path = [this](const char* name) { return folder.path() / name; };
    ASSERT_TRUE(engine::files::replace(path("text"), std::string(5000, 'x')));
    SQLite::Database(path("foreign"), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE).exec("CREATE TABLE notes (text)");
    // The server makes this file and the locked one itself, so each is a data file that it would
    // accept but for the one thing changed afterwards.
    ServerProcess(path("newer")).end(SIGTERM);
    SQLite::Database(path("newer"), SQLite::OPEN_READWRITE).exec("PRAGMA user_version = 2");
    ServerProcess(path("locked")).end(SIGTERM);
    // This connection must live through the loop below, since its open transaction is what keeps
    // the file locked.
    SQLite::Database other(path("locked"), SQLite::OPEN_READWRITE);
    other.exec("BEGIN EXCLUSIVE");

    const std::tuple<const char*, std::string, const char*> cases[] = {
        {"new", "127.0.0.1", "--listen"},
        {"new", "127.0.0.1:65536", "--listen"},
        {"new", "127.0.0.1:" + std::to_string(running.port()), "in use"},
        {"no/folder", "127.0.0.1:0", "cannot use"},
        {"text", "127.0.0.1:0", "not a database"},
        {"foreign", "127.0.0.1:0", "another program"},
        {"newer", "127.0.0.1:0", "another version"},
        {"locked", "127.0.0.1:0", "another program keeps it locked"},
    };
    for (const auto& [file, address, reason] : cases) {
        ServerProcess server(path(file), {"--listen", address});
        ASSERT_THAT(server.firstLine(), HasSubstr(reason));
        // A positive value is an exit code of the program's own. A death by signal shows as a
        // negative number, as in the test that kills the server.
        EXPECT_GT(server.end(0), 0);
    }
}

/// Tells when a program opens a file in a folder.
class Openings {
public:
    explicit Openings(const std::filesystem::path& folder) : events_(::inotify_init1(IN_CLOEXEC)) {
        EXPECT_GE(::inotify_add_watch(events_.get(), folder.c_str(), IN_OPEN), 0);
    }

    /// False if nobody opened it within a minute.
    bool awaitOpening(const std::string& name) {
        // The kernel writes whole inotify_event records into the buffer, which are read in place,
        // so it needs their alignment.
        alignas(inotify_event) std::array<char, 4096> events{};
        pollfd readable{.fd = events_.get(), .events = POLLIN};
        while (::poll(&readable, 1, 60'000) == 1) {
            const ssize_t size = ::read(events_.get(), events.data(), events.size());
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
                // Events about the folder itself carry no name and have len 0. The name is padded
                // with zero bytes, so it is compared as a C string.
                if (event->len > 0 && name == event->name) return true;
                // The records vary in length: len counts the name with its padding, and the next
                // record starts right after it.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return false;
    }

private:
    engine::Descriptor events_;
};

TEST_F(Program, WaitsForAnotherProgramThatHoldsItsFileForAMoment) {
    ServerProcess(data).end(SIGTERM);
    SQLite::Database other(data, SQLite::OPEN_READWRITE);
    other.exec("BEGIN EXCLUSIVE");
    // The watch starts after the other connection has opened the same files, so that its openings
    // are not taken for the server's, and before the server starts, so that none of the server's
    // is missed.
    Openings openings(folder.path());

    ServerProcess server(ServerProcess::AtOnce{}, data);
    // The last file that it opens before it asks for the lock. Then it has a moment to find the lock taken.
    ASSERT_TRUE(openings.awaitOpening(data.filename().string() + "-shm"));
    // A tenth of a second of silence shows that the server has neither given up nor begun to
    // listen while the lock is held.
    ASSERT_FALSE(server.printsWithin(std::chrono::milliseconds(100))) << server.nextLine();
    other.exec("ROLLBACK");
    EXPECT_THAT(server.nextLine(), HasSubstr("listening on"));
    EXPECT_EQ(server.end(SIGTERM), 0);
}

TEST_F(Program, AFullDiskIsReportedAndLosesNothing) {
    ServerProcess server(data);
    ScriptedPlayer ann(server.port(), "ann@example.org");
    ScriptedPlayer bob(server.port(), "bob@example.org");
    const int game = ann.startGameWith(bob);
    ann.ask("add_soo", ann.moveParams(game, "e2e4"));
    const std::string turnChange =
        commandText(ann.userId(), "turn_change", {{"game_num", game}, {"soo_count", 1}, {"end_turn_message", 0}});

    const auto limitFilesTo = [&server](rlim_t size) {
        // Only the soft limit is lowered. The hard one stays unlimited, so that the test can raise
        // the soft one again without special rights.
        const rlimit limit{size, RLIM_INFINITY};
        ASSERT_EQ(::prlimit(server.id(), RLIMIT_FSIZE, &limit, nullptr), 0);
    };
    // With a limit of 0 every write to a file fails. The kernel also sends SIGXFSZ, which ends a
    // program that does not handle it.
    limitFilesTo(0);
    Connection connection(server.port());
    for (int i = 0; i < 3; ++i) {
        connection.post(quarro::commandPath, formOf(turnChange));
        EXPECT_EQ(connection.receive().status, 503);
        // A question changes nothing on the disk, so its answer tells nothing of it.
        EXPECT_EQ(bob.ask("fetch_data", {{"game_num", game}})["seq"].integer(), 0);
    }

    limitFilesTo(RLIM_INFINITY);
    // The same request that failed three times now succeeds, so the move laid before the failure
    // is still there. Bob gets one push for it, not four.
    EXPECT_EQ(ann.post(turnChange).code(), 0);
    // The log may be on the same disk: it tells only of the failure's beginning and of its end.
    EXPECT_THAT(server.nextLine(), HasSubstr("the data file failed: "));
    EXPECT_THAT(server.nextLine(), HasSubstr("the data file works again, after it failed 3 times"));
    EXPECT_THAT(bob.takePushes(), ElementsAre("turn_change|1"));
    bob.move(game, "e7e5");
}

TEST_F(Program, ConnectionsThatDripTheirRequestsLockNobodyOut) {
    ServerProcess server(data);
    ScriptedPlayer ann(server.port(), "ann@example.org");
    ScriptedPlayer bob(server.port(), "bob@example.org");
    // Opened before the flood, this poll is what the join must reach, either directly or through a
    // new poll.
    Connection poll(server.port());
    poll.post(quarro::pushPath, "push_id=" + ann.pushId());
    const int game = ann.createGame();

    // Far more than the descriptors that are left, from two programs.
    constexpr rlim_t descriptors = 256;
    const rlimit limit{descriptors, descriptors};
    ASSERT_EQ(::prlimit(server.id(), RLIMIT_NOFILE, &limit, nullptr), 0);
    // A deque builds each flood in place and never moves those already there. Each is given 256,
    // the server's whole allowance.
    std::deque<DripFlood> floods;
    for (int i = 0; i < 2; ++i) {
        floods.emplace_back(server.port(), descriptors,
                            std::vector<std::string>{"--interval", "100", "--seconds", "120"});
    }

    for (int i = 0; i < 10; ++i) {
        Connection honest(server.port());
        honest.post(quarro::commandPath, formOf(commandText(ann.userId(), "version")));
        ASSERT_EQ(honest.receive().status, 200) << i;
    }
    bob.join(game);
    // When only new connections are left, the poll makes way with an early answer, and the device polls again.
    const engine::HttpResponse answer = poll.receive();
    ASSERT_EQ(answer.status, engine::HttpResponse::ok);
    std::string pushed = answer.body;
    for (int i = 0; i < 10 && pushed.empty(); ++i) {
        const std::vector<std::string> taken = ann.takePushes();
        if (!taken.empty()) pushed = taken.front();
    }
    // A poll's body holds more than the kind and the game, while takePushes gives just
    // "join_game|1", so only the common part is looked for.
    EXPECT_THAT(pushed, HasSubstr("join_game|" + std::to_string(game)));

    long renewed = 0;
    // Each flood reports how many connections it had to renew. With none, the limit was never felt
    // and the answers above would prove nothing.
    for (DripFlood& flood : floods) renewed += flood.end();
    EXPECT_GT(renewed, 0) << "The server never ran short";
    EXPECT_THAT(server.nextLine(), HasSubstr("connections run short"));
}

TEST_F(Program, WhenItsDescriptorsAreLoweredConnectionsMakeWayDownToTheNewLimit) {
    ServerProcess server(data);
    const std::string version = formOf(commandText("", "version"));
    const auto answers = [&server, &version] {
        Connection honest(server.port());
        honest.post(quarro::commandPath, version);
        return honest.receive().status == engine::HttpResponse::ok;
    };
    std::deque<Connection> idle;
    for (int i = 0; i < 150; ++i) idle.emplace_back(server.port());
    // Once this is answered, the server has taken in those before it.
    ASSERT_TRUE(answers());
    // The numbers of its open descriptors.
    const auto openDescriptors = [&server] {
        std::set<rlim_t> numbers;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(server.id()) + "/fd")) {
            numbers.insert(std::stoul(entry.path().filename()));
        }
        return numbers;
    };
    const auto limitTo = [&server](rlim_t count) {
        const rlimit limit{count, count};
        ASSERT_EQ(::prlimit(server.id(), RLIMIT_NOFILE, &limit, nullptr), 0);
    };

    // With no number free below the limit, accepting fails until a connection has made way.
    rlim_t lowestFree = 0;
    // The kernel hands out the lowest free number, and the limit is one more than the highest
    // number allowed. With 0, 1, 2 and 4 open, 3 is the lowest free, and a limit of 3 leaves no
    // number for a new connection.
    for (const std::set<rlim_t> open = openDescriptors(); open.contains(lowestFree);) ++lowestFree;
    limitTo(lowestFree);
    ASSERT_TRUE(answers());
    // With a few to spare, but fewer than it keeps for itself, the first new connection sheds many.
    const auto first = std::ranges::find_if(idle, &Connection::isWaiting) - idle.begin();
    limitTo(openDescriptors().size() + 20);
    ASSERT_TRUE(answers());
    for (auto i = first; i < first + 20; ++i) {
        ASSERT_EQ(idle.at(i).receive().status, engine::HttpResponse::noConnection) << i;
    }
    // Connections make way from the oldest on, so the newest idle one is still open.
    EXPECT_TRUE(idle.back().isWaiting());
}

/// Two players who move their knights out and back for as long as the server answers.
class BusyTable {
public:
    BusyTable(std::uint16_t port, int number)
        : players_{{{port, "white" + std::to_string(number)}, {port, "black" + std::to_string(number)}}},
          game_(players_[0].startGameWith(players_[1])) {
        // Plays the first round and keeps its four moves. After them the knights are home again,
        // so the same four fit at any later round with only soo_count changed.
        for (const char* move : {"g1f3", "g8f6", "f3g1", "f6g8"}) {
            round_.push_back(players_[0].moveParams(game_, move));
            players_[acknowledged_++ % 2].move(game_, move);
        }
    }

    bool playTurn() {
        // With 4 turns acknowledged, white moves (4 % 2 is 0), the count is 5 and the move is g1f3
        // again (4 % 4 is 0).
        ScriptedPlayer& mover = players_[acknowledged_ % 2];
        const int count = acknowledged_ + 1;
        if (mover.send("add_soo", with(round_[acknowledged_ % 4], "soo_count", count)).code() != 0) return false;
        const Answered end =
            mover.send("turn_change", {{"game_num", game_}, {"soo_count", count}, {"end_turn_message", 0}});
        if (end.result()["seq"].integer() != count) return false;
        // Moved on only after the server has confirmed the turn. A false return leaves it as it
        // was, even if the turn was stored and just the answer got lost.
        acknowledged_ = count;
        return true;
    }

    /// The turn that was under way may have been stored too.
    void expectNoTurnLost() {
        const int stored = static_cast<int>(players_[0].ask("game_data", {{"game_num", game_}}).elements().size());
        EXPECT_THAT(stored, testing::AnyOf(acknowledged_, acknowledged_ + 1));
        // Taking over the stored count keeps the table in step: if the last turn did get stored,
        // the other player is next.
        acknowledged_ = stored;
    }

private:
    std::array<ScriptedPlayer, 2> players_;
    int game_;
    std::vector<Params> round_;
    int acknowledged_ = 0;
};

TEST_F(Program, KilledUnderLoadItLosesNoAcknowledgedTurn) {
    constexpr int tableCount = 6;
    // The tables remember the port, so each new server must listen on the same one.
    const PortReservation port;
    const std::vector<std::string> options{"--listen", "127.0.0.1:" + std::to_string(port.number())};
    std::optional<ServerProcess> server(std::in_place, data, options);
    std::deque<BusyTable> tables;
    for (int i = 0; i < tableCount; ++i) tables.emplace_back(port.number(), i);

    for (int kills = 0; kills < 5; ++kills) {
        std::latch allBusy(tableCount);
        std::deque<std::jthread> threads;
        for (BusyTable& table : tables) {
            threads.emplace_back([&] {
                // Each table must get ten turns through before it reports. A failed turn is noted
                // but still counts down in the end, so the wait below cannot hang on it.
                for (int i = 0; i < 10; ++i) EXPECT_TRUE(table.playTurn());
                allBusy.count_down();
                while (table.playTurn()) continue;
            });
        }
        allBusy.wait();
        EXPECT_EQ(server->end(SIGKILL), -SIGKILL);
        // Joins the threads, which stop once the dead server no longer answers. This must come
        // before the new server starts, or they would find it and play on while the turns are
        // being counted.
        threads.clear();

        server.emplace(data, options);
        for (BusyTable& table : tables) table.expectNoTurnLost();
    }
    EXPECT_EQ(SQLite::Database(data).execAndGet("PRAGMA integrity_check").getString(), "ok");
}

} // namespace
} // namespace test
