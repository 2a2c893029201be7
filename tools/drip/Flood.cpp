#include "tools/drip/Flood.h"

#include <array>
#include <cerrno>
#include <iostream>
#include <utility>

#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quarro::drip {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view commandStart = "POST /chess/handler.php HTTP/1.1\r\nHost: localhost\r\n";
/// A reader that never reads takes no more than this into its socket, so that the answer waits on the server's side.
constexpr int neverReadBuffer = 1024;
/// After a refusal, so that a server that is gone does not make this spin.
constexpr auto retryDelay = 100ms;
constexpr std::uint64_t standardInput = UINT64_MAX;

/// Whether a connection does more every interval: sends the next byte of its request, a reader that never reads its
/// next request on a new connection, or a pipelined reader reads on.
bool actsEachInterval(Kind kind) {
    return kind == Kind::Drip || kind == Kind::LinkDrip || kind == Kind::NeverRead || kind == Kind::Pipelined;
}

/// Whether a connection learns only of its end, and not of what comes, since it reads nothing or only on its own time:
/// a reset, or a close once the server has nothing more to send.
bool watchesOnlyItsEnd(Kind kind) {
    return kind == Kind::NeverRead || kind == Kind::Pipelined;
}

std::string commandOf(std::string_view form) {
    return std::string(commandStart) + "Content-Length: " + std::to_string(form.size()) + "\r\n\r\n" +
           std::string(form);
}

/// The first bytes that a connection sends.
std::string openingOf(const Crowd& crowd, std::size_t index) {
    switch (crowd.kind) {
    case Kind::Drip: return std::string(commandStart) + "X-Drip: ";
    case Kind::NeverRead: return commandOf(crowd.form);
    case Kind::Pipelined: {
        std::string requests;
        for (int i = 0; i < crowd.requests; ++i) requests += commandOf(crowd.form);
        return requests;
    }
    case Kind::Silent: return {};
    // A wish to join, announced far longer than what follows, so that it never comes whole.
    case Kind::LinkDrip: return std::string("\0\0\4\0J", 5) + "quarro-link/1 ";
    case Kind::Poll: {
        const std::string form = "push_id=made-up-" + std::to_string(index);
        return "POST /chess/push HTTP/1.1\r\nHost: localhost\r\nContent-Length: " + std::to_string(form.size()) +
               "\r\n\r\n" + form;
    }
    }
    return {};
}

bool send(const engine::Descriptor& socket, std::string_view bytes) {
    return ::send(socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

} // namespace

Flood::Flood(Crowd crowd) : crowd_(std::move(crowd)), poller_(::epoll_create1(EPOLL_CLOEXEC)), slots_(crowd_.count) {
    epoll_event input{.events = EPOLLIN, .data = {.u64 = standardInput}};
    ::epoll_ctl(poller_.get(), EPOLL_CTL_ADD, STDIN_FILENO, &input);
    const Clock::time_point start = Clock::now();
    for (std::size_t index = 0; index < crowd_.count; ++index) {
        if (!crowd_.isSpread) {
            open(index);
            continue;
        }
        const auto offset = crowd_.interval * static_cast<long>(index) / static_cast<long>(crowd_.count);
        steps_.push({start + offset, index, slots_[index].generation});
    }
}

void Flood::run(Clock::time_point end) {
    std::vector<epoll_event> events(1024);
    while (Clock::now() < end) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextTime(end) - Clock::now());
        const int count = ::epoll_wait(poller_.get(), events.data(), static_cast<int>(events.size()),
                                       static_cast<int>(std::max(wait.count(), 0L)));
        for (int i = 0; i < count; ++i) {
            const std::uint64_t tag = events[i].data.u64;
            if (tag == standardInput) return;
            const std::size_t index = tag & UINT32_MAX;
            if (tag == tagOf(index)) onEvent(index, events[i].events);
        }
        runDue(Clock::now());
    }
}

void Flood::open(std::size_t index) {
    Slot& slot = slots_[index];
    slot = {.socket = engine::Descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)),
            .generation = slot.generation + 1};
    const int socket = slot.socket.get();
    if (crowd_.kind == Kind::NeverRead) {
        // Before connecting, so that the window that the server is offered is as small.
        ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &neverReadBuffer, sizeof neverReadBuffer);
    }
    if (crowd_.kind == Kind::Pipelined) {
        // So that all the requests go in the one write, which a new socket's send queue may otherwise cut short.
        const int requestBytes = static_cast<int>(openingOf(crowd_, index).size());
        ::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &requestBytes, sizeof requestBytes);
    }
    if (crowd_.from) {
        // The port is chosen on connecting, so that connections to the server only need to differ from each other.
        const int yes = 1;
        ::setsockopt(socket, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &yes, sizeof yes);
        const sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = *crowd_.from};
        if (::bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) return retry(index);
    }
    const sockaddr_in& server = crowd_.server;
    const int result = ::connect(socket, reinterpret_cast<const sockaddr*>(&server), sizeof server);
    if (result != 0 && errno != EINPROGRESS) return retry(index);
    epoll_event wanted{.events = EPOLLOUT | EPOLLIN | EPOLLRDHUP, .data = {.u64 = tagOf(index)}};
    ::epoll_ctl(poller_.get(), EPOLL_CTL_ADD, socket, &wanted);
}

