#pragma once

#include <cairo.h>

#include "engine/core/Handle.h"
#include "engine/platform/Graphics.h"

namespace backend {

using Surface = engine::Handle<cairo_surface_t, cairo_surface_destroy>;
using Context = engine::Handle<cairo_t, cairo_destroy>;

/// A picture as pixels: colours for an image, coverage alone for a text.
struct Raster {
    Surface surface;
    engine::Rect extent; ///< Where the picture's rectangle lies among the pixels, whose y grows downward.
};

/// Every picture of this backend. It keeps its pixels only at the size at which it was last shown.
class RasterPicture : public engine::Picture {
public:
    const Raster& raster(float pixelsPerUnit) const {
        if (pixelsPerUnit != pixelsPerUnit_) raster_ = rasterize(pixelsPerUnit);
        pixelsPerUnit_ = pixelsPerUnit;
        return raster_;
    }

    virtual bool isOpaque() const { return false; }

protected:
    virtual Raster rasterize(float pixelsPerUnit) const = 0;

private:
    mutable Raster raster_;
    mutable float pixelsPerUnit_ = 0;
};

} // namespace backend
