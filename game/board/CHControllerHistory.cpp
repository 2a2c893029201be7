// Replaying a move list, and taking a move back.

#include "game/board/CHController.h"

namespace quarro {

Array<CHSoo> CHController::getSooToSave() const {
    Array<CHSoo> moves = copyOfMoves(chessSoo_);
    if (isPromotionPending()) moves.pop_back();
    if (isMovePending() && !moves.empty()) storeClocks(moves.back().get());
    return moves;
}

void CHController::setInitSoo(Array<CHSoo> moves, int elapsedSeconds) {
    chessSoo_ = std::move(moves);
    initElapsedSec_ = elapsedSeconds;
}

bool CHController::processInitSoo() {
    const bool whole = replayInitSoo();
    takeInitClocks();
    return whole;
}

bool CHController::replayInitSoo() {
    // The list grows again as in live play, since en-passant rights go by its length.
    const Array<CHSoo> given = std::exchange(chessSoo_, {});
    for (const auto& soo : given) {
        if (!soo || !initSooOne(soo)) break;
    }
    for (const PieceColor color : {PieceColor::Black, PieceColor::White}) {
        for (const auto& piece : deadPiecesOf(color)) piece->setScale(deadPieceScale);
    }
    return chessSoo_.size() == given.size();
}

void CHController::takeInitClocks() {
    if (const CHSoo* last = getLastSoo()) {
        whiteTimeMS_ = last->getWhiteTimeMS();
        blackTimeMS_ = last->getBlackTimeMS();
    }
    setTimeMS(chessPhase_, getTimeMS(chessPhase_) - std::int64_t{initElapsedSec_} * 1000);
}

Array<CHSoo> CHController::playableMoves(const Array<CHSoo>& moves) {
    const auto judge = createStarted();
    judge->setInitSoo(copyOfMoves(moves), 0);
    judge->processInitSoo();
    return copyOfMoves(judge->getChessSoo());
}

bool CHController::showsItsResults(const Array<CHSoo>& moves) {
    const auto judge = createStarted();
    const Array<CHSoo> records = copyOfMoves(moves);
    for (const auto& soo : records) {
        const bool last = soo == records.back();
        // Its piece is not chosen yet, so it has brought nothing about. Any piece shows whether it is legal.
        if (last && soo->isPromotionPending()) {
            soo->setExtra(CHSooExtra::PromoteQueen);
            return judge->initSooOne(soo);
        }
        if (!judge->initSooOne(soo)) return false;
        const chessResult shown = judge->resultCheck(judge->getPieceAt(soo->getEndPoint()));
        const chessResult written = soo->getChessResult();
        // Only the last move can be followed by an end that leaves no trace on the board, and only in an open game.
        const bool endedAfter = last && isUndecided(shown) && judge->mayHaveEndedWith(written, soo->getPieceColor());
        if (written != shown && !endedAfter) return false;
    }
    return true;
}

/// A fall and an agreement may come at any time, a claim only when its rule allows it after that side's move.
bool CHController::mayHaveEndedWith(chessResult result, PieceColor mover) const {
    switch (result) {
    case chessResult::WhiteWinsOnTime:
    case chessResult::BlackWinsOnTime:
    case chessResult::AgreedDraw: return true;
    case chessResult::ThreefoldDraw: return mayClaimThreefold();
    case chessResult::FiftyMoveDraw: return mayClaimFiftyMoves(mover);
    default: return false;
    }
}

bool CHController::initSooOne(const Ref<CHSoo>& soo) {
    if (!isLegalTurn(soo->getMove())) return false;
    CHPiece* mover = getPieceAt(soo->getStartPoint());
    if (!mover->is(soo->getPieceColor(), soo->getPieceType())) return false;

    carryOut(soo);
    if (const auto type = promotedType(soo->getExtra())) mover->promotePiece(*type);
    chessPhase_ = opponentOf(chessPhase_);
    return true;
}

void CHController::undoLastSoo() {
    if (isFinished() || chessSoo_.empty()) return;
    liftFall();
    const Ref<CHSoo> soo = chessSoo_.back();
    const auto [start, end, kind] = soo->getMove();
    CHPiece* mover = getPieceAt(end);
    if (!mover) return; // The list is adopted, but not replayed yet.

    setSelectedPiece(nullptr);
    restoreGrants();
    retreat(*mover, start);
    if (promotedType(kind)) mover->promotePiece(PieceType::Pawn);
    if (kind != CHSooExtra::Castling) {
        setRevive(soo->getDeadPiece());
    } else if (CHPiece* rook = soo->getDeadPiece()) {
        retreat(*rook, castlingRookMove(end).from);
    }

    chessSoo_.pop_back();
    const CHSoo* before = getLastSoo();
    blackFiftyMoveCount_ = before ? before->getBlack50Count() : 0;
    whiteFiftyMoveCount_ = before ? before->getWhite50Count() : 0;
    chessPhase_ = soo->getPieceColor();
    if (gameStatus_ == gameStatus::TurnChangePending) gameStatus_ = gameStatus::WaitingForMove;
}

void CHController::retreat(CHPiece& piece, Square start) {
    piece.setMoveCount(piece.getMoveCount() - 1);
    movePieceTo(start, &piece);
}

/// Gives back the en-passant rights that the last move replaced.
void CHController::restoreGrants() {
    while (!earlierGrants_.empty() && earlierGrants_.back().replacedBy == getSooCount()) {
        const EarlierGrant& grant = earlierGrants_.back();
        grant.holder->setEnPassant(grant.pawn.get());
        grant.holder->setEnPassantSoo(grant.moveNumber);
        earlierGrants_.pop_back();
    }
}

} // namespace quarro
