// Loaded into the real program with LD_PRELOAD, it writes to standard error when the first frame has reached the
// window system, counted from the time in QUARRO_PROBE_START (nanoseconds since the epoch, taken just before the
// program was started). It changes nothing that the program does. bench/window-figures uses it.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <SDL_video.h>
#include <dlfcn.h>

namespace {

template <class Function> Function* next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

void noteFirstFrame() {
    static bool noted = false;
    const char* start = std::getenv("QUARRO_PROBE_START");
    if (std::exchange(noted, true) || !start) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto elapsed = std::chrono::nanoseconds(now) - std::chrono::nanoseconds(std::atoll(start));
    std::fprintf(stderr, "first frame presented after %.1f ms\n",
                 std::chrono::duration<double, std::milli>(elapsed).count());
}

} // namespace

extern "C" {

// SDL shows a frame only once the window system has taken its pixels, so the time after the call is the time at
// which it is on the screen.
__attribute__((visibility("default"))) int SDL_UpdateWindowSurface(SDL_Window* window) {
    static auto* const update = next<int(SDL_Window*)>("SDL_UpdateWindowSurface");
    const int result = update(window);
    noteFirstFrame();
    return result;
}

__attribute__((visibility("default"))) int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects,
                                                                        int count) {
    static auto* const update = next<int(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const int result = update(window, rects, count);
    noteFirstFrame();
    return result;
}
}
