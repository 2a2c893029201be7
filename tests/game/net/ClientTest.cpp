/*
 * Follows a request through the client's layers: the text of a command, its encoded transport with
 * retries, the reading of the answer, and the popup or user record that comes of it. The Client
 * fixture signs Ann in on a device whose wiretap can forge or hold back answers, while the tests
 * after it build their own app for the server clock and the top menu. Requests finish in settle(),
 * so a result is read after that call or after a tap. A popup left open would be found by the next
 * check, which is why takePopup() also removes it.
 */
#include <gmock/gmock.h>

#include "backend/CurlHttpClient.h"
#include "game/app/bridge/CHCommon.h"
#include "game/app/kit/CHBufferingLayer.h"
#include "game/app/kit/CHPopup.h"
#include "game/lobby/CHInternetGame.h"
#include "game/net/CHHttpCommand.h"
#include "game/net/CHHttpHandler.h"
#include "game/net/CHInternetTimer.h"
#include "game/net/wire/ZemCrypto.h"
#include "game/play/CHGamePlayNormal.h"
#include "tests/support/OnlineApp.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/SilentServer.h"

namespace {

using namespace quarro;
using namespace test;
using testing::ElementsAre;
using testing::MatchesRegex;

constexpr std::string_view retry = "재시도";
constexpr std::string_view giveUp = "취소";
constexpr std::string_view quit = "종료";
constexpr std::string_view ok = "확인";

class Client : public testing::Test {
protected:
    /// The texts that the transport hands over for a request.
    std::vector<std::string> answers;

    // Calls the transport directly, below the layer that reads result codes, so `answers` gets the
    // decoded text as it is. A silent request reports a failure to its callback without asking the
    // player.
    void request(bool silent = false) {
        CHHttpHandler::requestHttp(
            CHHttpHandler::HANDLER(), CHHttpCommand::makeCommandRank(ann.userId()),
            [this](const std::string& text) { answers.push_back(text); }, silent);
        app.settle();
    }

    void refresh() {
        CHInternetCommon::getInstance().refreshUserData(ann.userId());
        app.settle();
    }

    /// The message of the frontmost popup, and its button, which is then gone.
    std::string takePopup() {
        CHPopup* popup = app.find<CHPopup>();
        if (!popup) return "";
        const std::string text = popup->message() + (app.shows(quit) ? " [quit]" : app.shows(ok) ? " [ok]" : "");
        popup->removeFromParent();
        return text;
    }

