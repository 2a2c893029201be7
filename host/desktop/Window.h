#pragma once

#include <atomic>

#include <SDL_events.h>

#include "backend/SoftwareCanvas.h"
#include "engine/Engine.h"
#include "engine/core/Handle.h"
#include "host/desktop/Options.h"

namespace desktop {

/// The program's one window: it shows an engine's frames and turns the desktop's events into the engine's.
class Window {
public:
    static constexpr const char* title = "Quarro";

    /// Null when there is no display to open it on.
    static std::unique_ptr<Window> open(std::optional<WindowSize> size, const engine::SurfaceAttributes& attributes);
    ~Window();

    /// Runs frames until the application ends or the window is closed.
    void run(engine::Engine& engine);
    /// Ends the wait for the next frame. Any thread may call it.
    void wake();

private:
    explicit Window(SDL_Window* window) : window_(window) {}

    void present(engine::Engine& engine);
    void showIcon(const std::filesystem::path& file);
    void followFocus(engine::Engine& engine);

    void handle(engine::Engine& engine, const SDL_Event& event);
    void handleWindowEvent(engine::Engine& engine, const SDL_WindowEvent& event);
    void handleKey(engine::Engine& engine, const SDL_KeyboardEvent& event) const;
    engine::Point toDesignSpace(int x, int y) const;
    float pixelDensity() const;

    engine::Handle<SDL_Window, SDL_DestroyWindow> window_;
    std::optional<backend::SoftwareCanvas> canvas_; ///< Made anew for every size of the window.
    std::atomic_flag wakeQueued_;
    bool inBackground_ = false;
    bool composing_ = false;
    bool closed_ = false;
};

} // namespace desktop
