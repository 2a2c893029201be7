/*
 * Runs an engine on the test's own thread, with a fake clock in place of real time. Most actions
 * hand one input to the engine and then call `settle`, which runs frames until nothing is left to
 * do. Other threads reach the device through the wake callback, which only raises a flag that
 * `waitForEvent` consumes. Requests go through a network wrapper that can keep answers back, which
 * lets a test make them late.
 */
#include "tests/support/Device.h"

#include <gtest/gtest.h>

#include "backend/CurlHttpClient.h"
#include "backend/SoftwareGraphics.h"
#include "engine/core/Utf8.h"

namespace test {
namespace {

using namespace engine;

/// A guard against hanging, not a measure of speed.
constexpr auto patience = 60s;

// Keeps one engine active per thread. `Device::engine` replaces it whenever another device is
// used.
thread_local std::optional<Engine::Scope> currentDevice;

/// The real pictures, each decoded once for all the devices of the process.
class SharedGraphics final : public backend::SoftwareGraphics {
public:
    PicturePtr loadImage(const std::filesystem::path& file) override {
        // A file asked for the first time gets a null entry, which is then filled. If loading
        // gives null, the next request tries again.
        PicturePtr& image = images_[file];
        if (!image) image = SoftwareGraphics::loadImage(file);
        return image;
    }

private:
    std::map<std::string, PicturePtr> images_;
};

Graphics& sharedGraphics() {
    static SharedGraphics graphics;
    return graphics;
}

} // namespace

/// Passes requests on at once, and can keep their answers back.
class Device::Network final : public HttpClient {
public:
    explicit Network(std::shared_ptr<HttpClient> client)
        : client_(client ? std::move(client) : std::make_shared<backend::CurlHttpClient>()) {}

    void post(HttpRequest request, HttpCallback done) override {
        // The callback captures the shared answers and not `this`, so it stays valid after the
        // network is gone.
        client_->post(std::move(request), [answers = answers_, done = std::move(done)](HttpResponse response) {
            const std::lock_guard lock(answers->mutex);
            // Decided when the answer comes, not when the request is posted: a request sent before
            // holding began is kept back too if its answer comes later.
            if (!answers->holding) return done(std::move(response));
            answers->held.emplace_back(done, std::move(response));
        });
    }

    bool isHolding() const { return answers_->holding; }
    void hold(bool holding) {
        const std::lock_guard lock(answers_->mutex);
        answers_->holding = holding;
        if (holding) return;
        // Hands out the kept answers in the order in which they came, and leaves the list empty
        // for the next hold.
        for (auto& [done, response] : std::exchange(answers_->held, {})) done(std::move(response));
    }

private:
    /// Shared with the answers under way, since a client that the test brought may outlive the device.
    struct Answers {
        std::mutex mutex;
        bool holding = false;
        std::vector<std::pair<HttpCallback, HttpResponse>> held;
    };

