#pragma once

#include <string>

#include "engine/widgets/Sprite.h"
#include "game/Util/Prelude.h"
#include "game/board/ChessTypes.h"

namespace quarro {

/// A piece: its picture, and what the rules need to know about it.
class CHPiece : public Sprite {
public:
    CHPiece(PieceType type, PieceColor color) : type_(type), color_(color) { chInit(); }
    /// In the current style. Null when the image cannot be read; with no engine running, none is needed.
    static Ref<CHPiece> create(PieceType type, PieceColor color);
    static std::string getPieceImageFileName(PieceType type, PieceColor color);

    PieceType getPieceType() const { return type_; }
    PieceColor getPieceColor() const { return color_; }
    bool is(PieceColor color, PieceType type) const { return color_ == color && type_ == type; }
    /// Changes the type and the picture, and nothing else.
    void promotePiece(PieceType type);

    /// A captured piece keeps the square on which it was taken.
    Square getSquare() const { return square_; }
    void setSquare(Square square) { square_ = square; }
    int getColX() const { return square_.column; }
    void setColX(int column) { square_.column = column; }
    int getRowY() const { return square_.row; }
    void setRowY(int row) { square_.row = row; }

    /// Its index among the captured pieces of its colour when it was last taken; -1 until then.
    int getDeadCount() const { return deadCount_; }
    void setDeadCount(int count) { deadCount_ = count; }

    int getMoveCount() const { return moveCount_; }
    void setMoveCount(int count) { moveCount_ = count; }

    /// The pawn that this one may take en passant, for as long as the game has `getEnPassantSoo` moves.
    CHPiece* getEnPassant() const { return enPassant_.get(); }
    void setEnPassant(CHPiece* pawn) { enPassant_ = pawn; }
    int getEnPassantSoo() const { return enPassantSoo_; }
    void setEnPassantSoo(int moveNumber) { enPassantSoo_ = moveNumber; }

private:
    /// A new piece has not moved, was not captured and may take nothing en passant.
    void chInit();

    PieceType type_;
    PieceColor color_;
    Square square_;
    int deadCount_;
    int moveCount_;
    Ref<CHPiece> enPassant_;
    int enPassantSoo_;
};

} // namespace quarro
