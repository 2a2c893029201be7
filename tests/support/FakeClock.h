#pragma once

#include <atomic>

#include "engine/platform/Clock.h"

namespace test {

/// A clock that stands still until the test advances it. Devices and servers may share one across threads.
class FakeClock final : public engine::Clock {
public:
    /// 2026-01-01 12:00:00 UTC.
    static constexpr std::chrono::seconds start{1'767'268'800};

    engine::Duration wallTime() const override { return start + steadyTime(); }
    engine::Duration steadyTime() const override { return engine::Duration(elapsed_); }
    void advance(engine::Duration by) { elapsed_ += by.count(); }

private:
    std::atomic<engine::Duration::rep> elapsed_ = 0;
};

} // namespace test
