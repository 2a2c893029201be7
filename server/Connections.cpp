#include "server/Connections.h"

#include <event2/buffer.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>

namespace quarro::server {
namespace {

constexpr std::size_t largestBacklog = 64 << 10;
/// Longer than a lost segment takes to come again: a connection that has been silent for less is new, not idle.
constexpr engine::Duration idleAfter = std::chrono::seconds(1);
/// How often the system's hold on an answer is looked at.
constexpr engine::Duration lookEvery = std::chrono::seconds(1);
/// An answer whose reader has taken none of it for this long has stalled.
constexpr engine::Duration stallAfter = std::chrono::seconds(3);

/// Without a reset, a peer that is blocked in sending would not notice the end.
void resetOnClose(bufferevent* stream) {
    const linger reset{.l_onoff = 1, .l_linger = 0};
    ::setsockopt(bufferevent_getfd(stream), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
}

/// The bytes that the system holds of `queue`: the answers that the peer has not acknowledged (SIOCOUTQ), those not
/// yet sent (SIOCOUTQNSD), or those that the peer sent and nobody has read yet (FIONREAD). Nothing if the system
/// cannot tell.
std::optional<int> bytesIn(bufferevent* stream, unsigned long queue) {
    int count = 0;
    if (::ioctl(bufferevent_getfd(stream), queue, &count) != 0) return std::nullopt;
    return count;
}

} // namespace

timeval toTimeval(std::chrono::microseconds time) {
    return {.tv_sec = time.count() / 1'000'000, .tv_usec = time.count() % 1'000'000};
}

/// Who makes way when connections run short: the one that the first of these finds. Idle connections go first, then
/// requests that are not whole, then answers that have stalled, then the polls that have waited longest (each gets
/// the empty answer of its time limit early), then new connections. Then, before it has had time to stall, an answer
/// that has stood still since it was looked at a second after it was written; then those whose first bytes have come;
/// and last, rather than a new connection be refused, an answer that has not been looked at yet. Such answers are
/// dropped, the oldest first. A request that is being answered, or whose answer has been seen to move lately, never
/// makes way.
template <Connections::Phase phase> Connections::Visit* Connections::oldest() {
    Queue& queue = queueOf(phase);
    return queue.empty() ? nullptr : &queue.front();
}

const std::array<Connections::Choice, 8> Connections::shedding{
    &Connections::idle,
    &Connections::oldest<Phase::Reading>,
    &Connections::oldest<Phase::Stalled>,
    &Connections::oldest<Phase::Held>,
    &Connections::fresh,
    &Connections::untaken<Phase::Still>,
    &Connections::oldest<Phase::Unread>,
    &Connections::untaken<Phase::Written>,
};

Connections::Connections(event_base& loop, const engine::Clock& clock, std::chrono::milliseconds requestLimit,
                         std::size_t limit)
    : loop_(loop), clock_(clock), requestLimit_(requestLimit), limit_(limit == 0 ? SIZE_MAX : limit),
      adoption_(event_new(
          &loop, -1, 0, [](int, short, void* self) { static_cast<Connections*>(self)->adopt(); }, this)),
      deadline_(event_new(
          &loop, -1, 0, [](int, short, void* self) { static_cast<Connections*>(self)->onDeadline(); }, this)),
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
    Queue& opening = queueOf(Phase::Opening);
    Visit& visit = opening.emplace_back(Visit{.owner = this, .stream = stream, .since = now()});
    visit.self = std::prev(opening.end());
    // libevent buffers without limit a chunk's length line, and what a peer sends while it does not read its answer.
    visit.inputWatch = evbuffer_add_cb(bufferevent_get_input(stream), onInput, &visit);
    visit.outputWatch = evbuffer_add_cb(bufferevent_get_output(stream), onOutput, &visit);
    // evhttp sets the connection up after this returns, and drops the stream if it fails to. Until it is adopted,
    // the stream is held here, so that it can be asked which it was.
    bufferevent_incref(stream);
    event_active(adoption_.get(), 0, 0);

    const std::size_t room = limit();
    if (occupied() <= room) return stream;
    noteShortage();
    watchAnswers();
    // Down to the limit, which the descriptors may have lowered.
    while (occupied() > room && makeWay()) continue;
    visit.isRefused = occupied() > room;
    return stream;
}

bool Connections::makeRoom() {
    adopt();
    watchAnswers();
    if (!makeWay()) return false;
    noteShortage();
    return true;
}

bool Connections::makeWay() {
    // A choice may move some into the queue of an earlier one, as an answer found to have left makes its connection a
    // new one. Nothing is left to move by then, so a second pass finds those.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Choice choice : shedding) {
            Visit* visit = (this->*choice)();
            if (!visit) continue;
            if (visit->phase == Phase::Held) {
                leave(*visit);
            } else {
                close(*visit);
            }
            return true;
        }
    }
    return false;
}

