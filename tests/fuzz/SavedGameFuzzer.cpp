// Bytes written as a saved game, which the player then opens in the review, steps through and resumes.

#include "engine/io/Files.h"
#include "game/play/CHGamePlay.h"
#include "game/play/review/CHReview.h"
#include "tests/fuzz/Fuzzing.h"
#include "tests/support/App.h"
#include "tests/support/Play.h"

namespace test::fuzz {
namespace {

using namespace quarro;

constexpr engine::Point backButton{412, 100};
constexpr engine::Point forwardButton{668, 100};
/// Enough to reach the end of most games, and to step past it.
constexpr int forwardSteps = 40;

void step(App& app, engine::Point button, int times) {
    for (int i = 0; i < times; ++i) {
        app.tap(button);
        app.skip(1s);
    }
}

void visit(std::string_view bytes) {
    App app;
    require(files::createFolder(app.profile() / "fendral") &&
            files::replace(app.profile() / "fendral" / "game.qsv", bytes));

    app.tap(CHLanguage::getText(textRegion::ReviewSavedGames));
    require(app.find<CHReview>() != nullptr);
    app.tap("game");
    app.tap("Open");
    // Whatever the file holds, the review shows it or says that it cannot, and stays usable.
    tapIfShown(app, "OK");
    tapIfShown(app, "Cancel");
    step(app, forwardButton, forwardSteps);
    step(app, backButton, 2);

    app.tap("More");
    app.skip(200ms);
    for (const char* resume : {"Resume\nOffline game", "Resume\nBluetooth game"}) {
        app.tap(resume);
        tapIfShown(app, "OK");
        tapIfShown(app, "No");
    }
    app.tap("Resume\nOffline game");
    if (app.shows("Yes")) {
        app.tap("Yes");
        startGame(app);
        require(app.find<CHGamePlay>() != nullptr);
        app.skip(2s);
        // A game that is still running is drawn first; then it can be left. A clock may have run out at the start.
        for (const char* button : {"Draw", "Exit"}) {
            tapIfShown(app, "OK");
            tapIfShown(app, "Menu");
            tapIfShown(app, button);
            tapIfShown(app, "Yes");
        }
        require(app.find<CHGamePlay>() == nullptr);
    }
    requireNoFailure();
}

} // namespace
} // namespace test::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    test::fuzz::visit(test::fuzz::textOf(data, size));
    return 0;
}
