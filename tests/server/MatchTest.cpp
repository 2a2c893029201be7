/*
 * Plays games through the server's commands and checks what the server stores, pushes, refuses and
 * ends. A turn takes two requests: add_soo lays a move that the opponent does not see yet, and
 * turn_change ends the turn, which stores the move and pushes to the opponent. The moves of both
 * colours are counted together from 1, and soo_count carries that number. Time is moved on with
 * pass(), so the expected times are exact seconds after the start.
 */
#include "tests/server/Table.h"

namespace test {
namespace {

/// Ann has white in game 1, and Bob black.
class Match : public Table {
protected:
    void SetUp() override {
        // The constants below and the pushes that end in "|1" rest on this being the server's
        // first game. Its join push is taken here, so that the tests see only what follows.
        ASSERT_EQ(ann.startGameWith(bob), 1);
        ASSERT_THAT(ann.takePushes(), ElementsAre("join_game|1"));
    }

    // Whoever playWith is called on makes the first move of the list, so this suits lists that
    // start with white. With black to move, call bob.playWith(ann, ...) instead.
    void play(std::string_view moves) { ann.playWith(bob, 1, moves); }
    Json newest() { return bob.ask("fetch_data", game); }
    // The winner reads 0 for white, 1 for black and 2 for a draw: Bob's resignation before any
    // move gives "resign" 0 0.
    std::string ending() { return members(lastFinishedOf(ann), {"result", "winner", "soo_count"}); }
    static Params count(int moves) { return {{"game_num", 1}, {"soo_count", moves}}; }
    static Params turnEnd(int moves, EndTurnMessage message = EndTurnMessage::None) {
        return {{"game_num", 1}, {"soo_count", moves}, {"end_turn_message", message}};
    }
    // Rows and columns count from 0, so row 7 is white's last, and column 6 makes it g8, where
    // h7g8 lands.
    static Params queenOn(double column, int moves) {
        return {{"soo_extra", 2}, {"pawn_x", column}, {"pawn_y", 7.0}, {"soo_count", moves}, {"game_num", 1}};
    }

