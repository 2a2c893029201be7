#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>

#include <event2/buffer.h>
#include <event2/bufferevent.h>
#include <event2/event.h>
#include <event2/http.h>

#include "engine/core/Handle.h"
#include "engine/platform/Clock.h"
#include "server/RepeatedFailure.h"

namespace quarro::server {

/// A duration as libevent's timers take it.
timeval toTimeval(std::chrono::microseconds time);

/// The connections of the HTTP server, from their acceptance to their close. Each is in one phase of its life at a
/// time, and in the queue of that phase, oldest first. A request must be whole within a time limit of its first
/// byte, however slowly it comes. An answer that the system still holds is looked at once a second, and has stalled
/// once its reader has taken nothing of it for a few seconds. When there is no room for a new connection, the head of
/// the first queue in a fixed order makes way: see `shedding` in the source.
class Connections {
public:
    using Clock = std::chrono::steady_clock;

    /// The descriptors that are not for connections: for the data file and its journal, the listener, the event loop
    /// and standard output.
    static constexpr std::size_t reservedDescriptors = 64;

    /// Holds at most `limit` connections, and fewer if the descriptors do not suffice. `clock` tells how long a
    /// connection has been silent or its answer has stood still, and must outlive this.
    Connections(event_base& loop, const engine::Clock& clock, std::chrono::milliseconds requestLimit,
                std::size_t limit);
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
    /// Makes way for one connection, when no descriptor is left for a new one. False if none may make way.
    bool makeRoom();
    /// Looks at the answers that are leaving, and logs the end of a shortage of room once a tick has passed without
    /// one. Called once a second.
    void tick();

private:
    enum class Phase {
        /// Accepted, and not set up by evhttp yet.
        Opening,
        /// Waiting for a request: new at first, idle once it has been silent for a while.
        Waiting,
        /// Bytes of a request have come, and evhttp has not read them yet.
        Unread,
        /// A request has begun, and is not whole.
        Reading,
        /// The request is whole, and its answer is being made or is in evhttp's buffer.
        Answering,
        /// evhttp has written the whole answer, and the system still holds some of it. Nothing more is written to it
        /// until its next request. At first it has not been looked at.
        Written,
        /// It has been looked at once, and its reader has not been seen to take any of its answer since.
        Still,
        /// Its reader has been seen to take some of its answer lately.
        Sending,
        /// Its reader has taken nothing of its answer for a while, so what is left of that answer is dropped however
        /// the connection ends.
        Stalled,
        /// A poll that waits for news.
        Held,
        /// It has been answered early, and closes once that answer has been written.
        Leaving,
    };
    static constexpr std::size_t phaseCount = static_cast<std::size_t>(Phase::Leaving) + 1;

    struct Visit {
        Connections* owner;
        bufferevent* stream;
        Phase phase = Phase::Opening;
        std::list<Visit>::iterator self;
        /// When it came into its phase, when evhttp's buffer of its answer last shrank, or when the system's hold on
        /// its answer was last looked at. On the server's clock.
        engine::Duration since{};
        /// When its answer was written, or when the system was last seen to send more of it.
        engine::Duration moved{};
        /// On the real clock, for the time limit of a request.
        Clock::time_point firstByte;
        /// What the system had not sent yet of its answer when that was last looked at, if it could tell.
        std::optional<int> unsent;
        bool isRefused = false;
        evbuffer_cb_entry* inputWatch = nullptr;
        evbuffer_cb_entry* outputWatch = nullptr;
        /// Null until evhttp has set the connection up.
        evhttp_connection* connection = nullptr;
        evhttp_request* heldRequest = nullptr;
        std::function<void()> answerEarly;
        engine::Handle<event, event_free> goneWatch;
    };
    using Queue = std::list<Visit>;
    /// The one of a phase that makes way, if any; it may move others to the queues where they belong.
    using Choice = Visit* (Connections::*)();

    static const std::array<Choice, 8> shedding;

    static void onInput(evbuffer* input, const evbuffer_cb_info* change, void* visit);
    static void onOutput(evbuffer* output, const evbuffer_cb_info* change, void* visit);
    static void onClosed(evhttp_connection* connection, void* visit);
    static void onAnswered(evhttp_request* request, void* visit);
    static void onGone(int socket, short kinds, void* visit);

    Queue& queueOf(Phase phase) { return queues_[static_cast<std::size_t>(phase)]; }
    std::size_t count(Phase phase) const { return queues_[static_cast<std::size_t>(phase)].size(); }
    std::size_t limit() const;
    std::size_t occupied() const;
    engine::Duration now() const { return clock_.steadyTime(); }
    Visit* visitOf(evhttp_request* request);
    /// Into the back of the phase's queue.
    void move(Visit& visit, Phase phase);
    void move(Visit& visit, Phase phase, engine::Duration since);
    void adopt();
    void begin(Visit& visit);
    void letGo(Visit& visit);
    void onDeadline();
    void close(Visit& visit);
    void leave(Visit& visit);
    bool makeWay();
    void noteShortage();
    /// Moves each answer that has stood still for a while to the stalled ones, and each that has left to the waiting
    /// connections.
    void watchAnswers();
    /// Looks at those of the phase that are due to be looked at.
    void lookAt(Phase phase, engine::Duration time);
    /// When the system's hold on an answer is to be looked at next.
    static engine::Duration nextLook(const Visit& visit);
    /// How much the system still holds of an answer that evhttp has written, which moves it to the queue where it
    /// belongs.
    void look(Visit& visit, engine::Duration time);
    /// Moves an answer to the queue where it belongs by what the system was found to hold of it, if it could tell.
    void judge(Visit& visit, std::optional<int> unsent, engine::Duration time);

    /// The one of the phase that came into it first.
    template <Phase phase> Visit* oldest();
    Visit* idle();
    Visit* fresh();
    /// The first of the phase's answers whose reader has not been seen to take any of it, taken for stalled. Those
    /// before it that have moved are watched from now on, and those that have left wait for their next request.
    template <Phase phase> Visit* untaken();
    /// The waiting connection that has waited longest, of those that have been silent for `silence` and have
    /// nothing unread; those that have move to the queue where they belong.
    Visit* quietAfter(engine::Duration silence);

    event_base& loop_;
    const engine::Clock& clock_;
    std::chrono::milliseconds requestLimit_;
    std::size_t limit_;
    engine::Handle<event, event_free> adoption_;
    engine::Handle<event, event_free> deadline_;
    std::array<Queue, phaseCount> queues_;
    std::unordered_map<evhttp_connection*, Visit*> byConnection_;
    RepeatedFailure shortage_;
    bool wasShortSinceTick_ = false;
};

} // namespace quarro::server
