// quarro-drip: holds many connections to a server on this machine, each of which begins a request and then sends one
// more byte of it every so often, as a crowd of slow attackers would. Whatever the server closes, it opens anew. It
// can also hold connections that send nothing, polls for pushes with made-up ids, which it sends again whenever
// they are answered, link frames that never end, or readers that never read: connections that post a command whose
// answer is long and read none of it, as a stopped process would, and post it again every so often on a new one. They
// come all at once, or one after another over one interval, as clients that each came on their own would. The game
// server's tests and benchmark, and the link's benchmark, flood them with this, from several processes.

#include <array>
#include <chrono>
#include <iostream>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>
#include <arpa/inet.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/io/Descriptor.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::string_view commandStart = "POST /chess/handler.php HTTP/1.1\r\nHost: localhost\r\n";
/// A reader that never reads takes no more than this into its socket, so that the answer waits on the server's side.
constexpr int neverReadBuffer = 1024;
/// After a refusal, so that a server that is gone does not make this spin.
constexpr auto retryDelay = 100ms;
constexpr std::uint64_t standardInput = UINT64_MAX;

enum class Kind { Drip, Silent, Poll, LinkDrip, NeverRead };

/// Whether a connection sends more every interval: the next byte of its request, or a reader its next request, on a
/// new connection.
bool sendsMore(Kind kind) {
    return kind == Kind::Drip || kind == Kind::LinkDrip || kind == Kind::NeverRead;
}

/// The first bytes that a connection sends. `command` is the form of a reader that never reads.
std::string openingOf(Kind kind, std::size_t index, std::string_view command) {
    if (kind == Kind::Drip) return std::string(commandStart) + "X-Drip: ";
    if (kind == Kind::NeverRead) {
        return std::string(commandStart) + "Content-Length: " + std::to_string(command.size()) + "\r\n\r\n" +
               std::string(command);
    }
    if (kind == Kind::Silent) return {};
    // A wish to join, announced far longer than what follows, so that it never comes whole.
    if (kind == Kind::LinkDrip) return std::string("\0\0\4\0J", 5) + "quarro-link/1 ";
    const std::string form = "push_id=made-up-" + std::to_string(index);
    return "POST /chess/push HTTP/1.1\r\nHost: localhost\r\nContent-Length: " + std::to_string(form.size()) +
           "\r\n\r\n" + form;
}

class Flood {
public:
    Flood(in_addr host, std::uint16_t port, std::size_t count, std::chrono::milliseconds interval, bool isEager,
          bool isSpread, Kind kind, std::string form)
        : address_{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = host}, interval_(interval),
          isEager_(isEager), kind_(kind), form_(std::move(form)), slots_(count) {
        epoll_event input{.events = EPOLLIN, .data = {.u64 = standardInput}};
        ::epoll_ctl(poller_.get(), EPOLL_CTL_ADD, STDIN_FILENO, &input);
        const Clock::time_point start = Clock::now();
        for (std::size_t index = 0; index < count; ++index) {
            if (!isSpread) {
                open(index);
                continue;
            }
            const auto offset = interval * static_cast<long>(index) / static_cast<long>(count);
            steps_.push({start + offset, index, slots_[index].generation});
        }
    }

