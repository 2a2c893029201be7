#pragma once

// Where the ink of a text falls on the screen, as the game draws it, and what lies under it.

#include <optional>

#include <SDL_surface.h>

#include "backend/SoftwareCanvas.h"
#include "engine/core/Handle.h"
#include "engine/widgets/Label.h"
#include "tests/support/Device.h"

namespace test {

using Surface = engine::Handle<SDL_Surface, SDL_FreeSurface>;

/// The colour of a pixel of a surface of 24 or 32 bits.
engine::Color pixelOf(const SDL_Surface& surface, SDL_Point at);

/// As the readability of text is judged: from 1 for the same luminance to 21 for black on white.
double contrast(engine::Color a, engine::Color b);

/// The device's screen at one pixel to the unit.
Surface drawnAtFullSize(Device& device);

/// Rows of a screen, counted from the top.
struct Rows {
    float top;
    float bottom;
};

/// The rows that a node's box covers on a screen of one pixel to the unit.
Rows rowsOf(const engine::Node& node, engine::Size screen);

/// Draws a label alone on a screen of one pixel to the unit. Whatever it touches is its ink, the faintest edge of
/// a descender or an accent included.
class InkMeter {
public:
    explicit InkMeter(engine::Size screen);

    /// The screen's pixels, y counted from the top, that the label inks where it stands.
    std::vector<SDL_Point> measure(const engine::Label& label);
    /// The rows that the label inks where it stands. Nothing for a label that inks nothing.
    std::optional<Rows> rowsInked(const engine::Label& label);

private:
    engine::Rect screen_;
    Surface surface_;
    backend::SoftwareCanvas canvas_;
};

} // namespace test
