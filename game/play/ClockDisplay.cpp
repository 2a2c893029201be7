/*
 * Turns clock readings into text and makes the left-aligned labels that show clocks and names.
 */
#include "game/play/ClockDisplay.h"

#include "game/app/bridge/CHCommon.h"
#include "game/app/kit/Look.h"
#include "game/board/ChessTypes.h"

namespace quarro {
namespace {

Ref<Label> leftAligned(Ref<Label> label) {
    label->setAnchor(anchors::left);
    return label;
}

} // namespace

ClockTexts clockTexts(std::int64_t whiteMS, std::int64_t blackMS) {
    // White's reading decides for both sides whether there is a limit. Without one a clock starts
    // at noTimeLimitMS and runs down, so a reading 65,000 below it means 65 seconds used.
    const auto text = [limited = whiteMS > noTimeLimitMS](std::int64_t clock) {
        const std::int64_t shown = limited ? clock : noTimeLimitMS - clock;
        // Cut down to whole seconds and kept from going below zero: 59,999 ms counts as 59.
        return CHCommon::convertTimeString(static_cast<int>(std::max<std::int64_t>(shown, 0) / 1000));
    };
    return {text(whiteMS), text(blackMS)};
}

Ref<Label> createMainClockLabel(std::string_view text) {
    return leftAligned(makeLabel(text, 80));
}

Ref<Label> createSubClockLabel(std::string_view text) {
    return leftAligned(makeLabel(text, 48, {135, 114, 93}));
}

Ref<Label> createPlayerNameLabel(std::string_view name, float room) {
    auto label = leftAligned(makeLabel(name, 48, colors::black));
    label->setMaxWidth(room);
    return label;
}

} // namespace quarro
