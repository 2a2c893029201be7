#include <deque>
#include <filesystem>

#include <sys/resource.h>

#include "server/Connections.h"
#include "tests/server/Table.h"
#include "tests/support/FatalFailures.h"
#include "tests/support/ServerProcess.h"

namespace test {
namespace {

using engine::HttpResponse;
using namespace std::chrono_literals;

/// Leaves room for `connections` in a server of this process while it lasts, as if it had few descriptors.
class FewerDescriptors {
public:
    explicit FewerDescriptors(rlim_t connections) {
        ::getrlimit(RLIMIT_NOFILE, &before_);
        const rlimit fewer{.rlim_cur = quarro::server::Connections::reservedDescriptors + connections,
                           .rlim_max = before_.rlim_max};
        EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &fewer), 0);
    }
    FewerDescriptors(const FewerDescriptors&) = delete;
    FewerDescriptors& operator=(const FewerDescriptors&) = delete;
    ~FewerDescriptors() { ::setrlimit(RLIMIT_NOFILE, &before_); }

private:
    rlimit before_{};
};

/// A server whose connections run short, with open games that make "search_game" a long answer.
class Crowd : public Table {
protected:
    void SetUp() override {
        for (int i = 0; i < 10; ++i) {
            ScriptedPlayer& creator = creators_.emplace_back(server.port(), "creator" + std::to_string(i) + "@x.org");
            for (int game = 0; game < 5; ++game) creator.createGame();
        }
    }

    /// With the time limits of silence and of a request given, and the others long.
    void restartWithRoomFor(std::size_t connections, std::chrono::milliseconds requestLimit = 10min,
                            std::chrono::milliseconds stallLimit = 10min) {
        server.http.connectionLimit = connections;
        server.http.requestLimit = requestLimit;
        server.http.stallLimit = stallLimit;
        server.http.pollLimit = 10min;
        server.restart();
    }

    /// A reader that asks for far more than the system takes in for it, and reads nothing until the test says so.
    Connection& slowReader() {
        Connection& reader = kept_.emplace_back(server.port());
        for (int i = 0; i < searches; ++i) reader.post(quarro::commandPath, searchGame());
        reader.awaitInput();
        return reader;
    }

    /// A reader that asks for one answer, more than its small receive buffer takes, so that the system holds the rest,
    /// and reads nothing of it until the test says so. The time limit of a request must be a second.
    Connection& leavingReader() {
        Connection& reader = kept_.emplace_back(server.port(), std::chrono::minutes(1), 2048);
        reader.post(quarro::commandPath, searchGame());
        reader.awaitInput();
        awaitTheMomentAfterAWrite();
        return reader;
    }

    /// The system may take more of an answer for a moment after it was written. The time limit of a request, which
    /// must be a second, tells when that moment is over.
    void awaitTheMomentAfterAWrite() {
        Connection late(server.port());
        late.send("POST /chess/han");
        EXPECT_EQ(late.receive().status, HttpResponse::noConnection);
    }

