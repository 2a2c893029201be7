#include "server/Connections.h"

#include <event2/buffer.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>

namespace quarro::server {
namespace {

constexpr std::size_t largestBacklog = 64 << 10;
/// For the data file and its journal, the listener, the event loop and standard output.
constexpr rlim_t reservedDescriptors = 64;
/// How many waiting connections that are new or still being answered are passed over to find an idle one.
constexpr int busyPassedOver = 64;

/// Without a reset, a peer that is blocked in sending would not notice the end.
void resetOnClose(bufferevent* stream) {
    const linger reset{.l_onoff = 1, .l_linger = 0};
    ::setsockopt(bufferevent_getfd(stream), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
}

/// The bytes that the system holds of `queue`, the answers that the peer has not acknowledged (SIOCOUTQ), those not
/// yet sent (SIOCOUTQNSD) or those that the peer sent and nobody has read yet (FIONREAD).
int bytesIn(bufferevent* stream, unsigned long queue) {
    int count = 0;
    ::ioctl(bufferevent_getfd(stream), queue, &count);
    return count;
}

} // namespace

timeval toTimeval(std::chrono::microseconds time) {
    return {.tv_sec = time.count() / 1'000'000, .tv_usec = time.count() % 1'000'000};
}

Connections::Connections(event_base& loop, std::chrono::milliseconds requestLimit, std::size_t limit)
    : loop_(loop), requestLimit_(requestLimit), limit_(limit == 0 ? SIZE_MAX : limit),
      adoption_(event_new(
          &loop, -1, 0, [](int, short, void* self) { static_cast<Connections*>(self)->adopt(); }, this)),
      deadline_(event_new(
          &loop, -1, 0, [](int, short, void* self) { static_cast<Connections*>(self)->onDeadline(); }, this)),
      shortage_([](long times) {
          return "quarro-server: there is room for every connection again, after " + std::to_string(times) +
                 " made way";
      }) {}

Connections::~Connections() {
    for (Visit* visit : unadopted_) bufferevent_decref(visit->stream);
}

bufferevent* Connections::open() {
    // The connection before this one is set up by now; a later one may reuse a descriptor that it left.
    adopt();
    bufferevent* stream = bufferevent_socket_new(&loop_, -1, 0);
    if (!stream) return nullptr;
    Visit& visit = visits_.emplace_back(Visit{.owner = this, .stream = stream});
    visit.self = std::prev(visits_.end());
    // libevent buffers without limit a chunk's length line, and what a peer sends while it does not read its answer.
    visit.watch = evbuffer_add_cb(bufferevent_get_input(stream), onInput, &visit);
    // evhttp sets the connection up after this returns, and drops the stream if it fails to. Until it is adopted,
    // the stream is held here, so that it can be asked which it was.
    bufferevent_incref(stream);
    unadopted_.push_back(&visit);
    event_active(adoption_.get(), 0, 0);

    const std::size_t room = limit();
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

bool Connections::makeWay() {
    // One whose answer is still leaving does not make way, and one whose bytes have come but are not read yet is new.
    Visit* unread = nullptr;
    for (int i = 0; i < busyPassedOver && !waiting_.empty(); ++i) {
        Visit& visit = *waiting_.front();
        if (bytesIn(visit.stream, SIOCOUTQNSD) == 0) {
            if (bytesIn(visit.stream, FIONREAD) == 0) {
                close(visit);
                return true;
            }
            if (!unread) unread = &visit;
        }
        // It counts as having begun to wait only now.
        waiting_.splice(waiting_.end(), waiting_, waiting_.begin());
    }
    if (!held_.empty()) {
        leave(*held_.front());
        return true;
    }
    if (!unread) return false;
    close(*unread);
    return true;
}

void Connections::noteShortage() {
    shortage_.happened("quarro-server: connections run short, so those that have waited longest make way");
    wasShortSinceTick_ = true;
}

void Connections::tick() {
    if (!std::exchange(wasShortSinceTick_, false)) shortage_.ended();
}

std::size_t Connections::limit() const {
    rlimit descriptors{};
    ::getrlimit(RLIMIT_NOFILE, &descriptors);
    const rlim_t room = descriptors.rlim_cur > reservedDescriptors ? descriptors.rlim_cur - reservedDescriptors : 0;
    return static_cast<std::size_t>(std::min<rlim_t>(limit_, room));
}

void Connections::adopt() {
    for (Visit* visit : std::exchange(unadopted_, {})) {
        bufferevent* stream = visit->stream;
        bufferevent_data_cb reading = nullptr;
        void* connection = nullptr;
        bufferevent_getcb(stream, &reading, nullptr, nullptr, &connection);
        if (reading) {
            visit->connection = static_cast<evhttp_connection*>(connection);
            evhttp_connection_set_closecb(visit->connection, onClosed, visit);
            byConnection_.emplace(visit->connection, visit);
        } else {
            visits_.erase(visit->self);
        }
        bufferevent_decref(stream);
        if (!reading) continue;

        wait(*visit);
        if (evbuffer_get_length(bufferevent_get_input(stream)) > 0) begin(*visit);
        if (visit->isRefused) close(*visit);
    }
}

Connections::Visit* Connections::visitOf(evhttp_request* request) {
    const auto found = byConnection_.find(evhttp_request_get_connection(request));
    return found == byConnection_.end() ? nullptr : found->second;
}

void Connections::take(evhttp_request* request) {
    Visit* visit = visitOf(request);
    if (!visit) return;
    stopWaiting(*visit);
    evhttp_request_set_on_complete_cb(request, onAnswered, visit);
}

void Connections::hold(evhttp_request* request, std::function<void()> answerEarly) {
    Visit* visit = visitOf(request);
    if (!visit) return;
    visit->held = held_.insert(held_.end(), visit);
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
    if (!visit.held) return;
    held_.erase(*std::exchange(visit.held, std::nullopt));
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
    visit.isLeaving = true;
    ++leaving_;
    answer();
}

void Connections::onAnswered(evhttp_request* /*request*/, void* data) {
    Visit& visit = *static_cast<Visit*>(data);
    if (visit.waiting || visit.isLeaving) return;
    visit.owner->wait(visit);
    // The next request may have come with the last.
    if (evbuffer_get_length(bufferevent_get_input(visit.stream)) > 0) visit.owner->begin(visit);
}

void Connections::onInput(evbuffer* input, const evbuffer_cb_info* change, void* data) {
    Visit& visit = *static_cast<Visit*>(data);
    if (evbuffer_get_length(input) > largestBacklog) {
        // The stream is in the middle of reading, so evhttp has to see the end by itself.
        resetOnClose(visit.stream);
        ::shutdown(bufferevent_getfd(visit.stream), SHUT_RDWR);
    } else if (change->n_added > 0 && visit.waiting && !visit.begun && visit.connection) {
        visit.owner->begin(visit);
    }
}

void Connections::onClosed(evhttp_connection* connection, void* data) {
    Visit& visit = *static_cast<Visit*>(data);
    Connections& self = *visit.owner;
    evbuffer_remove_cb_entry(bufferevent_get_input(visit.stream), visit.watch);
    self.stopWaiting(visit);
    self.letGo(visit);
    if (visit.isLeaving) --self.leaving_;
    self.byConnection_.erase(connection);
    self.visits_.erase(visit.self);
}

void Connections::wait(Visit& visit) {
    visit.waiting = waiting_.insert(waiting_.end(), &visit);
}

void Connections::begin(Visit& visit) {
    visit.firstByte = Clock::now();
    visit.begun = begun_.insert(begun_.end(), &visit);
    if (!evtimer_pending(deadline_.get(), nullptr)) {
        const timeval limit = toTimeval(requestLimit_);
        evtimer_add(deadline_.get(), &limit);
    }
}

void Connections::stopWaiting(Visit& visit) {
    if (visit.waiting) waiting_.erase(*std::exchange(visit.waiting, std::nullopt));
    if (visit.begun) begun_.erase(*std::exchange(visit.begun, std::nullopt));
}

void Connections::onDeadline() {
    const Clock::time_point now = Clock::now();
    while (!begun_.empty() && begun_.front()->firstByte + requestLimit_ <= now) close(*begun_.front());
    if (begun_.empty()) return;
    const timeval rest =
        toTimeval(std::chrono::ceil<std::chrono::microseconds>(begun_.front()->firstByte + requestLimit_ - now));
    evtimer_add(deadline_.get(), &rest);
}

void Connections::close(Visit& visit) {
    // A reset would throw away what is left of an answer.
    if (bytesIn(visit.stream, SIOCOUTQ) == 0) resetOnClose(visit.stream);
    evhttp_connection_free(visit.connection);
}

} // namespace quarro::server
