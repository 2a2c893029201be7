// Every screen of the game in each style, drawn headless and laid out on one sheet per style, so that the
// pictures can be judged in place: with their texts, a check and a mate, every captured piece, the review, the
// link screens and the Internet panels, all in one language.
//
//     build/release/bin/quarro-contact-sheet FOLDER [LANGUAGE]
//
// writes one sheet for each style, FOLDER/classic.png and the others, at half size, and each screen at full size
// beside them. LANGUAGE is a language's English name in small letters, english when left out; the program names
// them all when it is given another.

#include <algorithm>
#include <array>
#include <optional>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "backend/SoftwareCanvas.h"
#include "engine/core/Handle.h"
#include "game/Util/ZemUtil.h"
#include "game/app/resources/CHLanguage.h"
#include "game/app/resources/CHStyle.h"
#include "tests/game/btplay/Phone.h"
#include "tests/support/GameServer.h"
#include "tests/support/Lobby.h"
#include "tests/support/Play.h"
#include "tests/support/ScriptedPlayer.h"

namespace test {
namespace {

using namespace quarro;
using Surface = engine::Handle<SDL_Surface, SDL_FreeSurface>;

// Set by main before the tests run, like the language. Each sheet reads it when it is built.
std::filesystem::path outputFolder;
lang sheetLanguage = lang::English;

/// What the command line calls each language.
constexpr auto languageNames = tableOf<lang, std::string_view>({
    "korean",
    "english",
    "russian",
    "spanish",
    "portuguese",
    "bengali",
    "polish",
});

// A name's place in the table is the value of its language, so the table must keep the order of
// lang: "russian" at index 2 gives the language with value 2. Only an exact match counts, and
// anything else gives nullopt.
std::optional<lang> languageNamed(std::string_view name) {
    const auto found = std::ranges::find(languageNames, name);
    if (found == languageNames.end()) return std::nullopt;
    return static_cast<lang>(found - languageNames.begin());
}

/// A new profile that holds the sheet's language, stored as the language chooser stores it, so that every
/// screen started on it is in that language.
std::shared_ptr<TempFolder> profileInSheetLanguage() {
    auto profile = std::make_shared<TempFolder>();
    // Runs on the new profile while the language is set, and ends with this function, before a
    // test starts its own app on the same folder.
    const App app({.profile = profile});
    CHLanguage::setLanguage(sheetLanguage);
    return profile;
}

constexpr int columns = 6;
// Half of the full size on both axes, so a picture keeps its proportions on the sheet.
constexpr engine::Size shotSize{540, 960};
constexpr engine::Size fullSize{1080, 1920};

/// A game in which each side takes every piece of the other but the king: fifteen captures of each colour.
constexpr std::string_view everythingTaken =
    "d2d4 g7g5 c1g5 f8h6 g5h6 g8h6 h2h3 a7a6 d1d3 b8c6 d3h7 c6d4 h7h8 h6g8 h8d4 a8b8 d4d7 d8d7 g2g3 d7h3 "
    "f1h3 c8h3 g1h3 b7b5 h3f4 a6a5 h1f1 e8d8 e2e4 d8e8 f4g2 g8f6 b1d2 f6e4 d2e4 a5a4 f2f3 e8d7 g3g4 d7c6 "
    "f1f2 b8f8 f2e2 f8g8 e4f6 g8g4 f3g4 e7f6 e2e3 c6c5 e3g3 c5c6 e1c1 f6f5 g4f5 c6b6 d1d4 b6c5 d4a4 b5a4 "
    "g2f4 c7c6 c1d2 c5b4 g3d3 b4b5 f4e2 a4a3 d3a3 b5b4 a3a7 b4b5 a7f7 b5b6 a2a3 b6a5 e2g1 c6c5 d2d3 c5c4 "
    "d3c4 a5a4 c4d3 a4b5 f7a7 b5c5 g1f3 c5b6 d3c3 b6a7 f3g5 a7b7 g5h7 b7c7 h7f8 c7d6 a3a4 d6c5 f8d7 c5c6 "
    "a4a5 c6d7 f5f6 d7d6 b2b3 d6e6 a5a6 e6f6 c3d4 f6e7 d4d5 e7f6 d5d4 f6g5 a6a7 g5f4 d4d3 f4e5 c2c3 e5f6 "
    "d3e2 f6f5 e2d2 f5g5 d2c2 g5f6 b3b4 f6g5 c3c4 g5g6 c2c3 g6f6 a7a8q f6g6 a8a1 g6h5 c3b2 h5h4 c4c5 h4g4 "
    "a1a2 g4h3 a2a8 h3g3 a8a1 g3f2 a1a8 f2g3 a8e8 g3f4 b2a1 f4g5 e8e5 g5g6 e5f6 g6f6 a1b2 f6f7 b2a2 f7f8 "
    "a2b1 f8g8 b1a2 g8g7 a2a3 g7h6 c5c6 h6h5 a3b3 h5g4 b3c3 g4h3 c3d3 h3g3 d3c4 g3h4 c4c3 h4h5 c3d3 h5g6 "
    "b4b5 g6h6 d3c2 h6h7 c6c7 h7g7 b5b6 g7h7 c2c1 h7g7 c1d1 g7h6 d1e1 h6g5 c7c8q g5h4 e1d2 h4h5 d2d3 h5g5 "
    "c8c4 g5f6 c4c8 f6f7 c8d8 f7g7 d3c2 g7g6 d8f6 g6f6 b6b7 f6f5 b7b8q f5e4 b8h8 e4f3 c2c3 f3g2 c3c4 g2f3 "
    "h8h3 f3e2 h3g4 e2f1 c4b4 f1f2 g4g3 f2g3";
// With the f-pawn gone from f7, the queen on h5 reaches the king on e8 through g6 and f7.
constexpr std::string_view checkOnBlack = "e2e4 f7f5 d1h5";
constexpr std::string_view blackMates = "f2f3 e7e5 g2g4 d8h4";
constexpr std::string_view stalemate = "e2e3 a7a5 d1h5 a8a6 h5a5 h7h5 h2h4 a6h6 a5c7 f7f6 c7d7 e8f7 d7b7 d8d3 b7b8 "
                                       "d3h7 b8c8 f7g6 c8e6";

// Positions in the full layout of 1080 by 1920, not on the half-size pictures. Most other controls
// are found by their text in the current language instead.
constexpr engine::Point styleButton{240, 1780};
constexpr engine::Point languageButton{840, 1780};
constexpr engine::Point chooserOk{540, 560};
constexpr engine::Point bluetoothButton{540, 597};
constexpr engine::Point reviewButton{540, 237};
constexpr engine::Point reviewForward{668, 100};
constexpr engine::Point reviewMore{924, 100};
constexpr engine::Point hostButton{540, 895};
constexpr engine::Point guestButton{540, 645};
constexpr engine::Point topRowButton{929, 1334};
constexpr engine::Point nicknameButton{950, 1480};
constexpr engine::Point entryBox{540, 1100};
constexpr engine::Point addFriendButton{160, 150};

/// Where each style's toggle stands in the style chooser.
constexpr auto toggles = tableOf<CHStyle, engine::Point>({{740, 1150}, {340, 1150}, {540, 900}});

/// Each style's sheet and folder of screens.
constexpr auto styleNames = tableOf<CHStyle, std::string_view>({"classic", "paper", "rabbit"});

// The table is indexed by the style's value, so its entries must stand in the order of CHStyle.
// The same holds for the names below.
engine::Point toggleOf(CHStyle style) {
    return toggles[static_cast<std::size_t>(style)];
}

std::string nameOf(CHStyle style) {
    return std::string(styleNames[static_cast<std::size_t>(style)]);
}

/// Steps the review this many moves on, each to its end.
void stepForward(Device& device, std::size_t moves) {
    for (std::size_t move = 0; move < moves; ++move) {
        device.tap(reviewForward);
        device.skip(1s);
    }
}

// Draws the current screen into a new surface of the given size. The canvas is told the design
// size as well, so one screen can be drawn at full and at half size without changing the device.
// The caller owns the result.
Surface drawn(Device& device, engine::Size size) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.width), static_cast<int>(size.height), 32,
                                                   SDL_PIXELFORMAT_RGB888));
    backend::SoftwareCanvas canvas(*surface, device.engine().designSize());
    // The new surface holds nothing of an earlier frame, so the whole screen has to be drawn
    // again.
    device.engine().invalidate();
    device.engine().draw(canvas);
    return surface;
}

