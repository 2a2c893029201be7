/*
 * Takes the part of the host while a player signs in: it records what the app asks of the host and
 * sends the reports back by hand. showLogout, with a platform and an address, reports that
 * somebody has signed in; showLogin reports that nobody is. After a report the app turns to a game
 * server, which a test may stop or restart, or whose answers it may hold back. The last two tests
 * start with Ann already signed in.
 */
#include "host/desktop/SignIn.h"

#include "game/lobby/panels/CHInternetRankLayer.h"
#include "game/net/wire/ZemCrypto.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace test {
namespace {

/// Nobody is signed in, and the test reports for the host.
class SigningIn : public testing::Test {
protected:
    SigningIn() {
        app.tap("Internet game");
        // Drops the calls made so far, so that the tests see only what follows.
        app.host().takeCalls();
    }

    void reportSignIn(CHLoginPlatform platform) {
        app.callNative("showLogout", {static_cast<int>(platform), "ann@example.org"});
        app.wait(300ms);
    }

    // Comes before the app, which takes its options from it and has to be destroyed first.
    GameServer server;
    App app{server.deviceOptions()};
};

TEST_F(SigningIn, RegistersANewPlayerOnlyIfTheyAgree) {
    app.tap(lobby::ranking);
    EXPECT_FALSE(app.find<CHInternetRankLayer>()) << "the sign-in covers the menu bar";

    app.tap(lobby::facebook);
    EXPECT_THAT(messagesOn(app), ElementsAre("Login in progress..."));
    reportSignIn(CHLoginPlatform::Facebook);
    EXPECT_THAT(messagesOn(app), ElementsAre(textOf(textRegion::AskRegister)));
    app.tap("No");
    // Declining signs the player out on the host again, and the screen stays covered until the
    // host reports back with showLogin.
    EXPECT_THAT(app.host().takeCalls(), ElementsAre("facebookLogin()", "getPushID()", "facebookLogout()"));
    EXPECT_TRUE(app.find<CHBufferingLayer>());
    app.callNative("showLogin");
    app.wait(300ms);
    EXPECT_EQ(CHInternetCommon::getLoginState(), CHLoginPlatform::None);

    app.tap(lobby::google);
    reportSignIn(CHLoginPlatform::Google);
    app.tap("Yes");
    EXPECT_EQ(CHUserInfo::current().userId, ZemCrypto::encrypt("ann@example.org"));
    EXPECT_THAT(app.texts(), IsSupersetOf({"Player 1", "10/10", "1000", "New game"}));
    app.tap(lobby::ranking);
    EXPECT_TRUE(app.find<CHInternetRankLayer>());
}

TEST_F(SigningIn, WaitsForTheHostsReportEvenAfterCancel) {
    app.tap(lobby::google);
    // Cancel asks the host to sign out, but the popup stays until a report comes, here that there
    // is no email address.
    app.tap("Cancel");
    EXPECT_THAT(app.host().takeCalls(), ElementsAre("googleLogin()", "googleLogout()"));
    EXPECT_THAT(messagesOn(app), ElementsAre("Login in progress..."));

    app.callNative("showNoEmail");
    EXPECT_THAT(messagesOn(app), ElementsAre(textOf(textRegion::LoginWithoutEmail)));
    EXPECT_FALSE(CHUserInfo::current().isSignedIn());
}

TEST_F(SigningIn, IsRepeatedWithoutATouchOnTheStoredPlatform) {
    const ScriptedPlayer ann(server.port(), "ann@example.org", "Ann");
    reportSignIn(CHLoginPlatform::Facebook);

    app.tap(lobby::close);
    app.tap("Internet game");
    EXPECT_TRUE(app.shows("Ann"));
    EXPECT_THAT(app.host().takeCalls(), Not(Contains("facebookLogin()"))) << "the host is asked once in a run";

    // A second app with the same options stands for the next run, which finds the stored platform
    // and asks the host by itself.
    App restarted(app.options());
    restarted.tap("Internet game");
    EXPECT_THAT(restarted.host().takeCalls(), Contains("facebookLogin()"));
    EXPECT_THAT(messagesOn(restarted), ElementsAre("Login in progress..."));
}

TEST_F(SigningIn, IgnoresReportsWhileTheMainScreenIsAway) {
    app.tap(lobby::close);
    reportSignIn(CHLoginPlatform::Google);
    EXPECT_FALSE(CHUserInfo::current().isSignedIn());
    EXPECT_EQ(CHInternetCommon::getLoginState(), CHLoginPlatform::None);
}

TEST_F(SigningIn, ClosesTheScreenDuringMaintenance) {
    server.notices.maintenance = true;
    server.restart();
    reportSignIn(CHLoginPlatform::Google);
    EXPECT_THAT(messagesOn(app), ElementsAre("During server maintenance."));
    app.tap("OK");
    EXPECT_TRUE(app.shows("Offline game"));
}

TEST_F(SigningIn, GoesOnByRetryOnceTheServerIsBack) {
    server.stop();
    reportSignIn(CHLoginPlatform::Google);
    server.start();
    // Retry repeats the failed request, and the sign-in goes on to the question it would have
    // reached.
    app.tap("재시도");
    EXPECT_THAT(messagesOn(app), ElementsAre(textOf(textRegion::AskRegister)));

    server.stop();
    app.tap("Yes");
    app.tap("취소");
    EXPECT_THAT(messagesOn(app), ElementsAre("Error: http "));
}

TEST_F(SigningIn, DropsAnAnswerThatComesAfterThePlayerHasLeft) {
    const ScriptedPlayer ann(server.port(), "ann@example.org", "Ann");
    // The answer is on hold while showLogin signs the player out, and must not sign them in once
    // released. The second half does the same with the screen closed.
    app.holdAnswers(true);
    reportSignIn(CHLoginPlatform::Google);
    app.callNative("showLogin");
    app.holdAnswers(false);
    EXPECT_FALSE(CHUserInfo::current().isSignedIn());

    app.holdAnswers(true);
    reportSignIn(CHLoginPlatform::Google);
    app.tap(lobby::close);
    app.holdAnswers(false);
    EXPECT_TRUE(app.shows("Offline game"));
    EXPECT_EQ(CHUserInfo::current().nick, "");
}

TEST_F(Lobby, SigningOutLeavesNothingOfThePlayerForTheNext) {
    // The game gives Ann a card that would show up for the next player if it were kept.
    ann.createGame();
    reopen();
    app.tap(lobby::userData);
    EXPECT_TRUE(app.shows("ann@example.org"));
    app.tap("Logout");
    app.wait(300ms);
    EXPECT_FALSE(app.shows("Infomation"));
    EXPECT_FALSE(app.find<CHBufferingLayer>());
    EXPECT_FALSE(CHUserInfo::current().isSignedIn());

    desktop::serveSignIn(app.host(), "new@example.org");
    app.tap(lobby::google);
    EXPECT_THAT(messagesOn(app), ElementsAre(textOf(textRegion::AskRegister)));
    EXPECT_THAT(cardsOn(app), IsEmpty());
}

TEST_F(Lobby, FetchesTheKingThatComesBackAfterAnHourOnce) {
    app.skip(2h);
    EXPECT_EQ(app.wire().takeCommands(), "") << "none was missing";

    ann.createGame();
    reopen();
    app.wire().takeCommands();
    // Two of the ten kings are gone, and one comes back after 3600 s: at 3599 s the app still
    // shows 8, at 3601 s it shows 9.
    app.skip(3599s);
    EXPECT_TRUE(app.shows("8/10"));
    app.skip(2s);
    EXPECT_TRUE(app.shows("9/10"));
    app.skip(2h);
    // The one fetch is that of the first hour; the two hours after it add none.
    EXPECT_EQ(app.wire().takeCommands(), "user_data");
}

} // namespace
} // namespace test
