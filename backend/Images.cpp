#include "backend/Images.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>
#include <turbojpeg.h>

#include "backend/Raster.h"
#include "engine/io/Files.h"

namespace backend {
namespace {

using engine::Size;

Size sizeOf(const Surface& surface) {
    return {static_cast<float>(cairo_image_surface_get_width(surface.get())),
            static_cast<float>(cairo_image_surface_get_height(surface.get()))};
}

/// An image that goes back to its file whenever it is shown at a new size.
class Image : public RasterPicture {
public:
    Image(std::filesystem::path file, Size size) : file_(std::move(file)), size_(size) {}

    Size size() const override { return size_; }

protected:
    /// The image at `scale` times its size or larger; null when the file can no longer be read.
    virtual Surface decode(const std::filesystem::path& file, float scale) const = 0;

private:
    Raster rasterize(float pixelsPerUnit) const override {
        const Size wanted{std::max(1.0F, std::round(size_.width * pixelsPerUnit)),
                          std::max(1.0F, std::round(size_.height * pixelsPerUnit))};
        Surface source = decode(file_, pixelsPerUnit);
        if (source && sizeOf(source) == wanted) return {std::move(source), {{}, wanted}};

        Surface scaled(cairo_image_surface_create(isOpaque() ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                                  static_cast<int>(wanted.width), static_cast<int>(wanted.height)));
        if (source) {
            const Context context(cairo_create(scaled.get()));
            cairo_scale(context.get(), wanted.width / sizeOf(source).width, wanted.height / sizeOf(source).height);
            cairo_set_source_surface(context.get(), source.get(), 0, 0);
            cairo_pattern_set_extend(cairo_get_source(context.get()), CAIRO_EXTEND_PAD);
            cairo_set_operator(context.get(), CAIRO_OPERATOR_SOURCE);
            cairo_paint(context.get());
        }
        return {std::move(scaled), {{}, wanted}};
    }

    std::filesystem::path file_;
    Size size_;
};

/// The full-screen backdrops. A JPEG decodes straight to any number of eighths of its size, which is several
/// times quicker than SDL_image's way of decoding it whole.
class Jpeg final : public Image {
public:
    using Image::Image;

    static engine::PicturePtr open(const std::filesystem::path& file) {
        const Reader reader(file);
        const Size size{static_cast<float>(reader.width), static_cast<float>(reader.height)};
        return reader.width > 0 ? std::make_shared<Jpeg>(file, size) : nullptr;
    }

    bool isOpaque() const override { return true; }

private:
    struct Reader {
        explicit Reader(const std::filesystem::path& file) : content(engine::files::read(file).value_or("")) {
            int unused = 0;
            if (tjDecompressHeader3(codec.get(), bytes(), content.size(), &width, &height, &unused, &unused) != 0) {
                width = 0;
            }
        }
        const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(content.data()); }

        engine::Handle<void, tjDestroy> codec{tjInitDecompress()};
        std::string content;
        int width = 0;
        int height = 0;
    };

    Surface decode(const std::filesystem::path& file, float scale) const override {
        const Reader reader(file);
        const tjscalingfactor eighths{std::clamp(static_cast<int>(std::ceil(scale * 8)), 1, 8), 8};
        const int width = TJSCALED(reader.width, eighths);
        const int height = TJSCALED(reader.height, eighths);
        Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
        constexpr int layout = SDL_BYTEORDER == SDL_LIL_ENDIAN ? TJPF_BGRX : TJPF_XRGB;
        if (tjDecompress2(reader.codec.get(), reader.bytes(), reader.content.size(),
                          cairo_image_surface_get_data(surface.get()), width,
                          cairo_image_surface_get_stride(surface.get()), height, layout, 0) != 0) {
            return nullptr;
        }
        cairo_surface_mark_dirty(surface.get());
        return surface;
    }
};

/// Any other format. It is decoded to learn its size, and those pixels serve its first showing.
class Bitmap final : public Image {
public:
    Bitmap(const std::filesystem::path& file, Surface pixels)
        : Image(file, sizeOf(pixels)), first_(std::move(pixels)) {}

    static engine::PicturePtr open(const std::filesystem::path& file) {
        Surface pixels = read(file);
        return pixels ? std::make_shared<Bitmap>(file, std::move(pixels)) : nullptr;
    }

private:
    static Surface read(const std::filesystem::path& file) {
        const engine::Handle<SDL_Surface, SDL_FreeSurface> image(IMG_Load(file.c_str()));
        if (!image) return nullptr;

        // SDL copies the colours as they are; Cairo wants them multiplied by their alpha.
        Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image->w, image->h));
        unsigned char* const pixels = cairo_image_surface_get_data(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        constexpr Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        const engine::Handle<SDL_Surface, SDL_FreeSurface> target(
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, image->w, image->h, 32, stride, format));
        SDL_SetSurfaceBlendMode(image.get(), SDL_BLENDMODE_NONE);
        if (SDL_BlitSurface(image.get(), nullptr, target.get(), nullptr) != 0) return nullptr;
        SDL_PremultiplyAlpha(image->w, image->h, format, pixels, stride, format, pixels, stride);
        cairo_surface_mark_dirty(surface.get());
        return surface;
    }

    Surface decode(const std::filesystem::path& file, float /*scale*/) const override {
        return first_ ? std::move(first_) : read(file);
    }

    mutable Surface first_;
};

} // namespace

engine::PicturePtr openImage(const std::filesystem::path& file) {
    return file.extension() == ".jpg" ? Jpeg::open(file) : Bitmap::open(file);
}

} // namespace backend