/// The screens of one style, numbered in the order in which they were taken.
class Sheet {
public:
    /// Removes what an earlier sheet of the style left, and only that: the folder may hold other things.
    explicit Sheet(CHStyle style) : name_(nameOf(style)), folder_(outputFolder / name_) {
        std::filesystem::remove_all(folder_);
        std::filesystem::remove(sheetFile());
        // Makes the output folder too if it does not exist yet.
        std::filesystem::create_directories(folder_);
    }

    void shoot(Device& device, std::string_view screen) {
        // Gives panels and pieces a second to come to rest before the picture is taken.
        device.skip(1s);
        char number[8];
        // Two digits keep the files in the order of the shots when sorted by name: the first is
        // 01-style.png. The number comes from the shots kept so far, so it must be made before the
        // new one is added.
        std::snprintf(number, sizeof number, "%02zu-", shots_.size() + 1);
        const auto file = folder_ / (number + std::string(screen) + ".png");
        // Drawn twice: the full-size picture goes to a file and is released at once, and only the
        // half-size one stays in memory for the sheet.
        EXPECT_EQ(IMG_SavePNG(drawn(device, fullSize).get(), file.c_str()), 0) << SDL_GetError();
        shots_.push_back(drawn(device, shotSize));
    }

    void save() const {
        const int width = static_cast<int>(shotSize.width);
        const int height = static_cast<int>(shotSize.height);
        // Rounds up, so that a last row that is not full still gets its place: 32 screens make (32
        // + 5) / 6, which is 6 rows.
        const int rows = (static_cast<int>(shots_.size()) + columns - 1) / columns;
        const Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, columns * (width + 8) + 8, rows * (height + 8) + 8, 32,
                                                           SDL_PIXELFORMAT_RGB888));
        SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 40, 40, 40));
        for (int i = 0; i < std::ssize(shots_); ++i) {
            // Every picture has a margin of 8 pixels. The one with index 7 stands in the second
            // column and the second row, at 8 + 548 = 556 across and 8 + 968 = 976 down.
            SDL_Rect place{8 + (i % columns) * (width + 8), 8 + (i / columns) * (height + 8), width, height};
            SDL_BlitSurface(shots_[i].get(), nullptr, sheet.get(), &place);
        }
        EXPECT_EQ(IMG_SavePNG(sheet.get(), sheetFile().c_str()), 0) << SDL_GetError();
        std::cout << "contact sheet in " << languageNames[static_cast<std::size_t>(sheetLanguage)] << ": "
                  << sheetFile().string() << std::endl;
    }