Connections::Visit* Connections::idle() {
    return quietAfter(idleAfter);
}

Connections::Visit* Connections::fresh() {
    return quietAfter({});
}

Connections::Visit* Connections::quietAfter(engine::Duration silence) {
    Queue& waiting = queueOf(Phase::Waiting);
    while (!waiting.empty() && now() - waiting.front().since >= silence) {
        Visit& visit = waiting.front();
        // evhttp reads what has come in this pass of the loop. A probe that fails counts as bytes that have come.
        if (bytesIn(visit.stream, FIONREAD) == 0) return &visit;
        move(visit, Phase::Unread);
    }
    return nullptr;
}

template <Connections::Phase phase> Connections::Visit* Connections::untaken() {
    Queue& queue = queueOf(phase);
    while (!queue.empty()) {
        Visit& visit = queue.front();
        const std::optional<int> unsent = bytesIn(visit.stream, SIOCOUTQNSD);
        // One that has not been looked at yet has nothing to be compared with.
        if (unsent > 0 && (phase == Phase::Written || unsent == visit.unsent)) {
            move(visit, Phase::Stalled);
            return &visit;
        }
        // It has moved or left, or the system cannot tell, which counts as progress.
        judge(visit, unsent, now());
    }
    return nullptr;
}

void Connections::watchAnswers() {
    const engine::Duration time = now();
    // Those that have stalled are looked at too, as their readers may take more again. They come first, so that those
    // that stall now go behind them, and the one that stalled first stays at the head.
    lookAt(Phase::Stalled, time);
    // The system has taken none of the answer in evhttp's buffer for a while. An answer is made in the pass of the
    // loop in which its request is taken, so none is still being made here.
    Queue& answering = queueOf(Phase::Answering);
    while (!answering.empty() && time - answering.front().since >= stallAfter)
        move(answering.front(), Phase::Stalled, time);
    // Or the system has sent nothing more of what it holds since the answer was written, or since it last moved,
    // since the peer's window is closed. Those looked at for the first time go behind those looked at before.
    lookAt(Phase::Sending, time);
    lookAt(Phase::Still, time);
    lookAt(Phase::Written, time);
}

void Connections::lookAt(Phase phase, engine::Duration time) {
    Queue& queue = queueOf(phase);
    while (!queue.empty() && nextLook(queue.front()) <= time) look(queue.front(), time);
}

engine::Duration Connections::nextLook(const Visit& visit) {
    // One that has stood still since its first look is looked at once more, when it may have stalled; so each phase
    // stays in the order in which its answers were written.
    if (visit.phase == Phase::Still) return std::max(visit.since + lookEvery, visit.moved + stallAfter);
    return visit.since + lookEvery;
}

void Connections::look(Visit& visit, engine::Duration time) {
    // What is left in evhttp's buffer is watched as it leaves.
    if (evbuffer_get_length(bufferevent_get_output(visit.stream)) > 0) return move(visit, visit.phase, time);
    // Only a probe tells how much the system holds.
    judge(visit, bytesIn(visit.stream, SIOCOUTQNSD), time);
}

void Connections::judge(Visit& visit, std::optional<int> unsent, engine::Duration time) {
    // Its reader has taken the last of it a moment ago.
    if (unsent == 0) return move(visit, Phase::Waiting, time);
    const std::optional<int> before = std::exchange(visit.unsent, unsent);
    // The system may take more of an answer for a moment after it was written, so the first look only tells how much
    // is left. A probe that fails counts as progress.
    if (unsent && visit.phase == Phase::Written) return move(visit, Phase::Still, time);
    if (!unsent || (before && *unsent < *before)) visit.moved = time;
    move(visit, time - visit.moved >= stallAfter ? Phase::Stalled : Phase::Sending, time);
}

void Connections::noteShortage() {
    shortage_.happened("quarro-server: connections run short, so those that have waited longest make way");
    wasShortSinceTick_ = true;
}

