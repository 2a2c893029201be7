/*
 * Holds a table of four starting times, each with its analytics call. The index is checked in
 * limitAt, on which timeLimitMS and trackTimeLimit rely, while timeIndexOf searches the other way,
 * from a recorded time to an index.
 */
#include "game/play/TimeLimit.h"

#include <array>

#include "game/app/bridge/CHCommon.h"

namespace quarro {
namespace {

struct TimeLimit {
    std::int64_t milliseconds;
    void (*track)();
};

// The position in this table is the index itself, so a new order would change what existing
// indexes mean.
constexpr std::array<TimeLimit, 4> limits{{
    {900'000, CHCommon::addTrackerEventTimeLimit15Min},
    {1'800'000, CHCommon::addTrackerEventTimeLimit30Min},
    {3'600'000, CHCommon::addTrackerEventTimeLimit60Min},
    {noTimeLimitMS, CHCommon::addTrackerEventTimeLimitInfinity},
}};

const TimeLimit* limitAt(int index) {
    return index >= 0 && index < std::ssize(limits) ? &limits[index] : nullptr;
}

} // namespace

std::optional<std::int64_t> timeLimitMS(int index) {
    const TimeLimit* limit = limitAt(index);
    return limit ? std::optional(limit->milliseconds) : std::nullopt;
}

int timeIndexOf(const Array<CHSoo>& moves) {
    if (moves.empty()) return 0;
    // Black's clock has not run yet when white's first turn ends.
    const std::int64_t seconds = moves.front()->getBlackTimeMS() / 1000;
    for (int index = 0; index < std::ssize(limits); ++index) {
        // Compares whole seconds: 1,800,000 and 1,800,999 both give index 1.
        if (limits[index].milliseconds / 1000 == seconds) return index;
    }
    return 0;
}

void trackTimeLimit(int index) {
    if (const TimeLimit* limit = limitAt(index)) limit->track();
}

} // namespace quarro
