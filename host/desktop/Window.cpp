/*
 * Opens the SDL window and runs the game's loop in it. Each round runs a frame, puts it on the
 * screen, matches SDL's text input to the focused field, and then sleeps until the next frame is
 * due or an event comes. The canvas over the window's surface is created by the first frame that
 * can be shown; present and followFocus both depend on it.
 */
#include "host/desktop/Window.h"

#include <algorithm>
#include <cstdlib>

#include <SDL.h>
#include <SDL_image.h>

namespace desktop {
namespace {

using namespace std::chrono_literals;

constexpr WindowSize usualSize{540, 960};

// A variable that is set but empty counts as not set.
bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

bool startVideo() {
    // Left to itself, SDL falls back on a driver that shows nothing.
    if (!isSet("SDL_VIDEODRIVER") && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) return false;
    // The hint must precede SDL_Init, which picks the driver. X11 is tried first even in a Wayland
    // session, with Wayland as the fallback.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, isSet("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The click that brings the window to the front also reaches the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;

    // X11 takes our pixels as they are. By way of OpenGL they would cost far more time and memory.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return true;
}

/// Counts only where the window system needs OpenGL to show a surface.
void askFor(const engine::SurfaceAttributes& attributes) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);
}

/// Most of the screen's height, leaving room for the title bar.
WindowSize fittingSize() {
    SDL_Rect screen;
    if (SDL_GetDisplayUsableBounds(0, &screen) != 0) return usualSize;
    // Keeps the shape at 9 to 16 in whole steps. For usable bounds of 1920x1080, the height allows
    // 972 / 16 = 60 and the width 213, so the window is 540x960. The floor of 10 gives 90x160 at
    // the least.
    const int step = std::max(10, std::min(screen.h * 9 / 10 / 16, screen.w / 9));
    return {9 * step, 16 * step};
}

} // namespace

std::unique_ptr<Window> Window::open(std::optional<WindowSize> size, const engine::SurfaceAttributes& attributes) {
    if (!startVideo()) return nullptr;
    // SDL reads these attributes when it creates a window, so they have to be set first.
    askFor(attributes);

    const auto [width, height] = size ? *size : fittingSize();
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return nullptr;
    // SDL can start with text input switched on; followFocus turns it on once a field has the
    // focus.
    SDL_StopTextInput();
    return std::unique_ptr<Window>(new Window(window));
}

Window::~Window() {
    // The canvas draws on the window's surface, so it goes before the window, and SDL itself goes
    // last.
    canvas_.reset();
    window_.reset();
    SDL_Quit();
}

void Window::run(engine::Engine& engine) {
    using Clock = std::chrono::steady_clock;
    for (bool first = true; !closed_; first = false) {
        const Clock::time_point frameStart = Clock::now();
        engine.runFrame();
        if (engine.stage().hasEnded()) return;
        present(engine);
        followFocus(engine);
        if (first) showIcon(engine.platform().assets / "icon.png");

        // Counted from the start of the frame, so its own work shortens the wait: 4 ms of work out
        // of 16 leave 12. The cap of an hour keeps the milliseconds within an int.
        const auto nextFrame = frameStart + std::min<engine::Duration>(engine.idleTime(), 1h);
        // Rounding up avoids waking just before the frame is due and spinning through waits of 0
        // ms. A frame that is already late waits 0.
        const auto wait = std::max(std::chrono::ceil<std::chrono::milliseconds>(nextFrame - Clock::now()), 0ms);
        SDL_Event event;
        // Only the first call waits. The polls then empty the queue, so a burst of events leads to
        // one frame, not many.
        for (int more = SDL_WaitEventTimeout(&event, static_cast<int>(wait.count())); more;
             more = SDL_PollEvent(&event)) {
            handle(engine, event);
        }
    }
}

void Window::wake() {
    // While the flag is set, further calls add nothing, so repeated wakes cannot fill the event
    // queue.
    if (wakeQueued_.test_and_set()) return;
    SDL_Event event{.type = SDL_USEREVENT};
    SDL_PushEvent(&event);
}

void Window::present(engine::Engine& engine) {
    if (!engine.stage().runningScene() || engine.stage().isPaused()) return;
    if (canvas_) {
        if (!engine.draw(*canvas_)) return;
        const std::vector<SDL_Rect>& painted = canvas_->painted();
        // Only the rectangles just painted are sent to the window.
        SDL_UpdateWindowSurfaceRects(window_.get(), painted.data(), static_cast<int>(painted.size()));
        return;
    }

    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    // On this return the canvas stays empty, so the next frame tries again.
    if (!surface || surface->format->BytesPerPixel != 4) return;
    // A new canvas holds no earlier picture, so everything must be drawn, and the whole window is
    // updated.
    engine.invalidate();
    engine.draw(canvas_.emplace(*surface, engine.designSize()));
    SDL_UpdateWindowSurface(window_.get());
}

void Window::showIcon(const std::filesystem::path& file) {
    const engine::Handle<SDL_Surface, SDL_FreeSurface> icon(IMG_Load(file.c_str()));
    if (icon) SDL_SetWindowIcon(window_.get(), icon.get());
}

void Window::followFocus(engine::Engine& engine) {
    const engine::Node* field = engine.stage().input().focus();
    // Goes on only when the presence of a focused field and the state of SDL's text input
    // disagree.
    if ((field != nullptr) == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    composing_ = false;
    // The field's place cannot be worked out without a canvas. Input then stays off, and the next
    // frame comes back here.
    if (!field || !canvas_) return SDL_StopTextInput();

    // An input method shows its candidates beside this rectangle.
    const SDL_Rect pixels = canvas_->toPixels(field->toDesignSpace().apply(engine::Rect{{}, field->size()}));
    // The canvas counts pixels but SDL expects window units here: at a density of 2, a left edge
    // at pixel 300 becomes 150.
    const auto unscaled = [density = pixelDensity()](int length) { return static_cast<int>(length / density); };
    const SDL_Rect area{unscaled(pixels.x), unscaled(pixels.y), unscaled(pixels.w), unscaled(pixels.h)};
    SDL_StartTextInput();
    SDL_SetTextInputRect(&area);
}

float Window::pixelDensity() const {
    int points = 1;
    int pixels = 1;
    SDL_GetWindowSize(window_.get(), &points, nullptr);
    SDL_GetWindowSizeInPixels(window_.get(), &pixels, nullptr);
    return static_cast<float>(pixels) / static_cast<float>(points);
}

} // namespace desktop