    /// As on a system that takes in only a few kilobytes of what a socket sends: the server's end of `client`, which
    /// it has taken in.
    void narrowTheServersEndOf(const Connection& client) const {
        for (const std::filesystem::directory_entry& open : std::filesystem::directory_iterator("/proc/self/fd")) {
            const int socket = std::stoi(open.path().filename().string());
            sockaddr_in peer{};
            sockaddr_in own{};
            socklen_t peerSize = sizeof peer;
            socklen_t ownSize = sizeof own;
            if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0 ||
                ::getsockname(socket, reinterpret_cast<sockaddr*>(&own), &ownSize) != 0 || peer.sin_family != AF_INET ||
                ntohs(peer.sin_port) != client.localPort() || ntohs(own.sin_port) != server.port())
                continue;
            // The system's least.
            const int least = 1;
            ASSERT_EQ(::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &least, sizeof least), 0);
            return;
        }
        FAIL() << "The server has no end of the connection";
    }

    /// Once the server has ticked, and so looked at the answers that are leaving. It reads the clock first of all
    /// when it ticks; a second reading comes once that tick has ended, if the first was not its own.
    void awaitTick() {
        for (int reading = 0; reading < 2; ++reading) {
            server.clock().holdNextReading();
            ASSERT_TRUE(server.clock().awaitHeld());
            server.clock().release();
        }
    }

    /// The clock moves on, and the server looks at the answers at that time.
    void passAndLook(engine::Duration time) {
        pass(time);
        awaitTick();
    }

    /// A new request is always answered. Once it is, the server has taken in the connections before it too. The
    /// connection stays open.
    void askOnANewConnection() {
        Connection& asking = kept_.emplace_back(server.port());
        asking.post(quarro::commandPath, version());
        ASSERT_EQ(asking.receive().status, HttpResponse::ok);
    }

    /// While the server stands still, a new connection comes, and then `asking` sends a request. The server takes in
    /// the new one first, when the request's bytes have come and are not read yet. The new connection stays open.
    void askWhileANewConnectionWaits(Connection& asking) {
        server.clock().holdNextReading();
        kept_.emplace_back(server.port());
        ASSERT_TRUE(server.clock().awaitHeld());
        asking.post(quarro::commandPath, version());
        asking.awaitDelivered();
        server.clock().release();
    }

    std::string searchGame() const {
        return formOf(commandText(ann.userId(), "search_game", {{"is_ranked_match", false}}));
    }
    std::string version() const { return formOf(commandText(eve.userId(), "version")); }

    /// It gets a few answers whole, and then no more.
    static void expectCutOff(Connection& reader) {
        int whole = 0;
        while (whole < searches && reader.receive().status == HttpResponse::ok) ++whole;
        EXPECT_LT(whole, searches) << "stalled";
    }

    /// Of 50 open games, each about 19 KB.
    static constexpr int searches = 20;

    FatalFailuresEndTheTest fatalFailures_;
    std::deque<ScriptedPlayer> creators_;
    std::deque<Connection> kept_;
};

/// Each new connection that finds no room is one that the test watches; the one that it names has to make way.
TEST_F(Crowd, ConnectionsMakeWayInTheOrderOfTheirStates) {
    // The system may take more of an answer that nobody reads for a moment after it was sent. The time limit of a
    // request tells when that moment is over.
    restartWithRoomFor(3, 1s);
    const auto expectMadeWay = [](Connection& connection, const char* state) {
        ASSERT_EQ(connection.receive().status, HttpResponse::noConnection) << state;
    };
    Connection& stalled = slowReader();
    Connection late(server.port());
    late.send("POST /chess/han");
    expectMadeWay(late, "a request that does not come whole in time");
    Connection idle(server.port());
    // Once these are answered, the server has taken in those before.
    Connection answered(server.port());
    for (int i = 0; i < 2; ++i) {
        answered.post(quarro::commandPath, version());
        ASSERT_EQ(answered.receive().status, HttpResponse::ok);
    }
    // Silent for longer than a lost segment takes to come again.
    pass(2s);

    std::deque<Connection> coming;
    const auto open = [&](std::string_view start) -> Connection& {
        Connection& connection = coming.emplace_back(server.port());
        connection.send(start);
        return connection;
    };
    // The reader's answers are found to be still leaving here, and are watched from now on.
    Connection& incomplete = open("POST /chess/han");
    expectMadeWay(idle, "idle since it opened");
    // The server may end its part in an answer a moment after its client has it, and so after the time above passed.
    // It has ended it by now, as it has taken in a connection since.
    pass(1s);
    Connection& poll = open("POST /chess/push HTTP/1.1\r\nContent-Length: 16\r\n\r\npush_id=made-up1");
    expectMadeWay(answered, "idle since its answer");
    // Longer than an answer may stand still.
    pass(4s);
    // One answer, more than its small receive buffer takes: the system holds the rest. Had it asked for more at once,
    // its connection would be taking in its next request for a moment after each answer, as a request not yet whole.
    Connection& leaving = kept_.emplace_back(server.port(), std::chrono::minutes(1), 2048);
    leaving.post(quarro::commandPath, searchGame());
    leaving.awaitInput();
    expectMadeWay(incomplete, "incomplete");
    Connection& fresh = open("");
    askOnANewConnection();
    expectCutOff(stalled);
    const HttpResponse early = poll.receive();
    ASSERT_EQ(early.status, HttpResponse::ok) << "held poll";
    EXPECT_EQ(early.body, "");
    askOnANewConnection();
    expectMadeWay(fresh, "new");
    // An answer that is leaving never makes way: it was passed over for the new one.
    const HttpResponse answer = leaving.receive();
    ASSERT_EQ(answer.status, HttpResponse::ok);
    EXPECT_EQ(gamesIn(answer), 50);
}

