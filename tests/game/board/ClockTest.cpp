/*
 * Checks how the board's two clocks run: which side pays for a span of time, when a clock at zero
 * ends the game, and when such a fall is taken back. The tests pass time with consumeTime, move by
 * touches or whole turns, then compare the clocks, the owner's reports and the result kept in the
 * last record. Both sides start with 100'000 ms, and most expected figures build on that.
 */
#include "tests/game/board/Owner.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Clocks : public Owner {
protected:
    using Both = std::pair<std::int64_t, std::int64_t>;

    Both clocks() const { return {board->getWhiteTimeMS(), board->getBlackTimeMS()}; }
    void setClocks(std::int64_t white, std::int64_t black) {
        board->setWhiteTimeMS(white);
        board->setBlackTimeMS(black);
    }
};

TEST_F(Clocks, ChargeTheMoverUntilTheTurnChanges) {
    touch("e2 e4");
    board->consumeTime(500);
    // The move to e4 does not pass the clock on by itself: White pays the 500 before this call,
    // Black the 20 after it, and nobody the 1000 that follows onFinished.
    board->gameTurnChange();
    board->consumeTime(20);
    board->onFinished();
    board->consumeTime(1000);
    EXPECT_EQ(clocks(), Both(99'500, 99'980));
}

TEST_F(Clocks, NeverFallWithoutALimit) {
    setClocks(noTimeLimitMS, noTimeLimitMS);
    // Five billion does not fit in 32 bits, so the time has to be counted in 64.
    board->consumeTime(5'000'000'000);
    EXPECT_EQ(clocks(), Both(noTimeLimitMS - 5'000'000'000, noTimeLimitMS));
    EXPECT_THAT(takeReports(), IsEmpty());
}

TEST_F(Clocks, DeclareAFallOnce) {
    playTurns("e2e4");
    board->consumeTime(99'999);
    EXPECT_THAT(takeReports(), IsEmpty());
    board->consumeTime(1);
    board->consumeTime(1);
    // Black is still below zero on the new clocks, so no second time-out may follow; -300 ms is 0
    // in whole seconds.
    setClocks(100'000, -300);
    board->consumeTime(1);
    EXPECT_THAT(takeReports(), ElementsAre("time-out"));
    EXPECT_EQ(board->getLastSoo()->toString(), "0;0;4;1;4;3;6;3;100;0!");
}

TEST_F(Clocks, FallBeforeTheFirstMove) {
    board->consumeTime(200'000);
    EXPECT_THAT(takeReports(), ElementsAre("time-out"));
    EXPECT_EQ(clocks(), Both(0, 100'000));
}

TEST_F(Clocks, DropAPendingPromotionAtAFall) {
    playTurns(beforePromotion);
    touch("b7 a8");
    board->consumeTime(100'000);
    // The last record is Black's h3g2 again: the unfinished b7a8 is gone, and the result of the
    // fall (6) went into the move before it.
    EXPECT_EQ(board->getLastSoo()->toString(), "0;1;7;2;6;1;6;6;0;100!");
    EXPECT_FALSE(board->isLegalMove({at("e2"), at("e4")}));

    setClocks(2000, 100'000);
    // New clocks withdraw the fall and bring the pending promotion back with them.
    EXPECT_TRUE(board->onPromoteRequest(board->getPieceAt(at("a8")), PieceType::Queen));
}

TEST_F(Clocks, LetASideThatIsHandedZeroFallAtItsOwnTurn) {
    playTurns("e2e4");
    setClocks(0, 5000);
    board->consumeTime(1000);
    EXPECT_EQ(clocks(), Both(0, 4000));
    EXPECT_TRUE(board->playTurn({at("e7"), at("e5")}));
    // White has been at zero since setClocks, but falls only once it is on the move; a step of 0
    // ms is enough.
    board->consumeTime(0);
    EXPECT_THAT(takeReports(), ElementsAre("move e5 - 0", "time-out"));
    EXPECT_EQ(lastResult(), chessResult::BlackWinsOnTime);
}

TEST_F(Clocks, LeaveThePeersFallToThePeer) {
    board->setPlayMode(playMode::Bluetooth);
    playTurns("e2e4");
    board->consumeTime(200'000);
    // The peer's clock stops at 0 without a result, so that a move still on its way can be
    // accepted.
    EXPECT_EQ(clocks(), Both(100'000, 0));
    EXPECT_EQ(lastResult(), chessResult::None);

    // The peer did move in time, with less than a second left.
    EXPECT_TRUE(board->playMove({at("e7"), at("e5")}));
    setClocks(3000, 0);
    board->gameTurnChange();
    board->consumeTime(3000);
    EXPECT_THAT(takeReports(), ElementsAre("move e5 - 0", "time-out"));
    EXPECT_EQ(lastResult(), chessResult::BlackWinsOnTime);
}

TEST_F(Clocks, ForgetAFallThatNewClocksOrALateMoveDisprove) {
    board->setPlayMode(playMode::Internet);
    playTurns("f2f3 e7e5 g2g4");
    const auto before = textsOf(board->getChessSoo());

    board->consumeTime(200'000);
    setClocks(100'000, 5000);
    EXPECT_EQ(textsOf(board->getChessSoo()), before);
    board->consumeTime(1000);
    EXPECT_EQ(clocks(), Both(100'000, 4000));

    board->consumeTime(4000);
    // The late move undoes the second fall: the record of g2g4 reads as before, and the mate (5)
    // is stored with the new move.
    EXPECT_TRUE(board->playMove({at("d8"), at("h4")}));
    EXPECT_EQ(board->getChessSoo()[2]->toString(), before[2]);
    EXPECT_THAT(takeReports(), ElementsAre("time-out", "time-out", "move h4 - 5"));
}

TEST_F(Clocks, KeepAFallThatEndedTheGame) {
    playTurns("e2e4");
    board->consumeTime(200'000);
    board->onFinished();
    // After onFinished, new clocks no longer withdraw the fall.
    setClocks(5000, 5000);
    EXPECT_EQ(lastResult(), chessResult::WhiteWinsOnTime);
}

TEST_F(Clocks, StopAtAMateBeforeItsAnimationEnds) {
    playTurns("f2f3 e7e5 g2g4");
    touch("d8 h4");
    board->consumeTime(200'000);
    EXPECT_EQ(clocks(), Both(100'000, 100'000));
    EXPECT_EQ(lastResult(), chessResult::BlackMates);
}

TEST_F(Clocks, RunOnWhileAPromotionCouldStillAvoidStalemate) {
    board->clearPiece();
    ASSERT_TRUE(rules::setUpFen(*board, "7k/P4K2/6P1/8/8/8/8/8 w - -"));
    touch("a7 a8");
    // The pawn on a8 has no new kind yet. A queen or rook there would give mate, so this result is
    // provisional and White's clock keeps running.
    ASSERT_EQ(lastResult(), chessResult::Stalemate);
    board->consumeTime(1000);
    EXPECT_EQ(clocks(), Both(99'000, 100'000));
}

} // namespace
} // namespace test
