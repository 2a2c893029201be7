#include "backend/SoftwareGraphics.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>

#include "backend/Raster.h"
#include "backend/Typesetter.h"

namespace backend {
namespace {

using SdlSurface = engine::Handle<SDL_Surface, SDL_FreeSurface>;

/// The file's pixels in Cairo's form; null when it is no image.
Surface decode(const std::filesystem::path& file) {
    SdlSurface image(IMG_Load(file.c_str()));
    if (!image) return nullptr;

    const bool opaque = !image->format->Amask && !image->format->palette && !SDL_HasColorKey(image.get());
    if (!opaque) image.reset(SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!image) return nullptr;

    Surface surface(cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, image->w, image->h));
    const auto convert = opaque ? SDL_ConvertPixels : SDL_PremultiplyAlpha;
    if (convert(image->w, image->h, image->format->format, image->pixels, image->pitch, SDL_PIXELFORMAT_ARGB8888,
                cairo_image_surface_get_data(surface.get()), cairo_image_surface_get_stride(surface.get())) != 0) {
        return nullptr;
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

class Image final : public RasterPicture {
public:
    Image(std::filesystem::path file, Surface pixels)
        : file_(std::move(file)), size_{static_cast<float>(cairo_image_surface_get_width(pixels.get())),
                                        static_cast<float>(cairo_image_surface_get_height(pixels.get()))},
          format_(cairo_image_surface_get_format(pixels.get())), original_(std::move(pixels)) {}

    engine::Size size() const override { return size_; }
    bool isOpaque() const override { return format_ == CAIRO_FORMAT_RGB24; }

private:
    Raster rasterize(float pixelsPerUnit) const override {
        const float width = std::max(1.0F, std::round(size_.width * pixelsPerUnit));
        const float height = std::max(1.0F, std::round(size_.height * pixelsPerUnit));
        Surface scaled(cairo_image_surface_create(format_, static_cast<int>(width), static_cast<int>(height)));

        // The original is given up after its first use, and read again if the window changes size.
        if (const Surface source = original_ ? std::move(original_) : decode(file_)) {
            const Context context(cairo_create(scaled.get()));
            cairo_scale(context.get(), width / size_.width, height / size_.height);
            cairo_set_source_surface(context.get(), source.get(), 0, 0);
            cairo_pattern_set_extend(cairo_get_source(context.get()), CAIRO_EXTEND_PAD);
            cairo_set_operator(context.get(), CAIRO_OPERATOR_SOURCE);
            cairo_paint(context.get());
        }
        return {std::move(scaled), {{}, {width, height}}};
    }

    std::filesystem::path file_;
    engine::Size size_;
    cairo_format_t format_;
    mutable Surface original_;
};

} // namespace

SoftwareGraphics::SoftwareGraphics() : typesetter_(std::make_unique<Typesetter>()) {}

SoftwareGraphics::~SoftwareGraphics() = default;

engine::PicturePtr SoftwareGraphics::loadImage(const std::filesystem::path& file) {
    Surface pixels = decode(file);
    return pixels ? std::make_shared<Image>(file, std::move(pixels)) : nullptr;
}

engine::PicturePtr SoftwareGraphics::layOutText(const std::string& text, const engine::TextStyle& style) {
    return typesetter_->layOut(text, style);
}

} // namespace backend
