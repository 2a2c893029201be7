#include "game/net/CHInternetTimer.h"

#include "game/app/bridge/CHCommon.h"

namespace quarro {

void CHInternetTimer::putTimeData(int deviceTime, int serverTime) {
    const std::int64_t trip = std::int64_t{CHCommon::getCurrentDeviceTime()} - deviceTime;
    // A negative trip means that the device's clock was set back meanwhile. No true sample could ever beat it.
    if (trip < 0 || (bestRoundTrip_ && trip >= *bestRoundTrip_)) return;
    bestRoundTrip_ = trip;
    offset_ = serverTime - (deviceTime + trip / 2);
}

std::int64_t CHInternetTimer::calcServerTime() const {
    return CHCommon::getCurrentDeviceTime() + offset_;
}

} // namespace quarro
