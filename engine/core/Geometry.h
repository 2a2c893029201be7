#pragma once

#include <cstdint>

namespace engine {

/// A point or an offset. The origin is bottom-left and y grows upward.
struct Point {
    float x = 0;
    float y = 0;

    friend constexpr bool operator==(Point, Point) = default;
    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point operator*(Point p, float factor) { return {p.x * factor, p.y * factor}; }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Point centre() const { return {width / 2, height / 2}; }
    friend constexpr bool operator==(Size, Size) = default;
};

struct Rect {
    Point origin; ///< The bottom-left corner.
    Size size;

    constexpr float right() const { return origin.x + size.width; }
    constexpr float top() const { return origin.y + size.height; }
    constexpr Point centre() const { return origin + size.centre(); }
    constexpr bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    constexpr bool contains(Point p) const {
        return p.x >= origin.x && p.x <= right() && p.y >= origin.y && p.y <= top();
    }
    Rect intersection(const Rect& other) const;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

/// The affine map (x, y) -> (xx * x + xy * y + dx, yx * x + yy * y + dy).
struct Transform {
    float xx = 1, yx = 0, xy = 0, yy = 1, dx = 0, dy = 0;

    static constexpr Transform translation(Point by) { return {.dx = by.x, .dy = by.y}; }
    static Transform turnAndScale(float clockwiseDegrees, float scale);

    constexpr Point apply(Point p) const { return {xx * p.x + xy * p.y + dx, yx * p.x + yy * p.y + dy}; }
    /// The smallest upright rectangle that holds the image of `rect`.
    Rect apply(const Rect& rect) const;
    Transform inverse() const;

    /// `inner` first, then `outer`.
    friend Transform operator*(const Transform& outer, const Transform& inner);
    friend constexpr bool operator==(const Transform&, const Transform&) = default;
};

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;

    constexpr Color withAlpha(std::uint8_t newAlpha) const { return {red, green, blue, newAlpha}; }
    friend constexpr bool operator==(Color, Color) = default;
};

namespace colors {
inline constexpr Color white{255, 255, 255};
inline constexpr Color black{0, 0, 0};
inline constexpr Color red{255, 0, 0};
inline constexpr Color clear{0, 0, 0, 0};
} // namespace colors

/// Points of a node as fractions of its size.
namespace anchors {
inline constexpr Point bottomLeft{0, 0};
inline constexpr Point bottom{0.5F, 0};
inline constexpr Point left{0, 0.5F};
inline constexpr Point centre{0.5F, 0.5F};
inline constexpr Point top{0.5F, 1};
} // namespace anchors

} // namespace engine
