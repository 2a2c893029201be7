#include <deque>
#include <filesystem>

#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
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

    /// A reader that asks for one answer, more than its small receive buffer takes, so that the system holds the rest,
    /// and reads nothing of it until the test says so. `from` is its address.
    Connection& leavingReader(const char* from = nullptr) {
        Connection& reader = kept_.emplace_back(server.port(), std::chrono::minutes(1), 2048, from);
        reader.post(quarro::commandPath, searchGame());
        reader.awaitInput();
        awaitTheMomentAfterAWrite(reader);
        return reader;
    }

    /// A reader on a system that takes in little of its answer, most of which waits in the server's buffer, and that
    /// reads nothing of it until the test says so.
    Connection& backloggedReader() {
        Connection& reader = kept_.emplace_back(server.port(), std::chrono::minutes(1), 2048);
        // Once this is answered, the server has taken the connection in.
        reader.post(quarro::commandPath, version());
        EXPECT_EQ(reader.receive().status, HttpResponse::ok);
        narrowTheServersEndOf(reader);
        reader.post(quarro::commandPath, searchGame());
        reader.awaitInput();
        awaitTheMomentAfterAWrite(reader, true);
        return reader;
    }

    /// The system may send more of an answer for a moment after it was written, until the reader's system has
    /// acknowledged all that was sent of it, and so told how little more it takes in. Where more of the answers waits
    /// in the server's buffer, evhttp writes more until the system takes no more.
    void awaitTheMomentAfterAWrite(const Connection& reader, bool isMoreWaiting = false) {
        const int socket = serversEndOf(reader);
        ASSERT_GE(socket, 0) << "The server has no end of the connection";
        const auto isOver = [socket, isMoreWaiting] {
            // In this order, so that the second is never the smaller while the server writes.
            int unsent = 0;
            int unacknowledged = 0;
            if (::ioctl(socket, SIOCOUTQNSD, &unsent) != 0 || ::ioctl(socket, SIOCOUTQ, &unacknowledged) != 0)
                return false;
            pollfd room{.fd = socket, .events = POLLOUT};
            return unacknowledged == unsent && (!isMoreWaiting || ::poll(&room, 1, 0) == 0);
        };
        // The reader's system may open its window again a moment later, as it packs what it holds, so the server gets
        // a tick's time to write more.
        for (int round = 0; round < (isMoreWaiting ? 2 : 1); ++round) {
            if (round > 0) awaitTick();
            ASSERT_TRUE(askUntil(isOver)) << "The reader's system goes on taking in the answer";
        }
    }

    /// Once the server has read what `client` has sent, and so knows that a request has begun.
    void awaitRead(const Connection& client) const {
        const bool isRead = askUntil([this, &client] {
            const int socket = serversEndOf(client);
            int unread = 0;
            return socket >= 0 && ::ioctl(socket, FIONREAD, &unread) == 0 && unread == 0;
        });
        ASSERT_TRUE(isRead) << "The server has not read what was sent";
    }

    /// The server's end of `client`, which it has taken in, or -1.
    int serversEndOf(const Connection& client) const {
        for (const std::filesystem::directory_entry& open : std::filesystem::directory_iterator("/proc/self/fd")) {
            const int socket = std::stoi(open.path().filename().string());
            sockaddr_in peer{};
            sockaddr_in own{};
            socklen_t peerSize = sizeof peer;
            socklen_t ownSize = sizeof own;
            if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0 &&
                ::getsockname(socket, reinterpret_cast<sockaddr*>(&own), &ownSize) == 0 && peer.sin_family == AF_INET &&
                ntohs(peer.sin_port) == client.localPort() && ntohs(own.sin_port) == server.port())
                return socket;
        }
        return -1;
    }

    /// As on a system that takes in only a few kilobytes of what a socket sends: the server's end of `client`, which
    /// it has taken in.
    void narrowTheServersEndOf(const Connection& client) const {
        const int socket = serversEndOf(client);
        ASSERT_GE(socket, 0) << "The server has no end of the connection";
        // The system's least.
        const int least = 1;
        ASSERT_EQ(::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &least, sizeof least), 0);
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
        const Connection& coming = kept_.emplace_back(server.port());
        // The first reading once the server has accepted the new connection is that of taking it in. One before, as
        // of a tick, is let go, and the next one held.
        for (int reading = 0; reading < 10; ++reading) {
            ASSERT_TRUE(server.clock().awaitHeld());
            if (serversEndOf(coming) >= 0) break;
            server.clock().releaseAndHoldTheNext();
        }
        ASSERT_GE(serversEndOf(coming), 0) << "The server has not accepted the new connection";
        asking.post(quarro::commandPath, version());
        asking.awaitDelivered();
        server.clock().release();
    }

    std::string searchGame() const {
        return formOf(commandText(ann.userId(), "search_game", {{"is_ranked_match", false}}));
    }
    std::string version() const { return formOf(commandText(eve.userId(), "version")); }

    /// The connection made way, which it has done by the time a later one is answered.
    static void expectMadeWay(Connection& connection, const char* state) {
        ASSERT_FALSE(connection.isWaiting()) << state << " kept its place";
        ASSERT_EQ(connection.receive().status, HttpResponse::noConnection) << state << " was answered";
    }

    FatalFailuresEndTheTest fatalFailures_;
    std::deque<ScriptedPlayer> creators_;
    std::deque<Connection> kept_;
};

