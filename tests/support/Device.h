#pragma once

#include <condition_variable>
#include <mutex>

#include "engine/Engine.h"
#include "engine/widgets/Label.h"
#include "tests/support/FakeClock.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TempFolder.h"

namespace test {

using namespace std::chrono_literals;

struct DeviceOptions {
    /// Devices that play each other share a clock.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    /// A second device on the same profile is the first one after a restart.
    std::shared_ptr<TempFolder> profile = std::make_shared<TempFolder>();
    /// The game server's base address. Nothing listens on the default.
    std::string server = "http://127.0.0.1:1/";
    /// Null is the real client. Fuzzers, which have no time for sockets, bring their own.
    std::shared_ptr<engine::HttpClient> http;
};

/// A whole application without a window: real pictures, fonts, files and sockets, and a clock that only the
/// test advances. The device that was used last is the current one, so a test may also call the game directly.
class Device {
public:
    /// Launches the application.
    explicit Device(std::unique_ptr<engine::Application> application, DeviceOptions options = {});
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device();

    /// Makes this device the current one.
    engine::Engine& engine();
    RecordingHost& host() { return host_; }
    FakeClock& clock() const { return *options_.clock; }
    const DeviceOptions& options() const { return options_; }
    const std::filesystem::path& profile() const { return options_.profile->path(); }

    // Time.

    /// Runs frames, with no time passing, until every event is delivered and every request answered.
    /// Everything below ends with this, unless answers are held.
    void settle();
    /// While held, `settle` does not wait for answers and none is delivered: they are late.
    void holdAnswers(bool hold);
    /// For a server that may never answer: `settle` then delivers the answers that have come but waits for none,
    /// and a test `await`s those that it expects.
    void expectSilence(bool expected) { silenceExpected_ = expected; }
    /// Lets time pass frame by frame.
    void wait(engine::Duration time);
    /// Lets time pass all at once, before one frame.
    void skip(engine::Duration time);
    /// Delivers events from other threads as they come until `done` holds. False if it never does.
    [[nodiscard]] bool await(const std::function<bool()>& done);
    /// Delivers what other threads send within this much real time. False if nothing came.
    bool takeIn(std::chrono::milliseconds time);

    // What a user does.

    /// `presses` as the window system counts clicks.
    void touch(engine::TouchPhase phase, engine::Point point, int presses = 1);
    void tap(engine::Point point);
    /// Taps the frontmost visible label that reads `text`. Without one the test fails.
    void tap(std::string_view text);
    /// Two taps, the second reported as the second press of a double click.
    void doubleClick(engine::Point point);
    void drag(engine::Point from, engine::Point to);
    void scroll(engine::Point point, float distance);
    /// Types character by character into the box that has the keyboard.
    void type(std::string_view text);
    void paste(std::string_view text);
    void press(engine::TextEdit::Kind key, int times = 1);
    void callNative(std::string_view name, engine::HostArguments arguments = {});
    void enterBackground();
    void enterForeground();

    // What a user sees. A node counts as visible even under a popup.

    /// The visible nodes of type `T`, back to front.
    template <class T> std::vector<T*> all() {
        std::vector<T*> found;
        for (engine::Node* node : visibleNodes()) {
            if (auto* match = dynamic_cast<T*>(node)) found.push_back(match);
        }
        return found;
    }
    /// The frontmost visible node of type `T`, or null.
    template <class T> T* find() {
        const auto found = all<T>();
        return found.empty() ? nullptr : found.back();
    }
    engine::Label* findLabel(std::string_view text);
    bool shows(std::string_view text) { return findLabel(text) != nullptr; }
    /// Every visible text that is not empty, back to front.
    std::vector<std::string> texts();
    bool hasEnded() { return engine().stage().hasEnded(); }
    /// Writes the screen as a PNG file of 540 x 960.
    void screenshot(const std::filesystem::path& file);

private:
    class Network;

    std::vector<engine::Node*> visibleNodes();
    /// False if nothing came from another thread in this much real time.
    bool waitForEvent(std::chrono::milliseconds time);

    DeviceOptions options_;
    RecordingHost host_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool awake_ = false;
    bool silenceExpected_ = false;
    std::unique_ptr<Network> network_;
    std::unique_ptr<engine::Engine> engine_;
};

/// Where a node's centre lies in the design space.
engine::Point centreOf(const engine::Node& node);

} // namespace test
