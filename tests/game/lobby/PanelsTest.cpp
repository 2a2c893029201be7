/*
 * Drives the panels of the main screen by taps and checks what they show, while a game server runs
 * beside the app and scripted players change its data from the other side. What a panel lists is
 * therefore compared with what another player did, and at times with the server's own record too.
 * Odd or failing answers are forged before the tap that asks for them. The replay tests start from
 * one finished game with fixed move times, so that clocks and counts can be worked out.
 */
#include "engine/io/Files.h"
#include "game/app/bridge/CHCommon.h"
#include "game/play/review/CHReview.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace test {
namespace {

using Panels = Lobby;

// The same spot searches again in the search panel and opens the address box in the friends panel.
constexpr Point listButton{160, 150};

TEST_F(Panels, SearchFindsOpenGamesAndJoinsOne) {
    app.tap(lobby::search);
    app.tap("Ranked match");
    EXPECT_THAT(messagesOn(app), ElementsAre("", textOf(textRegion::RankedNeedsFiveMatches)));
    app.tap(acknowledge);
    app.tap("Normal match");
    EXPECT_TRUE(app.shows("Search normal games"));
    EXPECT_THAT(cardsOn(app), IsEmpty());

    // The game is made after the search has come back empty, so only a second search by the button
    // can list it.
    bob.createGame({.minutes = 720});
    app.tap(listButton);
    EXPECT_THAT(cardsOn(app), ElementsAre(cardWith("밥 Bob", "1000", "Time limit: 720")));
    app.tap(lobby::slot(0));
    // The nickname stands between Unicode isolates, so that a right-to-left name would not reorder
    // the sentence around it.
    EXPECT_THAT(messagesOn(app), ElementsAre("Do you want to start the game with \u2068밥 Bob\u2069?"));
    app.tap("Yes");
    EXPECT_EQ(boardOn(app).getMyChessColor(), PieceColor::Black);

    leaveMatch();
    EXPECT_THAT(cardsOn(app), IsEmpty()) << "the panel has searched again";
    app.tap(lobby::close);
    // Leaving the board does not give up the match, which stays among Ann's games.
    EXPECT_THAT(cardsOn(app), ElementsAre(cardWith("밥 Bob", "Player 1"), cardWith("New game")));
}

TEST_F(Panels, AnOpenGameShowsItsCreatorOnTheSideThatTheMatchGivesThem) {
    // Any number but 0 gives the creator white.
    app.wire().forgeResult("search_game", R"([{"seq":1,"state":1,"user_id":"b","user_nick":"Two","user_point":1000,
        "time_limit":30,"piece_type":2,"created_time":0,"is_no_guide":0,"soo_count":null,"is_ranked_match":0}])");
    app.tap(lobby::search);
    app.tap("Normal match");
    const Label* creator = app.findLabel("Two");
    ASSERT_TRUE(creator);
    // The name and its badge need not share the exact same height, so the test asks which badge is
    // nearer to the name.
    const auto rowOf = [this](ResourceImageTag badge) { return centreOf(*spritesOf(app, badge).at(0)).y; };
    EXPECT_LT(std::abs(centreOf(*creator).y - rowOf(ResourceImageTag::WhiteBadge)),
              std::abs(centreOf(*creator).y - rowOf(ResourceImageTag::BlackBadge)));
}

