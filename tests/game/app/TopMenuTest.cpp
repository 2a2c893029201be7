/*
 * Plays the title menu as a user would, with taps, double clicks, the back key and waiting, while
 * the server is either absent or replaced by CannedServer. A test puts an answer into the server's
 * map, acts, and then reads the commands from takeAsked() and the calls to the host from
 * takeCalls(). Both lists are emptied by reading, so an extra read before a step discards what
 * came earlier. Apps built from the same DeviceOptions share their stored settings, which is how a
 * restart is played.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include <gmock/gmock.h>

#include "engine/widgets/ParticleEffect.h"
#include "game/app/bridge/CHCommon.h"
#include "game/app/kit/CHBufferingLayer.h"
#include "game/app/shell/CHStylePopup.h"
#include "game/app/shell/CHTopMenu.h"
#include "game/net/wire/Json.h"
#include "game/net/wire/ZemCrypto.h"
#include "tests/support/App.h"

namespace test {
namespace {

using namespace quarro;
using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Places for touches that a caption cannot aim, such as a toggle or an OK button hidden by a page.
// The two toggle points must equal the toggles' position() exactly, since checkedToggles() is
// compared with them.
constexpr Point languageButton{840, 1780};
constexpr Point okButton{540, 560};
constexpr Point paperToggle{340, 1150};
constexpr Point rabbitToggle{540, 900};

// Matches the full list of texts in order, so a popup or message left on the screen makes it fail.
const auto plainMenu =
    ElementsAre("Offline game", "Bluetooth game", "Internet game", "Review saved games", "Language", "Style", "Quarro");

/// Says whatever the test has put down for a command, which the real server would not.
struct CannedServer final : HttpClient {
    void post(HttpRequest request, HttpCallback done) override {
        // Takes the value between the first '=' and the next '&'. Without an '&' the length is
        // larger than the rest of the body, and substr() stops at its end.
        const std::size_t start = request.body.find('=') + 1;
        const std::string scrambled = request.body.substr(start, request.body.find('&') - start);
        // A plus sign travels as %2B in the body and has to be restored before decryption.
        const Json command = Json::parse(ZemCrypto::decrypt(ZemCrypto::replace(scrambled, "%2B", "+")));
        asked.push_back(command["command"].string().value_or(""));
        // The callback runs before post() returns, so tests need not wait for an answer. A command
        // without a canned answer gets an encrypted empty text. The answer is picked before the
        // callback starts, so a further post() from inside it cannot change which one is sent.
        done({HttpResponse::ok, ZemCrypto::encrypt(answers[asked.back()]), request.tag});
    }
    std::vector<std::string> takeAsked() { return std::exchange(asked, {}); }

    std::map<std::string, std::string> answers;
    std::vector<std::string> asked;
};

// The result is inserted as raw JSON, so a string must bring its own quotes: success("7") holds a
// number, success(R"("7")") a string.
std::string success(const std::string& result) {
    return R"({"result_code":0,"result":)" + result + "}";
}

std::string background(App& app) {
    // Relies on the background being the first sprite in the order that all() returns.
    return app.all<Sprite>().front()->imageFile();
}

/// Every text, picture and switch of the screen, with where it lies.
std::vector<std::string> look(App& app) {
    std::vector<std::string> parts;
    for (Node* node : app.all<Node>()) {
        const Point centre = centreOf(*node);
        // Nodes without text or picture still leave their place, so an additional layer shows up
        // in a comparison too. Rounding hides tiny differences in position.
        std::string part = std::to_string(std::lround(centre.x)) + "," + std::to_string(std::lround(centre.y)) + " ";
        if (const auto* label = dynamic_cast<Label*>(node)) part += label->text();
        if (const auto* sprite = dynamic_cast<Sprite*>(node)) part += sprite->imageFile();
        if (const auto* toggle = dynamic_cast<ToggleItem*>(node)) part += toggle->isOn() ? " on" : " off";
        parts.push_back(part);
    }
    return parts;
}

std::vector<Point> checkedToggles(App& app) {
    std::vector<Point> centres;
    for (const ToggleItem* toggle : app.all<ToggleItem>()) {
        if (toggle->isOn()) centres.push_back(toggle->position());
    }
    return centres;
}

TEST(TopMenu, WithoutAServerItIsUsableAndShowsNothingElse) {
    App app;
    app.tap("Internet game");
    EXPECT_THAT(app.texts(), plainMenu);
    // The overlay must not stay behind when there is no server to answer, or the menu would be
    // blocked.
    EXPECT_FALSE(app.find<CHBufferingLayer>());

    app.tap(Point{540, 1780});
    // Nothing has emptied the list yet, so it begins with the calls made at the start.
    EXPECT_THAT(app.host().takeCalls(), ElementsAre("initGame()", "trackerScreenView(Top Menu)", "openWeb()"));
}

TEST(TopMenu, TheBackKeyAsksWhetherToQuitButOnlyHere) {
    App app;
    // With another scene on top, the back key must not leave a question waiting on the menu below.
    stage().pushScene(Scene::create());
    app.pressBack();
    stage().popScene();
    app.settle();
    EXPECT_THAT(app.texts(), plainMenu);

    // After two presses and one No there is still one question, and its Yes ends the game.
    app.pressBack();
    app.pressBack();
    app.tap("No");
    EXPECT_EQ(app.all<CHPopup>().size(), 1U);
    EXPECT_TRUE(app.shows("Are you sure you want to quit?"));
    app.tap("Yes");
    EXPECT_TRUE(app.hasEnded());
}

TEST(TopMenu, ItSparklesAfterEveryThirtySecondsOnStage) {
    App app;
    app.wait(20s);
    stage().pushScene(Scene::create());
    app.wait(60s);
    stage().popScene();
    // The 20 seconds before the menu was covered count, the 60 beneath the other scene do not,
    // which leaves 10 until the first effect. The next is due 30 seconds later, and by then the
    // first must have vanished, or the check for none would fail.
    for (const Duration due : {10s, 30s}) {
        app.wait(due - 100ms);
        EXPECT_FALSE(app.find<ParticleEffect>());
        app.wait(100ms);
        EXPECT_TRUE(app.find<ParticleEffect>());
    }
}

TEST(TopMenu, TheLanguageChangesAtOkAndSurvivesARestart) {
    const DeviceOptions options;
    {
        App app(options);
        app.tap("Language");
        // The names form a ring. From English, "<" leads to Korean and then wraps round to Polish
        // at the far end; ">" wraps back to Korean and goes on through English to Russian.
        for (const auto& [button, name] :
             {std::pair{"<", "한국어"}, {"<", "Polski (*)"}, {">", "한국어"}, {">", "English"}, {">", "Русский"}}) {
            app.tap(button);
            EXPECT_TRUE(app.shows(name)) << name;
        }
        // Paging only changes the name on display; the language in use waits for OK.
        EXPECT_EQ(CHLanguage::getLanguage(), lang::English);

        app.tap("Thanks");
        app.tap(okButton); // It lies behind the page.
        EXPECT_TRUE(app.shows("Thanks to those who helped\nin the translation."));
        app.tap("OK");
        // With the page gone, the same point now reaches the button, which applies Russian and
        // closes the popup.
        app.tap(okButton);
        EXPECT_TRUE(app.shows("Язык"));
        EXPECT_FALSE(app.find<ModalLayer>());
    }
    App app(options);
    app.tap("Язык");
    EXPECT_TRUE(app.shows("Русский"));
}

TEST(TopMenu, TheStyleIsStoredAtOnceAndShownAtOk) {
    const DeviceOptions options;
    App app(options);
    app.tap("Style");
    app.tap(paperToggle);
    EXPECT_THAT(checkedToggles(app), ElementsAre(paperToggle));
    app.tap(rabbitToggle);
    EXPECT_THAT(checkedToggles(app), ElementsAre(rabbitToggle));
    {
        // A second App on the same options reads what is stored while the first still has its
        // popup open. It is destroyed before the first is used again.
        App restarted(options);
        EXPECT_EQ(background(restarted), "rabbit/backgroung_title.jpg");
    }
    // The running menu keeps its old picture until OK, although the new style is already stored.
    EXPECT_EQ(background(app), "paper/backgroung_title.jpg");
    app.tap("OK");
    EXPECT_EQ(background(app), "rabbit/backgroung_title.jpg");
}

TEST(TopMenu, AnUnknownStoredLanguageOrStyleReadsAsEnglishOrPaper) {
    // The larger of the two counts is out of range for both settings, as is -1.
    for (const int stored : {-1, std::max(languageCount, styleCount)}) {
        App app;
        settings().setInteger("language", stored);
        settings().setInteger("style", stored);
        // The values were written after the App had started, so the menu has to be entered anew to
        // read them.
        app.callNative("gameStart");
        app.tap("Style");
        EXPECT_THAT(checkedToggles(app), ElementsAre(paperToggle));
        app.tap("OK");
        app.tap(languageButton);
        EXPECT_TRUE(app.shows("English"));
    }
}

struct TopMenuRequests : testing::Test {
    // Shared with the Apps, so that a test can change answers and read commands while they run,
    // and one server can serve several Apps.
    std::shared_ptr<CannedServer> server = std::make_shared<CannedServer>();
};

TEST_F(TopMenuRequests, TheVersionIsAskedOnceAndTheAdSettingsAtEveryEntry) {
    // Set before the App is built, because the menu asks for it during the start.
    server->answers["ad_info"] = success(R"({"admob":1,"vungle":2,"adbuddiz":3})");
    App app({.http = server});
    EXPECT_THAT(server->takeAsked(), ElementsAre("version", "ad_info"));

    // Each row starts from the values that the one before left behind, beginning with 1, 3 and 2.
    // A failed result changes nothing, then only vungle is taken since null and "9" are not
    // numbers, and a result that is no object is ignored.
    const std::pair<std::string, std::string> answers[] = {
        {R"({"result_code":1,"result":{"admob":9}})", "interAd(1, 3, 2)"},
        {success(R"({"admob":null,"vungle":7,"adbuddiz":"9"})"), "interAd(1, 3, 7)"},
        {success("5"), "interAd(1, 3, 7)"},
    };
    for (const auto& [answer, call] : answers) {
        server->answers["ad_info"] = answer;
        app.callNative("gameStart");
        EXPECT_THAT(server->takeAsked(), ElementsAre("ad_info"));
        CHCommon::showInterAd();
        // Entering the menu makes calls of its own, so only the last one is compared.
        EXPECT_EQ(app.host().takeCalls().back(), call) << answer;
    }
}

TEST_F(TopMenuRequests, TheInternetEntryOpensOnlyOnceTheVersionIsConfirmed) {
    App app({.http = server});
    // None of these confirms the version: a bare number without the envelope, a string, a
    // fraction, and a failed result that holds the right number. After each refusal the next tap
    // has to ask again.
    for (const std::string& answer :
         {std::string("7"), success(R"("7")"), success("6.5"), std::string(R"({"result_code":1,"result":7})")}) {
        server->answers["version"] = answer;
        // Drops the version request from the start, which would otherwise be counted with that of
        // the tap.
        server->takeAsked();
        app.tap("Internet game");
        EXPECT_THAT(server->takeAsked(), ElementsAre("version"));
        EXPECT_THAT(app.texts(), plainMenu) << answer;
    }

    server->answers["version"] = success("7");
    app.tap("Internet game");
    EXPECT_FALSE(app.find<CHTopMenu>());
    // No ad settings were ever received here, so the call carries the defaults.
    EXPECT_THAT(app.host().takeCalls(), Contains("interAd(100, 0, 0)"));

    stage().popScene();
    app.settle();
    // Returning to the menu may send requests too; they are dropped so that only those of the tap
    // count. A confirmed version is not asked for again.
    server->takeAsked();
    app.tap("Internet game");
    EXPECT_FALSE(app.find<CHTopMenu>());
    EXPECT_THAT(server->takeAsked(), IsEmpty());
}

// A double click is a desktop habit. Its second press must not land on what the first one opened under the pointer.
TEST_F(TopMenuRequests, ADoubleClickOpensEachEntryOnceAndChangesNothingInIt) {
    server->answers["version"] = success("7");
    for (const char* entry :
         {"Offline game", "Bluetooth game", "Internet game", "Review saved games", "Language", "Style"}) {
        SCOPED_TRACE(entry);
        App tapped({.http = server});
        tapped.tap(entry);
        App clicked({.http = server});
        // Both presses go to the same point, so the second one meets whatever the first has opened
        // there. The single tap in the other App shows how the result should look.
        clicked.doubleClick(centreOf(*clicked.findLabel(entry)));

        EXPECT_THAT(clicked.host().takeCalls(), ElementsAreArray(tapped.host().takeCalls()));
        EXPECT_THAT(look(clicked), ElementsAreArray(look(tapped)));
    }
}

TEST(TopMenu, AfterADoubleClickOnOfflineGamePlayerOneIsStillWhiteAndTwoClicksAreTwo) {
    // The white mark lies under the name of the player who has white.
    const auto playerOneIsWhite = [](App& app) {
        const Label* name = app.findLabel("Player 1");
        const auto marks = app.all<Sprite>();
        const auto white =
            std::ranges::find(marks, CHResource::getImage(ResourceImageTag::WhiteSide), &Sprite::imageFile);
        // The checks for a missing name or mark come first, since the comparison after them
        // dereferences both.
        return name && white != marks.end() && centreOf(**white).x == centreOf(*name).x;
    };
    // On the menu this point opens the offline game; within the game, a press here makes the
    // players swap sides.
    constexpr Point offlineGame{540, 777};

    App app;
    app.doubleClick(offlineGame);
    EXPECT_TRUE(playerOneIsWhite(app));
    // Where the first press opened nothing, the second still counts.
    app.doubleClick(offlineGame);
    // Both presses now land in the game and swap twice, which restores white. Had one been
    // dropped, player one would be black.
    EXPECT_TRUE(playerOneIsWhite(app));

    // Two separate taps are not a double click: the first opens the game and the second swaps
    // once. This also proves that the point does swap, without which the checks above would show
    // nothing.
    App twice;
    twice.tap(offlineGame);
    twice.tap(offlineGame);
    EXPECT_FALSE(playerOneIsWhite(twice));
}

} // namespace
} // namespace test
