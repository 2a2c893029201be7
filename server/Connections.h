#pragma once

#include <chrono>
#include <functional>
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
/// however slowly it comes. When there is no room for a new connection, the one that has waited longest is closed;
/// if none waits, the poll that has waited longest is answered early, and its connection closes.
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
    /// The request waits for news. `answerEarly` answers it with what it would get in the end, and is called when
    /// its client closes its end or sends more, or when it has to make way; its connection then closes.
    void hold(evhttp_request* request, std::function<void()> answerEarly);
    /// The held request is about to be answered.
    void release(evhttp_request* request);
    /// Makes way for one connection, when no descriptor is left for a new one. False if every connection is being
    /// answered.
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
        /// A request that waits for news.
        std::optional<Order::iterator> held;
        evhttp_request* heldRequest = nullptr;
        std::function<void()> answerEarly;
        engine::Handle<event, event_free> goneWatch;
        bool isRefused = false;
        /// It closes once its answer has been written.
        bool isLeaving = false;
    };

    static void onInput(evbuffer* input, const evbuffer_cb_info* change, void* visit);
    static void onClosed(evhttp_connection* connection, void* visit);
    static void onAnswered(evhttp_request* request, void* visit);
    static void onGone(int socket, short kinds, void* visit);

    std::size_t limit() const;
    /// Those that are not leaving.
    std::size_t occupied() const { return visits_.size() - leaving_; }
    Visit* visitOf(evhttp_request* request);
    void adopt();
    void wait(Visit& visit);
    void begin(Visit& visit);
    void stopWaiting(Visit& visit);
    void letGo(Visit& visit);
    void onDeadline();
    void close(Visit& visit);
    void leave(Visit& visit);
    bool makeWay();
    void noteShortage();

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
    /// Longest held first.
    Order held_;
    std::size_t leaving_ = 0;
    RepeatedFailure shortage_;
    bool wasShortSinceTick_ = false;
};

} // namespace quarro::server
