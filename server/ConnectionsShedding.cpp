#include "server/Connections.h"
#include "server/SocketProbes.h"

namespace quarro::server {
namespace {

/// Longer than a lost segment takes to come again: a connection that has been silent for less is new, not idle.
constexpr engine::Duration idleAfter = std::chrono::seconds(1);
/// How often the system's hold on an answer is looked at.
constexpr engine::Duration lookEvery = std::chrono::seconds(1);
/// An answer whose reader has taken none of it for this long has stalled.
constexpr engine::Duration stallAfter = std::chrono::seconds(3);

} // namespace

/// Who makes way when connections run short: the head of the first of these queues that holds one, of the addresses
/// that hold the most places, or of any address if none of theirs may. Idle connections go first, then requests that
/// are not whole, then answers that have stalled in the server's buffer or in the system, then the polls that have
/// waited longest (each gets the empty answer of its time limit early), then new connections. Then, before it has had
/// time to stall, an answer that has stood still since it was looked at a second after it was written; then those
/// whose first bytes have come; and last, rather than a new connection be refused, an answer that has not been looked
/// at yet. A request that is being answered, or whose answer has been seen to move lately, never makes way.
const std::array<Connections::Phase, 9> Connections::shedding{
    Phase::Idle, Phase::Reading, Phase::Backlogged, Phase::Stalled, Phase::Held,
    Phase::New,  Phase::Still,   Phase::Unread,     Phase::Written,
};

bool Connections::makeWay() {
    const engine::Duration time = now();
    watch(time);
    for (const Among among : {Among::MostPlaces, Among::All}) {
        if (among == Among::All && shares_.isEven()) break;
        settle(among, time);
        for (const Phase phase : shedding) {
            if (Visit* visit = firstOf(phase, among)) {
                shed(*visit);
                return true;
            }
        }
    }
    return false;
}

void Connections::shed(Visit& visit) {
    if (visit.phase == Phase::Held) return leave(visit);
    // An answer that makes way is dropped, as one that has stalled.
    if (visit.phase == Phase::Still || visit.phase == Phase::Written) resetOnClose(visit.stream);
    close(visit);
}

bool Connections::counts(const Visit& visit, Among among) const {
    return among == Among::All || (visit.address && shares_.holdsMost(*visit.address));
}

Connections::Visit* Connections::firstOf(Phase phase, Among among) {
    for (Visit& visit : queueOf(phase)) {
        if (counts(visit, among)) return &visit;
    }
    return nullptr;
}

void Connections::watch(engine::Duration time) {
    Queue& fresh = queueOf(Phase::New);
    while (!fresh.empty() && time - fresh.front().since >= idleAfter)
        move(fresh.front(), Phase::Idle, fresh.front().since);
    // An answer is made in the pass of the loop in which its request is taken, so none is still being made here.
    Queue& answering = queueOf(Phase::Answering);
    while (!answering.empty() && time - answering.front().since >= stallAfter)
        move(answering.front(), Phase::Backlogged, time);
    // Those that have stalled are looked at too, as their readers may take more again. They come first, so that those
    // that stall now go behind them, and the one that stalled first stays at the head. Those looked at for the first
    // time go behind those looked at before.
    lookAt(Phase::Stalled, time);
    lookAt(Phase::Sending, time);
    lookAt(Phase::Still, time);
    lookAt(Phase::Written, time);
}

void Connections::lookAt(Phase phase, engine::Duration time) {
    Queue& queue = queueOf(phase);
    while (!queue.empty() && nextLook(queue.front()) <= time) {
        Visit& visit = queue.front();
        judge(visit, bytesIn(visit.stream, Bytes::Unsent), time, true);
    }
}

engine::Duration Connections::nextLook(const Visit& visit) {
    // One that has stood still since its first look is looked at once more, when it may have stalled; so each phase
    // stays in the order in which its answers were written.
    if (visit.phase == Phase::Still) return std::max(visit.since + lookEvery, visit.moved + stallAfter);
    return visit.since + lookEvery;
}

void Connections::settle(Among among, engine::Duration time) {
    // An answer that has left makes a connection that waits for its next request, and one of those may have its next
    // request unread, so answers come first, and Unread last of all.
    for (const Phase phase : {Phase::Stalled, Phase::Still, Phase::Written, Phase::Idle, Phase::New}) {
        Queue& queue = queueOf(phase);
        for (auto next = queue.begin(); next != queue.end();) {
            Visit& visit = *next++;
            if (!counts(visit, among)) continue;
            probe(visit, time);
            if (visit.phase == phase) break;
        }
    }
}

void Connections::probe(Visit& visit, engine::Duration time) {
    if (visit.phase == Phase::Idle || visit.phase == Phase::New) {
        // evhttp reads what has come in this pass of the loop. A probe that fails counts as bytes that have come.
        if (bytesIn(visit.stream, Bytes::Unread) != 0) move(visit, Phase::Unread, time);
        return;
    }
    judge(visit, bytesIn(visit.stream, Bytes::Unsent), time, false);
}

void Connections::judge(Visit& visit, std::optional<int> unsent, engine::Duration time, bool isLook) {
    // Its reader has taken the last of it.
    if (unsent == 0) return move(visit, Phase::New, time);
    // A probe that fails counts as progress. The system may take more of an answer for a moment after it was written,
    // so the first look only tells how much is left.
    const bool hasMoved = !unsent || (visit.unsent && *unsent < *visit.unsent);
    if (hasMoved) visit.moved = time;
    if (isLook) visit.unsent = unsent;
    // Only a look tells that an answer has stood still: the one that counts is its next one after the first.
    Phase phase = visit.phase;
    if (hasMoved) {
        phase = Phase::Sending;
    } else if (isLook && phase == Phase::Written) {
        phase = Phase::Still;
    } else if (isLook && time - visit.moved >= stallAfter) {
        phase = Phase::Stalled;
    }
    // A look moves it to the back of its queue, which is in the order of the next looks.
    if (phase != visit.phase || isLook) move(visit, phase, time);
}

} // namespace quarro::server