/// Each new connection that finds no room is one that the test watches; the one that it names has to make way. The
/// server has taken in each connection, and made way for it, by the time a later one is answered.
TEST_F(Crowd, ConnectionsMakeWayInTheOrderOfTheirStates) {
    const std::chrono::seconds requestLimit = 10s;
    restartWithRoomFor(3, requestLimit);
    Connection& stalled = backloggedReader();
    Connection late(server.port());
    late.send("POST /chess/han");
    awaitRead(late);
    // Past the time limit of its request, which is closed as the next connection comes.
    pass(requestLimit);
    Connection idle(server.port());
    // Once these are answered, the server has taken in those before.
    Connection answered(server.port());
    for (int i = 0; i < 2; ++i) {
        answered.post(quarro::commandPath, version());
        ASSERT_EQ(answered.receive().status, HttpResponse::ok);
    }
    expectMadeWay(late, "a request that does not come whole in time");
    // Silent for longer than a lost segment takes to come again.
    pass(2s);

    std::deque<Connection> coming;
    const auto open = [&](std::string_view start) -> Connection& {
        Connection& connection = coming.emplace_back(server.port());
        connection.send(start);
        awaitRead(connection);
        return connection;
    };
    Connection& incomplete = open("POST /chess/han");
    pass(1s);
    Connection& poll = open("POST /chess/push HTTP/1.1\r\nContent-Length: 16\r\n\r\npush_id=made-up1");
    // Longer than an answer may stand still, and less than a request may take.
    pass(4s);
    // One answer, more than its small receive buffer takes: the system holds the rest. Had it asked for more at once,
    // its connection would be taking in its next request for a moment after each answer, as a request not yet whole.
    Connection& leaving = kept_.emplace_back(server.port(), std::chrono::minutes(1), 2048);
    leaving.post(quarro::commandPath, searchGame());
    leaving.awaitInput();
    expectMadeWay(idle, "idle since it opened");
    expectMadeWay(answered, "idle since its answer");
    expectMadeWay(incomplete, "incomplete");
    Connection& fresh = open("");
    askOnANewConnection();
    EXPECT_EQ(stalled.receive().status, HttpResponse::noConnection) << "stalled";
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
    restartWithRoomFor(2);
    Connection& stalled = leavingReader();
    passAndLook(2s);
    pass(2s);
    Connection fresh(server.port());
    askOnANewConnection();
    EXPECT_EQ(stalled.receive().status, HttpResponse::noConnection) << "Its answer came whole";
    EXPECT_TRUE(fresh.isWaiting()) << "The new connection made way instead";
}

