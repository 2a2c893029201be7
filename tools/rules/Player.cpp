/*
 * Finds and plays moves through the controller's touch calls. legalMoves touches the squares one
 * by one, and the controller answers through onPieceTouched, which collects the targets in
 * offered_; play then touches both ends of a chosen move and passes the turn. The list is only
 * complete because those answers arrive before the touching call returns.
 */
#include "tools/rules/Player.h"

#include <algorithm>

#include "tools/rules/Notation.h"

namespace quarro::rules {

Player::Player() {
    controller_->putStartingPieces();
    controller_->gameStart();
}

bool Player::setUp(std::string_view fen) {
    // A new controller gives setUpFen the empty board it needs. References obtained earlier from
    // controller() do not follow the change.
    controller_ = CHController::create(this);
    controller_->gameStart();
    return setUpFen(*controller_, fen);
}

void Player::onPieceTouched(CHPiece* piece, const Squares& movePoints, const Squares& castlingPoints,
                            const Squares& enPassantPoints) {
    using enum CHSooExtra;
    const auto offer = [&](Square target, CHSooExtra kind) { offered_.push_back({piece->getSquare(), target, kind}); };
    for (const Square target : movePoints) {
        if (piece->getPieceType() == PieceType::Pawn && target.isOnBackRank()) {
            for (const CHSooExtra kind : {PromoteQueen, PromoteRook, PromoteBishop, PromoteKnight}) offer(target, kind);
        } else {
            offer(target, Ordinary);
        }
    }
    for (const Square target : castlingPoints) offer(target, Castling);
    for (const Square target : enPassantPoints) offer(target, EnPassant);
}

std::vector<ChessMove> Player::legalMoves() {
    offered_.clear();
    for (const Square square : allSquares) controller_->onTouchSelectPiece(square);
    // Returns a copy, so callers can keep looping over it while a nested call clears offered_.
    return offered_;
}

std::vector<std::string> Player::legalMoveNames() {
    std::vector<std::string> names;
    for (const ChessMove move : legalMoves()) names.push_back(nameOf(move));
    std::ranges::sort(names);
    return names;
}

void Player::play(ChessMove move) {
    controller_->touchFunc(move.from);
    controller_->touchFunc(move.to);
    if (const auto type = promotedType(move.kind))
        controller_->onPromoteRequest(controller_->getPieceAt(move.to), *type);
    // The turn passes last, after the promotion has replaced the pawn that already stands on the
    // target square.
    controller_->gameTurnChange();
}

bool Player::follow(std::string_view word) {
    if (word == "undo") {
        controller_->undoLastSoo();
        return true;
    }
    const auto moves = legalMoves();
    // Names are compared whole, so "e7e8" does not match a promotion; it needs the letter, as in
    // "e7e8q".
    const auto move = std::ranges::find(moves, word, [](ChessMove legal) { return nameOf(legal); });
    if (move != moves.end()) play(*move);
    return move != moves.end();
}

// Depth 0 counts the position itself as one game. From the starting position depth 2 adds up 20
// replies for each of 20 moves, 400 in all. Each move is undone before the next, so the board ends
// as it began. The depth must not be negative, as the countdown would step past 0.
std::uint64_t Player::perft(int depth) {
    if (depth == 0) return 1;
    std::uint64_t nodes = 0;
    for (const ChessMove move : legalMoves()) {
        play(move);
        nodes += perft(depth - 1);
        controller_->undoLastSoo();
    }
    return nodes;
}

} // namespace quarro::rules
