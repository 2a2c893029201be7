#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/platform/Clock.h"

namespace test {

/// A clock that stands still until the test advances it. Devices and servers may share one across threads.
class FakeClock final : public engine::Clock {
public:
    /// 2026-01-01 12:00:00 UTC.
    static constexpr std::chrono::seconds start{1'767'268'800};

    engine::Duration wallTime() const override { return start + steadyTime(); }
    engine::Duration steadyTime() const override {
        if (isHolding_) awaitRelease();
        return engine::Duration(elapsed_);
    }
    void advance(engine::Duration by) { elapsed_ += by.count(); }

    /// The next reading by another thread waits until `release`, so that the test can act while that thread stands
    /// still. It waits a minute at most.
    void holdNextReading() {
        const std::scoped_lock lock(gate_);
        holder_ = std::this_thread::get_id();
        isHeld_ = false;
        isHolding_ = true;
    }
    /// Whether another thread has come to wait, within a minute.
    bool awaitHeld() {
        std::unique_lock lock(gate_);
        return changed_.wait_for(lock, patience, [this] { return isHeld_; });
    }
    /// Lets the held reading go on, and holds the next one instead.
    void releaseAndHoldTheNext() {
        {
            const std::scoped_lock lock(gate_);
            isHeld_ = false;
            ++releases_;
        }
        changed_.notify_all();
    }
    void release() {
        {
            const std::scoped_lock lock(gate_);
            isHolding_ = false;
            ++releases_;
        }
        changed_.notify_all();
    }

private:
    static constexpr std::chrono::minutes patience{1};

    void awaitRelease() const {
        std::unique_lock lock(gate_);
        if (!isHolding_ || isHeld_ || std::this_thread::get_id() == holder_) return;
        isHeld_ = true;
        changed_.notify_all();
        // Counted, so that a thread that was released goes on even if the test holds the next reading at once.
        const int round = releases_;
        changed_.wait_for(lock, patience, [this, round] { return releases_ != round; });
    }

    std::atomic<engine::Duration::rep> elapsed_ = 0;
    mutable std::mutex gate_;
    mutable std::condition_variable changed_;
    std::atomic<bool> isHolding_ = false;
    mutable bool isHeld_ = false;
    int releases_ = 0;
    std::thread::id holder_;
};

} // namespace test
