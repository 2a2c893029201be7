/*
 * Runs a libevent loop on its own thread and feeds it tasks from other threads. post puts a task
 * on a list under the mutex and activates an event, upon which the loop's thread takes the whole
 * list and runs it.
 */
#include "host/desktop/link/EventLoop.h"

#include <csignal>
#include <utility>

#include <event2/thread.h>

namespace desktop {
namespace {

event_base* newSharedBase() {
    static std::once_flag locksInstalled;
    // This has to precede event_base_new, since libevent gives locks only to bases made after it,
    // and post activates its event from other threads.
    std::call_once(locksInstalled, evthread_use_pthreads);
    return event_base_new();
}

/// A write to a connection that the peer has closed then fails, in place of ending the program.
void blockSigpipe() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

} // namespace

EventLoop::EventLoop() : base_(newSharedBase()) {
    const auto onTasks = [](evutil_socket_t, short, void* self) { static_cast<EventLoop*>(self)->runTasks(); };
    tasksWaiting_.reset(event_new(base_.get(), -1, 0, onTasks, this));
    thread_ = std::thread([this] {
        blockSigpipe();
        // The task event is never added, only activated, so without this flag the loop would
        // return as soon as it had nothing pending.
        event_base_loop(base_.get(), EVLOOP_NO_EXIT_ON_EMPTY);
    });
}

EventLoop::~EventLoop() {
    // Leaving is itself a task, so those posted earlier run first.
    post([this] { event_base_loopexit(base_.get(), nullptr); });
    thread_.join();
}

void EventLoop::post(std::function<void()> task) {
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    event_active(tasksWaiting_.get(), 0, 0);
}

void EventLoop::runTasks() {
    std::unique_lock lock(mutex_);
    const auto tasks = std::exchange(tasks_, {});
    // A task may call post, which would deadlock if the mutex were still held.
    lock.unlock();
    for (const auto& task : tasks) task();
}

Ticker::Ticker(event_base& base, std::chrono::milliseconds interval, std::function<void()> tick)
    : tick_(std::move(tick)) {
    const auto onTick = [](evutil_socket_t, short, void* self) { static_cast<Ticker*>(self)->tick_(); };
    timer_.reset(event_new(&base, -1, EV_PERSIST, onTick, this));
    const timeval time = toTimeval(interval);
    event_add(timer_.get(), &time);
}

timeval toTimeval(std::chrono::microseconds duration) {
    // Rounding down keeps the microseconds from 0 to 999999: 1500000 gives 1 s and 500000, and -1
    // gives -1 s and 999999.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(duration);
    return {.tv_sec = seconds.count(), .tv_usec = (duration - seconds).count()};
}

} // namespace desktop
