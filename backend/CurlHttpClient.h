#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/platform/Http.h"

namespace backend {

/// Posts over http and https, with certificate checks, on one thread that starts with the first request.
/// Destroying the client abandons its requests at once, without their callbacks.
class CurlHttpClient final : public engine::HttpClient {
public:
    explicit CurlHttpClient(std::chrono::seconds timeout = std::chrono::seconds(30)) : timeout_(timeout) {}

    void post(engine::HttpRequest request, engine::HttpCallback done) override;

private:
    struct Job {
        engine::HttpRequest request;
        engine::HttpCallback done;
    };

    void work(const std::stop_token& stop);

    std::chrono::seconds timeout_;
    std::mutex mutex_;
    std::condition_variable_any jobAdded_;
    std::deque<Job> jobs_;
    std::jthread worker_;
};

} // namespace backend
