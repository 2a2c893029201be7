/*
 * Changes the grid and the pieces' own coordinates together, and finds out whether a king stands
 * attacked. After set-up, moves go through movePieceTo, including the trial moves of
 * isKingSafeAfter, which checkKingThreat judges while they stand on the real grid. The king
 * references are set by addPiece and dropped by removeAllPieces; a side without one counts as not
 * threatened.
 */
#include "game/board/CHBoard.h"

#include <algorithm>

namespace quarro {

bool CHBoard::isContainPoint(Square square, const Squares& targets) {
    return std::ranges::find(targets, square) != targets.end();
}

void CHBoard::movePieceTo(Square square, CHPiece* piece) {
    const Ref<CHPiece> held(piece); // The grid may be its only owner.
    if (piece) {
        // Emptied before the new square is filled, so that a piece put on the square it already
        // names stays on the grid. addPiece depends on this.
        board_.setObjectAt(piece->getColX(), piece->getRowY(), nullptr);
        piece->setSquare(square);
    }
    board_.setObjectAt(square.column, square.row, piece);
}

void CHBoard::addPiece(Square square, CHPiece& piece) {
    piece.setSquare(square);
    movePieceTo(square, &piece);
    if (piece.getPieceType() != PieceType::King) return;
    (piece.getPieceColor() == PieceColor::Black ? blackKing_ : whiteKing_) = &piece;
}

void CHBoard::removeAllPieces() {
    for (const Square square : allSquares) {
        if (CHPiece* piece = getPieceAt(square)) piece->removeFromParent();
    }
    board_.clear();
    whiteKing_ = nullptr;
    blackKing_ = nullptr;
}

bool CHBoard::checkKingThreat(PieceColor color, Square square) const {
    if (square.column < 0) {
        const auto& king = color == PieceColor::Black ? blackKing_ : whiteKing_;
        if (!king) return false;
        square = king->getSquare();
    }

    constexpr std::size_t mostTargets = 27; // A queen in the centre.
    Squares targets;
    targets.reserve(mostTargets);
    return std::ranges::any_of(allSquares, [&](Square from) {
        const CHPiece* enemy = getPieceAt(from);
        if (!enemy || enemy->getPieceColor() == color) return false;
        targets.clear();
        calcMovePoint(enemy, targets);
        return isContainPoint(square, targets);
    });
}

bool CHBoard::isKingSafeAfter(CHPiece& piece, Square target, Square taken) {
    const Square start = piece.getSquare();
    const Ref<CHPiece> captured(getPieceAt(taken));
    movePieceTo(taken, nullptr);
    movePieceTo(target, &piece);

    const bool safe = !checkKingThreat(piece.getPieceColor());

    // The mover goes back first. In an ordinary capture both squares are the same, and its
    // departure empties that square, which would wipe out a captured piece restored earlier.
    movePieceTo(start, &piece);
    movePieceTo(taken, captured.get());
    return safe;
}

void CHBoard::removeKingThreat(CHPiece* piece, Squares& targets) {
    std::erase_if(targets, [&](Square target) { return !isKingSafeAfter(*piece, target, target); });
}

} // namespace quarro
