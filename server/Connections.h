#pragma once

#include <chrono>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <event2/buffer.h>
#include <event2/bufferevent.h>
#include <event2/event.h>
#include <event2/http.h>

#include "engine/core/Handle.h"
#include "server/RepeatedFailure.h"

namespace quarro::server {

/// A duration as libevent's timers take it.
timeval toTimeval(std::chrono::microseconds time);

/// The connections of the HTTP server, from their acceptance to their close. A connection waits for a request
/// whenever the server holds no whole request of it. A request must be whole within a time limit of its first byte,
/// however slowly it comes. When there is no room for a new connection, the one that has waited longest is closed.
class Connections {
public:
    using Clock = std::chrono::steady_clock;

    /// Holds at most `limit` connections, and fewer if the descriptors do not suffice.
    Connections(event_base& loop, std::chrono::milliseconds requestLimit, std::size_t limit);
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;
    ~Connections();

    /// The stream for a connection that evhttp accepts. If there is no room for it, it is closed at once.
    bufferevent* open();
    /// The request is whole, and in the server's hands until its answer has gone.
    void take(evhttp_request* request);
    /// Closes the connection that has waited longest, when no descriptor is left for a new one. False if every
    /// connection has a request in the server's hands.
    bool makeRoom();
    /// Logs the end of a shortage of room, once a tick has passed without one.
    void tick();

private:
    struct Visit;
    using Order = std::list<Visit*>;

    struct Visit {
        Connections* owner;
        bufferevent* stream;
        std::list<Visit>::iterator self;
        evbuffer_cb_entry* watch = nullptr;
        /// Null until evhttp has set the connection up.
        evhttp_connection* connection = nullptr;
        std::optional<Order::iterator> waiting;
        /// Since the first byte of the request that it waits for.
        std::optional<Order::iterator> begun;
        Clock::time_point firstByte;
        bool isRefused = false;
    };

    static void onInput(evbuffer* input, const evbuffer_cb_info* change, void* visit);
    static void onClosed(evhttp_connection* connection, void* visit);
    static void onAnswered(evhttp_request* request, void* visit);

    std::size_t limit() const;
    void adopt();
    void wait(Visit& visit);
    void begin(Visit& visit);
    void stopWaiting(Visit& visit);
    void onDeadline();
    void close(Visit& visit);
    void makeWay();

    event_base& loop_;
    std::chrono::milliseconds requestLimit_;
    std::size_t limit_;
    engine::Handle<event, event_free> adoption_;
    engine::Handle<event, event_free> deadline_;
    std::list<Visit> visits_;
    std::vector<Visit*> unadopted_;
    std::unordered_map<evhttp_connection*, Visit*> byConnection_;
    /// Longest waiting first.
    Order waiting_;
    /// Earliest first byte first.
    Order begun_;
    RepeatedFailure shortage_;
    bool wasShortSinceTick_ = false;
};

} // namespace quarro::server