private:
    std::filesystem::path sheetFile() const { return outputFolder / (name_ + ".png"); }

    // The folder's path is made from the name, so the name must be declared first.
    std::string name_;
    std::filesystem::path folder_;
    std::vector<Surface> shots_;
};

// One run of the test for each style, with a sheet and a profile of its own. The steps share the
// profile, so the chosen style and the saved games pass from one step to the next, although each
// starts the game anew.
class ContactSheet : public testing::TestWithParam<CHStyle> {
protected:
    ContactSheet() : sheet(GetParam()) {}

    void menus();
    void games();
    void review();
    void link();
    void internet();

    /// Chooses this sheet's style on the top menu.
    void chooseStyle(Device& device, bool shoot = false) {
        device.tap(styleButton);
        device.tap(toggleOf(GetParam()));
        // Taken after the toggle and before OK, so that the chooser is still open and shows the
        // new choice.
        if (shoot) sheet.shoot(device, "style");
        device.tap(chooserOk);
    }

    /// The game on the sheet's profile, started again on its top menu.
    std::unique_ptr<App> restart() const { return std::make_unique<App>(DeviceOptions{.profile = profile}); }

    /// Ends the game drawn from its menu, in any language.
    static void agreeToDraw(Device& device) {
        device.tap(CHLanguage::getText(textRegion::Menu));
        device.tap(CHLanguage::getText(textRegion::Draw));
        device.tap(CHLanguage::getText(textRegion::Yes));
    }

