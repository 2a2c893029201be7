#pragma once

#include <map>

#include "game/board/CHController.h"
#include "server/store/Store.h"

namespace quarro::server {

/// Judges moves with the game's own board. It keeps the boards of the games that moved last, and sets up any other
/// again from its stored turns.
class Referee {
public:
    /// What a move brings about.
    struct Verdict {
        chessResult result{};
        bool mayClaimThreeFold = false;
        bool mayClaimFiftyMoves = false;
    };

    explicit Referee(Store& store) : store_(store) {}

    /// Whether the side to move may make this move, which leaves a promotion's piece open.
    bool allows(const Game& game, const Move& move);
    /// For a move that it allows, with its promotion chosen. The game need not go on with that move.
    Verdict judge(const Game& game, const Move& move);

    void forget(const Game& game) { boards_.erase(game.number); }
    void forgetAll() { boards_.clear(); }

private:
    struct Board {
        Ref<CHController> controller;
        std::uint64_t lastUse = 0;
    };

    static void play(CHController& board, const Move& move);
    /// The position after the game's whole turns.
    CHController& boardOf(const Game& game);

    Store& store_;
    std::map<std::int64_t, Board> boards_;
    std::uint64_t uses_ = 0;
};

} // namespace quarro::server
