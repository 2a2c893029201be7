/*
 * Draws frames with cairo straight into the pixels of an SDL surface. The constructor fits the
 * design space into the target and fixes `toPixels_`, on which all later placement rests. `paint`
 * turns the changed areas into separate pixel rectangles, drops the strokes behind the last one
 * that covers everything, and redraws the others in order, clipped to each rectangle. Pictures
 * supply their pixels at the canvas's one scale, and cairo does any further scaling.
 */
#include "backend/SoftwareCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace backend {
namespace {

using engine::Color;
using engine::Point;
using engine::Rect;
using engine::Stroke;
using engine::Transform;

constexpr Color borderColor{43, 33, 29};

void setColor(cairo_t* context, Color color) {
    cairo_set_source_rgba(context, color.red / 255.0, color.green / 255.0, color.blue / 255.0, color.alpha / 255.0);
}

void setTransform(cairo_t* context, const Transform& t) {
    const cairo_matrix_t matrix{t.xx, t.yx, t.xy, t.yy, t.dx, t.dy};
    cairo_set_matrix(context, &matrix);
}

void addRectangle(cairo_t* context, const Rect& rect) {
    cairo_rectangle(context, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

/// Takes the pixels `from`, whose y grows downward, to the area `to`, whose y grows upward.
Transform stretch(const Rect& from, const Rect& to) {
    // For example, 200 by 100 pixels from (0, 0) go to an area 100 by 50 at (10, 20) with scales
    // 0.5 and -0.5: pixel (0, 0) lands on (10, 70), the upper left corner, and (200, 100) on (110,
    // 20).
    const Transform scale{.xx = to.size.width / from.size.width, .yy = -to.size.height / from.size.height};
    return Transform::translation({to.origin.x, to.top()}) * scale * Transform::translation(from.origin * -1);
}

/// A placement that is within a pixel of an exact copy, upright or upside down, becomes that copy, which is
/// both sharper and faster.
Transform snapped(const Transform& t, const Rect& extent) {
    const float sign = t.xx < 0 ? -1 : 1;
    // The test is on the drift over the whole extent: a scale of 1.004 is 0.8 pixels off over 200
    // and snaps, but 1.2 off over 300 and stays.
    const bool nearCopy = t.xy == 0 && t.yx == 0 && std::abs(t.xx - sign) * extent.size.width < 1 &&
                          std::abs(t.yy - sign) * extent.size.height < 1;
    if (!nearCopy) return t;
    // The centre stays where it was, to the nearest whole pixel, so the error is shared between
    // both sides.
    const Point offset = t.apply(extent.centre()) - extent.centre() * sign;
    return {.xx = sign, .yy = sign, .dx = std::round(offset.x), .dy = std::round(offset.y)};
}

void drawWhole(cairo_t* context, const Raster& raster, const Stroke& stroke, const Transform& toPixels) {
    // Both transforms turn y over, so an upright picture arrives at `snapped` with a positive
    // `yy`.
    setTransform(context, snapped(toPixels * stretch(raster.extent, stroke.area), raster.extent));
    if (cairo_surface_get_content(raster.surface.get()) == CAIRO_CONTENT_ALPHA) {
        setColor(context, stroke.color);
        cairo_mask_surface(context, raster.surface.get(), 0, 0);
    } else {
        cairo_set_source_surface(context, raster.surface.get(), 0, 0);
        cairo_paint_with_alpha(context, stroke.color.alpha / 255.0);
    }
}

void drawNinePatch(cairo_t* context, const Raster& raster, const Stroke& stroke, const Transform& toPixels) {
    const auto [width, height] = stroke.area.size;
    // Corners keep their size until the area is too small for two. With a picture 90 wide, an area
    // of 200 is cut at 30 and 170; an area of 40 is cut at 20 twice, which leaves the middle
    // column empty.
    const float cornerWidth = std::min(stroke.picture->size().width / 3, width / 2);
    const float cornerHeight = std::min(stroke.picture->size().height / 3, height / 2);
    const std::array xs{0.0F, cornerWidth, width - cornerWidth, width};
    const std::array ys{0.0F, cornerHeight, height - cornerHeight, height};
    const engine::Size third{raster.extent.size.width / 3, raster.extent.size.height / 3};

    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Rows count from the bottom of the area but from the top of the pixels, so row 0
            // takes the last third.
            const Rect from{{third.width * column, third.height * (2 - row)}, third};
            const Rect to{stroke.area.origin + Point{xs[column], ys[row]},
                          {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}};
            if (to.isEmpty()) continue;
            setTransform(context, toPixels);
            addRectangle(context, to);
            // Cairo has already fixed the path in pixels, so this new matrix places only the
            // source.
            setTransform(context, toPixels * stretch(from, to));
            cairo_set_source_surface(context, raster.surface.get(), 0, 0);
            // Without padding, the filter would blend transparency into the picture's outer edges.
            cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
            cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_BILINEAR);
            cairo_fill(context);
        }
    }
}

