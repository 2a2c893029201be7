#pragma once

#include <algorithm>
#include <array>

#include "game/board/ChessTypes.h"

namespace quarro {

/// One square of a snapshot.
struct pieceData {
    PieceType pieceType = PieceType::Pawn;
    PieceColor pieceColor = PieceColor::White;
    /// Where a pawn could go en passant on the next move, or `noSquare`.
    Square enPassantTarget;
    /// For a king: it could castle on that side right now.
    bool castleKingSide = false;
    bool castleQueenSide = false;
    /// When set, the other fields mean nothing.
    bool isEmpty = false;

    constexpr bool equels(const pieceData& other) const {
        if (isEmpty || other.isEmpty) return isEmpty == other.isEmpty;
        return pieceType == other.pieceType && pieceColor == other.pieceColor &&
               enPassantTarget == other.enPassantTarget && castleKingSide == other.castleKingSide &&
               castleQueenSide == other.castleQueenSide;
    }
};

/// A snapshot of a position, as the repetition rule compares them.
class chessMap {
public:
    pieceData& operator[](Square square) { return squares_[square.row * boardSize + square.column]; }
    const pieceData& operator[](Square square) const { return squares_[square.row * boardSize + square.column]; }

    bool equels(const chessMap& other) const {
        return std::ranges::equal(squares_, other.squares_, &pieceData::equels);
    }

private:
    std::array<pieceData, boardSize * boardSize> squares_;
};

} // namespace quarro
