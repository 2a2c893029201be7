#include "server/Connections.h"

#include <event2/buffer.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include "server/SocketProbes.h"

namespace quarro::server {
namespace {

constexpr std::size_t largestBacklog = 64 << 10;
/// The system's share of one connection's answers, which it counts double. The longest answer, of a long game's moves
/// (118 KB), takes about 280 KB of that on loopback, and the system takes in more only while a third of it is free: so
/// such an answer fits whole, and the answers that a client asks for in a row wait in the server's buffer, one at a
/// time, rather than pile up in the system.
constexpr int systemShare = 256 << 10;
/// Memory is given back once the connections have come down by this many from their peak, and to half of it.
constexpr std::size_t crowd = 64;

} // namespace

timeval toTimeval(std::chrono::microseconds time) {
    return {.tv_sec = time.count() / 1'000'000, .tv_usec = time.count() % 1'000'000};
}

Connections::Connections(event_base& loop, const engine::Clock& clock, std::chrono::milliseconds requestLimit,
                         std::size_t limit)
    : loop_(loop), clock_(clock), requestLimit_(requestLimit), limit_(limit == 0 ? SIZE_MAX : limit),
      adoption_(event_new(
          &loop, -1, 0, [](int, short, void* self) { static_cast<Connections*>(self)->adopt(); }, this)),
      deadline_(event_new(
          &loop, -1, 0,
          [](int, short, void* self) {
              auto& connections = *static_cast<Connections*>(self);
              connections.closeLateRequests(connections.now());
          },
          this)),
      shortage_([](long times) {
          return "quarro-server: there is room for every connection again, after " + std::to_string(times) +
                 " made way";
      }) {}

Connections::~Connections() {
    for (Visit& visit : queueOf(Phase::Opening)) bufferevent_decref(visit.stream);
}

bufferevent* Connections::open() {
    // The connection before this one is set up by now; a later one may reuse a descriptor that it left.
    adopt();
    bufferevent* stream = bufferevent_socket_new(&loop_, -1, 0);
    if (!stream) return nullptr;
    const engine::Duration time = now();
    Queue& opening = queueOf(Phase::Opening);
    Visit& visit = opening.emplace_back(Visit{.owner = this, .stream = stream, .since = time});
    visit.self = std::prev(opening.end());
    // libevent buffers without limit a chunk's length line, and what a peer sends while it does not read its answer.
    visit.inputWatch = evbuffer_add_cb(bufferevent_get_input(stream), onInput, &visit);
    visit.outputWatch = evbuffer_add_cb(bufferevent_get_output(stream), onOutput, &visit);
    // evhttp sets the connection up after this returns, and drops the stream if it fails to. Until it is adopted,
    // the stream is held here, so that it can be asked which it was.
    bufferevent_incref(stream);
    event_active(adoption_.get(), 0, 0);

    closeLateRequests(time);
    const std::size_t room = limit();
    peak_ = std::max(peak_, occupied());
    if (occupied() <= room) return stream;
    noteShortage();
    // Down to the limit, which the descriptors may have lowered.
    while (occupied() > room && makeWay()) continue;
    visit.isRefused = occupied() > room;
    return stream;
}

bool Connections::makeRoom() {
    adopt();
    if (!makeWay()) return false;
    noteShortage();
    return true;
}

void Connections::noteShortage() {
    shortage_.happened("quarro-server: connections run short, so those that have waited longest make way");
    wasShortSinceTick_ = true;
}

void Connections::tick() {
    const engine::Duration time = now();
    closeLateRequests(time);
    watch(time);
    giveBackMemory();
    if (!std::exchange(wasShortSinceTick_, false)) shortage_.ended();
}

void Connections::giveBackMemory() {
    // The answers of a crowd are freed in pieces among those that are still held, which the allocator keeps.
    const std::size_t held = occupied();
    if (held + crowd > peak_ || held > peak_ / 2) return;
    ::malloc_trim(0);
    peak_ = held;
}

std::size_t Connections::limit() const {
    rlimit descriptors{};
    ::getrlimit(RLIMIT_NOFILE, &descriptors);
    const rlim_t reserved = reservedDescriptors;
    const rlim_t room = descriptors.rlim_cur > reserved ? descriptors.rlim_cur - reserved : 0;
    return static_cast<std::size_t>(std::min<rlim_t>(limit_, room));
}

std::size_t Connections::occupied() const {
    std::size_t total = 0;
    for (const Queue& queue : queues_) total += queue.size();
    return total - count(Phase::Leaving);
}

void Connections::move(Visit& visit, Phase phase, engine::Duration since) {
    Queue& to = queueOf(phase);
    to.splice(to.end(), queueOf(visit.phase), visit.self);
    visit.phase = phase;
    visit.since = since;
}

void Connections::adopt() {
    Queue& opening = queueOf(Phase::Opening);
    while (!opening.empty()) {
        Visit& visit = opening.front();
        bufferevent* stream = visit.stream;
        bufferevent_data_cb reading = nullptr;
        void* connection = nullptr;
        bufferevent_getcb(stream, &reading, nullptr, nullptr, &connection);
        if (!reading) {
            opening.pop_front();
            bufferevent_decref(stream);
            continue;
        }
        visit.connection = static_cast<evhttp_connection*>(connection);
        evhttp_connection_set_closecb(visit.connection, onClosed, &visit);
        byConnection_.emplace(visit.connection, &visit);
        char* address = nullptr;
        ev_uint16_t port = 0;
        evhttp_connection_get_peer(visit.connection, &address, &port);
        visit.address = &shares_.take(address ? address : "");
        ::setsockopt(bufferevent_getfd(stream), SOL_SOCKET, SO_SNDBUF, &systemShare, sizeof systemShare);
        // It has been silent since it was accepted.
        move(visit, Phase::New, visit.since);
        bufferevent_decref(stream);

        if (evbuffer_get_length(bufferevent_get_input(stream)) > 0) begin(visit);
        if (visit.isRefused) close(visit);
    }
}

Connections::Visit* Connections::visitOf(evhttp_request* request) {
    const auto found = byConnection_.find(evhttp_request_get_connection(request));
    return found == byConnection_.end() ? nullptr : found->second;
}

void Connections::begin(Visit& visit) {
    visit.firstByte = now();
    move(visit, Phase::Reading, visit.firstByte);
    if (!evtimer_pending(deadline_.get(), nullptr)) {
        const timeval limit = toTimeval(requestLimit_);
        evtimer_add(deadline_.get(), &limit);
    }
}

void Connections::closeLateRequests(engine::Duration time) {
    Queue& reading = queueOf(Phase::Reading);
    while (!reading.empty() && time - reading.front().firstByte >= requestLimit_) close(reading.front());
    if (reading.empty()) return;
    // On the server's clock, which the tick reads too.
    const timeval rest = toTimeval(std::chrono::ceil<std::chrono::microseconds>(
        std::max(reading.front().firstByte + requestLimit_ - time, engine::Duration(std::chrono::milliseconds(1)))));
    evtimer_add(deadline_.get(), &rest);
}

void Connections::take(evhttp_request* request) {
    Visit* visit = visitOf(request);
    if (!visit) return;
    move(*visit, Phase::Answering, now());
    evhttp_request_set_on_complete_cb(request, onAnswered, visit);
}

void Connections::hold(evhttp_request* request, std::function<void()> answerEarly) {
    Visit* visit = visitOf(request);
    if (!visit) return;
    move(*visit, Phase::Held, now());
    visit->heldRequest = request;
    visit->answerEarly = std::move(answerEarly);
    // evhttp reads nothing of the connection until the answer, so it would not see the client go.
    visit->goneWatch.reset(
        event_new(&loop_, bufferevent_getfd(visit->stream), EV_READ | EV_CLOSED | EV_PERSIST, onGone, visit));
    event_add(visit->goneWatch.get(), nullptr);
}

void Connections::release(evhttp_request* request) {
    if (Visit* visit = visitOf(request)) letGo(*visit);
}

void Connections::letGo(Visit& visit) {
    if (visit.phase != Phase::Held) return;
    move(visit, Phase::Answering, now());
    visit.heldRequest = nullptr;
    visit.answerEarly = nullptr;
    visit.goneWatch.reset();
}

void Connections::onGone(int /*socket*/, short /*kinds*/, void* data) {
    Visit& visit = *static_cast<Visit*>(data);
    visit.owner->leave(visit);
}

void Connections::leave(Visit& visit) {
    evhttp_add_header(evhttp_request_get_output_headers(visit.heldRequest), "Connection", "close");
    const std::function<void()> answer = std::move(visit.answerEarly);
    letGo(visit);
    move(visit, Phase::Leaving, now());
    giveBackPlace(visit);
    answer();
}

void Connections::giveBackPlace(Visit& visit) {
    if (visit.address) shares_.giveBack(*std::exchange(visit.address, nullptr));
}

void Connections::onAnswered(evhttp_request* /*request*/, void* data) {
    Visit& visit = *static_cast<Visit*>(data);
    if (visit.phase != Phase::Answering && visit.phase != Phase::Backlogged) return;
    Connections& self = *visit.owner;
    // What has been sent but not acknowledged yet arrives after a close too; what the system has not sent yet is
    // watched until it has left or stalled. Where the system cannot tell, the connection waits for its next request
    // with the others, and since it cannot tell whether bytes of that have come either, it makes way last.
    const std::optional<int> unsent = bytesIn(visit.stream, Bytes::Unsent);
    const engine::Duration time = self.now();
    visit.unsent = std::nullopt;
    visit.moved = time;
    self.move(visit, unsent.value_or(0) > 0 ? Phase::Written : Phase::New, time);
    // The next request may have come with the last.
    if (evbuffer_get_length(bufferevent_get_input(visit.stream)) > 0) self.begin(visit);
}

void Connections::onInput(evbuffer* input, const evbuffer_cb_info* change, void* data) {
    Visit& visit = *static_cast<Visit*>(data);
    if (evbuffer_get_length(input) > largestBacklog) {
        // The stream is in the middle of reading, so evhttp has to see the end by itself.
        resetOnClose(visit.stream);
        ::shutdown(bufferevent_getfd(visit.stream), SHUT_RDWR);
        return;
    }
    using enum Phase;
    const Phase phase = visit.phase;
    const bool waits = phase == New || phase == Idle || phase == Unread || phase == Written || phase == Still ||
                       phase == Sending || phase == Stalled;
    if (change->n_added > 0 && waits) visit.owner->begin(visit);
}

void Connections::onOutput(evbuffer* /*output*/, const evbuffer_cb_info* change, void* data) {
    Visit& visit = *static_cast<Visit*>(data);
    // The system has taken more of the answer; one that had stood still there moves again.
    const bool isAnswering = visit.phase == Phase::Answering || visit.phase == Phase::Backlogged;
    if (change->n_deleted > 0 && isAnswering) visit.owner->move(visit, Phase::Answering, visit.owner->now());
}

void Connections::onClosed(evhttp_connection* connection, void* data) {
    Visit& visit = *static_cast<Visit*>(data);
    Connections& self = *visit.owner;
    // However it ends, as when it has been silent too long, what is left of an answer that has stalled is dropped,
    // rather than left to the system to send after the close.
    if (visit.phase == Phase::Stalled || visit.phase == Phase::Backlogged) resetOnClose(visit.stream);
    evbuffer_remove_cb_entry(bufferevent_get_input(visit.stream), visit.inputWatch);
    evbuffer_remove_cb_entry(bufferevent_get_output(visit.stream), visit.outputWatch);
    self.letGo(visit);
    self.giveBackPlace(visit);
    self.byConnection_.erase(connection);
    self.queueOf(visit.phase).erase(visit.self);
}

void Connections::close(Visit& visit) {
    // A reset would throw away what is left of an answer; one that has stalled is dropped as the connection closes.
    // A probe that fails counts as bytes that are left.
    if (bytesIn(visit.stream, Bytes::Unacknowledged) == 0) resetOnClose(visit.stream);
    evhttp_connection_free(visit.connection);
}

} // namespace quarro::server