    std::shared_ptr<Answers> answers_ = std::make_shared<Answers>();
    std::shared_ptr<HttpClient> client_;
};

Device::Device(std::unique_ptr<Application> application, DeviceOptions options)
    : options_(std::move(options)), network_(std::make_unique<Network>(options_.http)) {
    // May be called from any thread, so it runs no frame itself. The flag stays up until someone
    // waits, so a wake that comes early is not lost.
    const auto wake = [this] {
        const std::lock_guard lock(mutex_);
        awake_ = true;
        woken_.notify_all();
    };
    engine_ = std::make_unique<Engine>(Platform{.clock = clock(),
                                                .graphics = sharedGraphics(),
                                                .http = *network_,
                                                .host = host_,
                                                .assets = sourceFolder() / "assets",
                                                .profile = profile(),
                                                .options = {{"server", options_.server}},
                                                .wake = wake},
                                       std::move(application));
    // Goes through `engine()` and not `engine_`, so that this device is the current one while the
    // application launches.
    EXPECT_TRUE(engine().launch());
}

Device::~Device() {
    // Ends the scope while the engine still exists, since members are destroyed after this body.
    // If another device is current, its scope is left alone.
    if (Engine::active() == engine_.get()) currentDevice.reset();
}

Engine& Device::engine() {
    // `emplace` ends the previous device's scope before it begins the new one.
    if (Engine::active() != engine_.get()) currentDevice.emplace(engine_.get());
    return *engine_;
}

bool Device::takeIn(std::chrono::milliseconds time) {
    const bool came = waitForEvent(time);
    settle();
    return came;
}

bool Device::waitForEvent(std::chrono::milliseconds time) {
    std::unique_lock lock(mutex_);
    // Lowers the flag while reading it, so several wakes before one wait count as one. The
    // `settle` that follows deals with all that they announced.
    return woken_.wait_for(lock, time, [this] { return std::exchange(awake_, false); });
}

void Device::settle() {
    while (true) {
        engine().runFrame();
        // A pending change of scene needs another frame before the checks below mean anything.
        if (engine_->stage().isChangePending()) continue;
        if (hasEnded()) return;
        if (engine_->hasQueuedEvents()) continue;
        // Pending requests do not keep the loop going when their answers are held or may never
        // come.
        if (!engine_->hasPendingRequests() || network_->isHolding() || silenceExpected_) return;
        // Waits in real time, as the fake clock stands still here. Each wake leads to another
        // frame, and a failure leaves only this function, not the test that called it.
        ASSERT_TRUE(waitForEvent(patience)) << "A request was never answered";
    }
}

void Device::holdAnswers(bool hold) {
    network_->hold(hold);
    settle();
}

void Device::wait(Duration time) {
    settle();
    while (time > Duration::zero()) {
        // Steps are as long as the engine would idle, but at least one frame and never past the
        // end. For 100 ms with a frame of 16 ms and no idle time, that makes six steps of 16 and
        // one of 4.
        const Duration step = std::min(time, std::max(engine_->idleTime(), engine_->frameInterval()));
        skip(step);
        time -= step;
    }
}

void Device::skip(Duration time) {
    clock().advance(time);
    settle();
}

bool Device::await(const std::function<bool()>& done) {
    for (settle(); !done(); settle()) {
        // The patience starts anew with each event, so the whole wait can be longer than that as
        // long as events keep coming.
        if (!waitForEvent(patience)) return false;
    }
    return true;
}

void Device::touch(TouchPhase phase, Point point, int presses) {
    engine().touch(phase, point, presses);
    settle();
}

void Device::tap(Point point) {
    // `touch` settles, so frames run between press and release, and the release meets whatever the
    // press has changed.
    touch(TouchPhase::Began, point);
    touch(TouchPhase::Ended, point);
}

void Device::tap(std::string_view text) {
    const Label* label = findLabel(text);
    ASSERT_TRUE(label) << "Nothing reads \"" << text << "\" among " << testing::PrintToString(texts());
    tap(centreOf(*label));
}

void Device::doubleClick(Point point) {
    tap(point);
    touch(TouchPhase::Began, point, 2);
    touch(TouchPhase::Ended, point, 2);
}

void Device::drag(Point from, Point to) {
    touch(TouchPhase::Began, from);
    touch(TouchPhase::Moved, to);
    touch(TouchPhase::Ended, to);
}

void Device::scroll(Point point, float distance) {
    engine().scroll(point, distance);
    settle();
}

void Device::type(std::string_view text) {
    // Decodes first, so a character of several bytes goes in whole. Each one is an edit of its
    // own, with frames in between.
    for (const char32_t character : utf8::decode(text)) paste(utf8::encode({&character, 1}));
}

void Device::paste(std::string_view text) {
    engine().edit({TextEdit::Kind::Insert, std::string(text)});
    settle();
}

void Device::press(TextEdit::Kind key, int times) {
    // All presses go in before the next frame, unlike the characters in `type`.
    for (int i = 0; i < times; ++i) engine().edit({key});
    settle();
}

void Device::callNative(std::string_view name, HostArguments arguments) {
    engine().callNative(name, std::move(arguments));
    settle();
}

void Device::enterBackground() {
    engine().enterBackground();
    settle();
}

void Device::enterForeground() {
    engine().enterForeground();
    settle();
}

} // namespace test