TEST_F(Panels, ARankedGameIsFoundAndMovesTheRanking) {
    bob.qualifyWith(ann);
    const int game = bob.createGame({.ranked = true});
    // The qualifying matches were played without the app, so the main screen is opened anew to
    // fetch them before the ranked search.
    reopen();
    app.tap(lobby::search);
    app.tap("Ranked match");
    EXPECT_TRUE(app.shows("Search ranked games"));
    app.tap(lobby::slot(0));
    app.tap("Yes");
    // Bob's resignation moves 16 points: 1000 + 16 = 1016 for Ann and 1000 - 16 = 984 for him.
    bob.resign(game);
    leaveMatch();
    app.tap(lobby::close);

    app.tap(lobby::ranking);
    EXPECT_THAT(cardsOn(app), ElementsAre(ElementsAre("Player 1", "1016"), ElementsAre("밥 Bob", "984")));
    app.tap("밥 Bob");
    app.tap("Game log");
    EXPECT_TRUE(app.shows("\u2068밥 Bob\u2069's game log"));
    EXPECT_THAT(cardsOn(app).at(0), cardWith("1000 +16", "1000 -16", "Resign"));
    EXPECT_EQ(app.findLabel("1000 +16")->color(), colors::red);
    EXPECT_EQ(app.findLabel("1000 -16")->color(), CHResource::getTextColor());
    EXPECT_THAT(spritesOf(app, ResourceImageTag::Download), IsEmpty());
    app.tap(lobby::close);
    EXPECT_EQ(cardsOn(app).size(), 2) << "only the log has closed";
}

TEST_F(Panels, FriendsAreAskedByTheirAddress) {
    app.tap(lobby::friends);
    app.tap(listButton);
    enterText("nobody@example.org", "Request");
    expectMessage("Unregistered email address.");

    app.tap(listButton);
    enterText("bob@example.org", "Request");
    EXPECT_THAT(cardsOn(app), ElementsAre(ElementsAre("밥 Bob", "1000")));
    EXPECT_THAT(spritesOf(app, ResourceImageTag::YesButton), IsEmpty()) << "nobody accepts their own request";
    app.tap("밥 Bob");
    EXPECT_FALSE(app.shows("Game log"));

    // The sender's No withdraws the request, on the server too, as Bob's own list shows.
    tapImage(app, ResourceImageTag::NoButton);
    EXPECT_THAT(cardsOn(app), IsEmpty());
    EXPECT_THAT(bob.ask("my_friends").elements(), IsEmpty());
}

TEST_F(Panels, AFriendIsAcceptedAndRemoved) {
    ScriptedPlayer cy(server.port(), "cy@example.org", "Cy");
    // Ann had no part in this game, so finding it later proves that the log is Bob's and not hers.
    bob.resign(bob.startGameWith(cy));
    bob.ask("request_friend", {{"friend_id", ann.userId()}});
    app.tap(lobby::friends);
    tapImage(app, ResourceImageTag::YesButton);
    EXPECT_THAT(spritesOf(app, ResourceImageTag::NoButton), IsEmpty());

    app.tap("밥 Bob");
    app.tap("Game log");
    EXPECT_THAT(cardsOn(app), ElementsAre(cardWith("밥 Bob", "Cy")));
    app.tap(lobby::close);

    // No comes first: the second round can open the card only if the first has left it in place.
    for (const char* answer : {"No", "Yes"}) {
        app.tap("밥 Bob");
        app.tap("Delete");
        app.tap(answer);
    }
    EXPECT_THAT(cardsOn(app), IsEmpty());
    EXPECT_THAT(bob.ask("my_friends").elements(), IsEmpty());
}

TEST_F(Panels, OnlyTheFirstNicknameIsFree) {
    app.tap(lobby::userData);
    tapImage(app, ResourceImageTag::Pencil);
    enterText("앤 \"Ann\"", "Save");
    EXPECT_EQ(std::ranges::count(app.texts(), "앤 \"Ann\""), 2) << "on the panel and on the top bar";

    const std::string price = "You can change the nickname to consume 50 kings";
    // This sets the app's own count and not the server's. At 49, one short of the price, the popup
    // just states the price; at 50 it offers Yes as well.
    CHUserInfo::current().coin = 49;
    tapImage(app, ResourceImageTag::Pencil);
    expectMessage(price);

    CHUserInfo::current().coin = 50;
    tapImage(app, ResourceImageTag::Pencil);
    EXPECT_THAT(messagesOn(app), ElementsAre(price));
    app.tap("Yes");
    // The app lets her through with its 50, but the server goes by its own count and refuses.
    enterText("Anne", "Save");
    expectMessage(textOf(textRegion::NotEnoughKings));
}

