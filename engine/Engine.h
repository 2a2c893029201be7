#pragma once

#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>

#include "engine/Application.h"
#include "engine/io/Settings.h"
#include "engine/platform/Canvas.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Http.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Stage.h"

namespace engine {

/// The window, as far as the application cares: it shows the whole design space, as large as fits.
struct View {
    std::string name;
    Size designSize;
};

/// One running application. A program has one; a test may run several side by side, like so many devices.
/// Everything but `post` and `callNative` belongs to the engine's thread.
class Engine {
public:
    /// Makes an engine the current one of this thread for a while. The operations that a host calls do so
    /// by themselves.
    class Scope {
    public:
        explicit Scope(Engine* engine);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        Engine* outer_;
    };

    Engine(Platform platform, std::unique_ptr<Application> application);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    /// The engine whose code is running. Null in a program without one, such as the game server.
    static Engine* active();
    static Engine& current() { return *active(); }

    // For the host. Events are queued, and delivered in order by the next frames.

    [[nodiscard]] bool launch();
    void post(std::function<void()> event);
    /// An unknown name is ignored.
    void callNative(std::string_view name, HostArguments arguments = {});
    /// The same at once, from within a posted event that has first looked whether the call is still due.
    void runNative(std::string_view name, const HostArguments& arguments) const;
    /// `presses` counts the presses of one quick series at one place, as the window system counts clicks: 2 is the
    /// second press of a double click.
    void touch(TouchPhase phase, Point point, int presses = 1);
    /// Positive distances, in design units, bring later rows into view.
    void scroll(Point point, float distance);
    void edit(TextEdit edit);
    void enterBackground();
    void enterForeground();

    /// Changes the scene, delivers events, and runs updates and actions.
    void runFrame();
    /// How long the host may wait before the next frame, unless it is woken.
    Duration idleTime() const;
    /// Paints what changed since the last call. False when nothing did.
    bool draw(Canvas& canvas);
    /// Makes the next `draw` paint everything.
    void invalidate();
    bool hasQueuedEvents() const;
    bool hasPendingRequests() const { return !requests_.empty(); }

    // For the application.

    Stage& stage() { return stage_; }
    Settings& settings() { return settings_; }
    const Platform& platform() const { return platform_; }
    /// The value of a start-up option, or `fallback` when it was not given.
    std::string option(std::string_view name, std::string_view fallback = {}) const;

    std::optional<View>& view() { return view_; }
    Size designSize() const { return view_ ? view_->designSize : Size{}; }
    Duration frameInterval() const { return frameInterval_; }
    void setFrameInterval(Duration interval) { frameInterval_ = interval; }

    /// The image in an asset file, read once for as long as it is in use. Null when it cannot be read.
    PicturePtr image(std::string_view file);
    /// `done` is delivered as an event, on the engine's thread.
    void send(HttpRequest request, HttpCallback done);

    /// This engine's one `T`, made on first use and kept for as long as the engine.
    template <class T> T& shared() {
        auto& instance = shared_[typeid(T)];
        if (!instance) instance = std::make_shared<T>();
        return *static_cast<T*>(instance.get());
    }

private:
    class Inbox;

    void deliverEvents();

    Platform platform_;
    std::unique_ptr<Application> application_;
    std::vector<NativeMethod> natives_;
    Settings settings_;
    std::optional<View> view_;
    Duration frameInterval_{};
    std::shared_ptr<Inbox> inbox_;
    std::map<std::uint64_t, HttpCallback> requests_;
    std::uint64_t requestCount_ = 0;
    std::map<std::string, PicturePtr, std::less<>> images_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> shared_;
    Stage stage_;
    std::optional<Frame> shown_;
};

inline Stage& stage() {
    return Engine::current().stage();
}

inline Settings& settings() {
    return Engine::current().settings();
}

inline Host& host() {
    return Engine::current().platform().host;
}

/// Where "one for the life of the application" lives: with the engine, or with the thread where there is none.
template <class T> T& shared() {
    if (Engine* engine = Engine::active()) return engine->shared<T>();
    static thread_local T instance;
    return instance;
}

} // namespace engine