/// Whether or not connections run short, the server looks at each answer that is leaving once a second: one whose
/// reader takes nothing has stalled a few seconds after it was written, though no shortage looked at it before.
TEST_F(Crowd, AnAnswerStallsFromTheTimeItWasWritten) {
    restartWithRoomFor(2, 1s);
    Connection& stalled = leavingReader();
    passAndLook(2s);
    pass(2s);
    Connection fresh(server.port());
    askOnANewConnection();
    EXPECT_EQ(stalled.receive().status, HttpResponse::noConnection) << "Its answer came whole";
    EXPECT_TRUE(fresh.isWaiting()) << "The new connection made way instead";
}

TEST_F(Crowd, WhatIsLeftOfAStalledAnswerIsDroppedWhenItsConnectionHasBeenSilentTooLong) {
    restartWithRoomFor(2, 1s, 6s);
    Connection& reader = leavingReader();
    // A connection that finds no room has the server look at the answer, and the other connection makes way for it.
    pass(2s);
    Connection first(server.port());
    Connection second(server.port());
    ASSERT_EQ(first.receive().status, HttpResponse::noConnection);
    pass(2s);
    Connection third(server.port());
    ASSERT_EQ(second.receive().status, HttpResponse::noConnection);
    // The third has been silent too long a moment after the reader, whose connection the server ends first.
    ASSERT_EQ(third.receive().status, HttpResponse::noConnection);
    EXPECT_EQ(reader.receive().status, HttpResponse::noConnection) << "The system sent the rest after the close";
}

TEST_F(Crowd, TheAnswerThatStalledFirstMakesWayFirst) {
    restartWithRoomFor(3, 1s);
    Connection& first = leavingReader();
    passAndLook(2s);
    Connection& second = leavingReader();
    // The first stalls at the second look, and the second at the one after, when the first is looked at again.
    passAndLook(2s);
    passAndLook(2s);
    const Connection fresh(server.port());
    askOnANewConnection();
    EXPECT_EQ(first.receive().status, HttpResponse::noConnection) << "The first kept its place";
    EXPECT_EQ(second.receive().status, HttpResponse::ok);
    EXPECT_TRUE(fresh.isWaiting());
}

