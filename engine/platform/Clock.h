#pragma once

#include "engine/core/Time.h"

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;

    /// Time since the Unix epoch. It jumps when the user sets the clock.
    virtual Duration wallTime() const = 0;
    /// Time since some fixed moment. It never jumps.
    virtual Duration steadyTime() const = 0;
};

class SystemClock final : public Clock {
public:
    Duration wallTime() const override { return sinceEpoch<std::chrono::system_clock>(); }
    Duration steadyTime() const override { return sinceEpoch<std::chrono::steady_clock>(); }

private:
    template <class Source> static Duration sinceEpoch() {
        return std::chrono::duration_cast<Duration>(Source::now().time_since_epoch());
    }
};

} // namespace engine
