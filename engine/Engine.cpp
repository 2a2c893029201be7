/*
 * Runs an application as frames fed by a queue. Input, native calls and HTTP answers become
 * closures in the inbox, and a later frame runs them between the scene change and the advance of
 * the stage. Drawing is separate: it records the stage and paints what differs from the frame
 * recorded before. Code run by these steps finds its engine through a thread-local pointer, which
 * nested scopes set and restore.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

thread_local Engine* activeEngine = nullptr;

} // namespace

/// The queue of events. Network threads share it, since their answers may outlast the engine.
class Engine::Inbox {
public:
    using Event = std::function<void()>;

    explicit Inbox(std::function<void()> wake) : wake_(std::move(wake)) {}

    void push(Event event) {
        const std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        // Called with the lock held, so no wake is still running once `close` has returned. The
        // wake function must not call back into the inbox, whose mutex is not recursive.
        if (wake_) wake_();
    }

    // Needs a queued event. Other threads only add, so a size read on the engine's thread still
    // holds here.
    Event pop() {
        const std::lock_guard lock(mutex_);
        Event event = std::move(events_.front());
        events_.pop_front();
        return event;
    }

    std::size_t size() const {
        const std::lock_guard lock(mutex_);
        return events_.size();
    }

    // An answer that arrives later is still stored, but wakes nobody and goes when the last owner
    // lets go of the inbox.
    void close() {
        const std::lock_guard lock(mutex_);
        wake_ = nullptr;
        events_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::deque<Event> events_;
    std::function<void()> wake_;
};

Engine::Scope::Scope(Engine* engine) : outer_(std::exchange(activeEngine, engine)) {}

Engine::Scope::~Scope() {
    activeEngine = outer_;
}

// Members are initialized in the order the class declares them, so `platform_` and `application_`
// have to stay ahead of those built from them.
Engine::Engine(Platform platform, std::unique_ptr<Application> application)
    : platform_(std::move(platform)), application_(std::move(application)), natives_(application_->nativeMethods()),
      settings_(platform_.profile / "settings.plist"), inbox_(std::make_shared<Inbox>(platform_.wake)),
      stage_(platform_.clock) {}

Engine::~Engine() {
    // Screens and services say their goodbyes while the engine is still whole.
    const Scope scope(this);
    stage_.end();
    stage_.changeScene();
    stage_.releaseRemoved();
    requests_.clear();
    inbox_->close();
    // The member is empty before its objects die, so a destructor that calls `shared` does not
    // reach into a map being cleared.
    std::exchange(shared_, {}).clear();
}

Engine* Engine::active() {
    return activeEngine;
}

bool Engine::launch() {
    const Scope scope(this);
    return application_->onLaunch();
}

void Engine::post(std::function<void()> event) {
    inbox_->push(std::move(event));
}

void Engine::callNative(std::string_view name, HostArguments arguments) {
    post([this, name = std::string(name), arguments = std::move(arguments)] { runNative(name, arguments); });
}

void Engine::runNative(std::string_view name, const HostArguments& arguments) const {
    const auto method = std::ranges::find(natives_, name, &NativeMethod::name);
    if (method != natives_.end()) method->run(arguments);
}

void Engine::touch(TouchPhase phase, Point point, int presses) {
    post([this, phase, point, presses] { stage_.input().touch(phase, point, presses); });
}

void Engine::scroll(Point point, float distance) {
    post([this, point, distance] { stage_.input().scroll(point, distance); });
}

void Engine::edit(TextEdit edit) {
    post([this, edit = std::move(edit)] { stage_.input().edit(edit); });
}

void Engine::enterBackground() {
    post([this] {
        stage_.input().cancelTouch();
        application_->onBackground();
    });
}

void Engine::enterForeground() {
    post([this] { application_->onForeground(); });
}

void Engine::runFrame() {
    const Scope scope(this);
    const bool sceneChanged = stage_.changeScene();
    deliverEvents();
    stage_.advance();
    stage_.releaseRemoved();
    if (sceneChanged) std::erase_if(images_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

// With 3 events queued, the first of which posts another, 3 run and 1 waits. An event that brings
// on a scene change ends the loop early, and the rest reach the new scene in the next frame.
void Engine::deliverEvents() {
    // What these events cause in turn waits for the next frame, so a frame always ends.
    for (std::size_t due = inbox_->size(); due > 0 && !stage_.isChangePending() && !stage_.hasEnded(); --due) {
        inbox_->pop()();
    }
}

// The frame interval is a lower limit: with 16 ms, a stage that could wait 5 ms gives 16, and one
// that could wait 500 gives 500.
Duration Engine::idleTime() const {
    if (stage_.isChangePending() || hasQueuedEvents()) return Duration::zero();
    return std::max(stage_.idleTime(), frameInterval_);
}

bool Engine::draw(Canvas& canvas) {
    // After `invalidate` even an unchanged stage is painted, but a paused one only once it
    // resumes.
    if (stage_.isPaused() || (shown_ && !stage_.hasChanged())) return false;

    const Scope scope(this);
    const Rect everything{{}, designSize()};
    Frame frame = stage_.record(everything);
    const std::vector<Rect> changed = shown_ ? changedAreas(*shown_, frame) : std::vector{everything};
    shown_ = std::move(frame);
    if (!changed.empty()) canvas.paint(*shown_, changed);
    return !changed.empty();
}

void Engine::invalidate() {
    shown_.reset();
}

bool Engine::hasQueuedEvents() const {
    return inbox_->size() > 0;
}

std::string Engine::option(std::string_view name, std::string_view fallback) const {
    const auto entry = platform_.options.find(name);
    return entry == platform_.options.end() ? std::string(fallback) : entry->second;
}

PicturePtr Engine::image(std::string_view file) {
    if (const auto known = images_.find(file); known != images_.end()) return known->second;

    PicturePtr picture = platform_.graphics.loadImage(platform_.assets / file);
    if (!picture) log("Cannot read the image " + std::string(file));
    images_.emplace(file, picture);
    return picture;
}

void Engine::send(HttpRequest request, HttpCallback done) {
    // The callback stays here, so that nothing it holds is ever copied or released on another thread.
    const std::uint64_t number = ++requestCount_;
    requests_.emplace(number, std::move(done));
    platform_.http.post(std::move(request), [this, number, inbox = inbox_](HttpResponse response) {
        inbox->push([this, number, response = std::move(response)]() mutable {
            // Taking the entry out first lets the callback send again while it runs, and it no
            // longer counts as pending. A request may be answered only once, as a second answer
            // would find no entry.
            requests_.extract(number).mapped()(std::move(response));
        });
    });
}

} // namespace engine