    GameServer server;
    ScriptedPlayer ann{server.port(), "ann@example.org", "Ann"};
    OnlineApp app{server, "ann@example.org"};
    // Refers into `app` and so must stay declared after it.
    Wiretap& wire = app.wire();
};

TEST_F(Client, WritesCommandsInTheirExactForm) {
    const auto paramsOf = [](const std::string& command) {
        // Cuts off the head, whose token differs from call to call, and turns the quotes into
        // apostrophes to spare the expected texts their escapes.
        return ZemCrypto::replace(command.substr(command.find("\"params\"")), "\"", "'");
    };
    EXPECT_EQ(CHHttpCommand::makeCommandVersion(), R"({"command":"version","params":{"device_time":1767268801}})");
    // The token begins with the device time in milliseconds, 1767268801 times 1000, followed by a
    // dot and 32 random-looking characters, hence the pattern. The quotes in the nick must arrive
    // escaped, or they would end the string early.
    EXPECT_THAT(
        CHHttpCommand::makeCommandUserNickChange("id", "\"말\""),
        MatchesRegex(R"(\{"command":"update_nick","user_id":"id","token":"1767268801000\.[0-9A-Za-z!@#$%^&*]{32}",)"
                     R"("params":\{"device_time":1767268801,"nick":"\\"말\\""\}\})"));
    // Coordinates are written with a decimal point, 4.0, and the other numbers without one; the
    // order of the members is part of the form too.
    EXPECT_EQ(paramsOf(CHHttpCommand::makeCommandAddSoo("id", 57, 1, PieceType::Pawn, PieceColor::White, {4, 1}, {4, 3},
                                                        CHSooExtra::Ordinary, chessResult::None)),
              "'params':{'device_time':1767268801,'game_num':57,'soo_count':1,'piece_type':0,'piece_color':0,"
              "'start_x':4.0,'start_y':1.0,'end_x':4.0,'end_y':3.0,'extra':6,'result':0}}");
    EXPECT_EQ(
        paramsOf(CHHttpCommand::makeCommandPromotePawn("id", 57, {0, 7}, CHSooExtra::PromoteKnight, 9)),
        "'params':{'device_time':1767268801,'soo_extra':5,'pawn_x':0.0,'pawn_y':7.0,'soo_count':9,'game_num':57}}");

    // A text that is no command is filed under "?" by the wiretap. The plus in its encoded form
    // must go out as %2B, since a bare plus in a form body is read as a space.
    CHHttpHandler::requestHttp(CHHttpHandler::HANDLER(), "Quarro", {}, true);
    EXPECT_EQ(wire.lastRequest("?").url, server.url() + "chess/handler.php");
    EXPECT_EQ(wire.lastRequest("?").body, "request=rGs%2Bz4gu0&os=android");
}

TEST_F(Client, RetriesWithTheSameBytesUntilTheServerIsBack) {
    server.stop();
    request();
    const std::string firstBody = wire.lastRequest("rank").body;
    EXPECT_TRUE(app.shows("(-1)Internet connection is poor."));
    EXPECT_FALSE(app.find<CHBufferingLayer>());

    // Moves the clock on, so that a command built anew would carry another time and token. The
    // equal bodies show that a retry repeats the first text.
    app.skip(5s);
    app.tap(retry);
    server.start();
    app.tap(retry);
    EXPECT_EQ(wire.takeCommands(), "rank rank rank");
    EXPECT_EQ(wire.lastRequest("rank").body, firstBody);
    // Three requests went out, but the callback runs once, with the answer that ended them.
    EXPECT_THAT(answers, ElementsAre(testing::HasSubstr("\"Ann\"")));
    EXPECT_FALSE(app.find<CHPopup>());
}

TEST_F(Client, HandsOverWhateverEndsARequest) {
    wire.forgeResponse("rank", 500, "");
    request();
    app.tap(giveUp);
    request(/*silent=*/true);
    // The blanks and line breaks around the encoded text have to be dropped before it is decoded
    // to "chess".
    wire.forgeResponse("rank", 200, " \r\nvO48zNj1\n");
    request();
    wire.forgeResponse("rank", 200, "<html>");
    request();
    // In order: given up by the player, failed silently, decoded despite the blanks, and not
    // decodable. Each ends in exactly one call, so a caller isn't left waiting.
    EXPECT_THAT(answers, ElementsAre("", "", "chess", ZemCrypto::invalidInput));
    EXPECT_FALSE(app.find<CHPopup>());
}

TEST_F(Client, KeepsALateAnswerFromAClosedScreenButNotFromACoveredOne) {
    std::vector<std::string> reached;
    // Hangs a bare node into the running scene as the screen that asks. The returned reference can
    // keep the node alive after it has been closed.
    const auto ask = [&](const std::string& name) {
        Ref<Node> screen = stage().runningScene()->addChild(Node::create());
        askServer(screen.get(), CHHttpCommand::makeCommandVersion(),
                  [&reached, name](const ServerAnswer&) { reached.push_back(name); });
        return screen;
    };
    app.holdAnswers(true);
    // Held by this reference, the node outlives its removal. Being closed must be enough to keep
    // the answer away, even though the object still exists.
    const Ref<Node> closedButAlive = ask("closed");
    closedButAlive->removeFromParent();
    // Here the returned reference is the last one, so the node is destroyed while its answer is
    // still under way.
    ask("destroyed")->removeFromParent();
    ask("covered");
    EXPECT_TRUE(app.find<CHBufferingLayer>());
    // The screen that asked stays in its own scene beneath this one. It is covered, not closed,
    // and must still be answered.
    stage().pushScene(Scene::create(Node::create(), "cover"));
    app.holdAnswers(false);

    server.stop();
    // The scene keeps the node once the returned reference is gone, so the plain pointer holds
    // until removeFromParent().
    Node* closedBeforeRetry = ask("retried").get();
    app.settle();
    closedBeforeRetry->removeFromParent();
    server.start();
    app.tap(retry);
    EXPECT_THAT(reached, ElementsAre("covered"));
}

TEST_F(Client, ChoosesThePopupByTheResultCode) {
    // Codes 102, 110 and 113 let the player go on, while 111 ends the program here. A code of 0
    // without a result member counts as a failure, a code written as a string makes the answer
    // unreadable, and the hundred thousand brackets must be turned down without exhausting the
    // stack.
    const std::pair<std::string, std::string> cases[]{
        {R"({"result_code":102,"result":null})", "Unregistered email address. [ok]"},
        {R"({"result_code":110})", "Not enaough game slot. [ok]"},
        {R"({"result_code":113,"result":null})", "113 [ok]"},
        {R"({"result_code":111,"result":null})", "111 [quit]"},
        {R"({"result_code":0})", "0 [quit]"},
        {R"({"result_code":"0","result":1})", "Error: http  [quit]"},
        {std::string(100'000, '['), "Error: http  [quit]"},
    };
    for (const auto& [answer, popup] : cases) {
        wire.forgeAnswer("coin_reward", answer);
        app.callNative("payCoinReward");
        EXPECT_EQ(takePopup(), popup);
        EXPECT_EQ(wire.takeCommands(), "coin_reward");
    }

    wire.stopForging();
    app.callNative("payCoinReward");
    // A reward that succeeds is followed by a fresh user record, which none of the failures above
    // asked for.
    EXPECT_EQ(wire.takeCommands(), "coin_reward user_data");

    const auto join = [&](std::string_view answer) {
        wire.forgeAnswer("join_game", answer);
        CHInternetCommon::getInstance().joinGame(1, 0);
        app.settle();
        return takePopup();
    };
    // Joining has its own message for 111, provided that the result member is there, if only as
    // null. Without it the answer falls back to the general popup, which quits.
    EXPECT_THAT(join(R"({"result_code":111,"result":null})"), MatchesRegex("Because of a lack.*\\[ok\\]"));
    EXPECT_EQ(join(R"({"result_code":111})"), "111 [quit]");
    // A null result is enough for success, in contrast to the missing one that failed above.
    EXPECT_EQ(join(R"({"result_code":0,"result":null})"), "");
}

TEST_F(Client, RefusesABrokenUserRecordWhole) {
    ann.createGame();
    // The changed nick gives away whether a record was taken: "Ann" means that the old one still
    // stands, "Eve" that the forged one replaced it.
    const std::string record = ZemCrypto::replace(ann.record().text(), "\"Ann\"", "\"Eve\"");
    const auto refreshWith = [&](std::string_view member, std::string_view instead) {
        // Without this check, a member that the server no longer writes would leave the record
        // unbroken, and the replacement would do nothing.
        EXPECT_THAT(record, testing::HasSubstr(std::string(member)));
        wire.forgeResult("user_data", ZemCrypto::replace(record, member, instead));
        refresh();
        return CHUserInfo::current();
    };
    for (const char* member :
         {"\"user_id\":", "\"coin\":", "\"games\":", "\"seq\":", "\"start_time\":", "\"invite_id\":"}) {
        // Breaks each member in two ways. "coin": becomes "other":, so that it is missing, or
        // "coin":{"a":[]},"other":, so that it has the wrong type and its old value moves to a
        // member of no interest.
        for (const std::string& broken : {std::string("\"other\":"), member + std::string("{\"a\":[]},\"other\":")}) {
            const CHUserInfo user = refreshWith(member, broken);
            EXPECT_EQ(user.nick, "Ann") << broken;
            // The device signed in before the game was made, so a single game here would mean that
            // part of the broken record got through.
            EXPECT_TRUE(user.gameInfos.empty()) << broken;
        }
    }

    // A null is no fault in these.
    EXPECT_EQ(refreshWith("\"start_time\":0", "\"start_time\":null").gameInfos.at(0).startTime, -1);
    EXPECT_EQ(refreshWith("\"invite_id\":\"\"", "\"invite_id\":null").gameInfos.at(0).userId, "");
    EXPECT_TRUE(refreshWith("\"games\":", "\"games\":null,\"other\":").gameInfos.empty());
    EXPECT_EQ(CHUserInfo::current().nick, "Eve");
}

TEST_F(Client, IsNotSignedInAgainByALateUserRecord) {
    app.holdAnswers(true);
    refresh();
    // Signs out while the answer is on its way. When it is let go, it must not bring the old user
    // back.
    app.callNative("showLogin");
    app.holdAnswers(false);
    EXPECT_FALSE(CHUserInfo::current().isSignedIn());
}

TEST_F(Client, ListsTheOtherPartyOfEachFriendship) {
    ScriptedPlayer bob(server.port(), "bob@example.org", "Bob");
    ScriptedPlayer cat(server.port(), "cat@example.org", "Cat");
    // Ann asked Bob, but Cat asked Ann. The nick listed must be that of the other side in both
    // directions, not simply the receiver's.
    ann.befriend(bob);
    cat.befriend(ann);
    const auto friends = [&] {
        CHInternetCommon::getInstance().httpSendRequestMyFriends();
        app.settle();
        std::set<std::string> nicks;
        for (const CHFriendInfo& info : CHUserInfo::current().friendInfos) nicks.insert(info.friendNick);
        return nicks;
    };
    EXPECT_THAT(friends(), ElementsAre("Bob", "Cat"));
    wire.forgeResult("my_friends", R"([{"seq":1}])");
    // An entry without its members spoils the list, and the previous friends remain.
    EXPECT_THAT(friends(), ElementsAre("Bob", "Cat"));
}

TEST(ServerClock, FollowsTheQuickestAnswer) {
    App app;
    CHInternetTimer& timer = CHInternetTimer::getInstance();
    const int now = FakeClock::start.count();
    // Before the first sample there is nothing to reckon with: the device's own time is returned,
    // or the argument if one is given.
    EXPECT_EQ(timer.calcServerTime(), now);
    EXPECT_EQ(timer.calcServerTime(5), 5);

    struct Sample {
        int trip, serverTime, estimate;
    };
    // The estimate is the server's time plus half the trip, rounded up: 1000 + 1.5 becomes 1002. A
    // slower trip of 4, an equal one of 3 and an impossible one of -9 change nothing; the trip of
    // 1 is quicker and gives 3000 + 0.5, so 3001.
    for (const auto& [trip, serverTime, estimate] :
         {Sample{3, 1000, 1002}, {4, 2000, 1002}, {3, 2000, 1002}, {-9, 2000, 1002}, {1, 3000, 3001}}) {
        timer.putTimeData(now - trip, serverTime);
        EXPECT_EQ(timer.calcServerTime(5), estimate) << trip;
    }
    app.skip(8s);
    // The estimate moves on with the device's clock: 3001 + 8 = 3009.
    EXPECT_EQ(timer.calcServerTime(), 3009);
}

TEST(TopMenuAndServer, OpensTheInternetGameOnlyOnceTheVersionIsConfirmed) {
    GameServer server;
    server.notices.vungle = 3;
    server.notices.adbuddiz = 2;
    server.stop();
    const auto wire = std::make_shared<Wiretap>();
    App app({.server = server.url(), .http = wire});
    app.tap("Internet game");
    // The first two commands are those of the start, and the last is the tap asking for the
    // version again. As that fails too, the tap leads nowhere, and without a popup.
    EXPECT_EQ(wire->takeCommands(), "version ad_info version");
    EXPECT_FALSE(app.find<CHInternetGame>() || app.find<CHPopup>());

    server.start();
    app.callNative("gameStart");
    app.tap("Internet game");
    EXPECT_EQ(wire->takeCommands(), "ad_info version");
    EXPECT_TRUE(app.find<CHInternetGame>());
    // The two numbers set in the notices, 2 and 3, reach the host as the last arguments, in the
    // opposite order to their setting above.
    EXPECT_THAT(app.host().takeCalls(), testing::Contains("interAd(100, 2, 3)"));
}

TEST(TopMenuAndServer, AServerThatSaysNothingHoldsUpNeitherATapNorAnotherRequest) {
    // Kept in an optional so that the server can be taken down in the middle of the test.
    std::optional<SilentServer> silent(std::in_place);
    // Longer than any wait of the test, so that on a slow machine no request gives up before the server does.
    Device app(std::make_unique<CHApplication>(),
               {.server = silent->url(), .http = std::make_shared<backend::CurlHttpClient>(std::chrono::minutes(5))});
    app.expectSilence(true);
    app.callNative("gameStart");
    // The version and the advertising settings are asked side by side, and the settings again on every return.
    for (const int unanswered : {2, 3}) {
        // Two connections hang after the start, and each return to the menu adds one, making 3 and
        // then 4. No earlier one is closed, and none may put up the layer that blocks taps.
        ASSERT_TRUE(silent->awaitOpen(unanswered));
        EXPECT_FALSE(app.find<CHBufferingLayer>());
        app.tap("Offline game");
        EXPECT_TRUE(app.find<CHGamePlayNormal>()) << unanswered;
        stage().popScene();
        app.settle();
    }
    ASSERT_TRUE(silent->awaitOpen(4));

    const GameServer server;
    std::string answer;
    CHHttpHandler::requestHttp(
        server.url() + std::string(commandPath), CHHttpCommand::makeCommandVersion(),
        [&answer](const std::string& text) { answer = text; }, /*silent=*/false);
    // This request isn't silent, so it does put up the layer. It must be answered while the four
    // others still hang, which the count below confirms.
    EXPECT_TRUE(app.find<CHBufferingLayer>());
    ASSERT_TRUE(app.await([&answer] { return !answer.empty(); }));
    EXPECT_TRUE(ServerAnswer(answer).succeeded()) << answer;
    EXPECT_FALSE(app.find<CHBufferingLayer>());
    EXPECT_EQ(silent->openConnections(), 4);

    // When it hangs up at last, the menu's requests end without a word.
    silent.reset();
    app.expectSilence(false);
    app.settle();
    EXPECT_FALSE(app.find<CHPopup>() || app.find<CHBufferingLayer>());
    // A request that ended without an answer must not pass for a confirmed version.
    EXPECT_FALSE(CHCommon::current().isVersionOK);
}

TEST(TopMenuAndServer, EndsWhenThereIsANewerVersion) {
    GameServer server;
    server.notices.newestVersion = 8;
    server.restart();
    // Either answer ends the program, so each gets an app of its own; the update page is opened
    // for "Yes" alone.
    for (const std::string answer : {"Yes", "No"}) {
        App app(server.deviceOptions());
        EXPECT_TRUE(app.shows("There is a new update."));
        app.tap(answer);
        EXPECT_EQ(app.host().takeCalls().back() == "openUpdatePage()", answer == "Yes");
        EXPECT_TRUE(app.hasEnded());
    }
}

} // namespace
