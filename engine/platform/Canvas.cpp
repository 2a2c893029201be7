/*
 * Works out what to repaint between two frames. changedAreas() strips the strokes that both lists
 * share at the front and at the back, pairs the rest by index, and collects the bounds of those
 * that differ.
 */
#include "engine/platform/Canvas.h"

#include <algorithm>

namespace engine {

Rect Stroke::bounds() const {
    // Glyphs may reach beyond the box of their line.
    constexpr float overhang = 24;
    const Rect reach{area.origin - Point{overhang, overhang},
                     {area.size.width + 2 * overhang, area.size.height + 2 * overhang}};
    return transform.apply(reach).intersection(clip);
}

std::vector<Rect> changedAreas(const Frame& before, const Frame& after) {
    const auto [oldBegin, newBegin] = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
    // The backward search stops where the forward one ended, so no stroke counts twice: from A, A
    // to A, one stroke is gone and none has come.
    const auto [oldLast, newLast] = std::mismatch(before.rbegin(), std::reverse_iterator(oldBegin), after.rbegin(),
                                                  std::reverse_iterator(newBegin));
    const std::span<const Stroke> gone(oldBegin, oldLast.base());
    const std::span<const Stroke> come(newBegin, newLast.base());

    std::vector<Rect> areas;
    for (std::size_t i = 0; i < std::max(gone.size(), come.size()); ++i) {
        if (i < gone.size() && i < come.size() && gone[i] == come[i]) continue;
        // The old place needs repainting as well, or a moved stroke would leave its image behind.
        if (i < gone.size()) areas.push_back(gone[i].bounds());
        if (i < come.size()) areas.push_back(come[i].bounds());
    }
    return areas;
}

} // namespace engine