/// Joins the rectangles that overlap, so that no pixel is painted twice.
void addJoined(std::vector<SDL_Rect>& rects, SDL_Rect added) {
    const auto overlaps = [&added](const SDL_Rect& rect) { return SDL_HasIntersection(&rect, &added) == SDL_TRUE; };
    // The search restarts after each union, because the grown rectangle may reach one that was
    // clear before. Joining (0, 0, 10, 10) with (8, 8, 10, 10) gives (0, 0, 18, 18), which now
    // covers (12, 0, 4, 4).
    for (auto other = rects.begin(); (other = std::ranges::find_if(rects, overlaps)) != rects.end();) {
        SDL_UnionRect(&*other, &added, &added);
        rects.erase(other);
    }
    rects.push_back(added);
}

void clipTo(cairo_t* context, const SDL_Rect& rect) {
    cairo_identity_matrix(context);
    // Clipping can only narrow the present clip, so the old one has to go first.
    cairo_reset_clip(context);
    cairo_rectangle(context, rect.x, rect.y, rect.w, rect.h);
    cairo_clip(context);
}

} // namespace

SoftwareCanvas::SoftwareCanvas(SDL_Surface& target, engine::Size designSize)
    : surface_(cairo_image_surface_create_for_data(static_cast<unsigned char*>(target.pixels), CAIRO_FORMAT_RGB24,
                                                   target.w, target.h, target.pitch)),
      designSpace_{{}, designSize} {
    const engine::Size pixels{static_cast<float>(target.w), static_cast<float>(target.h)};
    // The tighter direction decides. A design of 1600 by 900 on 800 by 600 pixels gets 0.5, with
    // borders of 75 rows: design y 0 falls on row 525 and 900 on row 75.
    pixelsPerUnit_ = std::min(pixels.width / designSize.width, pixels.height / designSize.height);
    const Point corner = pixels.centre() - designSize.centre() * pixelsPerUnit_;
    toPixels_ = {.xx = pixelsPerUnit_,
                 .yy = -pixelsPerUnit_,
                 .dx = std::round(corner.x),
                 .dy = pixels.height - std::round(corner.y)};

    const Context context(cairo_create(surface_.get()));
    setColor(context.get(), borderColor);
    cairo_paint(context.get());
}

SDL_Rect SoftwareCanvas::toPixels(const Rect& area) const {
    const Rect pixels = toPixels_.apply(area.intersection(designSpace_));
    const auto whole = [](float value) { return static_cast<int>(std::lround(value)); };
    const int left = whole(pixels.origin.x);
    const int top = whole(pixels.origin.y);
    // Edges are rounded, not sizes, so areas that share an edge meet without a gap. Edges at 10.4
    // and 20.6 become 10 and 21, a width of 11.
    return {left, top, whole(pixels.right()) - left, whole(pixels.top()) - top};
}

void SoftwareCanvas::paint(const engine::Frame& frame, std::span<const Rect> changed) {
    painted_.clear();
    for (const Rect& area : changed) {
        if (const SDL_Rect pixels = toPixels(area); !SDL_RectEmpty(&pixels)) addJoined(painted_, pixels);
    }

    const auto cover = std::find_if(frame.rbegin(), frame.rend(), [this](auto& s) { return hidesEverythingBehind(s); });
    // The base of a reverse iterator lies one past its element, so stepping back keeps the cover
    // itself. With covers at 0 and 3 in a frame of five, strokes 3 and 4 remain.
    const std::span<const Stroke> seen(cover == frame.rend() ? frame.begin() : std::prev(cover.base()), frame.end());

    const Context context(cairo_create(surface_.get()));
    // Rectangles end on whole pixels, or the nine parts of a patch would show their seams.
    cairo_set_antialias(context.get(), CAIRO_ANTIALIAS_NONE);
    for (const SDL_Rect& area : painted_) {
        clipTo(context.get(), area);
        // Starting from a plain colour keeps translucent strokes from building up on the pixels of
        // the last frame.
        setColor(context.get(), borderColor);
        cairo_paint(context.get());
        for (const Stroke& stroke : seen) {
            const SDL_Rect reach = toPixels(stroke.bounds());
            if (SDL_Rect common; SDL_IntersectRect(&area, &reach, &common)) {
                clipTo(context.get(), common);
                draw(context.get(), stroke);
            }
        }
    }
}

bool SoftwareCanvas::hidesEverythingBehind(const Stroke& stroke) const {
    // The cast is unchecked: every picture in a frame must be a `RasterPicture`. Null stands for a
    // plain rectangle of colour.
    const auto* picture = static_cast<const RasterPicture*>(stroke.picture.get());
    return stroke.color.alpha == 255 && (!picture || picture->isOpaque()) && stroke.transform.xy == 0 &&
           stroke.transform.apply(stroke.area).intersection(stroke.clip) == designSpace_;
}

void SoftwareCanvas::draw(cairo_t* context, const Stroke& stroke) const {
    const Transform transform = toPixels_ * stroke.transform;
    const auto* picture = static_cast<const RasterPicture*>(stroke.picture.get());
    if (!picture) {
        setTransform(context, transform);
        addRectangle(context, stroke.area);
        setColor(context, stroke.color);
        cairo_fill(context);
    } else if (stroke.ninePatch) {
        // The scale leaves out the stroke's own transform, so a picture that grows or turns from
        // frame to frame is not rasterized anew each time.
        drawNinePatch(context, picture->raster(pixelsPerUnit_), stroke, transform);
    } else {
        drawWhole(context, picture->raster(pixelsPerUnit_), stroke, transform);
    }
}

} // namespace backend
