/*
 * Checks the course of a turn on the board: a touch selects, a second one moves, and
 * gameTurnChange then hands over to the other side. Between the move and that call the board
 * accepts no other move. The tests follow this order for touches, a peer's moves and promotions,
 * and look at what the end of a game or a save does to a turn that is not complete.
 */
#include "tests/game/board/Owner.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Turns = Owner;

TEST_F(Turns, MapPointsToSquaresForEitherColour) {
    EXPECT_EQ(board->getRealPoint(at("a1")), (Point{120, 612}));
    EXPECT_EQ(board->getLatticePoint(60, 552), at("a1"));
    // Squares are 120 wide and a1 begins at x = 60, so 59 must round down to file -1; plain
    // integer division would give 0.
    EXPECT_EQ(board->getLatticePoint(59, 552), (Square{-1, 0}));
    EXPECT_EQ(board->getLatticePoint(1019, 1511), at("h8"));
    EXPECT_EQ(board->getLatticePoint(1020, 1512), (Square{8, 8}));

    board->setMyChessColor(PieceColor::Black);
    // For Black the board is turned in both directions: b1 lies six files and seven ranks from the
    // corner, at 120 + 6 * 120 = 840 and 612 + 7 * 120 = 1452.
    EXPECT_EQ(board->getRealPoint(at("b1")), (Point{840, 1452}));
    EXPECT_EQ(board->getLatticePoint(840, 1452), at("b1"));
}

TEST_F(Turns, SelectCancelAndMoveByTouch) {
    touch("e7 e4 g1 g1");
    board->onTouch({10, 10});
    touch("e7 e2 e4");
    // The second touch on g1 cancels the selection and selects the knight anew, hence two pairs of
    // lines for it. Touching e7 or the empty e4 first reports nothing.
    EXPECT_THAT(takeReports(), ElementsAre("g1: h3 f3 / /", "cancel g1", "g1: h3 f3 / /", "cancel g1", "e2: e3 e4 / /",
                                           "move e4 - 0"));
    EXPECT_EQ(board->getGameStatus(), gameStatus::TurnChangePending);

    touch("d2 e7");
    EXPECT_FALSE(board->playMove({at("d2"), at("d4")}));
    EXPECT_THAT(takeReports(), IsEmpty());

    // The record takes its clocks at the turn change, so time that passes after the move itself
    // still counts: 7 and not 100.
    board->setWhiteTimeMS(7000);
    board->gameTurnChange();
    EXPECT_EQ(board->getLastSoo()->toString(), "0;0;4;1;4;3;6;0;7;100!");
    touch("e7");
    EXPECT_THAT(takeReports(), ElementsAre("e7: e6 e5 / /"));
}

TEST_F(Turns, ReportEnPassantAndCastling) {
    playTurns("e2e4 a7a6 e4e5 a6a5 g1f3 a5a4 f1e2 d7d5");
    touch("e5 d6");
    // Until this call the queen on d8 could not be touched.
    board->gameTurnChange();
    EXPECT_EQ(board->getPieceAt(at("d5")), nullptr);
    touch("d8 d6");
    board->gameTurnChange();
    touch("e1 g1");
    EXPECT_THAT(takeReports(), ElementsAre("e5: e6 / / d6", "en passant d6 d5 0", "d8: d7 d6 / /", "move d6 d6 0",
                                           "e1: f1 / g1 /", "castling g1 f1 0"));
}

TEST_F(Turns, LeaveThePeersPiecesToThePeer) {
    board->setPlayMode(playMode::Bluetooth);
    board->setMyChessColor(PieceColor::Black);
    touch("e2 e4");
    EXPECT_THAT(takeReports(), IsEmpty());

    EXPECT_TRUE(board->playMove({at("e2"), at("e4")}));
    // The status alone does not open the next turn: both moves below are refused until
    // gameTurnChange.
    EXPECT_EQ(board->getGameStatus(), gameStatus::WaitingForMove);
    EXPECT_FALSE(board->playMove({at("d2"), at("d4")}));
    EXPECT_FALSE(board->playMove({at("e7"), at("e5")}));
    board->gameTurnChange();
    touch("e7 e5");
    EXPECT_THAT(takeReports(), ElementsAre("move e4 - 0", "e7: e6 e5 / /", "move e5 - 0"));
}

