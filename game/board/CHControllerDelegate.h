#pragma once

#include "game/board/ChessTypes.h"

namespace quarro {

class CHPiece;

/// What a board controller tells its owner. The board has already changed; no picture has moved yet.
class CHControllerDelegate {
public:
    /// A piece was selected, and these are its legal targets.
    virtual void onPieceTouched(CHPiece* piece, const Squares& movePoints, const Squares& castlingPoints,
                                const Squares& enPassantPoints) = 0;
    /// The piece is selected no longer. This comes before the report of a new selection.
    virtual void onPieceMoveCanceled(CHPiece* piece) = 0;
    /// `captured` may be null.
    virtual void onPieceMoved(CHPiece* piece, Square end, CHPiece* captured, chessResult result) = 0;
    virtual void onCastling(CHPiece* king, CHPiece* rook, Square kingEnd, chessResult result) = 0;
    virtual void onEnPassant(CHPiece* pawn, CHPiece* captured, Square end, chessResult result) = 0;
    virtual void onPromoted(CHPiece* piece, chessResult result) = 0;
    /// The clock of the side to move has fallen. Ending the game is up to the owner.
    virtual void onTimeOut() = 0;

protected:
    ~CHControllerDelegate() = default;
};

} // namespace quarro
