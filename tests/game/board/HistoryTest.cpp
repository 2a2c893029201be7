/*
 * Checks that a game can be taken back and rebuilt from its records without losing anything.
 * stateOf turns a position into text, including counters and en passant rights that do not show on
 * the board, so that two boards can be compared as strings. Random games test undo against the
 * states noted on the way, and the replay tests hand records to setInitSoo, run processInitSoo and
 * compare the outcome with a game played live.
 */
#include <random>

#include "tests/game/board/Owner.h"

namespace test {
namespace {

using Replay = Owner;

/// All that a position is, down to what only matters after an undo.
std::string stateOf(const CHController& board) {
    // The side to move and both fifty-move counters come first, as two equal placements can still
    // differ in them.
    std::string state = ZemUtil::format("%d to move, counters %d %d\n", static_cast<int>(board.getChessPhase()),
                                        board.getWhiteFiftyMoveCount(), board.getBlackFiftyMoveCount());
    const auto describe = [&](const CHPiece& piece, int deadCount) {
        const CHPiece* granted = piece.getEnPassant();
        state += ZemUtil::format("%s %s moved %d dead %d takes %s at %d\n", rules::nameOf(piece.getSquare()),
                                 piece.imageFile(), piece.getMoveCount(), deadCount,
                                 granted ? rules::nameOf(granted->getSquare()) : "-", piece.getEnPassantSoo());
    };
    // The fixed order of the squares makes equal positions give equal text. Pieces on the board
    // get -1 where captured ones show their dead count.
    for (const Square square : allSquares) {
        if (const CHPiece* piece = board.getPieceAt(square)) describe(*piece, -1);
    }
    for (const auto& piece : board.getDeadPieceWhite()) describe(*piece, piece->getDeadCount());
    for (const auto& piece : board.getDeadPieceBlack()) describe(*piece, piece->getDeadCount());
    return state;
}

TEST(Undo, RestoresEveryEarlierPositionOfRandomGames) {
    // The fixed seed makes a failing game repeat itself.
    std::mt19937 random(7);
    for (int game = 0; game < 5; ++game) {
        Player player;
        // A stack of the states before each move still on the board; its size is the number of
        // moves that can be undone.
        std::vector<std::string> earlier;
        for (int step = 0; step < 400; ++step) {
            const auto moves = player.legalMoves();
            // A finished game has no moves and must be undone. Otherwise about one step in four
            // goes back, provided there is something to take back; at the start there are always
            // moves, so back() never meets an empty stack.
            if (moves.empty() || (!earlier.empty() && random() % 4 == 0)) {
                player.controller().undoLastSoo();
                ASSERT_EQ(stateOf(player.controller()), earlier.back());
                earlier.pop_back();
            } else {
                earlier.push_back(stateOf(player.controller()));
                player.play(moves[random() % moves.size()]);
            }
        }
    }
}

TEST_F(Replay, RebuildsWhatLivePlayBuiltAndCanBeUndone) {
    Player live;
    follow(live, everyKindOfMove);
    board->setInitSoo(recordsOf(everyKindOfMove), 0);
    ASSERT_TRUE(board->processInitSoo());
    EXPECT_THAT(takeReports(), testing::IsEmpty());
    // The replay itself has to leave a captured piece at scale 0.7, since the owner was told of
    // nothing.
    EXPECT_EQ(board->getLastBlackDeadPiece()->scale(), 0.7F);

    // Both games are walked back together, so the replayed one must match in every earlier
    // position too, not just in the last.
    while (const CHSoo* last = live.controller().getLastSoo()) {
        ASSERT_EQ(stateOf(*board), stateOf(live.controller()));
        EXPECT_TRUE(board->getLastSoo()->getChessMap().equels(last->getChessMap()));
        live.controller().undoLastSoo();
        board->undoLastSoo();
    }
    // One undo more than there are moves has to change nothing.
    board->undoLastSoo();
    EXPECT_EQ(stateOf(*board), stateOf(*CHController::createStarted()));
}

TEST_F(Replay, TakesTheClocksFromTheLastRecord) {
    // The second argument is in seconds and is charged to the side to move, here Black. 3'000'000
    // s is 3'000'000'000 ms, beyond a signed 32-bit number, and the clock may go far below zero.
    board->setInitSoo({CHSoo::parce("0;0;4;1;4;3;6;0;897;900!")}, 3'000'000);
    ASSERT_TRUE(board->processInitSoo());
    EXPECT_EQ(board->getChessPhase(), PieceColor::Black);
    EXPECT_EQ(board->getWhiteTimeMS(), 897'000);
    EXPECT_EQ(board->getBlackTimeMS(), 900'000 - 3'000'000'000);
}

TEST_F(Replay, ChargesWhiteWhenThereIsNoRecord) {
    board->setInitSoo({}, 30);
    ASSERT_TRUE(board->processInitSoo());
    EXPECT_EQ(board->getWhiteTimeMS(), 70'000);
}

TEST(DamagedList, IsReplayedUpToItsFirstBadRecord) {
    Player expected;
    follow(expected, beforePromotion);
    // Each record is tried after the eight moves of beforePromotion, with White to move. Its
    // fields are piece, colour, from file and rank, to file and rank, kind, result and the two
    // clocks, so the first one asks for a pawn move from the empty e4 to e5.
    const std::pair<const char*, const char*> cases[] = {
        {"0;0;4;3;4;4;6;0;9;9!", "from an empty square"},
        {"0;1;4;6;4;4;6;0;9;9!", "out of turn"},
        {"0;0;4;1;4;4;6;0;9;9!", "too far"},
        {"4;0;4;1;4;3;6;0;9;9!", "names another piece"},
        {"0;1;4;1;4;3;6;0;9;9!", "names the other colour"},
        {"0;0;4;1;4;3;7;0;9;9!", "of no kind"},
        {"0;0;4;1;4;3;2;0;9;9!", "promotes in mid-board"},
        {"0;0;1;6;0;7;6;0;9;9!", "never chose its piece"},
        {"5;0;4;0;6;0;0;0;9;9!", "castles through pieces"},
        {"0;0;4;1;3;2;1;0;9;9!", "takes nothing en passant"},
        {"0;0;4;1;4;99999;6;0;9;9!", "leaves the board"},
    };
    for (const auto& [text, fault] : cases) {
        auto moves = recordsOf(beforePromotion);
        moves.push_back(CHSoo::parce(text));
        // This is a sound d2d4 for White. It would be played if the replay merely skipped the bad
        // record, and the count would be 9 instead of 8.
        moves.push_back(CHSoo::parce("0;0;3;1;3;3;6;0;9;9!"));
        const auto board = CHController::createStarted();
        board->setInitSoo(moves, 0);
        EXPECT_FALSE(board->processInitSoo()) << fault;
        EXPECT_EQ(board->getSooCount(), 8) << fault;
        EXPECT_EQ(stateOf(*board), stateOf(expected.controller())) << fault;
    }
}

TEST_F(Replay, UndoLeavesNoPieceSelected) {
    playTurns("e2e4");
    touch("e7");
    board->undoLastSoo();
    // With White to move again, e5 would complete e7e5 if the selection had outlived the undo. The
    // direct call tries the same without going through a touch.
    touch("e5");
    board->onTouchSelectMove(at("e5"));
    EXPECT_THAT(takeReports(), testing::ElementsAre("e7: e6 e5 / /"));
}

} // namespace
} // namespace test
