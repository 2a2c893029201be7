#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/io/Descriptor.h"

namespace test {

/// A server on this machine that takes every connection and reads what comes, but never says a word. Its end
/// closes the connections.
class SilentServer {
public:
    SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    ~SilentServer();

    /// Its base address.
    const std::string& url() const { return url_; }
    /// Waits, a minute at most, until at least this many connections are open at once. False if they never are.
    [[nodiscard]] bool awaitOpen(int connections);
    int openConnections();

private:
    void serve();
    void count(int connections);

    engine::Descriptor listener_;
    engine::Descriptor stop_;
    std::string url_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int open_ = 0;
    std::jthread thread_;
};

} // namespace test
