#pragma once

#include <cstdint>
#include <optional>

#include "engine/Engine.h"

namespace quarro {

/// Estimates the game server's clock from the answer that was quickest to come. Times are Unix seconds.
class CHInternetTimer {
public:
    static CHInternetTimer& getInstance() { return engine::shared<CHInternetTimer>(); }

    /// Offers a sample: when a request left by the device's clock, and when it was answered by the server's.
    void putTimeData(int deviceTime, int serverTime);

    /// The server's time now; the device's until there is a sample.
    std::int64_t calcServerTime() const;
    std::int64_t calcServerTime(std::int64_t fallback) const { return bestRoundTrip_ ? calcServerTime() : fallback; }

private:
    std::int64_t offset_ = 0; ///< The server's time less the device's.
    std::optional<std::int64_t> bestRoundTrip_;
};

} // namespace quarro