    const Params game{{"game_num", 1}};
};

/// Next, h7g8 promotes, and a queen there gives check.
constexpr std::string_view beforePromotion = "h2h4 g7g5 h4g5 f8g7 g5g6 g8f6 g6h7 h8g8 a2a3 g7h6 a3a4 g8h8 a4a5 h8g8";

TEST_F(Match, AMoveIsHiddenUntilItsTurnEndsAndMayBeReplacedUntilThen) {
    ann.ask("add_soo", ann.moveParams(1, "d2d4"));
    pass(5s);
    ann.ask("add_soo", ann.moveParams(1, "e2e4"));
    EXPECT_EQ(newest().text(), R"({"seq":0})");
    EXPECT_EQ(bob.ask("game_data", game).text(), "[]");

    // The 5 and 7 seconds make 12, the moment the turn ends and not the one when the move was
    // laid. One more second passes before the questions, so a time taken on reading would show as
    // 13.
    pass(7s);
    EXPECT_EQ(members(ann.ask("turn_change", turnEnd(1)), {"seq", "time"}), "1 " + at(12));
    pass(1s);
    const std::string move = R"({"seq":1,"time":)" + at(12) +
                             R"(,"piece_type":0,"piece_color":0,"start_x":4,"start_y":1,"end_x":4,"end_y":3,)"
                             R"("extra":6,"result":0,"end_turn_message":0})";
    EXPECT_EQ(newest().text(), move);
    EXPECT_EQ(ann.ask("game_data", game).text(), "[" + move + "]");
    EXPECT_THAT(bob.takePushes(), ElementsAre("turn_change|1"));
}

class Promotion : public Match {
protected:
    void SetUp() override {
        Match::SetUp();
        // Fourteen moves are stored here, so the pawn's move is the 15th. It is only laid: naming
        // the piece and ending the turn are left to the tests, in either order.
        play(beforePromotion);
        ann.ask("add_soo", ann.moveParams(1, "h7g8"));
    }
    // For the finished promotion this reads "15 2 1" and the time: move 15, the queen as extra 2
    // and the check as result 1.
    std::string shown() { return members(newest(), {"seq", "extra", "result", "time"}); }
};

TEST_F(Promotion, ThePieceMayComeFirst) {
    // The pawn stands on column 6, so a queen on column 5 is refused, and the promotion stays open
    // for the right one.
    EXPECT_THAT(ann.send("promote_pawn", queenOn(5, 15)), IsRefusedWith(ResultCode::AgainstTheRules));
    ann.ask("promote_pawn", queenOn(6, 15));
    EXPECT_EQ(newest()["seq"].integer(), 14);
    pass(2s);
    ann.ask("turn_change", turnEnd(15));
    EXPECT_EQ(shown(), "15 2 1 " + at(2));
}

TEST_F(Promotion, TheEndOfTheTurnMayComeFirstAndKeepsItsTime) {
    EXPECT_EQ(members(ann.ask("turn_change", turnEnd(15)), {"seq", "time"}), "15 " + at(0));
    EXPECT_EQ(newest()["seq"].integer(), 14);
    pass(20s);
    // The turn has ended but lacks its piece. It must outlast the restart together with its time,
    // or the move would be stamped 20 seconds later.
    server.restart();
    ann.ask("promote_pawn", queenOn(6, 15));
    EXPECT_EQ(shown(), "15 2 1 " + at(0));
}

TEST_F(Promotion, HoldingThePieceBackCostsTheOpponentNoTime) {
    ann.ask("turn_change", turnEnd(15));
    // After 20 seconds the move kept the time at which the turn ended. After 1000 it gets the time
    // at which the piece came, so the wait is not taken from Bob's clock.
    pass(1000s);
    ann.ask("promote_pawn", queenOn(6, 15));
    EXPECT_EQ(shown(), "15 2 1 " + at(1000));
}

TEST_F(Promotion, ItIsDroppedWhenTheClockFalls) {
    pass(30min);
    // Ann has used up her 30 minutes with move 15 still unfinished, so the count is 14 and black
    // wins.
    ann.ask("time_out", count(14));
    EXPECT_EQ(ending(), R"("time_out" 1 14)");
    EXPECT_EQ(bob.ask("game_data", game).elements().size(), 14);
}

TEST_F(Match, CastlingAndEnPassantAreJudged) {
    play("e2e4 a7a6 e4e5 d7d5 e5d6");
    EXPECT_EQ(newest()["extra"].integer(), 1);
    // After the restart the server must judge e1g1 from the moves it has stored, which show that
    // neither the king nor the rook has moved.
    server.restart();
    bob.playWith(ann, 1, "a6a5 g1f3 a5a4 f1e2 a4a3 e1g1");
    EXPECT_EQ(newest()["extra"].integer(), 0);
}

TEST_F(Match, WhatNoHonestPlayerSendsIsRefusedAndChangesNothing) {
    const Params e4 = ann.moveParams(1, "e2e4");
    const std::tuple<ScriptedPlayer*, std::string_view, Params, ResultCode> cases[] = {
        {&ann, "add_soo", ann.moveParams(1, "e2e5"), ResultCode::AgainstTheRules},
        {&ann, "add_soo", ann.moveParams(1, "e7e5"), ResultCode::AgainstTheRules},
        {&ann, "add_soo", ann.moveParams(1, "e4e5"), ResultCode::AgainstTheRules},
        {&ann, "add_soo", with(e4, "piece_type", 4), ResultCode::AgainstTheRules},
        {&ann, "add_soo", with(e4, "extra", 0), ResultCode::AgainstTheRules},
        {&ann, "add_soo", with(e4, "end_y", 3.5), ResultCode::Malformed},
        {&ann, "add_soo", with(e4, "end_y", 1e300), ResultCode::Malformed},
        {&ann, "add_soo", with(e4, "soo_count", 3), ResultCode::Forbidden},
        {&bob, "add_soo", e4, ResultCode::Forbidden},
        {&eve, "add_soo", e4, ResultCode::Forbidden},
        {&eve, "resign", game, ResultCode::Forbidden},
        {&eve, "game_data", game, ResultCode::Forbidden},
        {&ann, "turn_change", turnEnd(1), ResultCode::AgainstTheRules},
        {&ann, "promote_pawn", queenOn(0, 1), ResultCode::AgainstTheRules},
        {&ann, "agree_draw", count(0), ResultCode::AgainstTheRules},
    };
    for (const auto& [player, command, params, code] : cases) {
        EXPECT_THAT(player->send(command, params), IsRefusedWith(code)) << command;
    }

    ann.ask("add_soo", e4);
    EXPECT_THAT(bob.send("turn_change", turnEnd(1)), IsRefusedWith(ResultCode::Forbidden));
    for (const int untrue : {1, 2, 4, 5, 6}) {
        EXPECT_THAT(ann.send("turn_change", turnEnd(1, EndTurnMessage{untrue})),
                    IsRefusedWith(ResultCode::AgainstTheRules));
    }
    EXPECT_EQ(newest()["seq"].integer(), 0);
    // Here d2d4 replaces the e2e4 that is still laid. Had e2e4 been played, no pawn would stand on
    // e2 for the third move.
    play("d2d4 d7d5 e2e4");
    EXPECT_EQ(newest()["seq"].integer(), 3);
}

TEST_F(Match, AMateEndsTheGameWhateverIsSaidAndStaysInASlotUntilItIsSeen) {
    play("f2f3 e7e5 g2g4");
    bob.ask("add_soo", bob.moveParams(1, "d8h4"));
    // Bob ends his turn without any message, yet the move is stored with result 5 and message 5:
    // the server finds the mate itself.
    bob.ask("turn_change", turnEnd(4));
    EXPECT_EQ(ending(), R"("black_win_checkm" 1 4)");
    EXPECT_THAT(ann.takePushes(), ElementsAre("turn_change|1", "turn_change|1"));

    EXPECT_EQ(members(newest(), {"result", "end_turn_message"}), "5 5");
    EXPECT_THAT(slotsOf(bob), IsEmpty());
    EXPECT_EQ(slotsOf(ann).at(0)["state"].integer(), 3);
    // Asking for the game's data is what empties Ann's slot. The list of recent games, which
    // ending() has already asked for, left it in place.
    EXPECT_EQ(ann.ask("game_data", game).elements().size(), 4);
    EXPECT_THAT(slotsOf(ann), IsEmpty());
}

TEST_F(Match, AStalemateIsADraw) {
    play("e2e3 a7a5 d1h5 a8a6 h5a5 h7h5 h2h4 a6h6 a5c7 f7f6 c7d7 e8f7 d7b7 d8d3 b7b8 d3h7 b8c8 f7g6 c8e6");
    EXPECT_EQ(ending(), R"("stalemate" 2 19)");
}

TEST_F(Match, AThirdRepetitionMayBeClaimed) {
    play("g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8");
    // The position with the knight on f3 stands after moves 1, 5 and 9, so this move makes it the
    // third time. The claim goes with the end of the same turn.
    ann.move(1, "g1f3", EndTurnMessage::ThreefoldClaimed);
    EXPECT_EQ(ending(), R"("three_fold" 2 9)");
    EXPECT_EQ(bob.takePushes().back(), "three_fold|1");
}

TEST_F(Match, TheFiftiethIdleMoveMayBeClaimed) {
    for (int i = 0; i < 24; ++i) play("g1f3 g8f6 f3g1 f6g8");
    ann.ask("add_soo", ann.moveParams(1, "g1f3"));
    // The 24 rounds make 96 moves, so 97 is white's 49th move and one too early. Move 99 is the
    // 50th, and its claim is taken.
    EXPECT_THAT(ann.send("turn_change", turnEnd(97, EndTurnMessage::FiftyMoveClaimed)),
                IsRefusedWith(ResultCode::AgainstTheRules));
    play("g1f3 g8f6");
    ann.move(1, "f3g1", EndTurnMessage::FiftyMoveClaimed);
    EXPECT_EQ(ending(), R"("50_move" 2 99)");
    EXPECT_EQ(bob.takePushes().back(), "50_move|1");
}

TEST_F(Match, ADrawNeedsAStandingOfferOfAtMostThree) {
    // Ann cannot accept her own offer, and each offer lapses when Bob moves without taking it up.
    for (const auto& [white, black] : {std::pair{"a2a3", "a7a6"}, {"b2b3", "b7b6"}, {"c2c3", "c7c6"}}) {
        ann.move(1, white, EndTurnMessage::DrawOffered);
        EXPECT_THAT(ann.send("agree_draw", count(99)), IsRefusedWith(ResultCode::AgainstTheRules));
        bob.move(1, black);
    }
    ann.ask("add_soo", ann.moveParams(1, "d2d3"));
    EXPECT_THAT(ann.send("turn_change", turnEnd(7, EndTurnMessage::DrawOffered)),
                IsRefusedWith(ResultCode::AgainstTheRules));
    // The refused fourth offer leaves d2d3 laid, so the same turn can still end without one.
    ann.ask("turn_change", turnEnd(7));
    EXPECT_THAT(bob.send("agree_draw", count(7)), IsRefusedWith(ResultCode::AgainstTheRules));

    bob.move(1, "d7d6", EndTurnMessage::DrawOffered);
    ann.ask("agree_draw", count(8));
    EXPECT_EQ(ending(), R"("mutual_agreement" 2 8)");
    EXPECT_EQ(bob.takePushes().back(), "agree_draw|1");

    const Json replay = eve.ask("recent_data", {{"recent_num", 1}});
    EXPECT_EQ(members(replay["game_info"], {"start_time", "time_limit", "piece_type", "user_nick", "invite_nick"}),
              at(0) + R"( 30 1 "Player 1" "Player 2")");
    EXPECT_EQ(replay["game_data"].elements().at(7)["result"].integer(), 10);
}

TEST_F(Match, AfterTheEndEverythingIsTakenGently) {
    const Params e4 = ann.moveParams(1, "e2e4");
    EXPECT_THAT(eve.send("recent_data", {{"recent_num", 1}}), IsOvertaken());
    bob.resign(1);
    EXPECT_THAT(ann.takePushes(), ElementsAre("resign|1"));

    // In a running game some of these would be refused, such as a promotion without a pawn. Once
    // it has ended, each gets an empty result instead, and Ann's late resignation does not undo
    // her win.
    EXPECT_THAT(ann.send("add_soo", e4), IsOvertaken());
    EXPECT_THAT(ann.send("turn_change", turnEnd(1)), IsOvertaken());
    EXPECT_THAT(ann.send("promote_pawn", queenOn(0, 1)), IsOvertaken());
    EXPECT_THAT(ann.send("agree_draw", count(0)), IsOvertaken());
    EXPECT_THAT(ann.send("resign", game), IsOvertaken());
    EXPECT_THAT(ann.send("time_out", count(0)), IsOvertaken());
    EXPECT_EQ(ending(), R"("resign" 0 0)");
    EXPECT_EQ(members(ann.record(), {"play_count", "point", "games"}), "1 1000 []");
}

TEST_F(Match, ATimeOutIsCheckedAgainstTheServersClocks) {
    pass(100s);
    ann.move(1, "e2e4");
    pass(1790s);
    bob.move(1, "e7e5");
    // Ann has used 100 seconds and now 1696 more, and 1796 is still too early. At 1797, three
    // seconds short of her 1800, Bob's claim is taken. His own 1790 seconds ran on his clock, not
    // on hers.
    pass(1696s);
    EXPECT_THAT(bob.send("time_out", count(2)), IsOvertaken());
    pass(1s);
    EXPECT_TRUE(bob.ask("time_out", count(2)).isObject());
    EXPECT_EQ(ending(), R"("time_out" 1 2)");
    EXPECT_EQ(ann.takePushes().back(), "time_out_lose|1");
    EXPECT_EQ(bob.takePushes().back(), "time_out_win|1");
}

TEST_F(Match, AnAbandonedGameEndsWithNobodyAsking) {
    pass(1803s);
    // This move is still taken three seconds past the limit. Bob's clock runs from here, and at
    // 1804 seconds the server ends the game unasked.
    ann.move(1, "e2e4");
    EXPECT_THAT(bob.takePushes(), ElementsAre("turn_change|1"));
    // The thread is joined when the test's body ends, so the test waits for the push while the
    // players still exist.
    std::jthread waiting([this] { EXPECT_THAT(ann.takePushes(), ElementsAre("time_out_win|1")); });
    pass(1804s);
}

} // namespace
} // namespace test