TEST_F(Turns, PromoteOnlyThePendingPawnAndHoldTheNextMoveUntilThen) {
    playTurns(beforePromotion);
    // A whole turn needs the chosen piece, so an ordinary move to the last rank is refused here,
    // although playMove and touches allow it.
    EXPECT_FALSE(board->playTurn({at("b7"), at("a8"), CHSooExtra::Ordinary}));
    EXPECT_FALSE(board->onPromoteRequest(board->getPieceAt(at("b7")), PieceType::Queen));

    // The game server's moves come in this order: the move, the turn change, the promotion.
    EXPECT_TRUE(board->playMove({at("b7"), at("a8"), CHSooExtra::PromoteKnight}));
    // The turn change comes before the promotion and has to wait for it, so the touches on e7 and
    // e5 do nothing.
    board->gameTurnChange();
    touch("e7 e5");
    CHPiece* pawn = board->getPieceAt(at("a8"));
    EXPECT_FALSE(board->onPromoteRequest(board->getPieceAt(at("b2")), PieceType::Queen));
    EXPECT_FALSE(board->onPromoteRequest(nullptr, PieceType::Queen));
    EXPECT_FALSE(board->onPromoteRequest(pawn, PieceType::King));
    EXPECT_TRUE(board->onPromoteRequest(pawn, PieceType::Knight));
    EXPECT_FALSE(board->onPromoteRequest(pawn, PieceType::Queen));

    EXPECT_THAT(takeReports(), ElementsAre("move a8 a8 0", "promotion a8 - 0"));
    // The record keeps the pawn (0) as its piece and gains the knight only as its kind (5). No
    // further gameTurnChange is needed for the board to be between turns.
    EXPECT_EQ(board->getLastSoo()->toString(), "0;0;1;6;0;7;5;0;100;100!");
    EXPECT_TRUE(board->isBetweenTurns());
}

TEST_F(Turns, DoNotChangeBeforeAMoveOrAfterTheEnd) {
    board->gameTurnChange();
    EXPECT_EQ(board->getChessPhase(), PieceColor::White);

    touch("e2 e4");
    board->onFinished();
    // None of these three calls may revive a finished game or take its move back.
    board->gameTurnChange();
    board->gameStart();
    board->undoLastSoo();
    EXPECT_TRUE(board->isFinished());
    EXPECT_EQ(board->getChessPhase(), PieceColor::White);

    // A result can still be written into the last record after onFinished.
    board->onDraw3Fold();
    EXPECT_EQ(lastResult(), chessResult::ThreefoldDraw);
}

TEST_F(Turns, DropAPendingPromotionAtTheEndOfTheGame) {
    playTurns(beforePromotion);
    touch("b7 a8");
    board->setWhiteTimeMS(7000);
    board->onDrawAggree();
    EXPECT_FALSE(board->onPromoteRequest(board->getPieceAt(at("a8")), PieceType::Queen));
    EXPECT_EQ(board->getSooCount(), 8);
    // The unfinished b7a8 is dropped, so the draw (10) and the current clocks go into Black's
    // h3g2.
    EXPECT_EQ(board->getLastSoo()->toString(), "0;1;7;2;6;1;6;10;7;100!");
}

TEST_F(Turns, AreSavedWithClocksAndWithoutAPendingPromotion) {
    playTurns(beforePromotion);
    board->consumeTime(3000);
    // Between turns the last record keeps the clocks of its own turn change, although White has
    // used 3 s since.
    EXPECT_EQ(textsOf(board->getSooToSave()).back(), "0;1;7;2;6;1;6;0;100;100!");
    touch("e2 e4");
    EXPECT_EQ(textsOf(board->getSooToSave()).back(), "0;0;4;1;4;3;6;0;97;100!");
    board->undoLastSoo();
    touch("b7 a8");
    // The saved list ends before the pending promotion, and h3g2 now carries White's 97 s. The
    // board itself is left as it was, with the pawn still waiting.
    EXPECT_EQ(textsOf(board->getSooToSave()).back(), "0;1;7;2;6;1;6;0;97;100!");
    EXPECT_TRUE(board->isPromotionPending());
}

} // namespace
} // namespace test