TEST_F(Panels, TheNicknameBoxStopsWhereTheServerDoes) {
    std::string nick;
    for (std::size_t letter = 0; letter < longestNick; ++letter) nick += "가";
    app.tap(lobby::userData);
    tapImage(app, ResourceImageTag::Pencil);
    // Six more letters are typed than fit. A limit counted in UTF-8 bytes would fail here as well,
    // since each of these letters takes three.
    enterText(nick + "나다라마바사", "Save");
    EXPECT_EQ(std::ranges::count(app.texts(), nick), 2) << "on the panel and on the top bar";
}

TEST_F(Panels, TheUserPanelFollowsTheRecordAndLeavesItsAdHandlerBehind) {
    app.tap(lobby::userData);
    app.callNative("payCoinReward");
    EXPECT_EQ(std::ranges::count(app.texts(), std::to_string(*ann.record()["coin"].integer()) + "/10"), 2);
    EXPECT_FALSE(app.shows("10/10"));

    app.tap(lobby::close);
    // The panel is closed by now, yet the host's report of a failed ad still has to find its
    // handler.
    app.callNative("onAdbuddizFetch", {false, "no fill"});
    expectMessage("You cannot watch an ad. Please try again later.\n\nno fill");
}

/// Bob, with white, has been mated by Ann. His moves took 30 seconds each, hers 70.
class Replays : public Lobby {
protected:
    Replays() {
        const int game = ann.startGameWith(bob, {.creatorIsWhite = false});
        for (const auto& [white, black] : {std::pair{"f2f3", "e7e5"}, std::pair{"g2g4", "d8h4"}}) {
            // The clock advances before each move, so the time is charged to the player about to
            // move: 2 x 30 = 60 s for white and 2 x 70 = 140 s for black.
            server.clock().advance(30s);
            bob.move(game, white);
            server.clock().advance(70s);
            ann.move(game, black);
        }
        app.tap(lobby::replays);
    }
};

TEST_F(Replays, AreListedAndOpenInTheReview) {
    const std::string end = CHCommon::convertTimestampToString(CHCommon::getCurrentDeviceTime());
    // T counts the single moves of both sides, so two full rounds make 4.
    EXPECT_THAT(cardsOn(app), ElementsAre(cardWith("End time: " + end + "    T 4", "Checkmate")));
    app.tap("Checkmate");
    ASSERT_TRUE(app.find<CHReview>());
    EXPECT_LT(centreOf(*app.findLabel("밥 Bob")).y, centreOf(*app.findLabel("Player 1")).y) << "white is at the bottom";

    // Another game ends while the review covers the panel, which has to fetch its list again once
    // it is uncovered.
    bob.resign(bob.startGameWith(ann));
    stage().popScene();
    app.settle();
    EXPECT_EQ(cardsOn(app).size(), 2);
}

TEST_F(Replays, AreDownloadedWithTheirNamesAndClocks) {
    tapImage(app, ResourceImageTag::Download);
    // The slash is dropped from the typed name, so the game is saved as ..mate and not one folder
    // up.
    enterText("../mate", "Save");
    expectMessage("This file has been saved.");
    EXPECT_FALSE(app.find<CHInputPopup>());

    Array<CHSoo> moves;
    int seconds = 0;
    const ChessPlayInfo info = CHCommon::loadChessfile(moves, "..mate", seconds);
    EXPECT_EQ(info.whiteName, "밥 Bob");
    EXPECT_EQ(info.blackName, "Player 1");
    EXPECT_EQ(seconds, 1800);
    ASSERT_EQ(moves.size(), 4);
    // Of 1800 s each, white has 1800 - 60 = 1740 s left and black 1800 - 140 = 1660 s, kept in
    // milliseconds.
    EXPECT_EQ(moves.back()->getWhiteTimeMS(), 1'740'000);
    EXPECT_EQ(moves.back()->getBlackTimeMS(), 1'660'000);
}

