/*
 * Plays one internet game on the devices of Ann and Bob against a real server whose clock the
 * tests move by hand. Pushes are down, so a device learns of the other side's move by its polls,
 * by Refresh in the menu, or by a push that the test hands to it. A turn made by taps has two
 * halves: beginMove() sends the move itself, and finishMove() lets it run out, after which the
 * turn is handed over. The wiretap lists the commands sent since it was last asked, and can forge
 * answers to them.
 */
#include "game/lobby/match/CHGamePlayInternet.h"
#include "game/net/wire/ZemCrypto.h"
#include "tests/game/lobby/match/MatchFixture.h"

namespace {

using namespace quarro;
using namespace test;
using testing::HasSubstr;
using testing::Pair;

constexpr std::string_view drawOffer = "Your opponent offered you a draw. If you agree, press 'Yes'.";

TEST_F(Match, PollsEachMinuteOfTheOpponentsTurnWhenPushIsDown) {
    const auto black = deviceOf(bob);
    black->wait(59s);
    EXPECT_EQ(black->wire().takeCommands(), "");
    black->wait(2s);
    EXPECT_EQ(black->wire().takeCommands(), "fetch_data");
    // White's clock has run since the game began: 1800 less the 61 seconds waited and the second
    // of signing in gives 1738, or 1737 if another second has just turned.
    EXPECT_THAT(clocksOn(*black), Pair(testing::AnyOf(1737, 1738), 1800));

    ann.move(game, "e2e4");
    black->wait(60s);
    EXPECT_EQ(movesOn(*black), "e2e4");
    // It is Black's own turn now, so more than two minutes bring no further poll. The one fetch
    // listed is the poll that brought e2e4.
    black->wait(130s);
    EXPECT_EQ(black->wire().takeCommands(), "fetch_data");
}

TEST_F(Match, ChargesAMoveThatArrivesLateOnlyOnce) {
    const auto black = deviceOf(bob);
    black->enterBackground();
    server.clock().advance(11s);
    ann.move(game, "e2e4");
    server.clock().advance(100s);
    // The push and the return to the foreground each cause a fetch of the same move. White pays 12
    // seconds, one for signing in and 11 in the background, and Black pays the 100 since the move,
    // once: 1788 and 1700.
    black->receivePush("turn_change", game);
    black->enterForeground();
    EXPECT_THAT(clocksOn(*black), Pair(1788, 1700));

    black->skip(10s);
    pressInMenu(*black, "Refresh");
    EXPECT_EQ(black->wire().takeCommands(), "fetch_data fetch_data fetch_data");
    EXPECT_THAT(clocksOn(*black), Pair(1788, 1690));

    // A device that opens the game later agrees.
    EXPECT_THAT(clocksOn(*deviceOf(bob)), Pair(1788, 1689));
}

TEST_F(Match, FetchesBeforeClaimingTheOpponentsTime) {
    const auto black = deviceOf(bob);
    server.clock().advance(29min);
    ann.move(game, "e2e4");
    // By Black's own reckoning White has now used 31 minutes of 30. The fetch that goes before a
    // claim finds that White moved with 59 seconds left, so no claim is sent and Black is charged
    // the two minutes, 1800 - 120 = 1680.
    black->skip(2min);

    EXPECT_EQ(black->wire().takeCommands(), "fetch_data");
    EXPECT_EQ(resultOn(*black), chessResult::None);
    EXPECT_THAT(clocksOn(*black), Pair(59, 1680));
    finishMove(*black);
    play(*black, "e7e5");

    black->wire().takeCommands();
    // White has 59 seconds, so 60 exhaust them. This time the fetch brings no move, and the claim
    // follows.
    black->skip(60s);
    EXPECT_THAT(black->wire().takeCommands(), testing::StartsWith("fetch_data time_out"));
    EXPECT_TRUE(black->shows("Black Wins - Timeout"));
    EXPECT_EQ(ending(), "time_out");
}

TEST_F(Match, GoesOnWhenAMoveBeatsTheClaimToTheServer) {
    const auto black = deviceOf(bob);
    black->wire().forgeResponse("time_out", 503, "");
    black->skip(30min);
    ann.move(game, "e2e4"); // Within the server's tolerance.
    // Has to come before the retry, which would otherwise meet the forged 503 again. The claim
    // that is then repeated finds a game that has moved on, and the device must take up the move
    // instead of ending.
    black->wire().stopForging();
    black->tap(retry);

    EXPECT_EQ(movesOn(*black), "e2e4");
    EXPECT_FALSE(boardOn(*black).isFinished() || black->find<CHPopup>());
}

TEST_F(Match, LosesOnTimeWhenItsTurnReachesTheServerTooLate) {
    const auto white = deviceOf(ann);
    white->skip(29min);
    white->wire().forgeResponse("turn_change", 503, "");
    // The move is sent, but the command that ends the turn fails, so White's clock runs on at the
    // server. Repeated after 31 minutes, the turn is past the half hour and loses.
    play(*white, "e2e4");
    white->skip(2min);
    white->wire().stopForging();
    white->tap(retry);
    white->receivePush("time_out_lose", game);
    white->wait(1s);

    EXPECT_TRUE(white->shows("Black Wins - Timeout"));
    EXPECT_EQ(ending(), "time_out");
}

TEST_F(Match, WaitsForTheOpponentsPromotionBeforeTakingTouches) {
    ann.playWith(bob, game, "a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 h7h6");
    const auto black = deviceOf(bob);
    ann.move(game, "b7a8n");
    black->receivePush("turn_change", game);
    // White's pawn has just taken on a8 as the ninth move and is still becoming a knight. Taps
    // made meanwhile must do nothing, so the count stays 9, and the same move succeeds after
    // finishMove().
    beginMove(*black, "h6h5");
    EXPECT_EQ(boardOn(*black).getSooCount(), 9);

    finishMove(*black);
    play(*black, "h6h5");
    EXPECT_THAT(movesOn(*black), testing::EndsWith("b7a8n h6h5"));
}

TEST_F(Match, StaysWithItsGameWhenTheSlotsShift) {
    // Puts the newly started game into `game` and keeps the old number in `first`. With a third
    // game started next, the device opens the middle one. When the first ends, a board that held
    // on to its position in the list would slide to the third.
    const int first = std::exchange(game, ann.startGameWith(bob));
    ann.startGameWith(bob);
    const auto white = deviceOf(ann);
    bob.resign(first);
    white->receivePush("resign", first);
    white->tap(ok);
    EXPECT_FALSE(boardOn(*white).isFinished());

    play(*white, "e2e4");
    // Bob can answer here only if e2e4 reached this game and not its neighbour.
    bob.move(game, "e7e5");
    white->receivePush("turn_change", game);
    EXPECT_EQ(movesOn(*white), "e2e4 e7e5");
    pressInMenu(*white, "Resign");
    white->tap("Yes");
    EXPECT_EQ(ending(), "resign");
}

TEST_F(Match, ForgetsAHalfTurnWhenTheProgramIsClosed) {
    // The device lives until the end of this statement, so it is closed after the move was sent
    // but before the turn ended. The next device must start from an empty board and may replace
    // that move with another.
    beginMove(*deviceOf(ann), "e2e4");
    const auto white = deviceOf(ann);
    EXPECT_EQ(movesOn(*white), "");
    play(*white, "d2d4");
    EXPECT_EQ(movesOn(*deviceOf(bob)), "d2d4");
}

TEST_F(Match, SurvivesARestartOfTheServerInMidTurn) {
    const auto white = deviceOf(ann);
    server.stop();
    beginMove(*white, "e2e4");
    server.start();
    white->tap(retry);

    server.stop();
    finishMove(*white);
    // Four minutes cover several polls that fail. They must share a single popup, beside the one
    // for the turn, instead of stacking up one for each minute.
    white->wait(4min);
    EXPECT_EQ(white->all<CHPopup>().size(), 2) << "one for the turn, and one for all the polls";
    server.start();
    white->tap(retry);
    white->tap(retry);
    EXPECT_FALSE(white->find<CHPopup>());
    // The server learns of White's turn with the last retries, so none of the minutes spent
    // offline is charged to Black.
    EXPECT_EQ(clocksOn(*white).second, 1800);
    EXPECT_EQ(movesOn(*deviceOf(bob)), "e2e4");
}

TEST_F(Match, AllowsThreeDrawOffersAlsoAcrossReopening) {
    ann.move(game, "a2a3", EndTurnMessage::DrawOffered);
    bob.move(game, "a7a6", EndTurnMessage::DrawOffered);
    ann.move(game, "b2b3", EndTurnMessage::DrawOffered);
    // The last move carried Ann's own offer, which is put to Bob and not back to her. She has now
    // offered twice and Bob once; each side is counted apart, so one offer is left to her.
    EXPECT_FALSE(deviceOf(ann)->shows(drawOffer));
    EXPECT_TRUE(deviceOf(bob)->shows(drawOffer));
    bob.move(game, "b7b6");

    const auto white = deviceOf(ann);
    const auto offerTheLast = [&] {
        pressInMenu(*white, "Draw");
        EXPECT_THAT(white->texts(), testing::Contains(HasSubstr("left 1 times")));
        white->tap("Yes");
    };
    const auto messageSentWith = [&](std::string_view move) {
        play(*white, move);
        return white->wire().lastParams("turn_change")["end_turn_message"].integer();
    };
    offerTheLast();
    white->tap({550, 120}); // Its mark withdraws it.
    white->tap("Yes");
    // A withdrawn offer is not sent, and 0 goes out in its place. It isn't used up either, since
    // offerTheLast() finds one left again.
    EXPECT_EQ(messageSentWith("c2c3"), 0);

    // Made during Bob's turn, this offer is kept through the refresh that brings his move, and
    // travels as 3 with Ann's next turn.
    offerTheLast();
    bob.move(game, "c7c6");
    pressInMenu(*white, "Refresh");
    finishMove(*white);
    EXPECT_EQ(messageSentWith("d2d3"), 3);
    pressInMenu(*white, "Draw");
    EXPECT_TRUE(white->shows("You can not offer a draw any more."));
}

TEST_F(Match, EndsByAClaimOnlyOnceTheServerAgrees) {
    ann.playWith(bob, game, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8");
    const auto white = deviceOf(ann);
    // The position after g1f3 arises for the third time, after the first, fifth and ninth moves,
    // which is what raises the question.
    play(*white, "g1f3");
    EXPECT_TRUE(white->shows("You can claim a draw by threefold repetition rule."));
    bob.resign(game); // While Ann thinks it over. The server then lets her claim pass by.
    white->tap("Yes");

    EXPECT_EQ(white->wire().lastParams("turn_change")["end_turn_message"].integer(), 1);
    EXPECT_FALSE(white->shows("Draw - Threefold repetition"));
    EXPECT_EQ(resultOn(*white), chessResult::None);
    EXPECT_EQ(ending(), "resign");
}

TEST_F(Match, ShowsNoAgreementOrResignationThatTheServerLetPassBy) {
    ann.move(game, "e2e4");
    bob.move(game, "e7e5", EndTurnMessage::DrawOffered);
    const auto white = deviceOf(ann);
    ASSERT_TRUE(white->shows(drawOffer));
    bob.resign(game); // While Ann thinks the offer over.
    white->tap("Yes");
    EXPECT_EQ(white->wire().takeCommands(), "agree_draw");
    EXPECT_EQ(resultOn(*white), chessResult::None);
    // The board stays open without a result, since the agreement came too late and no push has yet
    // told this device of the resignation.
    EXPECT_FALSE(boardOn(*white).isFinished());

    // Both resign at once, and Bob's comes first.
    game = ann.startGameWith(bob);
    const auto again = deviceOf(ann);
    bob.resign(game);
    pressInMenu(*again, "Resign");
    again->tap("Yes");
    EXPECT_EQ(again->wire().takeCommands(), "resign");
    EXPECT_FALSE(again->shows("Lose - Resigned"));
    // Unlike the refused agreement, a refused resignation closes the board, but it names no loser.
    // The push then brings the true result, a win for Ann.
    EXPECT_TRUE(boardOn(*again).isFinished());
    again->receivePush("resign", game);
    EXPECT_TRUE(again->shows("Win - Resigned"));
    EXPECT_EQ(ending(), "resign");
    EXPECT_EQ(ann.ask("recent").elements().at(0)["winner"].integer(), 0) << "white, Ann";
}

TEST_F(Match, TakesBackAMoveThatTheServerLetPassByForOneMadeInAnotherWindow) {
    const auto first = deviceOf(ann);
    const auto second = deviceOf(ann);
    play(*first, "e2e4");
    beginMove(*second, "d2d4");
    finishMove(*second);
    // The server kept the e2e4 of the first window, so the second takes d2d4 off its board and
    // shows the server's move.
    EXPECT_EQ(movesOn(*second), "e2e4");

    bob.move(game, "e7e5");
    second->receivePush("turn_change", game);
    finishMove(*second);
    EXPECT_EQ(movesOn(*second), "e2e4 e7e5");
    play(*second, "g1f3");
    EXPECT_FALSE(second->find<CHPopup>());
    EXPECT_EQ(movesOn(*deviceOf(bob)), "e2e4 e7e5 g1f3");
}

TEST_F(Match, OpensAsItsLastTurnEnded) {
    const int claimed = ann.startGameWith(bob);
    // Signs in while both games are still running, and ahead of the moves, so White is charged
    // that one second. The 40 minutes after the end must not count, hence 1799 and 1800 on
    // opening.
    OnlineApp white(server, "ann@example.org");
    ann.playWith(bob, game, "f2f3 e7e5 g2g4 d8h4");
    ann.playWith(bob, claimed, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8");
    ann.move(claimed, "g1f3", EndTurnMessage::ThreefoldClaimed);
    server.clock().advance(40min);

    for (const auto& [number, result] :
         {std::pair{game, "Black Wins - Checkmate"}, {claimed, "Draw - Threefold repetition"}}) {
        white.open(number);
        EXPECT_THAT(white.texts(), testing::Contains(result));
        EXPECT_TRUE(boardOn(white).isFinished());
        EXPECT_THAT(clocksOn(white), Pair(1799, 1800));
    }
}

TEST_F(Match, ReopensOnceForAMoveThatDoesNotFit) {
    const auto black = deviceOf(bob);
    ann.move(game, "e2e4");
    const std::string move = bob.ask("fetch_data", {{"game_num", game}}).text();
    const auto refreshWith = [&](const std::string& result) {
        black->wire().forgeResult("fetch_data", result);
        pressInMenu(*black, "Refresh");
        return black->wire().takeCommands();
    };

    // Ranks count from 0, so an end_y of 3 is e4 and 5 makes the move e2e6, which no pawn can
    // play. The device gives up the record and loads the whole game afresh.
    const std::string illegal = ZemCrypto::replace(move, "\"end_y\":3", "\"end_y\":5");
    EXPECT_EQ(refreshWith(illegal), "fetch_data game_data");
    EXPECT_EQ(movesOn(*black), "e2e4");
    EXPECT_EQ(refreshWith("null"), "fetch_data game_data");
    // With one move on the board, a seq of 9 isn't the next in turn; it is passed over without
    // reopening or complaint.
    EXPECT_EQ(refreshWith(R"({"seq":9})"), "fetch_data");
    EXPECT_FALSE(black->find<CHPopup>());

    // This one the reopened game does not mend.
    play(*black, "e7e5");
    black->wire().takeCommands();
    // After two moves, 3 is the seq that is due, so the record is tried and found unfit. Reopening
    // leads to the same place, and the second failure must end in an error, not in another round.
    EXPECT_EQ(refreshWith(R"({"seq":3,"extra":99})"), "fetch_data game_data");
    EXPECT_EQ(refreshWith(R"({"seq":3,"extra":99})"), "fetch_data");
    EXPECT_TRUE(black->shows("Error: http "));
}

TEST_F(Match, DoesNotOpenFromIllegalMoves) {
    ann.move(game, "e2e4");
    const std::string move = bob.ask("fetch_data", {{"game_num", game}}).text();
    OnlineApp black(server, "bob@example.org");
    // The same e2e4 twice: the second finds no pawn on e2, so the whole list is refused and no
    // board opens.
    black.wire().forgeResult("game_data", '[' + move + ',' + move + ']');
    black.open(game);
    EXPECT_FALSE(black.find<CHGamePlayInternet>());
    EXPECT_TRUE(black.shows("Error: http "));
}

TEST_F(Match, DoesNotShowAMoveThatTheServerRefused) {
    const auto white = deviceOf(ann);
    white->wire().forgeAnswer("add_soo", R"({"result_code":422,"result":null})");
    play(*white, "e2e4");
    // The refusal stops the turn at its first command; no turn_change may follow for a move that
    // the server didn't take.
    EXPECT_EQ(white->wire().takeCommands(), "add_soo");
    EXPECT_TRUE(white->shows("422"));
    white->tap("종료");
    EXPECT_TRUE(white->hasEnded());
}

} // namespace
