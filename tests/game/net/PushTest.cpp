/*
 * Feeds push texts to a running app and checks its reaction: the commands it sends to the server,
 * whether the popup offers to show the game, and how the popup's message starts. expectReactions
 * makes these checks row by row, and the tests differ in what they put on screen first: a match,
 * the login, an offline game or a Bluetooth one. A push text has its fields split by '|', the kind
 * first and the game's number second.
 */
#include <gmock/gmock.h>

#include "game/lobby/CHInternetGame.h"
#include "game/lobby/match/CHGamePlayInternet.h"
#include "tests/game/lobby/match/MatchFixture.h"

namespace {

using namespace quarro;
using namespace test;

using Push = Match;

struct Reaction {
    std::string text;
    std::string commands;
    std::string message; ///< How it starts.
    bool offersToShow = false;
};

// The rows run in order on one app, so each must leave no popup and no untaken command behind for
// the next row to find.
void expectReactions(OnlineApp& app, std::initializer_list<Reaction> reactions) {
    for (const Reaction& expected : reactions) {
        SCOPED_TRACE(expected.text);
        app.callNative("onReceivePush", {expected.text});
        EXPECT_EQ(app.wire().takeCommands(), expected.commands);
        EXPECT_EQ(app.shows("Show"), expected.offersToShow);
        CHPopup* popup = app.find<CHPopup>();
        // An empty message stands for no popup at all. A failure returns from this function only;
        // the calling test goes on.
        ASSERT_EQ(popup != nullptr, !expected.message.empty());
        if (!popup) continue;
        EXPECT_THAT(popup->message(), testing::StartsWith(expected.message));
        // A popup with "Show" is dismissed by "Close", a plain one by its Korean confirm button.
        app.tap(expected.offersToShow ? "Close" : "확인");
    }
}

// An invitation sends user_data twice, the other kinds once. A number that can't be read, as in
// "nine", still counts as another game, while an empty last field or a kind in the wrong case
// gives no reaction at all.
TEST_F(Push, AboutAnotherGameRefreshesAndTells) {
    expectReactions(*deviceOf(ann), {
                                        {"join_game|99|x", "user_data", "New internet game started.", true},
                                        {"turn_change|99|x|more", "user_data", "Your opponent's move", true},
                                        {"turn_change|nine|x", "user_data", "Your opponent's move", true},
                                        {"agree_draw|99|x", "user_data", "Your opponent has agreed"},
                                        {"three_fold|99|x", "user_data", "Draw - Threefold"},
                                        {"50_move|99|x", "user_data", "Draw - Fifty"},
                                        {"time_out_win|99|x", "user_data", "Win - Time out"},
                                        {"time_out_lose|99|x", "user_data", "Lose - Time out"},
                                        {"resign|99|x", "user_data", "Win - Resigned"},
                                        {"invite_game|99|x", "user_data user_data", "You are invited"},
                                        {"invite_no|99|x", "user_data user_data", "Your friend refused"},
                                        {"invite_yes|99|x", "user_data user_data", "Your friend accepted"},
                                        {"invite_delete|99|x", "user_data user_data", "invite"},
                                        {"resign|99|", "", ""},
                                        {"Resign|99|x", "", ""},
                                    });
}

// Here the match itself reacts, mostly by fetching its moves without a popup. join_game is the
// exception: it still tells and offers to show, even for the number on screen.
TEST_F(Push, AboutTheGameOnScreenGoesToTheMatch) {
    const std::string rest = '|' + std::to_string(game) + "|x";
    expectReactions(*deviceOf(ann), {
                                        {"turn_change" + rest, "fetch_data", ""},
                                        {"three_fold" + rest, "fetch_data", ""},
                                        {"50_move" + rest, "fetch_data", ""},
                                        {"time_out_lose" + rest, "user_data", ""},
                                        {"join_game" + rest, "user_data", "New internet game started.", true},
                                    });
}

TEST_F(Push, OnlyTellsAPlayerWhoIsSignedOut) {
    OnlineApp app(server, "ann@example.org");
    app.callNative("showLogin");
    expectReactions(app, {
                             {"join_game|1|x", "", "New internet game started."},
                             {"turn_change|1|x", "", "Your opponent's move"},
                             {"invite_yes|1|x", "user_data", "Your friend accepted"},
                         });
}

TEST_F(Push, ShowsItsGameInPlaceOfTheOneOnScreen) {
    const auto app = deviceOf(ann);
    // Ann creates this game as Black, which the colour check below relies on.
    const int other = ann.startGameWith(bob, {.creatorIsWhite = false});
    app->receivePush("join_game", other);
    app->tap("Show");
    EXPECT_EQ(app->find<CHGamePlayInternet>()->gameNumber(), other);
    EXPECT_EQ(boardOn(*app).getMyChessColor(), PieceColor::Black);

    pressInMenu(*app, "Exit");
    app->tap("Yes");
    EXPECT_TRUE(app->find<CHInternetGame>());
}

TEST_F(Push, OffersToCoverAnOfflineGameButNotABluetoothGame) {
    OnlineApp app(server, "ann@example.org");
    stage().popScene();
    app.settle();
    startOfflineGame(app);
    // Drops what was sent while the game started, or it would count towards the first row.
    app.wire().takeCommands();
    expectReactions(app, {{"turn_change|1|x", "user_data", "Your opponent's move", true}});
    // Only the mode of the running game changes, so the lost offer can have no other cause.
    gameOn(app).setPlayMode(playMode::Bluetooth);
    expectReactions(app, {{"turn_change|1|x", "user_data", "Your opponent's move", false}});
}

} // namespace