/// When nothing else can make way, the new connection is not refused while some answer has not been seen to move: the
/// oldest such answer makes way before it has had time to stall, one that has stood still since it was looked at before
/// one that has not been looked at. One whose reader has been seen to take some does not, and one whose reader has
/// taken all of it is a new connection.
TEST_F(Crowd, WhenNothingElseCanMakeWayTheOldestAnswerNotSeenToMoveDoes) {
    enum class Takes { nothing, some, all };
    struct Case {
        const char* name;
        /// How many of the two answers were written before the server looked at them; none means no look.
        std::size_t lookedAt;
        /// What the first reader, and the second, take of their answers after the look.
        std::array<Takes, 2> takes;
        /// The reader that makes way: 1 or 2, or 0 when the new connection is refused.
        int madeWay;
    };
    using enum Takes;
    const std::vector<Case> cases{
        {"neither looked at yet", 0, {nothing, nothing}, 1},
        {"the first standing still since it was looked at, the second not looked at", 1, {nothing, nothing}, 1},
        {"the first reader taking some since they were looked at", 2, {some, nothing}, 2},
        {"both taking some", 2, {some, some}, 0},
        {"the first reader taking all of it before either was looked at", 0, {all, nothing}, 2},
        {"both taking all of it", 0, {all, all}, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        restartWithRoomFor(3, 1s);
        std::array<Connection*, 2> readers{};
        for (std::size_t i = 0; i < readers.size(); ++i) {
            readers[i] = &leavingReader();
            if (i + 1 != test.lookedAt) continue;
            // Twice, and not yet long enough for either to have stalled.
            passAndLook(1s);
            passAndLook(1s);
        }
        for (std::size_t i = 0; i < readers.size(); ++i) {
            if (test.takes[i] == some) {
                // What its small receive buffer holds, which is not all that is left, and then the system sends more.
                ASSERT_TRUE(readers[i]->readSome(4096));
                readers[i]->awaitInput();
            } else if (test.takes[i] == all) {
                ASSERT_EQ(readers[i]->receive().status, HttpResponse::ok);
            }
        }
        {
            // Room for the two readers only, as the server runs in this process.
            const FewerDescriptors room(2);
            Connection next(server.port());
            next.post(quarro::commandPath, version());
            ASSERT_EQ(next.receive().status, test.madeWay == 0 ? HttpResponse::noConnection : HttpResponse::ok);
        }
        for (std::size_t i = 0; i < readers.size(); ++i) {
            const bool madeWay = test.madeWay == static_cast<int>(i) + 1;
            if (test.takes[i] == all) {
                EXPECT_EQ(readers[i]->isWaiting(), !madeWay) << "reader " << i + 1;
                continue;
            }
            const HttpResponse answer = readers[i]->receive();
            if (madeWay) {
                EXPECT_EQ(answer.status, HttpResponse::noConnection) << "reader " << i + 1 << " kept its place";
            } else {
                ASSERT_EQ(answer.status, HttpResponse::ok) << "reader " << i + 1 << " made way";
                EXPECT_EQ(gamesIn(answer), 50);
            }
        }
    }
}

/// A reader that takes a little of its answer, before the answer was first looked at or after it stalled, keeps its
/// place.
TEST_F(Crowd, AnAnswerWhoseReaderTakesSomeOfItKeepsItsPlace) {
    struct Case {
        const char* name;
        /// Times to pass, each followed by a look, before the reader takes some and after.
        std::vector<engine::Duration> before;
        std::vector<engine::Duration> after;
    };
    const std::vector<Case> cases{
        {"before it was first looked at", {}, {4s}},
        {"after it stalled", {2s, 2s}, {1s}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        restartWithRoomFor(2, 1s);
        Connection& reader = leavingReader();
        for (const engine::Duration time : test.before) passAndLook(time);
        // The system sends more once it has taken a little.
        ASSERT_TRUE(reader.readSome(1024));
        for (const engine::Duration time : test.after) passAndLook(time);
        // The server has seen it move by its next tick.
        awaitTick();
        Connection fresh(server.port());
        askOnANewConnection();
        const HttpResponse answer = reader.receive();
        ASSERT_EQ(answer.status, HttpResponse::ok) << "It made way as stalled";
        EXPECT_EQ(gamesIn(answer), 50);
        EXPECT_FALSE(fresh.isWaiting()) << "The new connection kept its place";
    }
}

/// A request that begins while the connection's answer is still leaving, or after it stalled, must still come whole
/// within its time limit.
TEST_F(Crowd, ARequestBegunWhileAnAnswerLeavesMustComeWholeInTime) {
    const std::vector<std::pair<const char*, int>> cases{{"while its answer leaves", 0}, {"after it stalled", 2}};
    for (const auto& [name, looks] : cases) {
        SCOPED_TRACE(name);
        restartWithRoomFor(2, 1s);
        Connection& reader = leavingReader();
        for (int look = 0; look < looks; ++look) passAndLook(2s);
        reader.send("POST /chess/han");
        // What was left of the answer still comes.
        ASSERT_EQ(reader.receive().status, HttpResponse::ok);
        EXPECT_EQ(reader.receive().status, HttpResponse::noConnection);
    }
}

/// Where the system takes in little of an answer, most of it waits in the server's own buffer, and a reader that takes
/// none of it for a while has stalled there.
TEST_F(Crowd, AnAnswerThatWaitsInTheServersBufferStallsThere) {
    restartWithRoomFor(3, 1s);
    Connection& reader = kept_.emplace_back(server.port(), std::chrono::minutes(1), 2048);
    askOnANewConnection();
    narrowTheServersEndOf(reader);
    reader.post(quarro::commandPath, searchGame());
    reader.awaitInput();
    awaitTheMomentAfterAWrite();
    pass(3s);
    {
        // The connection that asked makes way first, as it is idle.
        const FewerDescriptors room(1);
        Connection next(server.port());
        next.post(quarro::commandPath, version());
        ASSERT_EQ(next.receive().status, HttpResponse::ok);
    }
    EXPECT_EQ(reader.receive().status, HttpResponse::noConnection) << "The answer kept its place";
}

TEST_F(Crowd, ARequestThatHasComeButIsNotReadYetIsAnswered) {
    restartWithRoomFor(2);
    Connection idle(server.port());
    // Once this is answered, the server has taken in the connection before it.
    Connection answered(server.port());
    answered.post(quarro::commandPath, version());
    ASSERT_EQ(answered.receive().status, HttpResponse::ok);
    pass(2s);

    askWhileANewConnectionWaits(idle);
    ASSERT_EQ(idle.receive().status, HttpResponse::ok);
    EXPECT_EQ(answered.receive().status, HttpResponse::noConnection) << "It made way instead";
}

/// A client whose request has come is talking: an answer that has stood still since it was looked at makes way before
/// it. One that has not been looked at yet makes way after it, which `BadInput` shows with a crowd of such requests.
TEST_F(Crowd, AnAnswerThatHasStoodStillSinceItWasLookedAtMakesWayBeforeARequestThatHasCome) {
    restartWithRoomFor(2, 1s);
    Connection& reader = leavingReader();
    passAndLook(1s);
    Connection talking(server.port());
    talking.post(quarro::commandPath, version());
    ASSERT_EQ(talking.receive().status, HttpResponse::ok);

    askWhileANewConnectionWaits(talking);
    EXPECT_EQ(talking.receive().status, HttpResponse::ok);
    EXPECT_EQ(reader.receive().status, HttpResponse::noConnection) << "The answer kept its place";
}

TEST_F(Crowd, AConnectionThatMakesWayKeepsWhatItHasBeenSent) {
    restartWithRoomFor(2);
    // A slow line that has asked for more after a long answer, and has not finished asking.
    Connection reader(server.port(), std::chrono::minutes(1), 2048);
    reader.post(quarro::commandPath, searchGame());
    reader.send("POST /chess/han");
    reader.awaitInput();
    Connection answered(server.port());
    answered.post(quarro::commandPath, version());
    ASSERT_EQ(answered.receive().status, HttpResponse::ok);

    Connection honest(server.port());
    honest.post(quarro::commandPath, version());
    ASSERT_EQ(honest.receive().status, HttpResponse::ok);
    const HttpResponse answer = reader.receive();
    ASSERT_EQ(answer.status, HttpResponse::ok);
    EXPECT_EQ(gamesIn(answer), 50);
    EXPECT_EQ(reader.receive().status, HttpResponse::noConnection) << "The unfinished request had to make way";
}

TEST_F(Crowd, APollWhoseClientSendsMoreIsAnsweredAtOnce) {
    restartWithRoomFor(0);
    Connection poll(server.port());
    poll.post(quarro::pushPath, "push_id=" + ann.pushId());
    // Once two answers have come on a later connection, the poll is held.
    Connection later(server.port());
    for (int i = 0; i < 2; ++i) {
        later.post(quarro::commandPath, version());
        ASSERT_EQ(later.receive().status, HttpResponse::ok);
    }
    poll.send("P");
    const HttpResponse answer = poll.receive();
    EXPECT_EQ(answer.status, HttpResponse::ok);
    EXPECT_EQ(answer.body, "");
    EXPECT_EQ(poll.receive().status, HttpResponse::noConnection);
}

/// On a system that cannot tell how many bytes a socket holds, a connection may still have some of its answer to send.
TEST(CrowdOnASystemThatCannotTell, AnAnswerThatIsLeavingComesWhole) {
    const FatalFailuresEndTheTest fatalFailures;
    const TempFolder folder;
    ServerProcess server(folder.path() / "games.db", {"--listen", "127.0.0.1:0"}, {"LD_PRELOAD=" QUARRO_BLIND_PROBES});
    std::deque<ScriptedPlayer> creators;
    for (int i = 0; i < 4; ++i) {
        ScriptedPlayer& creator = creators.emplace_back(server.port(), "creator" + std::to_string(i) + "@x.org");
        for (int game = 0; game < 5; ++game) creator.createGame();
    }
    const ScriptedPlayer ann(server.port(), "ann@example.org");
    // A slow line, which takes in far less of the answer at a time than the server has written of it.
    Connection reader(server.port(), std::chrono::minutes(1), 2048);
    reader.post(quarro::commandPath, formOf(commandText(ann.userId(), "search_game", {{"is_ranked_match", false}})));
    reader.awaitInput();

    // Room for a single connection, so that all the others make way for the next.
    const rlimit limit{65, 65};
    ASSERT_EQ(::prlimit(server.id(), RLIMIT_NOFILE, &limit, nullptr), 0);
    // Once this is answered, the others have made way.
    Connection next(server.port());
    next.post(quarro::commandPath, formOf(commandText(ann.userId(), "version")));
    ASSERT_EQ(next.receive().status, HttpResponse::ok);
    const HttpResponse answer = reader.receive();
    ASSERT_EQ(answer.status, HttpResponse::ok);
    EXPECT_EQ(gamesIn(answer), 20);
}

/// Where the system cannot tell whether a request has come on an answered connection, that connection makes way last,
/// after the polls that wait, however long it has been silent.
TEST(CrowdOnASystemThatCannotTell, AnAnsweredConnectionMakesWayAfterThePolls) {
    const FatalFailuresEndTheTest fatalFailures;
    const TempFolder folder;
    ServerProcess server(folder.path() / "games.db", {"--listen", "127.0.0.1:0"}, {"LD_PRELOAD=" QUARRO_BLIND_PROBES});
    const ScriptedPlayer ann(server.port(), "ann@example.org");
    const std::string version = formOf(commandText(ann.userId(), "version"));
    Connection answered(server.port());
    answered.post(quarro::commandPath, version);
    ASSERT_EQ(answered.receive().status, HttpResponse::ok);
    // Silent for longer than a lost segment takes to come again, by the time limit of a request.
    Connection late(server.port());
    late.send("POST /chess/han");
    ASSERT_EQ(late.receive().status, HttpResponse::noConnection);
    Connection poll(server.port());
    poll.post(quarro::pushPath, "push_id=made-up1");
    // Once two answers have come on a later connection, the poll is held.
    Connection later(server.port());
    for (int i = 0; i < 2; ++i) {
        later.post(quarro::commandPath, version);
        ASSERT_EQ(later.receive().status, HttpResponse::ok);
    }

    // Room for these three only.
    const rlimit limit{67, 67};
    ASSERT_EQ(::prlimit(server.id(), RLIMIT_NOFILE, &limit, nullptr), 0);
    Connection next(server.port());
    next.post(quarro::commandPath, version);
    ASSERT_EQ(next.receive().status, HttpResponse::ok);
    ASSERT_TRUE(answered.isWaiting()) << "The answered connection made way";
    const HttpResponse early = poll.receive();
    EXPECT_EQ(early.status, HttpResponse::ok);
    EXPECT_EQ(early.body, "");
}

} // namespace
} // namespace test
