// Selecting a piece and playing a move.

#include <cstdlib>

#include "game/board/CHController.h"

namespace quarro {

// Outside an offline game a touch counts only on this player's turn, and touches that miss the
// board are dropped before any selection can change.
void CHController::onTouch(Point point) {
    const Square square = getLatticePoint(static_cast<int>(point.x), static_cast<int>(point.y));
    if (isValidLattice(square) && (playMode_ == playMode::Offline || isMyTurn())) touchFunc(square);
}

// Two touches make a move: with nothing selected targets_ is empty, so the first touch always
// selects. A later touch on a listed target plays that move, and one elsewhere drops the selection
// and may start a new one.
void CHController::touchFunc(Square square) {
    if (!isBetweenTurns()) return;
    const auto kind = targets_.kindOfMoveTo(square);
    if (!kind) return onTouchSelectPiece(square);

    playSelected(square, *kind);
    // The owner may have ended the turn, or the game, on hearing of the move.
    if (!isFinished() && isMovePending()) gameStatus_ = gameStatus::TurnChangePending;
}

// The targets belong to one piece, so they are dropped with it. Otherwise squares worked out for
// the old piece could be played with the new one.
void CHController::setSelectedPiece(CHPiece* piece) {
    selectedPiece_ = piece;
    targets_ = {};
}

void CHController::onTouchSelectPiece(Square square) {
    const Ref<CHPiece> previous = selectedPiece_;
    setSelectedPiece(nullptr);
    if (previous && delegate_) delegate_->onPieceMoveCanceled(previous.get());

    CHPiece* piece = getPieceAt(square);
    if (!piece || piece->getPieceColor() != chessPhase_) return;
    // The selection is complete before the delegate hears of it, and the local copy keeps the
    // arguments intact if the callback changes the selection.
    const Targets targets = legalTargets(*piece);
    selectedPiece_ = piece;
    targets_ = targets;
    if (delegate_)
        delegate_->onPieceTouched(piece, targets.movePoints, targets.castlingPoints, targets.enPassantPoints);
}

// Leaves the turn open. A promotion is accepted here but recorded as an ordinary move, which waits
// for onPromoteRequest.
bool CHController::playMove(ChessMove move) {
    if (!isLegalMove(move)) return false;
    setSelectedPiece(getPieceAt(move.from));
    playSelected(move.to, move.kind);
    return true;
}

bool CHController::playTurn(ChessMove move) {
    if (!isLegalTurn(move)) return false;
    setSelectedPiece(getPieceAt(move.from));
    playSelected(move.to, move.kind);
    // The order matters: onPromoteRequest needs the recorded, still pending pawn move, and the
    // turn may end only once the record has its final kind and result.
    if (const auto type = promotedType(move.kind)) onPromoteRequest(getPieceAt(move.to), *type);
    gameTurnChange();
    return true;
}

void CHController::playSelected(Square target, CHSooExtra kind) {
    switch (kind) {
    case CHSooExtra::Castling: return onTouchSelectCastling(target);
    case CHSooExtra::EnPassant: return onTouchSelectEnPassant(target);
    default: return onTouchSelectMove(target);
    }
}

void CHController::onTouchSelectMove(Square target) {
    if (!selectedPiece_) return;
    const CHSoo& soo = recordSelected(target, CHSooExtra::Ordinary);
    if (delegate_) delegate_->onPieceMoved(getPieceAt(target), target, soo.getDeadPiece(), soo.getChessResult());
}

void CHController::onTouchSelectCastling(Square target) {
    // castlingRookMove treats any column but 2 as king side, so the column is tested first. Column
    // 6 gives the rook's move from column 7 to 5.
    const bool towardsRook = (target.column == 2 || target.column == 6) && getPieceAt(castlingRookMove(target).from);
    if (!selectedPiece_ || !towardsRook) return;
    const CHSoo& soo = recordSelected(target, CHSooExtra::Castling);
    if (delegate_) delegate_->onCastling(getPieceAt(target), soo.getDeadPiece(), target, soo.getChessResult());
}

void CHController::onTouchSelectEnPassant(Square target) {
    if (!selectedPiece_ || !selectedPiece_->getEnPassant()) return;
    const CHSoo& soo = recordSelected(target, CHSooExtra::EnPassant);
    if (delegate_) delegate_->onEnPassant(getPieceAt(target), soo.getDeadPiece(), target, soo.getChessResult());
}

const CHSoo& CHController::recordSelected(Square target, CHSooExtra kind) {
    const Ref<CHPiece> mover = selectedPiece_;
    setSelectedPiece(nullptr);
    eraseFallFromRecords(); // A peer's move was made in time, though it arrives after its clock fell here.

    const auto soo = CHSoo::create(mover->getPieceType(), mover->getPieceColor(), mover->getSquare(), target, kind,
                                   nullptr, chessResult::None);
    carryOut(soo);
    // Needs the board after the move, because the result depends on the opponent's replies,
    // including en-passant rights just granted.
    soo->setChessResult(resultCheck(mover.get()));
    return *soo;
}

/// Appends the record, moves the pieces, and fills in what follows from that. A pawn is not promoted yet.
void CHController::carryOut(const Ref<CHSoo>& soo) {
    const auto [start, target, kind] = soo->getMove();
    CHPiece& mover = *getPieceAt(start);
    const bool pawn = mover.getPieceType() == PieceType::Pawn;
    // Appended first, because en-passant rights are stamped with and compared to the list's
    // length, which must already count this move.
    chessSoo_.push_back(soo);

    CHPiece* captured = nullptr;
    if (kind == CHSooExtra::Castling) {
        const ChessMove rookMove = castlingRookMove(target);
        // undoLastSoo finds the rook here. It is not stored in captured, so it stays out of the
        // dead pieces and castling counts as a quiet move.
        soo->setDeadPiece(getPieceAt(rookMove.from));
        advance(*soo->getDeadPiece(), rookMove.to);
    } else {
        // En passant takes a pawn that is not on the target: a white pawn going from column 4, row
        // 4 to column 3, row 5 takes the one on column 3, row 4.
        captured = kind == CHSooExtra::EnPassant ? mover.getEnPassant() : getPieceAt(target);
        soo->setDeadPiece(captured);
    }
    if (captured) {
        setDead(captured->getColX(), captured->getRowY());
        movePieceTo(captured->getSquare(), nullptr);
    }
    // Must come before the pawn advances, since grantEnPassant derives the landing row from the
    // starting row.
    if (pawn && std::abs(target.row - start.row) == 2) grantEnPassant(&mover);
    advance(mover, target);

    int& quietMoves = mover.getPieceColor() == PieceColor::Black ? blackFiftyMoveCount_ : whiteFiftyMoveCount_;
    quietMoves = pawn || captured ? 0 : quietMoves + 1;
    // Both counters are stored, so that undoLastSoo can restore them from the preceding record.
    soo->setBlack50Count(blackFiftyMoveCount_);
    soo->setWhite50Count(whiteFiftyMoveCount_);
    soo->setChessMap(getCurrentChessMap());
}

void CHController::advance(CHPiece& piece, Square target) {
    piece.setMoveCount(piece.getMoveCount() + 1);
    movePieceTo(target, &piece);
}

bool CHController::onPromoteRequest(CHPiece* pawn, PieceType type) {
    const auto kind = promotionKind(type);
    CHSoo* soo = getLastSoo();
    if (!kind || !pawn || !isPromotionPending() || pawn != getPieceAt(soo->getEndPoint())) return false;

    pawn->promotePiece(type);
    soo->setExtra(*kind);
    // Judged again, because the new piece may give a check or mate that the pawn did not.
    soo->setChessResult(resultCheck(pawn));
    if (delegate_) delegate_->onPromoted(pawn, soo->getChessResult());
    return true;
}

} // namespace quarro
