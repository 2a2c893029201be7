#pragma once

#include <span>
#include <vector>

#include "engine/platform/Graphics.h"

namespace engine {

/// One thing to draw. A frame is a list of them, back to front.
struct Stroke {
    PicturePtr picture; ///< Null fills the area with the colour.
    Rect area;          ///< Where the picture goes, before the transform.
    Color color;        ///< Of a fill or a text; an image takes only the alpha.
    bool ninePatch = false;
    Transform transform; ///< From the area's space to the design space.
    Rect clip;           ///< In the design space.

    /// All that the stroke can touch, in the design space.
    Rect bounds() const;
    friend bool operator==(const Stroke&, const Stroke&) = default;
};

using Frame = std::vector<Stroke>;

/// The areas outside which the two frames look the same.
std::vector<Rect> changedAreas(const Frame& before, const Frame& after);

class Canvas {
public:
    virtual ~Canvas() = default;
    /// Brings the areas `changed` up to date. Everywhere else the canvas already shows `frame`.
    virtual void paint(const Frame& frame, std::span<const Rect> changed) = 0;
};

} // namespace engine
