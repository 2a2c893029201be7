#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/platform/Http.h"

namespace backend {

/// Posts over http and https, with certificate checks, on one thread that starts with the first request. The
/// requests run side by side, each with its own time-out, so one that the server leaves unanswered holds up no other.
/// Destroying the client abandons its requests at once, without their callbacks.
class CurlHttpClient final : public engine::HttpClient {
public:
    explicit CurlHttpClient(std::chrono::seconds timeout = std::chrono::seconds(30));
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;
    ~CurlHttpClient() override;

    void post(engine::HttpRequest request, engine::HttpCallback done) override;

private:
    struct Job {
        engine::HttpRequest request;
        engine::HttpCallback done;
    };

    struct Connections;

    void work(const std::stop_token& stop);

    std::chrono::seconds timeout_;
    std::mutex mutex_;
    std::condition_variable_any jobAdded_;
    std::deque<Job> jobs_;
    /// Made with the worker, which waits on them while it has transfers under way.
    std::unique_ptr<Connections> connections_;
    std::jthread worker_;
};

} // namespace backend
