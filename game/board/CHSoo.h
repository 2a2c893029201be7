#pragma once

#include <string>
#include <string_view>

#include "game/board/CHPiece.h"
#include "game/board/chessMap.h"

namespace quarro {

/// The record of one move ("soo"). Its text form, which saved games and the link carry, is
///
///     type;colour;start column;start row;end column;end row;kind;result;white's seconds;black's seconds!
///
/// The captured piece, the snapshot and the counters are not in it: replaying a move list fills them in.
class CHSoo : public Object {
public:
    /// Every field is zero.
    static Ref<CHSoo> create() { return make<CHSoo>(); }
    static Ref<CHSoo> create(PieceType type, PieceColor color, Square start, Square end, CHSooExtra kind,
                             CHPiece* deadPiece, chessResult result);
    /// A new record with the fields that the text form carries, and the clocks to the millisecond.
    Ref<CHSoo> copy() const;

    std::string toString() const;
    /// Null for fewer than ten fields or a number too large for its field. Whether the numbers make a legal
    /// move is for the replay to say.
    static Ref<CHSoo> parce(std::string_view text);

    /// As it was before the move: a promotion is a pawn's move.
    PieceType getPieceType() const { return pieceType_; }
    void setPieceType(PieceType type) { pieceType_ = type; }
    PieceColor getPieceColor() const { return pieceColor_; }
    void setPieceColor(PieceColor color) { pieceColor_ = color; }

    ChessMove getMove() const { return move_; }
    Square getStartPoint() const { return move_.from; }
    void setStartPoint(Square square) { move_.from = square; }
    Square getEndPoint() const { return move_.to; }
    void setEndPoint(Square square) { move_.to = square; }
    CHSooExtra getExtra() const { return move_.kind; }
    void setExtra(CHSooExtra kind) { move_.kind = kind; }
    /// A pawn has reached the last rank, and its piece is not chosen yet.
    bool isPromotionPending() const;

    /// The captured piece, or null. For castling, the rook.
    CHPiece* getDeadPiece() const { return deadPiece_.get(); }
    void setDeadPiece(CHPiece* piece) { deadPiece_ = piece; }

    chessResult getChessResult() const { return result_; }
    void setChessResult(chessResult result) { result_ = result; }

    /// The position after the move. After a promotion it still shows the pawn.
    const chessMap& getChessMap() const { return map_; }
    void setChessMap(const chessMap& map) { map_ = map; }

    /// The fifty-move counters after the move.
    int getBlack50Count() const { return black50Count_; }
    void setBlack50Count(int count) { black50Count_ = count; }
    int getWhite50Count() const { return white50Count_; }
    void setWhite50Count(int count) { white50Count_ = count; }

    /// The clocks when the turn ended.
    std::int64_t getWhiteTimeMS() const { return whiteTimeMS_; }
    void setWhiteTimeMS(std::int64_t milliseconds) { whiteTimeMS_ = milliseconds; }
    std::int64_t getBlackTimeMS() const { return blackTimeMS_; }
    void setBlackTimeMS(std::int64_t milliseconds) { blackTimeMS_ = milliseconds; }

private:
    PieceType pieceType_{};
    PieceColor pieceColor_{};
    ChessMove move_{.kind = CHSooExtra::Castling};
    Ref<CHPiece> deadPiece_;
    chessResult result_{};
    chessMap map_;
    int black50Count_ = 0;
    int white50Count_ = 0;
    std::int64_t whiteTimeMS_ = 0;
    std::int64_t blackTimeMS_ = 0;
};

/// A move list that shares no record with the given one. A game rewrites its records, so it needs its own.
Array<CHSoo> copyOfMoves(const Array<CHSoo>& moves);

} // namespace quarro