/// The slot and its generation, so that the events of a closed connection, reported together with those of others,
/// are not taken for those of its successor.
std::uint64_t Flood::tagOf(std::size_t index) const {
    return index | static_cast<std::uint64_t>(slots_[index].generation) << 32;
}

/// Closes the slot's connection and opens it anew after a while.
void Flood::reopenLater(std::size_t index, std::chrono::milliseconds delay) {
    Slot& slot = slots_[index];
    slot = {.socket = engine::Descriptor(), .generation = slot.generation + 1, .earlier = std::move(slot.earlier)};
    steps_.push({Clock::now() + delay, index, slot.generation});
}

void Flood::retry(std::size_t index) {
    reopenLater(index, retryDelay);
}

void Flood::onEvent(std::size_t index, std::uint32_t events) {
    Slot& slot = slots_[index];
    if (!slot.isConnected && (events & EPOLLOUT)) {
        int error = 0;
        socklen_t size = sizeof error;
        ::getsockopt(slot.socket.get(), SOL_SOCKET, SO_ERROR, &error, &size);
        if (error != 0 || !send(slot.socket, openingOf(crowd_, index))) return retry(index);
        slot.isConnected = true;
        const std::uint32_t watched = watchesOnlyItsEnd(crowd_.kind) ? EPOLLRDHUP : EPOLLIN | EPOLLRDHUP;
        epoll_event wanted{.events = watched, .data = {.u64 = tagOf(index)}};
        ::epoll_ctl(poller_.get(), EPOLL_CTL_MOD, slot.socket.get(), &wanted);
        if (actsEachInterval(crowd_.kind)) steps_.push({Clock::now() + crowd_.interval, index, slot.generation});
        if (++everConnected_ == slots_.size()) std::cout << "holding " << slots_.size() << std::endl;
        return;
    }
    if (watchesOnlyItsEnd(crowd_.kind)) return renew(index);
    // Whatever the server says to a request that never ends, it is about to close the connection. A poll that is
    // answered is sent again, on a new connection.
    std::array<char, 4096> bytes{};
    ssize_t count = 0;
    ssize_t total = 0;
    while ((count = ::recv(slot.socket.get(), bytes.data(), bytes.size(), 0)) > 0) total += count;
    if (count == 0 || errno != EAGAIN || (crowd_.kind == Kind::Poll && total > 0)) renew(index);
}

void Flood::renew(std::size_t index) {
    if (!slots_[index].isConnected) return retry(index);
    ++renewed_;
    if (crowd_.isEager) return open(index);
    reopenLater(index, crowd_.interval);
}

Clock::time_point Flood::nextTime(Clock::time_point end) const {
    return steps_.empty() ? end : steps_.top().time;
}

/// Sends the next byte of each request that is due, or a reader's next request, reads on for a pipelined reader, and
/// opens again the slots whose retry is due.
void Flood::runDue(Clock::time_point now) {
    while (!steps_.empty() && steps_.top().time <= now) {
        const Step step = steps_.top();
        steps_.pop();
        Slot& slot = slots_[step.index];
        if (step.generation != slot.generation) continue;
        if (!slot.socket) {
            open(step.index);
        } else if (crowd_.kind == Kind::NeverRead) {
            // Nobody watches the one before any more, as a stopped process would not notice its end either.
            ::epoll_ctl(poller_.get(), EPOLL_CTL_DEL, slot.socket.get(), nullptr);
            engine::Descriptor held = std::move(slot.socket);
            open(step.index);
            slot.earlier = std::move(held);
        } else if (crowd_.kind == Kind::Pipelined) {
            readOn(step);
        } else if (send(slot.socket, "x")) {
            steps_.push({now + crowd_.interval, step.index, slot.generation});
        } else {
            renew(step.index);
        }
    }
}

/// A pipelined reader's next bytes of its answers, if they have come.
void Flood::readOn(const Step& step) {
    const Slot& slot = slots_[step.index];
    std::vector<char> bytes(crowd_.readBytes);
    const ssize_t count = ::recv(slot.socket.get(), bytes.data(), bytes.size(), MSG_DONTWAIT);
    if (count == 0 || (count < 0 && errno != EAGAIN)) return renew(step.index);
    steps_.push({step.time + crowd_.interval, step.index, slot.generation});
}

} // namespace quarro::drip