TEST_F(Crowd, WhatIsLeftOfAStalledAnswerIsDroppedWhenItsConnectionHasBeenSilentTooLong) {
    restartWithRoomFor(2, 10min, 6s);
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
    restartWithRoomFor(3);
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
        // Its connection waits for its next request, and makes way as a new one.
        {"the first reader taking all of it before either was looked at", 0, {all, nothing}, 1},
        {"both taking all of it", 0, {all, all}, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        restartWithRoomFor(3);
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

/// A crowd in the same states as a player is told apart only by where it comes from: the address that holds the most
/// places makes way first, in the order of its own states, and the others in theirs where none of its connections
/// may, or where no address holds more than another.
TEST_F(Crowd, TheAddressThatHoldsTheMostPlacesMakesWayFirst) {
    struct Case {
        const char* name;
        /// Readers from another address than the player's, whose answers have stood still since they were looked at.
        int crowd;
        /// The crowd's readers take some of their answers after the look.
        bool crowdTakesSome;
        bool playerMakesWay;
    };
    const std::vector<Case> cases{
        {"a crowd of answers beside an idle player", 2, false, false},
        {"a crowd that holds no more than the player", 1, false, true},
        {"a crowd whose answers are seen to leave", 2, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Room for the player and the crowd.
        restartWithRoomFor(test.crowd + 1);
        Connection& player = kept_.emplace_back(server.port());
        player.post(quarro::commandPath, version());
        ASSERT_EQ(player.receive().status, HttpResponse::ok);
        std::vector<Connection*> crowd;
        crowd.reserve(test.crowd);
        for (int i = 0; i < test.crowd; ++i) crowd.push_back(&leavingReader("127.0.0.2"));
        // The player is idle by now.
        passAndLook(1s);
        for (Connection* reader : crowd) {
            if (!test.crowdTakesSome) continue;
            ASSERT_TRUE(reader->readSome(4096));
            reader->awaitInput();
        }

        Connection next(server.port(), std::chrono::minutes(1), 0, "127.0.0.3");
        next.post(quarro::commandPath, version());
        ASSERT_EQ(next.receive().status, HttpResponse::ok);
        if (test.playerMakesWay) {
            expectMadeWay(player, "the player");
        } else {
            EXPECT_TRUE(player.isWaiting()) << "The player made way";
        }
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            const HttpResponse answer = crowd[i]->receive();
            if (i == 0 && !test.playerMakesWay) {
                EXPECT_EQ(answer.status, HttpResponse::noConnection) << "The crowd's oldest kept its place";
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
        restartWithRoomFor(2);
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
        const std::chrono::seconds requestLimit = 10s;
        restartWithRoomFor(2, requestLimit);
        Connection& reader = leavingReader();
        for (int look = 0; look < looks; ++look) passAndLook(2s);
        reader.send("POST /chess/han");
        awaitRead(reader);
        // What was left of the answer still comes.
        ASSERT_EQ(reader.receive().status, HttpResponse::ok);
        // The request is past its time limit, and closed as the next connection comes.
        pass(requestLimit);
        askOnANewConnection();
        expectMadeWay(reader, "a request that does not come whole in time");
    }
}

/// Where the system takes in little of an answer, most of it waits in the server's own buffer, and a reader that takes
/// none of it for a while has stalled there; one that reads on after that moves again.
TEST_F(Crowd, AnAnswerThatWaitsInTheServersBufferStallsThere) {
    for (const bool readsOn : {false, true}) {
        SCOPED_TRACE(readsOn ? "reading on" : "reading nothing");
        restartWithRoomFor(3);
        askOnANewConnection();
        Connection& reader = backloggedReader();
        passAndLook(3s);
        if (readsOn) {
            // The system sends on, and so takes more of evhttp's buffer, which the server sees by its next tick.
            ASSERT_TRUE(reader.readSome(4096));
            reader.awaitInput();
            awaitTick();
        }
        {
            // The connection that asked makes way first, as it is idle; the reader next, if it may.
            const FewerDescriptors room(1);
            Connection next(server.port());
            next.post(quarro::commandPath, version());
            ASSERT_EQ(next.receive().status, readsOn ? HttpResponse::noConnection : HttpResponse::ok);
        }
        const HttpResponse answer = reader.receive();
        if (readsOn) {
            ASSERT_EQ(answer.status, HttpResponse::ok) << "The answer made way";
            EXPECT_EQ(gamesIn(answer), 50);
        } else {
            EXPECT_EQ(answer.status, HttpResponse::noConnection) << "The answer kept its place";
        }
    }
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
    expectMadeWay(answered, "the one answered before");
}

/// A client whose request has come is talking: an answer that has stood still since it was looked at makes way before
/// it. One that has not been looked at yet makes way after it, which `BadInput` shows with a crowd of such requests.
TEST_F(Crowd, AnAnswerThatHasStoodStillSinceItWasLookedAtMakesWayBeforeARequestThatHasCome) {
    restartWithRoomFor(2);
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
    expectMadeWay(reader, "the unfinished request");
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
