#pragma once

#include <chrono>

namespace engine {

using Duration = std::chrono::microseconds;

/// Longer than anyone waits, yet safe to add to.
inline constexpr Duration never = std::chrono::hours(24 * 365 * 100);

constexpr float toSeconds(Duration duration) {
    return std::chrono::duration<float>(duration).count();
}

} // namespace engine
