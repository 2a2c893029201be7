// The board's speed. We aim at no more than 20 microseconds for a perft node, and 5 ms to replay 300 moves.

#include <random>

#include <benchmark/benchmark.h>

#include "tools/rules/Player.h"

namespace quarro {
namespace {

/// A random game, the same every time. It captures only when it must, since a full board is the slow case.
Array<CHSoo> longGame(int length) {
    std::mt19937 random(1);
    rules::Player player;
    CHController& board = player.controller();
    while (board.getSooCount() < length) {
        auto moves = player.legalMoves();
        if (moves.empty()) {
            board.undoLastSoo();
            continue;
        }
        const auto captures = [&](ChessMove move) { return board.getPieceAt(move.to) != nullptr; };
        if (!std::ranges::all_of(moves, captures)) std::erase_if(moves, captures);
        player.play(moves[random() % moves.size()]);
    }
    return copyOfMoves(board.getChessSoo());
}

void perftFromTheStart(benchmark::State& state) {
    rules::Player player;
    double nodes = 0;
    for ([[maybe_unused]] auto round : state) nodes += static_cast<double>(player.perft(4));
    state.counters["per node"] = {nodes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert};
}
BENCHMARK(perftFromTheStart)->Unit(benchmark::kMillisecond);

void replay300Moves(benchmark::State& state) {
    const Array<CHSoo> moves = longGame(300);
    for ([[maybe_unused]] auto round : state) {
        const auto board = CHController::createStarted();
        board->setInitSoo(copyOfMoves(moves), 0);
        if (!board->processInitSoo()) state.SkipWithError("The replay refused a move");
    }
}
BENCHMARK(replay300Moves)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quarro
