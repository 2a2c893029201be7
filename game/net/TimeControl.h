#pragma once

#include <cstddef>
#include <cstdint>

namespace quarro {

/// What each side has left, in milliseconds. It is negative after an overrun.
struct Clocks {
    std::int64_t white = 0;
    std::int64_t black = 0;

    /// The clock that runs once so many moves have been made.
    constexpr std::int64_t& runningAfter(std::size_t moveCount) { return moveCount % 2 == 0 ? white : black; }
    friend constexpr bool operator==(Clocks, Clocks) = default;
};

/// The server keeps no clocks, only the time at which each turn ended. This works the clocks out from that.
struct TimeControl {
    std::int64_t minutes = 0;   ///< For each side.
    std::int64_t startTime = 0; ///< In the server's seconds, like every time here.

    constexpr std::int64_t limitSeconds() const { return minutes * 60; }
    constexpr Clocks atStart() const { return {limitSeconds() * 1000, limitSeconds() * 1000}; }

    /// The clocks at `time`, during the turn after `moveCount` moves. Of `before`, the clocks when that turn began,
    /// only the waiting side's is read: all time since the start that it has not used, the side to move has.
    constexpr Clocks during(std::size_t moveCount, Clocks before, std::int64_t time) const {
        const std::int64_t leftToBoth = (2 * limitSeconds() - (time - startTime)) * 1000;
        before.runningAfter(moveCount) = leftToBoth - before.runningAfter(moveCount + 1);
        return before;
    }
};

} // namespace quarro
