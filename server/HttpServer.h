#pragma once

#include <chrono>
#include <memory>
#include <stop_token>
#include <unordered_map>

#include <event2/event.h>
#include <event2/http.h>

#include "engine/core/Handle.h"
#include "engine/io/Descriptor.h"
#include "server/Connections.h"
#include "server/Service.h"

namespace quarro::server {

struct HttpOptions {
    std::string host = "127.0.0.1";
    /// 0 picks a free one.
    std::uint16_t port = 0;
    /// A connection that is silent for this long is closed.
    std::chrono::milliseconds stallLimit = std::chrono::seconds(30);
    /// A request, headers and body, must have come whole this long after its first byte, however it trickles in.
    std::chrono::milliseconds requestLimit = std::chrono::seconds(5);
    /// At most this many connections at once, and fewer if the descriptors do not suffice; 0 sets no other bound.
    std::size_t connectionLimit = 0;
    /// A poll for pushes gets an empty answer after this long, before a proxy on the way would give up.
    std::chrono::milliseconds pollLimit = std::chrono::seconds(45);
};

/// Serves a `Service` over HTTP, on one thread. The requests that arrive together share one commit, and none of
/// them is answered before it. When connections run short, `Connections` says which makes way.
class HttpServer {
public:
    /// Null, with a line in the log, when the address cannot be had. The service must outlive the server.
    static std::unique_ptr<HttpServer> listen(Service& service, const HttpOptions& options);

    HttpServer(Service& service, HttpOptions options);
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;
    ~HttpServer();

    std::uint16_t port() const { return options_.port; }
    /// The base address, which ends with "/".
    std::string url() const;

    /// Serves on the calling thread until a stop is requested.
    void run(const std::stop_token& stop);

private:
    using Event = engine::Handle<event, event_free>;

    struct Unanswered {
        evhttp_request* request;
        Reply reply;
    };
    /// A device that waits for pushes.
    struct Poll {
        HttpServer* server;
        evhttp_request* request;
        Digest device;
        Event expiry;
    };

    template <auto Handler> Event makeEvent(int descriptor = -1, short kinds = 0);
    bool bind();

    bufferevent* onConnection();
    void onOutOfDescriptors();
    void onRequest(evhttp_request* request);
    void onPassEnd();
    void onTick();
    void onStop();

    void hold(std::unique_ptr<Poll> poll);
    void release(const Poll& poll, const Reply& reply);

    Service& service_;
    HttpOptions options_;
    engine::Descriptor stopSignal_;
    engine::Handle<event_base, event_base_free> loop_;
    Connections connections_;
    engine::Handle<evhttp, evhttp_free> http_;
    evconnlistener* listener_ = nullptr;
    int acceptedInPass_ = 0;
    /// Out of descriptors with none to free, it accepts nothing until the next tick.
    bool isResting_ = false;
    Event passEnd_;
    Event tick_;
    Event stop_;
    std::vector<Unanswered> unanswered_;
    std::vector<std::unique_ptr<Poll>> newPolls_;
    std::unordered_multimap<Digest, std::unique_ptr<Poll>> polls_;
};

} // namespace quarro::server
