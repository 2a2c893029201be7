// What is legal, and what a position means.

#include <algorithm>

#include "game/board/CHController.h"

namespace quarro {

// A promotion is reported as Ordinary, because the lists hold squares and not the choice of piece.
// No value means that the square is not a target.
std::optional<CHSooExtra> CHController::Targets::kindOfMoveTo(Square square) const {
    if (isContainPoint(square, castlingPoints)) return CHSooExtra::Castling;
    if (isContainPoint(square, enPassantPoints)) return CHSooExtra::EnPassant;
    if (isContainPoint(square, movePoints)) return CHSooExtra::Ordinary;
    return std::nullopt;
}

CHController::Targets CHController::legalTargets(CHPiece& piece) {
    Targets targets;
    calcMovePoint(&piece, targets.movePoints);
    removeKingThreat(&piece, targets.movePoints);
    calcCastlingPointKing(&piece, targets.castlingPoints);
    // En passant empties two squares at once, so the captured pawn's square is passed along. With
    // a white king on column 0, pawns on 3 and 4 and a black rook on 7, all in row 4, the capture
    // would expose the king.
    if (const Square target = enPassantTarget(piece);
        target != noSquare && isKingSafeAfter(piece, target, piece.getEnPassant()->getSquare())) {
        targets.enPassantPoints.push_back(target);
    }
    return targets;
}

bool CHController::mayMove() const {
    // A fall takes a pending promotion out of the move list, but leaves its pawn on the last rank.
    const bool promotionDropped = fall_ && fall_->droppedPromotion;
    return !isFinished() && !isMovePending() && !isPromotionPending() && !promotionDropped;
}

bool CHController::isLegalMove(ChessMove move) {
    CHPiece* piece = getPieceAt(move.from);
    if (!mayMove() || !piece || piece->getPieceColor() != chessPhase_) return false;
    // Only this copy of the move is changed, so playTurn still knows the chosen piece. A promotion
    // kind on any other move stays as it is, matches no target and is refused.
    if (promotedType(move.kind) && reachesLastRank(*piece, move.to)) move.kind = CHSooExtra::Ordinary;
    return legalTargets(*piece).kindOfMoveTo(move.to) == move.kind;
}

bool CHController::isLegalTurn(ChessMove move) {
    // A pawn reaching the last rank must name its piece, as a whole turn cannot stay pending.
    // isLegalMove goes first because it also establishes that the starting square holds a piece.
    return isLegalMove(move) && (promotedType(move.kind) || !reachesLastRank(*getPieceAt(move.from), move.to));
}

bool CHController::reachesLastRank(const CHPiece& piece, Square target) {
    return piece.getPieceType() == PieceType::Pawn && target.isOnBackRank();
}

void CHController::grantEnPassant(CHPiece* pawn) {
    const int landingRow = pawn->getRowY() == 1 ? 3 : 4;
    for (const int side : {-1, 1}) {
        CHPiece* neighbour = getPieceAt(pawn->getColX() + side, landingRow);
        if (!neighbour || !neighbour->is(opponentOf(pawn->getPieceColor()), PieceType::Pawn)) continue;
        // Saved before being overwritten, under the number of the current move, so that
        // restoreGrants can find it when that move is taken back.
        earlierGrants_.push_back({getSooCount(), neighbour, neighbour->getEnPassant(), neighbour->getEnPassantSoo()});
        neighbour->setEnPassant(pawn);
        neighbour->setEnPassantSoo(getSooCount());
    }
}

Square CHController::enPassantTarget(const CHPiece& pawn) const {
    // A lapsed right is not cleared, its number just stops matching. One granted by move 5 ends
    // when move 6 is appended and holds again once move 6 is undone.
    if (!pawn.getEnPassant() || pawn.getEnPassantSoo() != getSooCount()) return noSquare;
    return {pawn.getEnPassant()->getColX(), pawn.getPieceColor() == PieceColor::White ? 5 : 2};
}

bool CHController::hasLegalMove(PieceColor color) {
    return std::ranges::any_of(allSquares, [&](Square square) {
        CHPiece* piece = getPieceAt(square);
        if (!piece || piece->getPieceColor() != color) return false;
        // A king that may castle may also step towards the rook.
        const Targets targets = legalTargets(*piece);
        // En passant may be the only way out of a check, so leaving it out could report a false
        // mate.
        return !targets.movePoints.empty() || !targets.enPassantPoints.empty();
    });
}

chessResult CHController::resultCheck(const CHPiece* moved) {
    const PieceColor defender = opponentOf(moved->getPieceColor());
    const bool white = defender == PieceColor::White;
    const bool canMove = hasLegalMove(defender);
    // Without a check, having no move is stalemate; with one, it is mate for the side that moved.
    // If white moved and black is in check without a reply, the result is WhiteMates.
    if (!checkKingThreat(defender)) return canMove ? chessResult::None : chessResult::Stalemate;
    if (canMove) return white ? chessResult::WhiteInCheck : chessResult::BlackInCheck;
    return white ? chessResult::BlackMates : chessResult::WhiteMates;
}

chessMap CHController::getCurrentChessMap() const {
    chessMap map;
    for (const Square square : allSquares) {
        const CHPiece* piece = getPieceAt(square);
        if (!piece) {
            map[square].isEmpty = true;
            continue;
        }
        // A fresh list for each piece keeps one king's castling squares from being credited to the
        // next piece.
        Squares castlings;
        calcCastlingPointKing(piece, castlings);
        map[square] = {
            .pieceType = piece->getPieceType(),
            .pieceColor = piece->getPieceColor(),
            .enPassantTarget = enPassantTarget(*piece),
            .castleKingSide = isContainPoint({6, square.row}, castlings),
            .castleQueenSide = isContainPoint({2, square.row}, castlings),
        };
    }
    return map;
}

int CHController::checkThreeFoldRepetiton() const {
    int earlier = 0;
    // A snapshot does not say whose turn it is, so only positions after the same side's moves are
    // compared. With nine moves, index 8 is compared with 6, 4, 2 and 0. The present position is
    // not counted, so a result of 2 means it has stood three times.
    for (int index = getSooCount() - 3; index >= 0; index -= 2) {
        if (chessSoo_[index]->getChessMap().equels(getLastSoo()->getChessMap())) ++earlier;
    }
    return earlier;
}

} // namespace quarro
