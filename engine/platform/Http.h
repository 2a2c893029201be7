#pragma once

#include <functional>
#include <string>

namespace engine {

/// A form to post. It is a plain value, so it can be sent any number of times.
struct HttpRequest {
    std::string url;
    std::string body;
    std::string tag; ///< The sender's own name for the request; it is not transmitted.
};

struct HttpResponse {
    static constexpr int ok = 200;
    static constexpr int noConnection = -1;

    int status = noConnection;
    std::string body;
    std::string tag; ///< That of the request.
};

using HttpCallback = std::function<void(HttpResponse)>;

class HttpClient {
public:
    virtual ~HttpClient() = default;
    /// Requests go out at once and run side by side, each with a time-out of its own, so `done` runs in the order
    /// in which they end, not in which they were posted; it runs once for each, on a thread of the client's choosing.
    virtual void post(HttpRequest request, HttpCallback done) = 0;
};

} // namespace engine