    /// Until standard input closes, or the time is up.
    void run(Clock::time_point end) {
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

    std::size_t renewed() const { return renewed_; }

private:
    struct Slot {
        engine::Descriptor socket;
        bool isConnected = false;
        /// Counts the connections of this slot, so that the steps that an earlier one left can be told apart.
        int generation = 0;
        /// A reader's connection before this one, held without reading, as a stopped process would, until it asks
        /// once more.
        engine::Descriptor earlier = engine::Descriptor();
    };
    struct Step {
        Clock::time_point time;
        std::size_t index;
        int generation;

        bool operator>(const Step& other) const { return time > other.time; }
    };

    void open(std::size_t index) {
        Slot& slot = slots_[index];
        slot = {.socket = engine::Descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)),
                .generation = slot.generation + 1};
        if (kind_ == Kind::NeverRead) {
            // Before connecting, so that the window that the server is offered is as small.
            ::setsockopt(slot.socket.get(), SOL_SOCKET, SO_RCVBUF, &neverReadBuffer, sizeof neverReadBuffer);
        }
        const int result = ::connect(slot.socket.get(), reinterpret_cast<const sockaddr*>(&address_), sizeof address_);
        if (result != 0 && errno != EINPROGRESS) return retry(index);
        epoll_event wanted{.events = EPOLLOUT | EPOLLIN | EPOLLRDHUP, .data = {.u64 = tagOf(index)}};
        ::epoll_ctl(poller_.get(), EPOLL_CTL_ADD, slot.socket.get(), &wanted);
    }

    /// The slot and its generation, so that the events of a closed connection, reported together with those of
    /// others, are not taken for those of its successor.
    std::uint64_t tagOf(std::size_t index) const {
        return index | static_cast<std::uint64_t>(slots_[index].generation) << 32;
    }

    /// Closes the slot's connection and opens it anew after a while.
    void reopenLater(std::size_t index, std::chrono::milliseconds delay) {
        Slot& slot = slots_[index];
        slot = {.socket = engine::Descriptor(), .generation = slot.generation + 1, .earlier = std::move(slot.earlier)};
        steps_.push({Clock::now() + delay, index, slot.generation});
    }

    void retry(std::size_t index) { reopenLater(index, retryDelay); }

    void onEvent(std::size_t index, std::uint32_t events) {
        Slot& slot = slots_[index];
        if (!slot.isConnected && (events & EPOLLOUT)) {
            int error = 0;
            socklen_t size = sizeof error;
            ::getsockopt(slot.socket.get(), SOL_SOCKET, SO_ERROR, &error, &size);
            if (error != 0 || !send(slot, openingOf(kind_, index, form_))) return retry(index);
            slot.isConnected = true;
            // A reader that never reads learns only of the end of its connection: a reset, or a close once the
            // server has nothing more to send.
            const std::uint32_t watched = kind_ == Kind::NeverRead ? EPOLLRDHUP : EPOLLIN | EPOLLRDHUP;
            epoll_event wanted{.events = watched, .data = {.u64 = tagOf(index)}};
            ::epoll_ctl(poller_.get(), EPOLL_CTL_MOD, slot.socket.get(), &wanted);
            if (sendsMore(kind_)) steps_.push({Clock::now() + interval_, index, slot.generation});
            if (++everConnected_ == slots_.size()) std::cout << "holding " << slots_.size() << std::endl;
            return;
        }
        if (kind_ == Kind::NeverRead) return renew(index);
        // Whatever the server says to a request that never ends, it is about to close the connection. A poll that
        // is answered is sent again, on a new connection.
        std::array<char, 4096> bytes{};
        ssize_t count = 0;
        ssize_t total = 0;
        while ((count = ::recv(slot.socket.get(), bytes.data(), bytes.size(), 0)) > 0) total += count;
        if (count == 0 || errno != EAGAIN || (kind_ == Kind::Poll && total > 0)) renew(index);
    }

    void renew(std::size_t index) {
        if (!slots_[index].isConnected) return retry(index);
        ++renewed_;
        if (isEager_) return open(index);
        reopenLater(index, interval_);
    }

    static bool send(const Slot& slot, std::string_view bytes) {
        return ::send(slot.socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
    }

    Clock::time_point nextTime(Clock::time_point end) const { return steps_.empty() ? end : steps_.top().time; }

    /// Sends the next byte of each request that is due, or a reader's next request, and opens again the slots whose
    /// retry is due.
    void runDue(Clock::time_point now) {
        while (!steps_.empty() && steps_.top().time <= now) {
            const Step step = steps_.top();
            steps_.pop();
            Slot& slot = slots_[step.index];
            if (step.generation != slot.generation) continue;
            if (!slot.socket) {
                open(step.index);
            } else if (kind_ == Kind::NeverRead) {
                // Nobody watches the one before any more, as a stopped process would not notice its end either.
                ::epoll_ctl(poller_.get(), EPOLL_CTL_DEL, slot.socket.get(), nullptr);
                engine::Descriptor held = std::move(slot.socket);
                open(step.index);
                slot.earlier = std::move(held);
            } else if (send(slot, "x")) {
                steps_.push({now + interval_, step.index, slot.generation});
            } else {
                renew(step.index);
            }
        }
    }

    const sockaddr_in address_;
    const std::chrono::milliseconds interval_;
    const bool isEager_;
    const Kind kind_;
    const std::string form_;
    engine::Descriptor poller_{::epoll_create1(EPOLL_CLOEXEC)};
    std::vector<Slot> slots_;
    /// The next byte of each connection, and the slots to open again; soonest first.
    std::priority_queue<Step, std::vector<Step>, std::greater<>> steps_;
    std::size_t everConnected_ = 0;
    std::size_t renewed_ = 0;
};

