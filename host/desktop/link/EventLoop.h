#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <event2/event.h>

#include "engine/core/Handle.h"

namespace desktop {

/// A libevent loop on a thread of its own. Whatever uses its base is made, used and destroyed in its tasks.
class EventLoop {
public:
    EventLoop();
    /// Runs the tasks that are still waiting.
    ~EventLoop();

    /// From any thread. Tasks run in order.
    void post(std::function<void()> task);
    event_base& base() const { return *base_; }

private:
    void runTasks();

    engine::Handle<event_base, event_base_free> base_;
    engine::Handle<event, event_free> tasksWaiting_;
    std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
    std::thread thread_;
};

/// Calls a function again and again, for as long as it exists.
class Ticker {
public:
    Ticker(event_base& base, std::chrono::milliseconds interval, std::function<void()> tick);
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

private:
    std::function<void()> tick_;
    engine::Handle<event, event_free> timer_;
};

timeval toTimeval(std::chrono::microseconds duration);

} // namespace desktop
