/*
 * Finds rectangle overlaps and builds, applies, inverts and composes affine maps. A rectangle goes
 * through a map by its centre and extent. Composition sends the inner offset through the outer
 * map, and inverse() is itself a composition.
 */
#include "engine/core/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Rect Rect::intersection(const Rect& other) const {
    const Point low{std::max(origin.x, other.origin.x), std::max(origin.y, other.origin.y)};
    const Point high{std::min(right(), other.right()), std::min(top(), other.top())};
    // Rectangles that lie apart give a size of zero, not a negative one: spans 0 to 2 and 5 to 6
    // have low 5, high 2 and width 0.
    return {low, {std::max(0.0F, high.x - low.x), std::max(0.0F, high.y - low.y)}};
}

Transform Transform::turnAndScale(float clockwiseDegrees, float scale) {
    const double angle = clockwiseDegrees * std::numbers::pi / 180;
    // Quarter turns must come out exact, or a turned piece would be resampled and blur.
    const auto snapped = [](double value) { return std::abs(value) < 1e-9 ? 0 : static_cast<float>(value); };
    const float cosine = snapped(std::cos(angle)) * scale;
    const float sine = snapped(std::sin(angle)) * scale;
    // With y upward, 90 degrees gives sine 1, so (1, 0) lands on (0, -1), which is clockwise.
    return {.xx = cosine, .yx = -sine, .xy = sine, .yy = cosine};
}

Rect Transform::apply(const Rect& rect) const {
    const Point centre = apply(rect.centre());
    // Absolute values keep the extent positive under any turn: a quarter turn makes 4 by 2 into 2
    // by 4.
    const Size extent{std::abs(xx) * rect.size.width + std::abs(xy) * rect.size.height,
                      std::abs(yx) * rect.size.width + std::abs(yy) * rect.size.height};
    return {centre - extent.centre(), extent};
}

Transform Transform::inverse() const {
    // Must not be zero, so a map of scale 0 has no inverse.
    const float determinant = xx * yy - xy * yx;
    const Transform linear{yy / determinant, -yx / determinant, -xy / determinant, xx / determinant};
    // The offset was added last, so it is taken off first.
    return linear * translation({-dx, -dy});
}

Transform operator*(const Transform& outer, const Transform& inner) {
    const Point offset = outer.apply(Point{inner.dx, inner.dy});
    return {outer.xx * inner.xx + outer.xy * inner.yx,
            outer.yx * inner.xx + outer.yy * inner.yx,
            outer.xx * inner.xy + outer.xy * inner.yy,
            outer.yx * inner.xy + outer.yy * inner.yy,
            offset.x,
            offset.y};
}

} // namespace engine