    void playOffline(Device& device, std::string_view moves, std::string_view screen) {
        startOfflineGame(device);
        play(device, moves);
        sheet.shoot(device, screen);
    }

    Sheet sheet;
    std::shared_ptr<TempFolder> profile = profileInSheetLanguage();
};

// The order matters. The first step sets the style for all that follow, games() saves the two
// games that review() opens, and the sheet can be laid out only when the last picture has been
// taken.
TEST_P(ContactSheet, ShowsEveryScreen) {
    menus();
    games();
    review();
    link();
    internet();
    sheet.save();
}

void ContactSheet::menus() {
    App app({.profile = profile});
    chooseStyle(app, true);
    sheet.shoot(app, "menu");
    app.tap(languageButton);
    sheet.shoot(app, "language");
    // The language chooser has its OK at the same place as the style chooser.
    app.tap(chooserOk);
    app.tap({540, 777});
    sheet.shoot(app, "setup");
}

void ContactSheet::games() {
    // The app lives until the end of this statement, so it is gone before the next one starts on
    // the same profile.
    playOffline(*restart(), checkOnBlack, "check");
    {
        auto app = restart();
        playOffline(*app, blackMates, "mate");
        app->tap(CHLanguage::getText(textRegion::Ok));
        sheet.shoot(*app, "mate-closed");
        // The name under which review() looks for this game in its list.
        saveGame(*app, "mate");
    }
    playOffline(*restart(), stalemate, "stalemate");
    {
        auto app = restart();
        startOfflineGame(*app);
        play(*app, "e2e4 e7e5");
        // A game that is still open after two moves is needed here, since the draw is chosen from
        // its menu.
        agreeToDraw(*app);
        sheet.shoot(*app, "draw");
    }
    {
        auto app = restart();
        playOffline(*app, everythingTaken, "captures");
        // Saved in its final position, so that the review can step through all of its captures.
        saveGame(*app, "captures");
    }
}

void ContactSheet::review() {
    auto app = restart();
    app->tap(reviewButton);
    sheet.shoot(*app, "review-list");
    app->tap("captures");
    app->tap(CHLanguage::getText(textRegion::Open));
    // The first three moves end with c1g5, the first capture, so the picture shows one piece
    // taken.
    stepForward(*app, 3);
    sheet.shoot(*app, "review-start");
    // Goes on from move 3 to the end. The number comes from the list itself, so the game can be
    // changed without counting its moves again.
    stepForward(*app, ZemUtil::divideToken(everythingTaken, " ").size() - 3);
    sheet.shoot(*app, "review-end");
    app->tap(reviewMore);
    sheet.shoot(*app, "review-more");
    // Closes the extra buttons again before the way back to the list.
    app->tap(CHLanguage::getText(textRegion::Less));
    app->skip(1s);
    app->tap(CHLanguage::getText(textRegion::List));
    app->tap("mate");
    app->tap(CHLanguage::getText(textRegion::Open));
    // The mate stands after four moves, the whole length of that game.
    stepForward(*app, 4);
    sheet.shoot(*app, "review-mate");
}

void ContactSheet::link() {
    {
        // The braces end the hosting phone before the guest phone starts on the same profile.
        Phone phone("Ann", {.profile = profile});
        phone.tap(bluetoothButton);
        sheet.shoot(phone, "link");
        phone.push(hostButton);
        // Stands in for the platform, which would report that a player has connected. No second
        // device is needed.
        phone.callNative("connectedFromClient", {"Bob", "peer"});
        sheet.shoot(phone, "link-host");
        phone.push(topRowButton);
        sheet.shoot(phone, "link-confirm");
    }
    Phone phone("Ann", {.profile = profile});
    phone.tap(bluetoothButton);
    phone.push(guestButton);
    // Two reports from two addresses, so the list of hosts is shown with more than one entry.
    phone.callNative("discoverAvailableServer", {"Bob", "peer"});
    phone.callNative("discoverAvailableServer", {"Carla's tablet", "tablet"});
    sheet.shoot(phone, "link-guest");
}

