#include "backend/Images.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

#include <SDL_image.h>
#include <turbojpeg.h>

#include "backend/Raster.h"
#include "engine/core/Log.h"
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

/// The size in a PNG file's header, or nothing for any other file.
std::optional<Size> pngSize(const std::filesystem::path& file) {
    constexpr std::array<unsigned char, 16> start{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                  0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    std::array<unsigned char, start.size() + 8> header{};
    std::ifstream stream(file, std::ios::binary);
    if (!stream.read(reinterpret_cast<char*>(header.data()), header.size()) ||
        !std::equal(start.begin(), start.end(), header.begin())) {
        return std::nullopt;
    }
    const auto number = [&header](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | header[i];
        return static_cast<float>(value);
    };
    const Size size{number(start.size()), number(start.size() + 4)};
    return size.width > 0 && size.height > 0 ? std::optional(size) : std::nullopt;
}

/// The pictures of the screens. A PNG is decoded only once it is shown: a scene opens many pictures that it shows
/// only later, or never, and at the size of the design space they would take several times the memory of the
/// window. Cairo reads it straight into its own layout, without a second copy of the pixels.
class Png final : public Image {
public:
    using Image::Image;

private:
    Surface decode(const std::filesystem::path& file, float /*scale*/) const override {
        Surface pixels(cairo_image_surface_create_from_png(file.c_str()));
        if (cairo_surface_status(pixels.get()) == CAIRO_STATUS_SUCCESS) return pixels;
        engine::log("Cannot read the image " + file.string());
        return nullptr;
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
        if (first_) return std::move(first_);
        Surface pixels = read(file);
        if (!pixels) engine::log("Cannot read the image " + file.string());
        return pixels;
    }

    mutable Surface first_;
};

} // namespace

engine::PicturePtr openImage(const std::filesystem::path& file) {
    if (file.extension() == ".jpg") return Jpeg::open(file);
    if (const std::optional<Size> size = pngSize(file)) return std::make_shared<Png>(file, *size);
    return Bitmap::open(file);
}

} // namespace backend
