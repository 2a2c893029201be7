// One move forward or back. The grid changes at once, and the pictures follow.

#include "game/play/PieceMotion.h"
#include "game/play/review/CHReview.h"

namespace quarro {

using namespace actions;

// Expects the grid to stand just before this move, and currentIndex_ to name it already.
void CHReview::forwardSoo(CHSoo& soo) {
    inputEnabled_ = false;
    showStateAfter(&soo);

    const ChessMove move = soo.getMove();
    CHPiece& mover = *controller_->getPieceAt(move.from);
    // In en passant the taken pawn stands beside the mover, not on the target square: for e5 to d6
    // it is on d5, the target's column and the starting row.
    const Square takenOn = move.kind == CHSooExtra::EnPassant ? Square{move.to.column, move.from.row} : move.to;
    CHPiece* const captured = controller_->getPieceAt(takenOn);
    // Stored even when null, because backwardSoo learns from it whether there is a piece to bring
    // back.
    soo.setDeadPiece(captured);
    if (captured) {
        // setDead is given a square, so it must run before that square is emptied. Emptying it
        // matters for en passant, where the mover does not land there. deadPieceMove follows
        // because it reads the piece's dead count.
        controller_->setDead(takenOn.column, takenOn.row);
        controller_->movePieceTo(takenOn, nullptr);
        deadPieceMove(*captured);
    }
    controller_->movePieceTo(move.to, &mover);

    if (move.kind == CHSooExtra::Castling) {
        const ChessMove rookMove = castlingRookMove(move.to);
        CHPiece& rook = *controller_->getPieceAt(rookMove.from);
        controller_->movePieceTo(rookMove.to, &rook);
        animate(mover, getPiceMoveAction(move.to));
        // The rook sets out when the king has arrived, so its action ends last and closes the
        // step.
        return animateLast(rook, motion::moveSecond(controller_->getRealPoint(rookMove.to)));
    }
    // The pawn changes its type on arrival, not before. A captured piece waits 500 ms and then
    // travels for 500, so the mover, done after 500, waits as long again before input is opened.
    animateLast(mover, sequence(getPiceMoveAction(move.to), call([&mover, move] { promoteFunc(move.kind, mover); }),
                                delay(captured ? motion::moveTime : 0ms)));
}

void CHReview::backwardSoo(const CHSoo& soo) {
    inputEnabled_ = false;
    // Shows the state after the previous move. For the move at index 0 that is sooAt(-1), null,
    // the start of the game.
    showStateAfter(sooAt(currentIndex_ - 1));

    const ChessMove move = soo.getMove();
    CHPiece& mover = *controller_->getPieceAt(move.to);
    // The piece turns back into a pawn before it glides home.
    if (promotedType(move.kind)) mover.promotePiece(PieceType::Pawn);
    controller_->movePieceTo(move.from, &mover);

    if (move.kind == CHSooExtra::Castling) {
        const ChessMove rookMove = castlingRookMove(move.to);
        CHPiece& rook = *controller_->getPieceAt(rookMove.to);
        controller_->movePieceTo(rookMove.from, &rook);
        animate(rook, getPiceMoveAction(rookMove.from));
    } else if (CHPiece* const captured = soo.getDeadPiece()) {
        // Done after the mover has left the grid square, since in an ordinary capture both pieces
        // belong on the same one.
        controller_->setRevive(captured);
        animate(*captured, motion::revive(controller_->getRealPoint(captured->getSquare())));
    } else {
        return animateLast(mover, getPiceMoveAction(move.from));
    }
    // The rook or the revived piece travels first, and the mover follows 500 ms later, the reverse
    // of the step forward.
    animateLast(mover, motion::moveSecond(controller_->getRealPoint(move.from)));
}

Action CHReview::getPiceMoveAction(Square square) const {
    return motion::move(controller_->getRealPoint(square));
}

void CHReview::promoteFunc(CHSooExtra kind, CHPiece& piece) {
    if (const auto type = promotedType(kind)) piece.promotePiece(*type);
}

void CHReview::deadPieceMove(CHPiece& piece) {
    // White's captures go to the bottom rows, on white's side of the board.
    const bool takenByWhite = piece.getPieceColor() == PieceColor::Black;
    const auto rows = takenByWhite ? motion::CapturedRows::Bottom : motion::CapturedRows::Top;
    animate(piece, motion::capture(motion::capturedPlace(rows, piece.getDeadCount())));
}

void CHReview::animate(CHPiece& piece, Action action) {
    // Raises the piece above those still at Depth::Pieces, so that it passes over them.
    piece.setZOrder(Depth::MovedPieces);
    piece.runAction(std::move(action));
}

void CHReview::animateLast(CHPiece& piece, Action action) {
    // Used once per step, on the action that ends last. Without it the buttons would stay dead,
    // and on a shorter action they would come back too early.
    animate(piece, sequence(std::move(action), call([this] { endMoveFunc(); })));
}

} // namespace quarro
