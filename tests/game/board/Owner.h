/*
 * Supplies a fixture that owns a started game and is also its delegate, turning each callback into
 * a line of text. Tests act through touch, playTurns or the board itself and then compare
 * takeReports with the lines they expect, which checks the callbacks, their order and their
 * arguments at once.
 */
#pragma once

#include "tests/game/board/Games.h"

namespace test {

/// A started game whose owner writes down what it is told.
class Owner : public testing::Test, private CHControllerDelegate {
protected:
    Owner() {
        board->putStartingPieces();
        board->gameStart();
    }

    /// Touches squares such as "e2 e4".
    void touch(std::string_view squares) {
        // getRealPoint allows for the board being turned, so the same names work for either
        // colour.
        for (const auto& name : ZemUtil::divideToken(squares, " ")) board->onTouch(board->getRealPoint(at(name)));
    }

    /// Plays whole turns, and forgets their reports.
    void playTurns(std::string_view words) {
        // recordsOf plays the words from the starting position, so the board must stand there too.
        // The records supply the kind of each move, such as castling, which the words leave out.
        for (const auto& soo : recordsOf(words)) ASSERT_TRUE(board->playTurn(soo->getMove()));
        reports_.clear();
    }

    // Empties the list as well, so the next call returns only what was reported since.
    std::vector<std::string> takeReports() { return std::exchange(reports_, {}); }
    // Needs at least one record, as getLastSoo gives null without one.
    chessResult lastResult() const { return board->getLastSoo()->getChessResult(); }

    // reports_ is constructed after this member, so nothing may be reported while create runs.
    Ref<CHController> board = CHController::create(this);

private:
    static std::string names(const Squares& squares) {
        std::string text;
        for (const Square square : squares) text += ' ' + rules::nameOf(square);
        return text;
    }
    static std::string name(const CHPiece* piece) { return piece ? rules::nameOf(piece->getSquare()) : "-"; }

    // The other piece is named by its square at the time of the report: "castling g1 f1 0" shows
    // the rook already on f1, and "en passant d6 d5 0" a pawn taken beside the end square.
    void noteMove(std::string_view what, Square end, const CHPiece* other, chessResult result) {
        reports_.push_back(
            ZemUtil::format("%s %s %s %d", what, rules::nameOf(end), name(other), static_cast<int>(result)));
    }

    void onPieceTouched(CHPiece* piece, const Squares& moves, const Squares& castlings,
                        const Squares& enPassant) override {
        // Every square brings its own leading space, so empty lists leave bare slashes: a king on
        // e1 that can go to f1 or castle to g1 gives "e1: f1 / g1 /".
        reports_.push_back(
            ZemUtil::format("%s:%s /%s /%s", name(piece), names(moves), names(castlings), names(enPassant)));
    }
    void onPieceMoveCanceled(CHPiece* piece) override { reports_.push_back("cancel " + name(piece)); }
    void onPieceMoved(CHPiece*, Square end, CHPiece* captured, chessResult result) override {
        noteMove("move", end, captured, result);
    }
    void onCastling(CHPiece*, CHPiece* rook, Square end, chessResult result) override {
        noteMove("castling", end, rook, result);
    }
    void onEnPassant(CHPiece*, CHPiece* captured, Square end, chessResult result) override {
        noteMove("en passant", end, captured, result);
    }
    void onPromoted(CHPiece* piece, chessResult result) override {
        noteMove("promotion", piece->getSquare(), nullptr, result);
    }
    void onTimeOut() override { reports_.emplace_back("time-out"); }

    std::vector<std::string> reports_;
};

} // namespace test
