#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/board/ChessTypes.h"
#include "server/store/Secrets.h"

// The rows of the data file. Their enumerators are stored by number.

namespace quarro::server {

/// A length of time, or a moment in Unix time.
using Seconds = std::int64_t;

enum class PlayerId : std::int64_t { Nobody = 0 };

struct Player {
    PlayerId id = PlayerId::Nobody;
    /// What others know the player by. It opens no door.
    std::string alias;
    std::string nick;
    int points = 0;
    int kings = 0;
    /// Since when the next king has been on its way back.
    Seconds kingsTime = 0;
    int nickChanges = 0;
    Seconds rewardTime = 0;
    int played = 0;
    /// Where pushes go; empty for nowhere.
    Digest device;

    auto columns() {
        return std::tie(id, alias, nick, points, kings, kingsTime, nickChanges, rewardTime, played, device);
    }
};

enum class Phase { Open = 0, Invited = 1, Running = 2, Finished = 3 };

enum class Ending {
    None = 0,
    Resignation = 1,
    Checkmate = 2,
    Stalemate = 3,
    ThreeFold = 4,
    FiftyMoves = 5,
    TimeOut = 6,
    Agreement = 7,
};

/// What the creator of a game chooses.
struct Setup {
    bool creatorIsWhite = true;
    int minutes = 0;
    bool noGuide = false;
    bool ranked = false;

    auto columns() { return std::tie(creatorIsWhite, minutes, noGuide, ranked); }
};

/// How far a game has come, in whole turns.
struct Progress {
    int turns = 0;
    /// When the clock of the side to move reaches zero.
    Seconds deadline = 0;
    /// What the other side has on its clock.
    Seconds reserve = 0;

    auto columns() { return std::tie(turns, deadline, reserve); }
};

struct Outcome {
    Ending ending = Ending::None;
    PlayerId winner = PlayerId::Nobody;
    Seconds time = 0;
    /// The points of both before the game was counted, and what the creator took from the guest.
    int creatorPoints = 0;
    int guestPoints = 0;
    int creatorGain = 0;
    /// The player who has yet to see the move that mated or stalemated.
    PlayerId unseenBy = PlayerId::Nobody;

    auto columns() { return std::tie(ending, winner, time, creatorPoints, guestPoints, creatorGain, unseenBy); }
};

struct Game {
    std::int64_t number = 0;
    Phase phase = Phase::Open;
    PlayerId creator = PlayerId::Nobody;
    /// Who was invited or has joined.
    PlayerId guest = PlayerId::Nobody;
    Setup setup;
    Seconds createdTime = 0;
    Seconds startTime = 0;
    Progress progress;
    Outcome outcome;

    auto columns() { return std::tie(number, phase, creator, guest, setup, createdTime, startTime, progress, outcome); }

    bool isPlayedBy(PlayerId player) const { return player == creator || player == guest; }
    PlayerId opponentOf(PlayerId player) const { return player == creator ? guest : creator; }
    PlayerId white() const { return setup.creatorIsWhite ? creator : guest; }
    PlayerId toMove() const { return progress.turns % 2 == 0 ? white() : opponentOf(white()); }
};

struct Move {
    PieceType type{};
    PieceColor color{};
    ChessMove path;

    auto columns() {
        return std::tie(type, color, path.from.column, path.from.row, path.to.column, path.to.row, path.kind);
    }

    bool lacksPromotion() const {
        return type == PieceType::Pawn && path.to.isOnBackRank() && path.kind == CHSooExtra::Ordinary;
    }
};

/// One player's turn. The one after a game's whole turns is still being put together, and nobody sees it.
struct Turn {
    int number = 0; ///< From 1.
    Move move;
    chessResult result{};
    EndTurnMessage message{};
    /// When the player ended the turn; 0 until then.
    Seconds time = 0;

    auto columns() { return std::tie(number, move, result, message, time); }
};

struct Friendship {
    std::int64_t number = 0;
    PlayerId sender = PlayerId::Nobody;
    PlayerId receiver = PlayerId::Nobody;
    bool accepted = false;

    auto columns() { return std::tie(number, sender, receiver, accepted); }
};

struct Push {
    std::int64_t number = 0;
    std::string text;

    auto columns() { return std::tie(number, text); }
};

} // namespace quarro::server
