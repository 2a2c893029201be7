/*
 * Talks to a running test server over plain connections, sending requests that are damaged,
 * unfinished, stalled or abandoned, and checks the status that comes back or that the connection
 * ends without an answer. Where a test depends on the limits in `server.http`, it sets them first
 * and restarts the server before it opens its connections. The server reads in its own time, so a
 * whole answer on another connection serves as the sign that earlier bytes have been taken in.
 * Several tests end with ordinary play or a held poll, to show that the players went on
 * undisturbed.
 */
#include <deque>

#include "game/net/wire/ZemCrypto.h"
#include "tests/server/Table.h"

namespace test {
namespace {

using BadInput = Table;
using engine::HttpResponse;

TEST_F(BadInput, WhatIsNoCommandGetsAnHttpRefusal) {
    // Path, body and expected status. The body of 4 << 20 bytes is refused for its size with 413,
    // while the 9000 open brackets are refused for their form with 400. The number given as
    // `received` has twenty digits and is above 2^64, so it fits no 64-bit integer.
    const std::tuple<std::string_view, std::string, int> cases[] = {
        {quarro::commandPath, "", 400},
        {quarro::commandPath, "request=%%%&request", 400},
        {quarro::commandPath, formOf("[1, 2]"), 400},
        {quarro::commandPath, formOf("{\"command\":\"\xFF\"}"), 400},
        {quarro::commandPath, formOf(R"({"command":"rank","params":)" + std::string(9000, '[')), 400},
        {quarro::commandPath, formOf(R"({"command":"rank","params":"\udc00"})"), 400},
        {quarro::commandPath, std::string(4 << 20, 'x'), 413},
        {quarro::pushPath, "push_id=", 400},
        {quarro::pushPath, "push_id=a&received=99999999999999999999", 400},
        {"chess/../../etc/passwd", "", 404},
    };
    for (const auto& [path, form, status] : cases) {
        Connection connection(server.port());
        connection.post(path, form);
        // Only the start of the form is printed, as one of them is four megabytes long.
        EXPECT_EQ(connection.receive().status, status) << form.substr(0, 80);
    }

    Connection garbage(server.port());
    garbage.send("\x16\x03\x01 hello\r\n\r\n");
    EXPECT_EQ(garbage.receive().status, 400);
    // Refused at once, not closed when the body would have had to be whole.
    server.http.requestLimit = 10min;
    server.restart();
    // Of the million bytes announced only the eight of "request=" ever come, so the 413 can rest
    // on nothing but the header.
    Connection announcing(server.port());
    announcing.send("POST /chess/handler.php HTTP/1.1\r\nContent-Length: 1000000\r\n\r\nrequest=");
    EXPECT_EQ(announcing.receive().status, 413);
}

TEST_F(BadInput, TwoLengthsThatDisagreeAreRefusedAtOnce) {
    // The body would never come whole, and the connection would not be closed before the test gives up.
    server.http.stallLimit = server.http.requestLimit = 10min;
    server.restart();
    const std::string form = formOf(commandText(ann.userId(), "version"));
    const std::string length = "Content-Length: " + std::to_string(form.size()) + "\r\n";
    const std::string start = "POST /chess/handler.php HTTP/1.1\r\nHost: localhost\r\n";
    const std::string whole = start + length + "\r\n" + form;
    // The pieces to send one after another, and the statuses to expect in that order. In the
    // fourth case "10" and "00" join to a length of 1000 across two reads, which disagrees with
    // the true length that follows. The same length given twice is accepted, even with more blanks
    // around it.
    const std::tuple<std::vector<std::string>, std::vector<int>> cases[] = {
        {{start + "Content-Length: 1000\r\n" + length + "\r\n" + form}, {400}},
        {{start + length + "content-length: 1000\r\n\r\n" + form}, {400}},
        {{start + length + "Content-Length:  " + std::to_string(form.size()) + " \r\n\r\n" + form}, {200}},
        // Trickling in, over several reads of the server, or behind a request that was whole.
        {{start, "Content-Length: 10", "00\r\nX-Other: 1\r\n", length, "\r\n" + form}, {400}},
        {{start + length, "\r", "\n" + form}, {200}},
        {{whole + start + "Content-Length: 1000\r\n" + length + "\r\n" + form}, {200, 400}},
        {{whole, whole}, {200, 200}},
    };
    for (const auto& [pieces, statuses] : cases) {
        Connection connection(server.port());
        for (const std::string& piece : pieces) {
            ASSERT_TRUE(connection.send(piece));
            // Once another answer has come, the server has read the piece by itself.
            if (&piece != &pieces.back()) {
                // Without this wait the pieces could reach the server in one read, and the split
                // would test nothing. The last piece needs none, since the answers themselves are
                // awaited next.
                ASSERT_EQ(eve.ask("version").integer(), 7);
            }
        }
        for (const int status : statuses) EXPECT_EQ(connection.receive().status, status) << pieces.front();
        // After a refusal the connection must end. Otherwise the form left behind the bad header
        // could be read as the start of another request.
        if (statuses.back() == 400) {
            EXPECT_EQ(connection.receive().status, HttpResponse::noConnection) << pieces.front();
        }
    }
}

TEST_F(BadInput, ACommandThatBreaksItsFormIsRefusedAndChangesNothing) {
    const std::string before = ann.record().text();
    const std::string good = commandText(ann.userId(), "create_game", GameSetup().params());
    // Each pair replaces a part of the good command by another. The added "x" takes over the old
    // value, so that the text stays well-formed JSON and only the command's form is wrong.
    // 4294967326 is 2^32 + 30, which would pass for the good 30 if it were cut to 32 bits.
    const std::pair<const char*, const char*> damages[] = {
        {"create_game", "create_gane"},
        {R"("user_id":)", R"("user_id":7,"x":)"},
        {R"("token")", R"("tokens")"},
        {R"("params":)", R"("params":[],"x":)"},
        {":30", ":31"},
        {":30", R"(:"30")"},
        {":30", ":4294967326"},
        {"false", "0"},
        {R"("friend_id":"")", R"("friend_id":null)"},
    };
    for (const auto& [from, to] : damages) {
        EXPECT_THAT(ann.post(quarro::ZemCrypto::replace(good, from, to)), IsRefusedWith(ResultCode::Malformed)) << to;
    }
    EXPECT_EQ(ann.record().text(), before);
}

TEST_F(BadInput, ACommandThatNamesAMemberTwiceIsGarbageAndChangesNothing) {
    const int game = ann.startGameWith(bob);
    // A resignation that is valid until it is damaged. If one of the damaged copies were carried
    // out, the moves at the end of the test would come too late.
    const std::string resign = commandText(ann.userId(), "resign", {{"game_num", game}});
    const std::string number = "\"game_num\":" + std::to_string(game);
    // The false game number comes once after the true one and once before it, so a reader that
    // keeps the first of two values is caught as well as one that keeps the last.
    const std::pair<std::string, std::string> damages[] = {
        {number, number + ",\"game_num\":999"},
        {number, "\"game_num\":999," + number},
        {R"("command":"resign")", R"("command":"resign","command":"rank")"},
        {R"("token":)", R"("params":{},"token":)"},
    };
    for (const auto& [from, to] : damages) {
        Connection connection(server.port());
        connection.post(quarro::commandPath, formOf(quarro::ZemCrypto::replace(resign, from, to)));
        // Refused as an HTTP request, unlike the commands of the test before, which are answered
        // with a result code.
        EXPECT_EQ(connection.receive().status, 400) << to;
    }
    // The game goes on.
    ann.move(game, "e2e4");
    bob.move(game, "e7e5");
}

TEST_F(BadInput, StalledConnectionsHoldUpNobodyAndAreClosedButPollsAreNot) {
    server.http.stallLimit = 200ms;
    server.restart();
    // The poll's request has come whole, so its silence is that of a client waiting for news, and
    // the stall limit must not end it.
    Connection poll(server.port());
    poll.post(quarro::pushPath, "push_id=" + ann.pushId());
    std::vector<Connection> stalled;
    // Nothing at all, a request line that breaks off, and a body with four of its nine bytes.
    for (const char* start : {"", "POST /chess/han", "POST /chess/push HTTP/1.1\r\nContent-Length: 9\r\n\r\npush"}) {
        stalled.emplace_back(server.port()).send(start);
    }

    ann.createGame();
    // Waiting for these to close also makes sure that the stall limit has run out before bob
    // joins, so the poll is shown to have outlived it.
    for (Connection& connection : stalled) EXPECT_EQ(connection.receive().status, HttpResponse::noConnection);
    bob.join(1);
    EXPECT_THAT(poll.receive().body, testing::HasSubstr("join_game|1"));
}

TEST_F(BadInput, ARequestMustComeWholeSoonAfterItsFirstByteHoweverItTrickles) {
    // Here silence alone would not end a connection before the test gives up.
    server.http.stallLimit = 10min;
    server.http.requestLimit = 200ms;
    server.restart();
    Connection poll(server.port());
    poll.post(quarro::pushPath, "push_id=" + ann.pushId());
    // One connection that never asked and one that has had its answer. Neither has a request under
    // way, so the request limit must not touch them.
    Connection unused(server.port());
    Connection answered(server.port());
    const std::string version = formOf(commandText(ann.userId(), "version"));
    answered.post(quarro::commandPath, version);
    ASSERT_EQ(answered.receive().status, HttpResponse::ok);
    // An ASSERT in here leaves only the lambda; the test itself goes on after it.
    const auto askOnANewConnection = [this, &version] {
        Connection asking(server.port());
        asking.post(quarro::commandPath, version);
        ASSERT_EQ(asking.receive().status, HttpResponse::ok);
    };

    for (const char* start : {"POST /chess/han", "POST /chess/push HTTP/1.1\r\nContent-Length: 9\r\n\r\npush"}) {
        Connection started(server.port());
        started.send(start);
        // Once another answer has come, the server has read the start. The next connection finds it past its time
        // limit, and closed by the time that connection is answered.
        ASSERT_EQ(eve.ask("version").integer(), 7);
        // Five times the request limit of 200ms.
        pass(1s);
        askOnANewConnection();
        // Asked before `receive`, which might itself wait for the close and so hide that it came
        // late.
        EXPECT_FALSE(started.isWaiting()) << start;
        EXPECT_EQ(started.receive().status, HttpResponse::noConnection) << start;
    }
    // The limit counts from the first byte of a request, and ends with the request.
    for (Connection* waiting : {&unused, &answered}) {
        // By now both have been open for two steps of 1s, far beyond the limit, and are still
        // answered.
        waiting->post(quarro::commandPath, version);
        EXPECT_EQ(waiting->receive().status, HttpResponse::ok);
    }
    answered.send("POST /chess/han");
    ASSERT_EQ(eve.ask("version").integer(), 7);
    pass(1s);
    askOnANewConnection();
    EXPECT_FALSE(answered.isWaiting()) << "The next request has no limit";
    EXPECT_EQ(answered.receive().status, HttpResponse::noConnection) << "The next request has a limit too";
    ann.createGame();
    bob.join(1);
    EXPECT_THAT(poll.receive().body, testing::HasSubstr("join_game|1"));
}

TEST_F(BadInput, WhenConnectionsRunShortThoseThatWaitLongestForARequestMakeWay) {
    server.http.connectionLimit = 16;
    server.http.stallLimit = server.http.requestLimit = 10min;
    server.restart();
    std::deque<Connection> polls;
    for (ScriptedPlayer* player : {&ann, &bob}) {
        polls.emplace_back(server.port()).post(quarro::pushPath, "push_id=" + player->pushId());
    }
    // They fill the room with eve's connection. Once two answers have come, the server has read them all.
    std::deque<Connection> unfinished;
    // Two polls, these 13 and eve's connection make 16, the limit. Each of the ten that follow
    // therefore needs the place of another.
    for (int i = 0; i < 13; ++i) unfinished.emplace_back(server.port()).send("POST /chess/han");
    for (int i = 0; i < 2; ++i) ASSERT_EQ(eve.ask("version").integer(), 7);
    for (int i = 0; i < 10; ++i) unfinished.emplace_back(server.port()).send("POST /chess/han");

    EXPECT_EQ(eve.ask("version").integer(), 7);
    EXPECT_EQ(unfinished.front().receive().status, HttpResponse::noConnection);
    // Completes the request line that was begun as "POST /chess/han". The empty body earns a 400,
    // which only a connection that kept its place can receive.
    unfinished.back().send("dler.php HTTP/1.1\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(unfinished.back().receive().status, 400) << "The newest had to make way";
    ann.createGame();
    eve.join(1);
    EXPECT_THAT(polls.front().receive().body, testing::HasSubstr("join_game|1"));
}

TEST_F(BadInput, WhenNoConnectionWaitsForARequestThePollsThatWaitedLongestAnswerEarly) {
    const int game = ann.createGame();
    server.http.connectionLimit = 16;
    server.http.stallLimit = server.http.requestLimit = 10min;
    server.restart();
    std::deque<Connection> polls;
    // Ann's poll is opened first, so it is the one that has waited longest when room is needed.
    polls.emplace_back(server.port()).post(quarro::pushPath, "push_id=" + ann.pushId());
    for (int i = 0; i < 14; ++i)
        polls.emplace_back(server.port()).post(quarro::pushPath, "push_id=made-up" + std::to_string(i));
    // Once two answers have come on the last connection, the server has taken in the polls before it.
    Connection last(server.port());
    for (int i = 0; i < 2; ++i) {
        last.post(quarro::commandPath, formOf(commandText(eve.userId(), "version")));
        ASSERT_EQ(last.receive().status, HttpResponse::ok);
    }
    // Ann's poll, the 14 made-up ones and this connection make 16. As this one now polls too, none
    // is left that waits for a request, and the next to come can only take the place of a poll.
    last.post(quarro::pushPath, "push_id=made-up-last");

    Connection honest(server.port());
    honest.post(quarro::commandPath, formOf(commandText(eve.userId(), "version")));
    ASSERT_EQ(honest.receive().status, HttpResponse::ok);
    const HttpResponse early = polls.front().receive();
    EXPECT_EQ(early.status, HttpResponse::ok);
    // An early answer is an ordinary one without news, not an error.
    EXPECT_EQ(early.body, "");
    EXPECT_TRUE(polls.back().isWaiting());
    // The device that polls again gets what came meanwhile.
    bob.join(game);
    EXPECT_THAT(ann.takePushes(), ElementsAre("join_game|" + std::to_string(game)));
}

TEST_F(BadInput, APollWhoseClientHasLeftIsAnsweredAtOnce) {
    // With so long a limit, an answer that comes at once cannot be that of a poll that ran out.
    server.http.pollLimit = 10min;
    server.restart();
    Connection poll(server.port());
    poll.post(quarro::pushPath, "push_id=" + ann.pushId());
    poll.finishSending();
    const HttpResponse answer = poll.receive();
    EXPECT_EQ(answer.status, HttpResponse::ok);
    EXPECT_EQ(answer.body, "");
    ann.createGame();
    bob.join(1);
    // The push is still delivered to a later poll, so it was not lost on the one that ended.
    EXPECT_THAT(ann.takePushes(), ElementsAre("join_game|1"));
}

TEST_F(BadInput, AnAnswerThatIsStillLeavingIsNotCutOffWhenConnectionsRunShort) {
    // The open games make a long answer.
    std::deque<ScriptedPlayer> creators;
    // Four creators with five games each make the 20 that are counted at the end.
    for (int i = 0; i < 4; ++i) {
        ScriptedPlayer& creator = creators.emplace_back(server.port(), "creator" + std::to_string(i) + "@example.org");
        for (int game = 0; game < 5; ++game) creator.createGame();
    }
    server.http.connectionLimit = 16;
    server.http.stallLimit = server.http.requestLimit = 10min;
    server.restart();
    // A slow line, which takes a little of the answer and then nothing for a while.
    Connection slow(server.port(), std::chrono::minutes(1), 2048);
    slow.post(quarro::commandPath, formOf(commandText(ann.userId(), "search_game", {{"is_ranked_match", false}})));
    // The answer must have begun to leave before the crowd comes, or this would only be a request
    // among others.
    slow.awaitInput();

    std::deque<Connection> crowd;
    for (int i = 0; i < 30; ++i) crowd.emplace_back(server.port()).send("POST /chess/han");
    EXPECT_EQ(eve.ask("version").integer(), 7);
    const HttpResponse answer = slow.receive();
    ASSERT_EQ(answer.status, HttpResponse::ok);
    // The status stands at the head of the answer, so only the full count shows that the rest came
    // too.
    EXPECT_EQ(gamesIn(answer), 20);
}

TEST_F(BadInput, AConnectionThatHasHadItsAnswerWaitsAndMakesWayLikeANewOne) {
    server.http.connectionLimit = 16;
    server.http.stallLimit = server.http.requestLimit = 10min;
    server.restart();
    const std::string version = formOf(commandText(eve.userId(), "version"));
    std::deque<Connection> answered;
    // Each is answered before the next one opens, so the first has been idle longest when the
    // seventeenth connection needs a place.
    for (int i = 0; i < 16; ++i) {
        answered.emplace_back(server.port()).post(quarro::commandPath, version);
        ASSERT_EQ(answered.back().receive().status, HttpResponse::ok);
    }
    Connection honest(server.port());
    honest.post(quarro::commandPath, version);
    EXPECT_EQ(honest.receive().status, HttpResponse::ok);
    EXPECT_EQ(answered.front().receive().status, HttpResponse::noConnection);
    EXPECT_TRUE(answered.back().isWaiting());
}

TEST_F(BadInput, AnEndlessLineIsCutOff) {
    // A request line that never ends, and a chunk size that never ends.
    for (const char* start : {"POST /", "POST /chess/push HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"}) {
        Connection connection(server.port());
        connection.send(start);
        // Counts the megabytes sent until a send fails. The bound of 64 ends the loop if the
        // server goes on taking them in.
        int megabytes = 0;
        while (megabytes < 64 && connection.send(std::string(1 << 20, '1'))) ++megabytes;
        EXPECT_LT(megabytes, 64) << start;
    }
}

TEST_F(BadInput, PeersThatLeaveBeforeTheirAnswerDoNoHarm) {
    for (int i = 0; i < 20; ++i) {
        // The connection is a temporary, gone at the end of the statement, so the client has left
        // without reading its answer.
        Connection(server.port()).post(quarro::pushPath, "push_id=" + ann.pushId());
        Connection(server.port()).post(quarro::commandPath, formOf(commandText(ann.userId(), "rank")));
    }
    ann.startGameWith(bob);
    // Exactly one push: the twenty abandoned polls have neither used it up nor multiplied it.
    EXPECT_THAT(ann.takePushes(), ElementsAre("join_game|1"));
}

} // namespace
} // namespace test
