#pragma once

#include <array>

#include "game/Util/ZemRefArray2D.h"
#include "game/board/CHPiece.h"

namespace quarro {

/// Column by column, and within each from row 0 up.
inline constexpr auto allSquares = [] {
    std::array<Square, boardSize * boardSize> squares;
    for (int i = 0; i < boardSize * boardSize; ++i) squares[i] = {i / boardSize, i % boardSize};
    return squares;
}();

/// The pieces on their grid, and how they move. It knows nothing of turns; `CHController` adds the game.
///
/// Nothing is cached: a question is answered by trying the move on the grid and taking it back.
/// The generators append to the list that they are given.
class CHBoard : public Object {
public:
    static constexpr bool isValidLattice(Square square) { return square.isOnBoard(); }
    static bool isContainPoint(Square square, const Squares& targets);

    /// Null for an empty square, and for one off the board.
    CHPiece* getPieceAt(Square square) const {
        return square.isOnBoard() ? board_.getObjectAt(square.column, square.row) : nullptr;
    }
    CHPiece* getPieceAt(int column, int row) const { return getPieceAt({column, row}); }

    /// Moves a piece on the grid, not on the screen, and checks no rule. Whatever stood there leaves the grid but
    /// keeps its coordinates. Null empties the square.
    void movePieceTo(Square square, CHPiece* piece);
    void movePieceTo(int column, int row, CHPiece* piece) { movePieceTo({column, row}, piece); }

    /// Where the piece could go if its king did not matter. Castling and en passant are not among them.
    void calcMovePoint(const CHPiece* piece, Squares& targets) const;
    void calcAllEnemyMovePoint(const CHPiece* piece, Squares& targets) const;
    void calcCastlingPointKing(const CHPiece* king, Squares& targets) const;
    /// Drops the targets that would leave the piece's own king attacked.
    void removeKingThreat(CHPiece* piece, Squares& targets);

    /// Whether a piece of the other side could go to the square; `noSquare` stands for the king's own.
    bool checkWhiteKingThreat(Square square) const { return checkKingThreat(PieceColor::White, square); }
    bool checkBlackKingThreat(Square square) const { return checkKingThreat(PieceColor::Black, square); }

protected:
    /// Stands a piece that is not on the grid on a square.
    void addPiece(Square square, CHPiece& piece);
    void removeAllPieces();

    bool checkKingThreat(PieceColor color, Square square = noSquare) const;
    /// Whether the piece's king is safe once the piece stands on `target` and the one on `taken` is gone.
    bool isKingSafeAfter(CHPiece& piece, Square target, Square taken);

private:
    void calcMovePointPawn(const CHPiece* pawn, Squares& targets) const;
    void calcMovePointRook(const CHPiece* rook, Squares& targets) const;
    void calcMovePointKnight(const CHPiece* knight, Squares& targets) const;
    void calcMovePointBishop(const CHPiece* bishop, Squares& targets) const;
    void calcMovePointQueen(const CHPiece* queen, Squares& targets) const;
    void calcMovePointKing(const CHPiece* king, Squares& targets) const;
    /// One step of a generator. True when a piece stands there, which ends a ray.
    bool moveFunc(int column, int row, PieceColor mover, Squares& targets) const;
    void walkRay(const CHPiece& piece, int columnStep, int rowStep, Squares& targets) const;
    /// `direction` is 1 for the king's side and -1 for the queen's.
    bool mayCastle(const CHPiece& king, int direction) const;

    ZemRefArray2D<CHPiece> board_{boardSize, boardSize};
    Ref<CHPiece> whiteKing_;
    Ref<CHPiece> blackKing_;
};

} // namespace quarro
