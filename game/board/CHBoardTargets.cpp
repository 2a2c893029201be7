// Where each piece can go.

#include "game/board/CHBoard.h"

namespace quarro {
namespace {

struct Step {
    int columns;
    int rows;
};

constexpr std::array<Step, 4> rookRays{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}};
constexpr std::array<Step, 4> bishopRays{{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
constexpr std::array<Step, 8> knightSteps{{{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}}};
constexpr std::array<Step, 8> kingSteps{{{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

constexpr int forwardFor(PieceColor color) {
    return color == PieceColor::White ? 1 : -1;
}

} // namespace

// A square held by the mover's own side is no target but still gives true, so a ray stops in front
// of a friend and on top of an enemy. Off the board the answer is false, just as for an empty
// square.
bool CHBoard::moveFunc(int column, int row, PieceColor mover, Squares& targets) const {
    const Square square{column, row};
    if (!square.isOnBoard()) return false;
    const CHPiece* occupant = getPieceAt(square);
    if (!occupant || occupant->getPieceColor() != mover) targets.push_back(square);
    return occupant != nullptr;
}

void CHBoard::walkRay(const CHPiece& piece, int columnStep, int rowStep, Squares& targets) const {
    Square square = piece.getSquare();
    // The edge is tested here because moveFunc's false off the board would let the ray run on
    // without end. Stepping before the first test keeps the piece from blocking itself. From {0,
    // 0} with step {1, 0} along an empty row, columns 1 to 7 are added and column 8 ends the loop.
    do {
        square = {square.column + columnStep, square.row + rowStep};
    } while (square.isOnBoard() && !moveFunc(square.column, square.row, piece.getPieceColor(), targets));
}

void CHBoard::calcMovePoint(const CHPiece* piece, Squares& targets) const {
    switch (piece->getPieceType()) {
    case PieceType::Pawn: return calcMovePointPawn(piece, targets);
    case PieceType::Rook: return calcMovePointRook(piece, targets);
    case PieceType::Knight: return calcMovePointKnight(piece, targets);
    case PieceType::Bishop: return calcMovePointBishop(piece, targets);
    case PieceType::Queen: return calcMovePointQueen(piece, targets);
    case PieceType::King: return calcMovePointKing(piece, targets);
    }
}

void CHBoard::calcMovePointPawn(const CHPiece* pawn, Squares& targets) const {
    const auto [column, row] = pawn->getSquare();
    const PieceColor color = pawn->getPieceColor();
    const int forward = forwardFor(color);
    const int startRow = color == PieceColor::White ? 1 : 6;

    // The edge test matters for a pawn on the last rank whose piece is not chosen yet: getPieceAt
    // gives null off the board, which would pass for an empty square.
    if (const Square ahead{column, row + forward}; ahead.isOnBoard() && !getPieceAt(ahead)) {
        targets.push_back(ahead);
        const Square twoAhead{column, row + 2 * forward};
        // Needs no edge test, since it counts only from the start row: white goes from row 1 to 3,
        // black from 6 to 4. The nesting ensures that the square between is empty too.
        if (row == startRow && !getPieceAt(twoAhead)) targets.push_back(twoAhead);
    }
    for (const int side : {-1, 1}) {
        // Null beyond the edge columns, so they need no test. A diagonal is listed only when an
        // enemy stands on it; mayCastle has to make up for the attacks on empty squares that this
        // leaves out.
        const CHPiece* prey = getPieceAt(column + side, row + forward);
        if (prey && prey->getPieceColor() != color) targets.push_back(prey->getSquare());
    }
}

void CHBoard::calcMovePointRook(const CHPiece* rook, Squares& targets) const {
    for (const Step ray : rookRays) walkRay(*rook, ray.columns, ray.rows, targets);
}

void CHBoard::calcMovePointKnight(const CHPiece* knight, Squares& targets) const {
    const auto [column, row] = knight->getSquare();
    for (const Step step : knightSteps)
        moveFunc(column + step.columns, row + step.rows, knight->getPieceColor(), targets);
}

void CHBoard::calcMovePointBishop(const CHPiece* bishop, Squares& targets) const {
    for (const Step ray : bishopRays) walkRay(*bishop, ray.columns, ray.rows, targets);
}

void CHBoard::calcMovePointQueen(const CHPiece* queen, Squares& targets) const {
    calcMovePointBishop(queen, targets);
    calcMovePointRook(queen, targets);
}

void CHBoard::calcMovePointKing(const CHPiece* king, Squares& targets) const {
    const auto [column, row] = king->getSquare();
    for (const Step step : kingSteps) moveFunc(column + step.columns, row + step.rows, king->getPieceColor(), targets);
}

void CHBoard::calcAllEnemyMovePoint(const CHPiece* piece, Squares& targets) const {
    for (const Square square : allSquares) {
        const CHPiece* other = getPieceAt(square);
        if (other && other->getPieceColor() != piece->getPieceColor()) calcMovePoint(other, targets);
    }
}

void CHBoard::calcCastlingPointKing(const CHPiece* king, Squares& targets) const {
    if (king->getPieceType() != PieceType::King || king->getMoveCount() > 0) return;
    for (const int direction : {1, -1}) {
        // A king on column 4 gets column 6 or column 2.
        if (mayCastle(*king, direction)) targets.push_back({king->getColX() + 2 * direction, king->getRowY()});
    }
}

bool CHBoard::mayCastle(const CHPiece& king, int direction) const {
    const auto [column, row] = king.getSquare();
    const int corner = direction > 0 ? boardSize - 1 : 0;

    // What has never moved from the corner is the rook.
    const CHPiece* rook = getPieceAt(corner, row);
    if (!rook || rook == &king || rook->getMoveCount() != 0) return false;
    // From column 4 this walks columns 5 and 6, or 3, 2 and 1. Column 1 must be empty but may be
    // attacked, since the check of enemy targets covers only the king's own path, columns 4, 3 and
    // 2.
    for (int between = column + direction; between != corner; between += direction) {
        if (getPieceAt(between, row)) return false;
    }

    Squares enemyTargets;
    calcAllEnemyMovePoint(&king, enemyTargets);
    for (const int steps : {0, 1, 2}) {
        if (isContainPoint({column + steps * direction, row}, enemyTargets)) return false;
    }

    // Those targets lack a pawn's attacks on empty squares. Most pawns that attack the king's path show there
    // anyway, by their step forward or by giving check; these two do not.
    const PieceColor color = king.getPieceColor();
    // For a king on column 4 these are columns 4 and 7, or 4 and 1. The pawn right in front of the
    // king is blocked by it, yet attacks columns 3 and 5. One on column 7 attacks column 6 while
    // the rook blocks its step; one on column 1 attacks column 2, and its step ends beside the
    // path.
    return std::ranges::none_of(std::array{column, column + 3 * direction}, [&, home = row](int pawnColumn) {
        const CHPiece* piece = getPieceAt(pawnColumn, home + forwardFor(color));
        return piece && piece->is(opponentOf(color), PieceType::Pawn);
    });
}

} // namespace quarro
