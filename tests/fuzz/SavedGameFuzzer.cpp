// Bytes written as a saved game, which the player then opens in the review, steps through and resumes, offline and
// over the link as its host.

#include "engine/io/Files.h"
#include "game/play/CHGamePlay.h"
#include "game/play/review/CHReview.h"
#include "tests/fuzz/Fuzzing.h"
#include "tests/game/btplay/Phone.h"
#include "tests/support/Play.h"

namespace test::fuzz {
namespace {

using namespace quarro;

constexpr engine::Point backButton{412, 100};
constexpr engine::Point forwardButton{668, 100};
/// Enough to reach the end of most games, and to step past it.
constexpr int forwardSteps = 40;

void step(Phone& app, engine::Point button, int times) {
    for (int i = 0; i < times; ++i) {
        app.tap(button);
        app.skip(1s);
    }
}

/// Leaves a game: a running one is drawn first. A clock may have run out at the start.
void leaveGame(Phone& app) {
    for (const char* button : {"Draw", "Exit"}) {
        if (!app.find<CHGamePlay>()) return;
        tapIfShown(app, "OK");
        tapIfShown(app, "Menu");
        tapIfShown(app, button);
        tapIfShown(app, "Yes");
    }
}

void resumeOffline(Phone& app) {
    app.tap("Resume\nOffline game");
    tapIfShown(app, "OK");
    if (!app.shows("Yes")) return;
    app.tap("Yes");
    startGame(app);
    require(app.find<CHGamePlay>() != nullptr);
    app.skip(2s);
    leaveGame(app);
    require(app.find<CHGamePlay>() == nullptr);
}

/// The player hosts, a guest joins, and the game goes on from the move shown. The guest offers a draw, in vain.
void resumeOverLink(Phone& app) {
    app.tap("Resume\nBluetooth game");
    tapIfShown(app, "OK");
    if (!app.shows("Yes")) return;
    app.tap("Yes");
    app.push("Host");
    app.callNative("connectedFromClient", {"Bob", "peer"});
    app.push("Start");
    app.receive("13|1002| ");
    require(app.find<CHGamePlay>() != nullptr);
    startGame(app);
    app.skip(2s);
    app.receive("rqd|$");
    tapIfShown(app, "No");
    app.skip(2s);
}

void visit(std::string_view bytes) {
    Phone app;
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
    resumeOffline(app);
    resumeOverLink(app);
    requireNoFailure();
}

} // namespace
} // namespace test::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    test::fuzz::visit(test::fuzz::textOf(data, size));
    return 0;
}