void Connections::tick() {
    watchAnswers();
    if (!std::exchange(wasShortSinceTick_, false)) shortage_.ended();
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

void Connections::move(Visit& visit, Phase phase) {
    move(visit, phase, now());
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
        // It has been silent since it was accepted.
        move(visit, Phase::Waiting, visit.since);
        bufferevent_decref(stream);

        if (evbuffer_get_length(bufferevent_get_input(stream)) > 0) begin(visit);
        if (visit.isRefused) close(visit);
    }
}

Connections::Visit* Connections::visitOf(evhttp_request* request) {
    const auto found = byConnection_.find(evhttp_request_get_connection(request));
    return found == byConnection_.end() ? nullptr : found->second;
}

void Connections::take(evhttp_request* request) {
    Visit* visit = visitOf(request);
    if (!visit) return;
    move(*visit, Phase::Answering);
    evhttp_request_set_on_complete_cb(request, onAnswered, visit);
}

void Connections::hold(evhttp_request* request, std::function<void()> answerEarly) {
    Visit* visit = visitOf(request);
    if (!visit) return;
    move(*visit, Phase::Held);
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
    move(visit, Phase::Answering);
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
    move(visit, Phase::Leaving);
    answer();
}

void Connections::onAnswered(evhttp_request* /*request*/, void* data) {
    Visit& visit = *static_cast<Visit*>(data);
    if (visit.phase != Phase::Answering) return;
    Connections& self = *visit.owner;
    // What has been sent but not acknowledged yet arrives after a close too; what the system has not sent yet is
    // watched until it has left or stalled. Where the system cannot tell, the connection waits for its next request
    // with the others, and since it cannot tell whether bytes of that have come either, it makes way last.
    const std::optional<int> unsent = bytesIn(visit.stream, SIOCOUTQNSD);
    visit.unsent = std::nullopt;
    visit.moved = self.now();
    self.move(visit, unsent.value_or(0) > 0 ? Phase::Written : Phase::Waiting);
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
    const bool waits = visit.phase == Phase::Waiting || visit.phase == Phase::Unread || visit.phase == Phase::Written ||
                       visit.phase == Phase::Still || visit.phase == Phase::Sending || visit.phase == Phase::Stalled;
    if (change->n_added > 0 && waits) visit.owner->begin(visit);
}

void Connections::onOutput(evbuffer* /*output*/, const evbuffer_cb_info* change, void* data) {
    Visit& visit = *static_cast<Visit*>(data);
    // The system has taken more of the answer; one that had stalled moves again.
    const bool isAnswering = visit.phase == Phase::Answering || visit.phase == Phase::Stalled;
    if (change->n_deleted > 0 && isAnswering) visit.owner->move(visit, Phase::Answering);
}

void Connections::onClosed(evhttp_connection* connection, void* data) {
    Visit& visit = *static_cast<Visit*>(data);
    Connections& self = *visit.owner;
    // However it ends, as when it has been silent too long, what is left of an answer that has stalled is dropped,
    // rather than left to the system to send after the close.
    if (visit.phase == Phase::Stalled) resetOnClose(visit.stream);
    evbuffer_remove_cb_entry(bufferevent_get_input(visit.stream), visit.inputWatch);
    evbuffer_remove_cb_entry(bufferevent_get_output(visit.stream), visit.outputWatch);
    self.letGo(visit);
    self.byConnection_.erase(connection);
    self.queueOf(visit.phase).erase(visit.self);
}

void Connections::begin(Visit& visit) {
    visit.firstByte = Clock::now();
    move(visit, Phase::Reading);
    if (!evtimer_pending(deadline_.get(), nullptr)) {
        const timeval limit = toTimeval(requestLimit_);
        evtimer_add(deadline_.get(), &limit);
    }
}

void Connections::onDeadline() {
    const Clock::time_point now = Clock::now();
    Queue& reading = queueOf(Phase::Reading);
    while (!reading.empty() && reading.front().firstByte + requestLimit_ <= now) close(reading.front());
    if (reading.empty()) return;
    const timeval rest =
        toTimeval(std::chrono::ceil<std::chrono::microseconds>(reading.front().firstByte + requestLimit_ - now));
    evtimer_add(deadline_.get(), &rest);
}

void Connections::close(Visit& visit) {
    // A reset would throw away what is left of an answer; one that has stalled is dropped as the connection closes.
    // A probe that fails counts as bytes that are left.
    if (bytesIn(visit.stream, SIOCOUTQ) == 0) resetOnClose(visit.stream);
    evhttp_connection_free(visit.connection);
}

} // namespace quarro::server
