#pragma once

#include <optional>
#include <vector>

#include "game/board/CHSoo.h"
#include "game/net/TimeControl.h"
#include "game/net/wire/Json.h"

namespace quarro {

/// A move as the server tells it. It is well formed, but not yet known to be legal.
struct ServerMove {
    /// Nothing if a member is missing, or is no square or enumerator. "end_turn_message" may be missing.
    static std::optional<ServerMove> read(const Json& move);

    Ref<CHSoo> record;
    int time = 0; ///< When its turn ended, in the server's seconds.
    EndTurnMessage message = EndTurnMessage::None;
};

/// The moves of a game from its start, each record with the clocks at the end of its turn.
struct ServerMoves {
    /// Nothing unless this is an array of moves. A null in it is left out, but counts as a turn.
    static std::optional<ServerMoves> read(const Json& moves, TimeControl control);

    Array<CHSoo> records;
    std::int64_t lastTime = 0; ///< When the last turn ended; without one, when the game began.
    EndTurnMessage lastMessage = EndTurnMessage::None;
    int whiteOffers = 0;
    int blackOffers = 0;
};

} // namespace quarro
