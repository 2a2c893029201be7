/*
 * Turns SDL events into calls on the engine. handle sorts events by type and leaves window and key
 * events to handlers of their own, while pointer and wheel positions pass through toDesignSpace,
 * which depends on the current canvas. Text events keep composing_ up to date, and handleKey reads
 * it to leave keys alone while an input method is at work.
 */
#include <SDL.h>

#include "host/desktop/Window.h"

namespace desktop {
namespace {

using engine::TouchPhase;
using Edit = engine::TextEdit::Kind;

/// Design units to one notch of the wheel.
constexpr float wheelStep = 120;

std::optional<Edit> editOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_BACKSPACE: return Edit::Backspace;
    case SDLK_DELETE: return Edit::Delete;
    case SDLK_LEFT: return Edit::Left;
    case SDLK_RIGHT: return Edit::Right;
    case SDLK_HOME: return Edit::Home;
    case SDLK_END: return Edit::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Edit::Return;
    default: return std::nullopt;
    }
}

bool isPaste(const SDL_Keysym& key) {
    // A layout without Latin letters has no "v", so the key in its place serves.
    const bool isV = key.sym == SDLK_v || (key.sym > SDLK_z && key.scancode == SDL_SCANCODE_V);
    // KMOD_CTRL and KMOD_SHIFT each cover the left and the right key, so a non-zero mask means
    // that either is down.
    return (isV && (key.mod & KMOD_CTRL)) || (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT));
}

} // namespace

// SDL reports the first finger on a touch screen as the mouse, so one road serves both.
void Window::handle(engine::Engine& engine, const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_USEREVENT: wakeQueued_.clear(); break;
    case SDL_WINDOWEVENT: handleWindowEvent(engine, event.window); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        engine.touch(event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                     toDesignSpace(event.button.x, event.button.y), event.button.clicks);
        break;
    case SDL_MOUSEMOTION:
        if (!(event.motion.state & SDL_BUTTON_LMASK)) break;
        engine.touch(TouchPhase::Moved, toDesignSpace(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEWHEEL:
        // SDL counts a turn away from the user as positive, so one notch that way gives -120, and
        // half a notch on a fine wheel gives -60.
        engine.scroll(toDesignSpace(event.wheel.mouseX, event.wheel.mouseY), -event.wheel.preciseY * wheelStep);
        break;
    case SDL_KEYDOWN: handleKey(engine, event.key); break;
    case SDL_TEXTINPUT:
        composing_ = false;
        engine.edit({Edit::Insert, event.text.text});
        break;
    case SDL_TEXTEDITING:
        // An empty composition means that nothing is being composed any more, so keys count again.
        composing_ = event.edit.text[0] != '\0';
        engine.edit({Edit::Compose, event.edit.text});
        break;
    default: break;
    }
}

void Window::handleWindowEvent(engine::Engine& engine, const SDL_WindowEvent& event) {
    switch (event.event) {
    // A change of size invalidates the window's SDL surface. Until there is a new canvas, an
    // exposure redraws nothing and positions become (-1, -1).
    case SDL_WINDOWEVENT_SIZE_CHANGED: canvas_.reset(); break;
    case SDL_WINDOWEVENT_EXPOSED:
        if (canvas_) SDL_UpdateWindowSurface(window_.get());
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // The old value decides, so a repeated event does not tell the engine twice, and the SHOWN
        // of a window that was not in the background tells it nothing.
        if (!std::exchange(inBackground_, true)) engine.enterBackground();
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        if (std::exchange(inBackground_, false)) engine.enterForeground();
        break;
    default: break;
    }
}

void Window::handleKey(engine::Engine& engine, const SDL_KeyboardEvent& event) const {
    if (composing_) return;
    // A repeat from a held Escape falls through to the tests below, which do not match it.
    if (event.keysym.sym == SDLK_ESCAPE && !event.repeat) {
        engine.callNative("showExitPopup");
    } else if (isPaste(event.keysym)) {
        // SDL hands over this memory, so the handle frees it, but only after the edit has read it.
        const engine::Handle<char, SDL_free> text(SDL_GetClipboardText());
        engine.edit({Edit::Insert, text ? text.get() : ""});
    } else if (const auto edit = editOf(event.keysym.sym)) {
        engine.edit({*edit});
    }
}

engine::Point Window::toDesignSpace(int x, int y) const {
    const engine::Point centreOfPixel{static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F};
    // The half is added before scaling: at a density of 2, x = 10 becomes 10.5 and then 21, the
    // middle of the two canvas pixels it covers.
    return canvas_ ? canvas_->toDesignSpace(centreOfPixel * pixelDensity()) : engine::Point{-1, -1};
}

} // namespace desktop
