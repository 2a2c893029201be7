/*
 * Checks move generation, the judging of positions and the counts behind draw claims. Positions
 * come from FEN text or from words played from the start, and a Player carries out the moves on
 * its controller. The expected values are node counts, legality answers, the result in the last
 * record, or the repetition and fifty-move counts.
 */
#include "tests/game/board/Games.h"

namespace test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr const char* crowdedPosition = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
constexpr const char* promotingPosition = "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8";

TEST(Rules, GiveThePublishedNodeCounts) {
    const std::tuple<const char*, int, std::uint64_t> cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3, 8902},
        {crowdedPosition, 2, 2039},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 3, 2812},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, 9467},
        {promotingPosition, 2, 1486},
    };
    for (const auto& [fen, depth, nodes] : cases) {
        Player player;
        ASSERT_TRUE(player.setUp(fen));
        // perft counts the move sequences of the given length, so one move too many or too few in
        // any line changes the number.
        EXPECT_EQ(player.perft(depth), nodes) << fen;
    }
}

TEST(Rules, RefuseCastlingExactlyWhenAPawnAttacksTheKingsPath) {
    // A black pawn stands on each file of the second rank in turn and attacks the squares
    // diagonally below it. On b2 it hits c1, which stops only the queen's side. On a2 it hits b1,
    // which the rook crosses but the king does not, so both castlings stay legal.
    const std::tuple<const char*, bool, bool> cases[] = {
        {"p7", true, true},    {"1p6", true, false},  {"2p5", true, false}, {"3p4", false, false},
        {"4p3", false, false}, {"5p2", false, false}, {"6p1", false, true}, {"7p", false, true},
    };
    for (const auto& [secondRank, kingSide, queenSide] : cases) {
        Player player;
        ASSERT_TRUE(player.setUp(ZemUtil::format("4k3/8/8/8/8/8/%s/R3K2R w KQ -", secondRank)));
        EXPECT_EQ(player.controller().isLegalMove({at("e1"), at("g1"), CHSooExtra::Castling}), kingSide) << secondRank;
        EXPECT_EQ(player.controller().isLegalMove({at("e1"), at("c1"), CHSooExtra::Castling}), queenSide) << secondRank;
    }
}

TEST(Rules, JudgeThePositionAfterAMove) {
    using enum chessResult;
    // The side named in a check result is the one in check, while the side named in a mate is the
    // one that gives it.
    const std::tuple<const char*, const char*, chessResult> cases[] = {
        {"4k3/8/8/8/8/8/8/R3K3 w - -", "a1a8", BlackInCheck},
        {"r3k3/8/8/8/8/8/8/4K3 b - -", "a8a1", WhiteInCheck},
        {"r3k3/8/8/8/8/8/5PPP/6K1 b - -", "a8a1", BlackMates},
        {"7k/8/6K1/8/8/8/8/5Q2 w - -", "f1f7", Stalemate},
        {"7k/P7/6K1/8/8/8/8/8 w - -", "a7a8r", WhiteMates},
        {"7k/P7/6K1/8/8/8/8/8 w - -", "a7a8n", None},
        {"5k2/8/8/8/8/8/8/4K2R w K -", "e1g1", BlackInCheck},
        // The only way out is to take en passant; in the second position that pawn is pinned.
        {"7k/5Q2/8/8/3p4/3P4/4P3/K7 w - -", "e2e4", None},
        {"7k/5Q2/8/8/3p4/3P4/1B2P3/K7 w - -", "e2e4", Stalemate},
    };
    for (const auto& [fen, move, result] : cases) {
        Player player;
        ASSERT_TRUE(player.setUp(fen)) << fen;
        ASSERT_TRUE(player.follow(move)) << fen;
        EXPECT_EQ(player.controller().getLastSoo()->getChessResult(), result) << fen << ' ' << move;
    }
}

