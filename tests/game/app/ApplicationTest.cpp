/*
 * Runs the application on a simulated device and checks the calls between game and host, the
 * refresh on return from the background, the day without ads after a click, and the time
 * formatting. Tests that need a running game keep a Device or an App alive while they use the free
 * functions stage() and settings(). Calls to the host pile up until takeCalls() empties them.
 */
#include <ctime>

#include <gmock/gmock.h>

#include "game/app/bridge/CHCommon.h"
#include "game/app/kit/CHBufferingLayer.h"
#include "game/app/kit/CHRefreshable.h"
#include "tests/support/App.h"

namespace test {
namespace {

using namespace quarro;
using testing::ElementsAre;
using testing::IsSupersetOf;

TEST(Application, TheLaunchShowsNothingUntilTheHostStartsTheGame) {
    // A bare Device is needed here, since an App already shows the title menu once it is built.
    Device device(std::make_unique<CHApplication>());
    device.enterBackground();
    device.enterForeground();
    device.callNative("showExitPopup");
    CHBufferingLayer::show();
    EXPECT_FALSE(stage().runningScene());
    EXPECT_THAT(device.host().takeCalls(), ElementsAre("initGame()"));

    device.callNative("gameStart");
    EXPECT_TRUE(device.shows("Offline game"));
}

/// Like a game that asks its server, it adds to the scene while it is refreshed.
struct RefreshCounter final : Layer, CHRefreshable {
    void refreshScreen() override {
        ++count;
        // The scene gains a child in the middle of the refresh. A walk over the live child list
        // could then meet a node twice, which the expected count of 1 would reveal.
        stage().runningScene()->addChild(Layer::create(), -1);
    }
    int count = 0;
};

TEST(Application, ReturningRefreshesEachDirectChildOfTheSceneOnce) {
    App app;
    auto* direct = stage().runningScene()->addChild(make<RefreshCounter>());
    // The nested counter hangs below the direct one, so its count of 0 shows that the refresh does
    // not descend.
    auto* nested = direct->addChild(make<RefreshCounter>());
    app.enterBackground();
    EXPECT_TRUE(stage().isPaused());
    app.enterForeground();
    EXPECT_FALSE(stage().isPaused());
    EXPECT_EQ(direct->count, 1);
    EXPECT_EQ(nested->count, 0);
}

// A Java host binds to these by name and signature, so they must not follow a change of the C++ types.
TEST(Application, TheNativeMethodsHaveTheSignaturesThatHostsRelyOn) {
    std::vector<std::string> methods;
    for (const NativeMethod& method : CHApplication().nativeMethods())
        methods.push_back(method.name + method.signature);
    EXPECT_THAT(methods, IsSupersetOf({"gameStart()V", "showExitPopup()V", "showLogout(ILjava/lang/String;)V",
                                       "showLogin()V", "showNoEmail()V", "writeAdClickedTime()V", "payCoinReward()V",
                                       "onReceivePush(Ljava/lang/String;)V", "onAdbuddizFetch(ZLjava/lang/String;)V"}));
}

TEST(Application, ThePushIdIsTheHostsOrEmpty) {
    App app;
    EXPECT_EQ(CHNative::getPushID(), "");
    app.host().define("getPushID", "()Ljava/lang/String;", [](const HostArguments&) { return std::string("id"); });
    EXPECT_EQ(CHNative::getPushID(), "id");
}

bool asksForAnAd(App& app) {
    // Earlier calls are dropped first, so whatever is left afterwards comes from showInterAd().
    app.host().takeCalls();
    CHCommon::showInterAd();
    return !app.host().takeCalls().empty();
}

TEST(Ads, AClickKeepsThemAwayForOneDayEvenAcrossARestart) {
    // Both Apps are built from the same options, which carry the stored click time over the
    // restart.
    const DeviceOptions options;
    {
        App app(options);
        // A stored time that is not a number counts as no click at all.
        settings().setString("ad_click_time", "no number");
        EXPECT_TRUE(asksForAnAd(app));
        app.callNative("writeAdClickedTime");
        EXPECT_FALSE(asksForAnAd(app));
    }
    App app(options);
    // At 86400.999 seconds ads are still held back; the next millisecond completes second 86401
    // and lets them through.
    app.skip(24h + 999ms);
    EXPECT_FALSE(asksForAnAd(app));
    app.skip(1ms);
    EXPECT_TRUE(asksForAnAd(app));
}

TEST(Times, ReadAsMinutesAndSecondsOrAsALocalDate) {
    // Minutes are not carried into hours: 6000 seconds are 100 minutes.
    const std::pair<int, std::string_view> clocks[] = {{0, "00:00"}, {65, "01:05"}, {5999, "99:59"}, {6000, "100:00"}};
    for (const auto& [seconds, text] : clocks) EXPECT_EQ(CHCommon::convertTimeString(seconds), text);

    // Months count from 0 and years from 1900, so 1 and 126 mean February 2026. Because mktime()
    // reads the fields as local time, the expected text holds in any time zone.
    std::tm local{.tm_min = 5, .tm_hour = 21, .tm_mday = 3, .tm_mon = 1, .tm_year = 126, .tm_isdst = -1};
    EXPECT_EQ(CHCommon::convertTimestampToString(static_cast<int>(std::mktime(&local))), "2026-02-03 21:05");
}

} // namespace
} // namespace test