TEST_F(Replays, ThatCouldNotBeOpenedAgainAreNotCalledSaved) {
    // A pawn that leaps three squares.
    app.wire().forgeResult("recent_data", R"({"game_info":{"start_time":0,"time_limit":30,"piece_type":1,
        "user_nick":"A","invite_nick":"B"},"game_data":[{"seq":1,"time":9,"piece_type":0,"piece_color":0,
        "start_x":4,"start_y":1,"end_x":4,"end_y":4,"extra":6,"result":0}]})");
    tapImage(app, ResourceImageTag::Download);
    enterText("leap", "Save");
    EXPECT_TRUE(app.shows("Error - This file can not be saved."));
    EXPECT_THAT(messagesOn(app), IsEmpty());
    EXPECT_FALSE(CHCommon::isExistChessFile("leap"));
}

TEST_F(Replays, ThatCannotBeWrittenAreNotCalledSaved) {
    // A plain file takes the place of the folder for saved games, so writing fails even for a good
    // game.
    ASSERT_TRUE(files::replace(app.profile() / "fendral", "in the folder's way"));
    tapImage(app, ResourceImageTag::Download);
    enterText("mate", "Save");
    EXPECT_TRUE(app.shows("Error - This file can not be saved."));
    EXPECT_TRUE(app.find<CHInputPopup>());
    EXPECT_THAT(messagesOn(app), IsEmpty());
}

TEST_F(Panels, LeaveOutWhatTheyCannotRead) {
    const std::string rest = R"("data":null,"winner":2,"result":"meteor","piece_type":1,"end_time":0,"user_point":7,
        "invite_point":7,"user_delta":0,"invite_delta":0,"soo_count":9,"is_ranked_match":0})";
    // The first three entries lack what a card needs and are left out without losing the rest. The
    // last keeps its card despite the null nickname and the unknown result.
    app.wire().forgeResult("recent", R"([null, 5, {"seq":1}, {"seq":2,"user_id":"a","user_nick":null,"invite_id":"",)" +
                                         rest + "]");
    app.tap(lobby::replays);
    EXPECT_THAT(cardsOn(app), ElementsAre(ElementsAre("N/A", testing::EndsWith("T 9"))));

    // None of these holds a game to replay: no value, an array in place of an object, and an
    // object with neither details nor moves.
    for (const char* result : {"null", "[]", R"({"game_info":{},"game_data":[]})"}) {
        app.wire().forgeResult("recent_data", result);
        app.tap("N/A");
        EXPECT_FALSE(app.find<CHReview>()) << result;
    }
}

TEST_F(Panels, ShowAFailureByItsCodeUnlessTheyHaveBeenClosed) {
    struct Case {
        Point button;
        std::string command;
        std::string_view closedBy;
    };
    // The button on the replays' failure ends the app, so that panel has to come last.
    for (const Case& panel : {Case{lobby::ranking, "rank", acknowledge}, Case{lobby::replays, "recent", "종료"}}) {
        SCOPED_TRACE(panel.command);
        app.wire().forgeAnswer(panel.command, R"({"result_code":113,"result":null})");
        // The answer is held back until showLogin has closed the panel, so it arrives too late and
        // must not raise a popup.
        app.holdAnswers(true);
        app.tap(panel.button);
        app.callNative("showLogin");
        app.holdAnswers(false);
        EXPECT_THAT(messagesOn(app), IsEmpty());

        reopen();
        app.tap(panel.button);
        EXPECT_THAT(messagesOn(app), ElementsAre("113"));
        app.tap(panel.closedBy);
        if (!app.hasEnded()) app.tap(lobby::close);
    }
    EXPECT_TRUE(app.hasEnded());
}

} // namespace
} // namespace test