TEST(Rules, CallLegalWhatASelectionOffersAndNothingElse) {
    // In the third position both black pawns, on c4 and e4, can take on d3 en passant.
    for (const char* fen : {crowdedPosition, promotingPosition, "4k3/8/8/8/2pPp3/8/8/4K3 b - d3"}) {
        Player player;
        ASSERT_TRUE(player.setUp(fen));
        std::vector<ChessMove> expected = player.legalMoves();
        for (const ChessMove move : player.legalMoves()) {
            // A pawn may also reach the last rank as an ordinary move, with the choice of piece
            // still open. Adding it at the queen only gives one such entry for each pair of
            // squares instead of four.
            if (move.kind == CHSooExtra::PromoteQueen) expected.push_back({move.from, move.to, CHSooExtra::Ordinary});
        }

        Squares squares(allSquares.begin(), allSquares.end());
        // Squares off the board must be refused as well, and the extreme coordinates must not
        // upset any arithmetic.
        squares.insert(squares.end(), {noSquare, {8, 0}, {INT32_MAX, INT32_MIN}});
        std::vector<ChessMove> legal;
        for (const Square from : squares) {
            for (const Square to : squares) {
                // Kinds run from 0 to 6, so -1 and 7 lie just outside. With 67 squares each way
                // this makes 67 * 67 * 9 = 40'401 candidates.
                for (int kind = -1; kind <= 7; ++kind) {
                    const ChessMove move{from, to, CHSooExtra{kind}};
                    if (player.controller().isLegalMove(move)) legal.push_back(move);
                }
            }
        }
        EXPECT_THAT(legal, testing::UnorderedElementsAreArray(expected)) << fen;
    }
}

TEST(Claims, CountRepetitionsAmongTheRecordsOnly) {
    Player player;
    std::vector<int> counts;
    for (int round = 0; round < 3; ++round) {
        follow(player, "g1f3 g8f6 f3g1 f6g8");
        counts.push_back(player.controller().checkThreeFoldRepetiton());
    }
    // The starting position has no record. Its first return therefore finds no earlier equal, the
    // second finds one and the third two, which is enough for a claim.
    EXPECT_THAT(counts, ElementsAre(0, 1, 2));
    EXPECT_TRUE(player.controller().mayClaimThreefold());
}

TEST(Claims, TellPositionsApartByCastlingAndEnPassant) {
    // In each line the last move restores the placement that stood after the first. In the first
    // case the rook has moved in between and cost White the castling right. In the third e2e4
    // could be taken en passant at first; with the pawn on c4 it never could, so the positions
    // count as equal.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"4k3/8/8/8/8/8/8/4K2R b K -", "e8d8 h1h2 d8d7 h2h1 d7d8", 0},
        {"4k3/8/8/8/8/8/8/4K2R b - -", "e8d8 h1h2 d8d7 h2h1 d7d8", 1},
        {"4k3/8/8/8/3p4/8/4P3/4K3 w - -", "e2e4 e8d8 e1d1 d8e8 d1e1", 0},
        {"4k3/8/8/8/2p5/8/4P3/4K3 w - -", "e2e4 e8d8 e1d1 d8e8 d1e1", 1},
    };
    for (const auto& [fen, moves, earlier] : cases) {
        Player player;
        ASSERT_TRUE(player.setUp(fen));
        follow(player, moves);
        EXPECT_EQ(player.controller().checkThreeFoldRepetiton(), earlier) << fen;
    }
}

TEST(Claims, KeepAFiftyMoveCounterForEachSide) {
    Player player;
    std::vector<std::pair<int, int>> counters;
    for (const char* moves : {"g1f3 b8c6", "e2e4", "c6d4 f1c4", "d4f3", "d1f3 g8f6", "e1g1"}) {
        follow(player, moves);
        const CHSoo& last = *player.controller().getLastSoo();
        counters.emplace_back(last.getWhite50Count(), last.getBlack50Count());
    }
    // Each pair is White's count, then Black's. A capture or pawn move resets only the mover's
    // own: d4f3 turns {1, 2} into {1, 0}. Castling counts as a quiet move.
    const std::vector<std::pair<int, int>> expected{{1, 1}, {0, 1}, {1, 2}, {1, 0}, {0, 1}, {1, 1}};
    EXPECT_EQ(counters, expected);
}

TEST(Rules, OfferEnPassantForOneMoveAndAgainAfterAnUndo) {
    Player player;
    follow(player, "e2e4 a7a6 e4e5 d7d5 a2a3 f7f5");
    EXPECT_THAT(player.legalMoveNames(), AllOf(Contains("e5f6"), Not(Contains("e5d6"))));
    // This takes back f7f5 and a2a3, so d7d5 is the latest move again and its en passant right
    // must return.
    follow(player, "undo undo");
    EXPECT_THAT(player.legalMoveNames(), Contains("e5d6"));
    follow(player, "a2a3 h7h6");
    // The right given by the undone f7f5 must not linger either.
    EXPECT_THAT(player.legalMoveNames(), AllOf(Not(Contains("e5f6")), Not(Contains("e5d6"))));
}

} // namespace
} // namespace test
