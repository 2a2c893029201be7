#pragma once

#include <string>
#include <string_view>

#include "game/board/CHController.h"

namespace quarro::rules {

/// Plays both sides of a game as a finger would: it knows only the targets that a selection offers.
class Player : private CHControllerDelegate {
public:
    /// At the starting position.
    Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    virtual ~Player() = default;

    CHController& controller() const { return *controller_; }
    /// Starts again from that position. After a refusal the board is of no use.
    [[nodiscard]] bool setUp(std::string_view fen);

    /// A promotion is four moves.
    std::vector<ChessMove> legalMoves();
    /// Their names, sorted.
    std::vector<std::string> legalMoveNames();
    /// A whole turn. The move must be legal.
    void play(ChessMove move);
    /// Plays the move of that name, or takes one back for "undo". False for a word that is neither.
    [[nodiscard]] bool follow(std::string_view word);

    /// The number of games that go on from here for exactly `depth` moves. Every move is really played.
    std::uint64_t perft(int depth);

private:
    void onPieceTouched(CHPiece* piece, const Squares& movePoints, const Squares& castlingPoints,
                        const Squares& enPassantPoints) override;
    void onPieceMoveCanceled(CHPiece*) override {}
    void onPieceMoved(CHPiece*, Square, CHPiece*, chessResult) override {}
    void onCastling(CHPiece*, CHPiece*, Square, chessResult) override {}
    void onEnPassant(CHPiece*, CHPiece*, Square, chessResult) override {}
    void onPromoted(CHPiece*, chessResult) override {}
    void onTimeOut() override {}

    Ref<CHController> controller_ = CHController::create(this);
    std::vector<ChessMove> offered_;
};

} // namespace quarro::rules
