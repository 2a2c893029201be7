#pragma once

#include <cstdint>

#include "game/board/CHSoo.h"

/// The time limits of offline and Bluetooth games. An index is the place of a toggle in the setup popup:
/// 15, 30 or 60 minutes, or no limit.
namespace quarro {

/// What both clocks start from. Nothing for an index that names no limit.
std::optional<std::int64_t> timeLimitMS(int index);

/// The index that a game was started with, or 0 if its moves do not tell.
int timeIndexOf(const Array<CHSoo>& moves);

/// Sends the analytics event of that limit.
void trackTimeLimit(int index);

} // namespace quarro
