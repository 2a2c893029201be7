/*
 * Judges moves on boards kept in memory by game number. allows only looks at the position, while
 * judge plays the move on the kept board and leaves it there. boardOf compares the counts of moves
 * at the next use and replays the stored turns if they differ, so callers need not take a judged
 * move back.
 */
#include "server/rules/Referee.h"

#include <algorithm>

namespace quarro::server {
namespace {

constexpr std::size_t boardsKept = 256;

} // namespace

bool Referee::allows(const Game& game, const Move& move) {
    CHController& board = boardOf(game);
    const CHPiece* piece = board.getPieceAt(move.path.from);
    return piece && piece->is(move.color, move.type) && !promotedType(move.path.kind) && board.isLegalMove(move.path);
}

Referee::Verdict Referee::judge(const Game& game, const Move& move) {
    CHController& board = boardOf(game);
    play(board, move);
    return {.result = board.getLastSoo()->getChessResult(),
            .mayClaimThreeFold = board.mayClaimThreefold(),
            .mayClaimFiftyMoves = board.mayClaimFiftyMoves(move.color)};
}

void Referee::play(CHController& board, const Move& move) {
    if (!board.playTurn(move.path)) throw SQLite::Exception("a stored move is not legal");
}

CHController& Referee::boardOf(const Game& game) {
    // Room is made before operator[] inserts, so no more than 256 boards are held, and a game that
    // has one pushes none out.
    if (boards_.size() == boardsKept && !boards_.contains(game.number)) {
        boards_.erase(std::ranges::min_element(boards_, {}, [](const auto& entry) { return entry.second.lastUse; }));
    }
    auto& [controller, lastUse] = boards_[game.number];
    lastUse = ++uses_;
    // A board is one move ahead when the turn that it judged last was refused.
    if (!controller || controller->getSooCount() != game.progress.turns) {
        controller = CHController::createStarted();
        for (const Turn& turn : store_.wholeTurns(game)) play(*controller, turn.move);
    }
    return *controller;
}

} // namespace quarro::server
