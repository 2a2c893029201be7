#pragma once

#include <SDL_surface.h>

#include "backend/Raster.h"
#include "engine/platform/Canvas.h"

namespace backend {

/// Paints frames on a 32-bit SDL surface with the processor alone. The whole design space is shown, as large
/// as fits, between two plain borders.
class SoftwareCanvas final : public engine::Canvas {
public:
    /// Paints the borders. The target must outlive the canvas.
    SoftwareCanvas(SDL_Surface& target, engine::Size designSize);

    void paint(const engine::Frame& frame, std::span<const engine::Rect> changed) override;

    /// The pixels that the last `paint` wrote.
    const std::vector<SDL_Rect>& painted() const { return painted_; }
    engine::Point toDesignSpace(engine::Point pixel) const { return toPixels_.inverse().apply(pixel); }
    SDL_Rect toPixels(const engine::Rect& area) const;

private:
    bool hidesEverythingBehind(const engine::Stroke& stroke) const;
    void draw(cairo_t* context, const engine::Stroke& stroke) const;

    Surface surface_;
    engine::Rect designSpace_;
    float pixelsPerUnit_;
    engine::Transform toPixels_;
    std::vector<SDL_Rect> painted_;
};

} // namespace backend
