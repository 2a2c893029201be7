/*
 * Wraps the caller's pixel memory in an SDL surface and a canvas, kept between frames, through
 * which the engine draws and touches are mapped back to design space.
 */
#include "host/jni/Runtime.h"

namespace jni {

Runtime::Runtime(JNIEnv& env, const Options& options, std::unique_ptr<engine::Application> application)
    : host_(env), engine_({.clock = clock_,
                           .graphics = graphics_,
                           .http = http_,
                           .host = host_,
                           .assets = options.assets,
                           .profile = options.profile,
                           .options = {{"server", options.server}, {"more-games", options.moreGamesPage}}},
                          std::move(application)) {}

bool Runtime::draw(std::span<std::byte> pixels, int width, int height) {
    constexpr int bytesPerPixel = 4;
    // Dividing avoids an overflow in width * height * 4: for 100 by 50, 19,999 bytes give 4,999
    // pixels, then 49 full rows, which is too few.
    if (width <= 0 || height <= 0 || std::ssize(pixels) / bytesPerPixel / width < height) return false;

    if (!surface_ || surface_->pixels != pixels.data() || surface_->w != width || surface_->h != height) {
        // The canvas was built on the old surface, so it goes first; if the new surface fails,
        // touches are ignored too.
        canvas_.reset();
        // SDL borrows these pixels without copying or freeing them.
        surface_.reset(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 8 * bytesPerPixel,
                                                          width * bytesPerPixel, SDL_PIXELFORMAT_RGB888));
        if (!surface_) return false;
        canvas_.emplace(*surface_, engine_.designSize());
        engine_.invalidate();
    }
    return engine_.draw(*canvas_);
}

void Runtime::touch(engine::TouchPhase phase, engine::Point pixel) {
    if (canvas_) engine_.touch(phase, canvas_->toDesignSpace(pixel));
}

} // namespace jni
