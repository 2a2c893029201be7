/*
 * Finds the pixels that a text touches by drawing it in software, and compares colours by their
 * contrast. InkMeter paints a label's strokes in white on black and collects whatever is not black
 * afterwards, using one surface and canvas for all its measurements. drawnAtFullSize draws a
 * device's whole screen onto a surface of the same format.
 */
#include "tests/game/play/Ink.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Engine.h"
#include "engine/scene/Painter.h"

namespace test {
namespace {

using namespace engine;

// Four bytes a pixel with the colour in the lower three, which measure relies on when it reads
// whole rows.
Surface screenSurface(Size size) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.width), static_cast<int>(size.height), 32,
                                                  SDL_PIXELFORMAT_RGB888));
}

// The weights add up to 1, so black gives 0 and white 1.
double luminance(Color color) {
    const auto linear = [](std::uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

} // namespace

Color pixelOf(const SDL_Surface& surface, SDL_Point at) {
    const int bytes = surface.format->BytesPerPixel;
    const auto* p = static_cast<const std::uint8_t*>(surface.pixels) + at.y * surface.pitch + at.x * bytes;
    std::uint32_t value = 0;
    // A 24-bit pixel fills only three bytes; the fourth keeps its zero.
    std::memcpy(&value, p, bytes);
    Color color;
    SDL_GetRGB(value, surface.format, &color.red, &color.green, &color.blue);
    return color;
}

// The order of the colours does not matter. White and black give 1.05 / 0.05 = 21.
double contrast(Color a, Color b) {
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

Surface drawnAtFullSize(Device& device) {
    Surface surface = screenSurface(device.engine().designSize());
    backend::SoftwareCanvas canvas(*surface, device.engine().designSize());
    // The surface is new, so everything must be drawn, not just what has changed.
    device.engine().invalidate();
    device.engine().draw(canvas);
    return surface;
}

// The canvas draws on surface_, which must therefore be declared before it.
InkMeter::InkMeter(Size screen) : screen_{{}, screen}, surface_(screenSurface(screen)), canvas_(*surface_, screen) {}

std::vector<SDL_Point> InkMeter::measure(const Label& label) {
    // The label is recorded without its parents, so their transform is put in front of each
    // stroke's.
    const Transform outside = label.parent() ? label.parent()->toDesignSpace() : Transform{};
    // The black ground covers ink left by an earlier label.
    Frame frame{{.area = screen_, .color = colors::black, .clip = screen_}};
    std::vector<Rect> reach;
    for (Stroke stroke : Painter::record(label, screen_)) {
        // White, so that no edge is too faint to leave a trace.
        stroke.color = {255, 255, 255, stroke.color.alpha};
        stroke.transform = outside * stroke.transform;
        // Taken after the transform is complete and before the stroke is moved away.
        reach.push_back(stroke.bounds());
        frame.push_back(std::move(stroke));
    }
    // The canvas draws nothing of a stroke beyond its bounds, here as in the game.
    canvas_.paint(frame, reach);

    std::vector<SDL_Point> pixels;
    for (const SDL_Rect& area : canvas_.painted()) {
        for (int y = area.y; y < area.y + area.h; ++y) {
            const auto* row = static_cast<const std::uint32_t*>(surface_->pixels) + y * surface_->pitch / 4;
            for (int x = area.x; x < area.x + area.w; ++x) {
                // The mask drops the unused top byte.
                if ((row[x] & 0xffffff) != 0) pixels.push_back({x, y});
            }
        }
    }
    return pixels;
}

// Design space counts y upwards: on a height of 1920, a top at 1900 is row 20.
Rows rowsOf(const Node& node, Size screen) {
    const Rect box = node.toDesignSpace().apply(Rect{{}, node.size()});
    return {screen.height - box.top(), screen.height - box.origin.y};
}

// Both rows are inked themselves, so a single row gives the same number twice.
std::optional<Rows> InkMeter::rowsInked(const Label& label) {
    const std::vector<SDL_Point> ink = measure(label);
    if (ink.empty()) return std::nullopt;
    const auto [top, bottom] = std::ranges::minmax(ink, {}, &SDL_Point::y);
    return Rows{static_cast<float>(top.y), static_cast<float>(bottom.y)};
}

} // namespace test
