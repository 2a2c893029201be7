/*
 * Makes whole turns for a scripted player. For each move the turns so far are fetched from the
 * server and replayed on a local board, which tells what kind of move the text means and how the
 * game stands after it. The commands then go out in the order `add_soo`, `promote_pawn` if a piece
 * is named, and `turn_change`. No board is kept between moves, so turns made by others are always
 * taken in.
 */
#include "game/Util/ZemUtil.h"
#include "game/board/CHController.h"
#include "tests/support/ScriptedPlayer.h"

namespace test {
namespace {

using namespace quarro;

Ref<CHController> boardAfter(const Json& turns) {
    Ref<CHController> board = CHController::createStarted();
    for (const Json& turn : turns.elements()) {
        JsonRecord record(turn);
        // The kind is replayed along with the squares; without it a castling's rook or a promoted
        // pawn would be wrong on the board.
        board->playTurn({{record.integer("start_x"), record.integer("start_y")},
                         {record.integer("end_x"), record.integer("end_y")},
                         record.enumerator("extra", CHSooExtra::Ordinary)});
    }
    return board;
}

ChessMove moveOn(CHController& board, std::string_view text) {
    const Square from{text.at(0) - 'a', text.at(1) - '1'};
    const Square to{text.at(2) - 'a', text.at(3) - '1'};
    // The text does not mark these two kinds, so the board is asked: "e1g1" is a castling only
    // where castling is legal. Anything else is returned as an ordinary move without a check,
    // which lets a test send illegal ones.
    for (const CHSooExtra kind : {CHSooExtra::Castling, CHSooExtra::EnPassant}) {
        if (board.isLegalMove({from, to, kind})) return {from, to, kind};
    }
    return {from, to};
}

Params addSooParams(CHController& board, int game, ChessMove move) {
    // From an empty square a pawn of the side to move is claimed, so that such a move can be sent
    // too.
    const CHPiece* piece = board.getPieceAt(move.from);
    return {{"game_num", game},
            {"soo_count", board.getSooCount() + 1},
            {"piece_type", piece ? piece->getPieceType() : PieceType::Pawn},
            {"piece_color", piece ? piece->getPieceColor() : board.getChessPhase()},
            {"start_x", double(move.from.column)},
            {"start_y", double(move.from.row)},
            {"end_x", double(move.to.column)},
            {"end_y", double(move.to.row)},
            {"extra", move.kind},
            {"result", chessResult::None}};
}

EndTurnMessage messageAfter(const CHSoo* move, EndTurnMessage otherwise) {
    // A mate or stalemate on the board overrides the message that the caller chose. No move counts
    // as no result.
    switch (move ? move->getChessResult() : chessResult::None) {
    case chessResult::WhiteMates: return EndTurnMessage::WhiteMates;
    case chessResult::BlackMates: return EndTurnMessage::BlackMates;
    case chessResult::Stalemate: return EndTurnMessage::Stalemate;
    default: return otherwise;
    }
}

} // namespace

Params ScriptedPlayer::moveParams(int game, std::string_view move) {
    const Ref<CHController> board = boardAfter(ask("game_data", {{"game_num", game}}));
    return addSooParams(*board, game, moveOn(*board, move));
}

void ScriptedPlayer::move(int game, std::string_view move, EndTurnMessage message) {
    const Ref<CHController> board = boardAfter(ask("game_data", {{"game_num", game}}));
    // Taken before the board plays the move, so that all the commands name the same one: after
    // four moves it is 5.
    const int count = board->getSooCount() + 1;
    ChessMove played = moveOn(*board, move);
    // A promotion still goes out as an ordinary move here; its piece follows in a command of its
    // own.
    ask("add_soo", addSooParams(*board, game, played));
    if (move.size() > 4) {
        // The letter's place is the value of the piece type: "e7e8n" gives 2, the knight.
        played.kind = promotionKind(static_cast<PieceType>(std::string_view("prnbq").find(move[4])))
                          .value_or(CHSooExtra::Ordinary);
        ask("promote_pawn", {{"soo_extra", played.kind},
                             {"pawn_x", double(played.to.column)},
                             {"pawn_y", double(played.to.row)},
                             {"soo_count", count},
                             {"game_num", game}});
    }
    // Played with the promotion's kind, since it may be the new piece that gives mate.
    board->playTurn(played);
    ask("turn_change",
        {{"game_num", game}, {"soo_count", count}, {"end_turn_message", messageAfter(board->getLastSoo(), message)}});
}

void ScriptedPlayer::playWith(ScriptedPlayer& other, int game, std::string_view moves) {
    ScriptedPlayer* mover = this;
    for (const std::string& text : ZemUtil::divideToken(moves, " ")) {
        mover->move(game, text);
        // The turn passes after each move, so this player must be the one to move at the start.
        mover = mover == this ? &other : this;
    }
}

} // namespace test