void allowManyConnections() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

} // namespace

int main(int argc, char** argv) {
    std::uint16_t port = 0;
    std::size_t connections = 100;
    int interval = 2000;
    int seconds = 600;
    bool isEager = false;
    bool isSpread = false;
    bool isSilent = false;
    bool isPoll = false;
    bool isLink = false;
    std::string neverRead;
    std::string address = "127.0.0.1";

    CLI::App line("Holds connections to a server on this machine that each send a request slowly, and opens anew "
                  "what the server closes. It prints \"holding N\" once all have been made, and \"renewed N\" at its "
                  "end, which comes when its standard input closes.",
                  "quarro-drip");
    line.add_option("port", port, "The server's port")->required();
    line.add_option("--address", address, "The server's address, on this machine (127.0.0.0/8)")->capture_default_str();
    line.add_option("--connections", connections, "How many to hold")->capture_default_str();
    line.add_option("--interval", interval, "Milliseconds between two bytes of a request, or two requests of a reader")
        ->capture_default_str();
    line.add_option("--seconds", seconds, "The longest it runs")->capture_default_str();
    line.add_flag("--eager", isEager, "Open a closed connection anew at once, not one interval later");
    line.add_flag("--spread", isSpread,
                  "Open the connections one after another over one interval, not all at once; \"holding N\" then "
                  "comes once the last is open");
    auto* silent = line.add_flag("--silent", isSilent, "Send nothing at all");
    auto* poll =
        line.add_flag("--poll", isPoll, "Send a whole poll for pushes with a made-up id, and again once it is answered")
            ->excludes(silent);
    auto* link = line.add_flag("--link", isLink, "Begin a link game's wish to join, not a request, and never end it")
                     ->excludes(silent)
                     ->excludes(poll);
    line.add_option(
            "--never-read", neverRead,
            "Post this form as a command through a receive buffer of 1 KB, read nothing of the answer, and post "
            "it again every interval on a new connection, holding the one before until then")
        ->excludes(silent)
        ->excludes(poll)
        ->excludes(link);
    CLI11_PARSE(line, argc, argv);
    in_addr host{};
    if (::inet_pton(AF_INET, address.c_str(), &host) != 1 || (ntohl(host.s_addr) >> 24) != 127) {
        std::cerr << "quarro-drip: --address must be an address of this machine, in 127.0.0.0/8" << std::endl;
        return 2;
    }

    allowManyConnections();
    const Kind kind = isPoll              ? Kind::Poll
                      : isSilent          ? Kind::Silent
                      : isLink            ? Kind::LinkDrip
                      : neverRead.empty() ? Kind::Drip
                                          : Kind::NeverRead;
    Flood flood(host, port, connections, std::chrono::milliseconds(interval), isEager, isSpread, kind,
                std::move(neverRead));
    flood.run(Clock::now() + std::chrono::seconds(seconds));
    std::cout << "renewed " << flood.renewed() << std::endl;
}
