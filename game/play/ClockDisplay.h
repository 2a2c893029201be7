#pragma once

#include <cstdint>
#include <string>

#include "engine/widgets/Label.h"
#include "game/Util/Prelude.h"

/// The clocks and names beside the board, as the games and the review show them.
namespace quarro {

struct ClockTexts {
    std::string white;
    std::string black;
};

/// The time that each side has left or, in a game without limit, the time it has used.
ClockTexts clockTexts(std::int64_t whiteMS, std::int64_t blackMS);

// Each of these labels is placed by its left end.

Ref<Label> createMainClockLabel(std::string_view text = {});
Ref<Label> createSubClockLabel(std::string_view text = {});
/// A name that is wider than `room` is drawn smaller.
Ref<Label> createPlayerNameLabel(std::string_view name, float room);

inline constexpr Point bottomClockPlace{105, 404};
inline constexpr Point bottomSubClockPlace{185, 327};
inline constexpr Point bottomNamePlace{60, 247};
inline constexpr Point topNamePlace{800, 1797};

/// Up to the captured pieces, and up to the inner edge of the panel's frame, at about 1040 in every style (the rabbit
/// style draws a dashed line there).
inline constexpr float bottomNameRoom = 360;
inline constexpr float topNameRoom = 220;

} // namespace quarro
