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
#include "server/Shares.h"

namespace quarro::server {

/// A duration as libevent's timers take it.
timeval toTimeval(std::chrono::microseconds time);

/// The connections of the HTTP server, from their acceptance to their close. Each is in one phase of its life at a
/// time, and in the queue of that phase, oldest first. A request must be whole within a time limit of its first
/// byte, however slowly it comes. An answer that the system still holds is looked at once a second, and has stalled
/// once its reader has taken nothing of it for a few seconds. When there is no room for a new connection, the
/// connections are first brought into the phase of what they are, and then the head of the first queue in a fixed
/// order makes way, of the address that holds the most places: see `shedding` in the source.
class Connections {
public:
    /// The descriptors that are not for connections: for the data file and its journal, the listener, the event loop
    /// and standard output.
    static constexpr std::size_t reservedDescriptors = 64;

    /// Holds at most `limit` connections, and fewer if the descriptors do not suffice. `clock` tells how long a
    /// connection has been silent, how long its request has taken and how long its answer has stood still, and must
    /// outlive this.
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
    /// Closes the requests that are past their time limit, looks at the answers that are leaving, gives back the
    /// memory of a crowd that has gone, and logs the end of a shortage of room once a tick has passed without one.
    /// Called once a second.
    void tick();

private:
    /// What moves a connection from one phase to the next; nothing else does.
    ///
    ///     Opening            set up by evhttp                                New
    ///     New                silent for longer than a lost segment takes     Idle
    ///     New, Idle          found to have bytes of a request unread         Unread
    ///     waiting, Unread,   bytes of a request read by evhttp               Reading
    ///       or answered
    ///     Reading            whole                                           Answering
    ///     Reading            past the time limit of a request                closed
    ///     Answering          evhttp's buffer of it still for a while         Backlogged
    ///     Backlogged         evhttp's buffer of it shrinks                   Answering
    ///     Answering,         written whole, and the system holds some        Written (or else New)
    ///       Backlogged
    ///     Answering          a poll                                          Held
    ///     Held               news for it                                     Answering
    ///     Held               made way, or its client left                    Leaving
    ///     Written            looked at                                       Still
    ///     answered           seen to move                                    Sending
    ///     Still, Sending     not seen to move for a while                    Stalled
    ///     answered           all of it taken                                 New
    ///
    /// "Waiting" are New and Idle. "Answered" are Written, Still, Sending and Stalled: evhttp is done with the answer
    /// and the system holds some. Any connection may also close, or make way when connections run short.
    enum class Phase {
        /// Accepted, and not set up by evhttp yet.
        Opening,
        /// Waiting for a request, and silent for less than a lost segment takes to come again.
        New,
        /// Waiting for a request, and silent for longer.
        Idle,
        /// Bytes of a request have come, and evhttp has not read them yet.
        Unread,
        /// A request has begun, and is not whole.
        Reading,
        /// The request is whole, and its answer is being made or leaves evhttp's buffer.
        Answering,
        /// The system has taken nothing of the answer in evhttp's buffer for a while.
        Backlogged,
        /// evhttp has written the whole answer, and the system holds some of it; it has not been looked at yet.
        Written,
        /// It has been looked at once, and its reader has not been seen to take any of its answer since.
        Still,
        /// Its reader has been seen to take some of its answer lately.
        Sending,
        /// Its reader has taken nothing of its answer for a while.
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
        /// its answer was last looked at.
        engine::Duration since{};
        /// When its answer was written, or when the system was last seen to send more of it.
        engine::Duration moved{};
        /// When the request that it is reading began.
        engine::Duration firstByte{};
        /// What the system had not sent yet of its answer when that was last looked at, if it could tell.
        std::optional<int> unsent;
        /// The client's address, from when evhttp has set the connection up until it leaves.
        Shares::Holder* address = nullptr;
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
    /// Which connections may make way: those of the addresses that hold the most places, or any.
    enum class Among { MostPlaces, All };

    static const std::array<Phase, 9> shedding;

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
    /// Into the back of the phase's queue. The only way from one phase to another.
    void move(Visit& visit, Phase phase, engine::Duration since);
    void adopt();
    void begin(Visit& visit);
    void letGo(Visit& visit);
    void leave(Visit& visit);
    void close(Visit& visit);
    void giveBackPlace(Visit& visit);
    void noteShortage();
    void closeLateRequests(engine::Duration time);
    void giveBackMemory();

    // Settling and choosing, in ConnectionsShedding.cpp.
    bool makeWay();
    /// Moves those whose time in their phase tells what they are now, and looks at each answer that is due to be
    /// looked at again.
    void watch(engine::Duration time);
    void lookAt(Phase phase, engine::Duration time);
    /// When the system's hold on an answer is to be looked at next.
    static engine::Duration nextLook(const Visit& visit);
    /// Brings the first connection of `among` in each queue that may make way into the phase of what it is now, by
    /// what the system holds of it, so that choosing is one look at the heads.
    void settle(Among among, engine::Duration time);
    /// What the system holds of a connection tells its phase now.
    void probe(Visit& visit, engine::Duration time);
    /// Moves an answer to the phase of what it is by what the system had not sent of it, if it could tell. A look
    /// also keeps that, for the next look to compare with.
    void judge(Visit& visit, std::optional<int> unsent, engine::Duration time, bool isLook);
    bool counts(const Visit& visit, Among among) const;
    /// The first of `among` in the phase's queue.
    Visit* firstOf(Phase phase, Among among);
    void shed(Visit& visit);

    event_base& loop_;
    const engine::Clock& clock_;
    engine::Duration requestLimit_;
    std::size_t limit_;
    engine::Handle<event, event_free> adoption_;
    engine::Handle<event, event_free> deadline_;
    std::array<Queue, phaseCount> queues_;
    std::unordered_map<evhttp_connection*, Visit*> byConnection_;
    Shares shares_;
    RepeatedFailure shortage_;
    bool wasShortSinceTick_ = false;
    /// The most connections held since memory was last given back.
    std::size_t peak_ = 0;
};

} // namespace quarro::server