void ContactSheet::internet() {
    GameServer server;
    ScriptedPlayer ann(server.port(), "ann@example.org");
    ScriptedPlayer bob(server.port(), "bob@example.org", "밥 Bob");
    // Everything that the panels show is prepared before the app starts: a friend, a game under
    // way, a finished one for the replays, and an open one of Bob's for the search.
    bob.befriend(ann);
    const int ongoing = ann.startGameWith(bob, {.minutes = 90, .noGuide = true});
    ann.playWith(bob, ongoing, "e2e4 e7e5 g1f3");
    bob.resign(bob.startGameWith(ann));
    bob.createGame({.minutes = 720});

    // The app shares the server's clock, so that the times it shows agree with those of the games.
    // The profile is the sheet's own, for its language and style.
    App app({.clock = server.deviceOptions().clock, .profile = profile, .server = server.url()});
    app.tap(CHLanguage::getText(textRegion::InternetGame));
    sheet.shoot(app, "signin");
    app.tap(lobby::close);
    // Signs in under Ann's address, so the app shows her friend and her games.
    signIn(app, "ann@example.org");
    sheet.shoot(app, "lobby");
    app.tap(lobby::userData);
    sheet.shoot(app, "lobby-user");
    app.tap(nicknameButton);
    app.tap(entryBox);
    app.type("Player 1");
    sheet.shoot(app, "lobby-nickname");
    // The typed name is only for the picture. Cancelling closes the entry without confirming it,
    // and the next tap closes the panel beneath.
    app.tap(CHLanguage::getText(textRegion::Cancel));
    app.tap(lobby::close);
    app.tap(lobby::friends);
    sheet.shoot(app, "lobby-friends");
    app.tap(addFriendButton);
    sheet.shoot(app, "lobby-add-friend");
    app.tap(CHLanguage::getText(textRegion::Cancel));
    app.tap(lobby::close);
    app.tap(lobby::replays);
    sheet.shoot(app, "lobby-replays");
    app.tap(lobby::close);
    app.tap(lobby::ranking);
    sheet.shoot(app, "lobby-ranking");
    app.tap(lobby::close);
    app.tap(lobby::search);
    sheet.shoot(app, "lobby-search-choice");
    app.tap(CHLanguage::getText(textRegion::NormalMatch));
    sheet.shoot(app, "lobby-search");
    app.tap(lobby::close);
    app.tap(CHLanguage::getText(textRegion::NewGame));
    app.tap(CHLanguage::getText(textRegion::NormalMatch));
    sheet.shoot(app, "lobby-new-game");
    app.tap(CHLanguage::getText(textRegion::Invitation));
    sheet.shoot(app, "lobby-invitation");
    // The invitation lies on top of the panel for a new game, so it takes two cancels to get back
    // to the lobby.
    app.tap(CHLanguage::getText(textRegion::Cancel));
    app.tap(CHLanguage::getText(textRegion::Cancel));
    app.tap(lobby::slot(0));
    sheet.shoot(app, "match");
}

// The style's name becomes part of the test's name, so a single sheet can be drawn with a filter
// that ends in /paper, for example.
INSTANTIATE_TEST_SUITE_P(Styles, ContactSheet, testing::ValuesIn(everyValueOf<CHStyle>),
                         [](const auto& style) { return nameOf(style.param); });

} // namespace
} // namespace test

int main(int argc, char** argv) {
    // Must come before the arguments are counted: it takes out the options meant for GoogleTest,
    // so that a filter is not mistaken for the folder or the language.
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: quarro-contact-sheet FOLDER [LANGUAGE]\n";
        // A wrong call ends with 2, which sets it apart from failed tests, for which RUN_ALL_TESTS
        // returns 1.
        return 2;
    }
    test::outputFolder = argv[1];
    if (argc == 3) {
        const auto language = test::languageNamed(argv[2]);
        if (!language) {
            std::cerr << "quarro-contact-sheet: no language is called '" << argv[2] << "' (";
            for (const std::string_view name : test::languageNames)
                std::cerr << name << (name == test::languageNames.back() ? ")\n" : ", ");
            return 2;
        }
        test::sheetLanguage = *language;
    }
    return RUN_ALL_TESTS();
}
