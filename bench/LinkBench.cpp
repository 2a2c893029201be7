// The link host on loopback, first in a flood of connections from other programs while a real guest picks it, then
// with more guests browsing it than it holds. Each part has an address of its own, so that the sockets that one
// leaves waiting are not counted in the next. docs/architecture.md has our aims and figures.
//
// The same program is also one flooding crowd: `link_bench --crowd KIND ADDRESS PORT COUNT SECONDS` holds COUNT
// connections and opens anew at once each one that the host closes, until its standard input closes or the time is
// up. An idle one reads what comes, a silent one reads nothing, and a dripping one begins a join frame and sends one
// byte more of it every tenth of a second.

#include <array>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <sys/epoll.h>
#include <sys/resource.h>

#include "host/desktop/link/LinkGuest.h"
#include "host/desktop/link/LinkHost.h"
#include "tests/support/ServerProcess.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using desktop::EventLoop;
using desktop::IpAddress;
using desktop::LinkOptions;
using desktop::LinkRole;

constexpr int hostPort = 28650;

void allowManyConnections() {
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
}

// The crowd.

enum class Manner { Idle, Silent, Dripping };

class Crowd {
public:
    Crowd(Manner manner, const std::string& address, int port, std::size_t count)
        : manner_(manner), address_{.sin_family = AF_INET, .sin_port = htons(port)}, slots_(count) {
        inet_pton(AF_INET, address.c_str(), &address_.sin_addr);
        epoll_event input{.events = EPOLLIN, .data = {.u64 = inputTag}};
        ::epoll_ctl(poller_.get(), EPOLL_CTL_ADD, STDIN_FILENO, &input);
        for (std::size_t index = 0; index < count; ++index) open(index);
    }

    /// How many connections the host closed.
    long run(Clock::time_point end) {
        std::vector<epoll_event> events(1024);
        Clock::time_point nextDrip = Clock::now() + dripInterval;
        while (Clock::now() < end) {
            const int count = ::epoll_wait(poller_.get(), events.data(), static_cast<int>(events.size()), 10);
            for (int i = 0; i < count; ++i) {
                if (events[i].data.u64 == inputTag) return closed_;
                const std::size_t index = events[i].data.u64 & UINT32_MAX;
                if (events[i].data.u64 == tagOf(index)) onEvent(index, events[i].events);
            }
            const Clock::time_point now = Clock::now();
            while (!retries_.empty() && retries_.front().first <= now) {
                open(retries_.front().second);
                retries_.pop_front();
            }
            if (manner_ == Manner::Dripping && now >= nextDrip) {
                nextDrip = now + dripInterval;
                for (std::size_t index = 0; index < slots_.size(); ++index) {
                    if (slots_[index].isConnected && !send(index, "x")) reopen(index);
                }
            }
        }
        return closed_;
    }

private:
    static constexpr std::uint64_t inputTag = UINT64_MAX;
    static constexpr auto dripInterval = 100ms;
    /// After a refusal, so that a host that is gone does not make this spin.
    static constexpr auto retryDelay = 100ms;

    struct Slot {
        engine::Descriptor socket;
        bool isConnected = false;
        std::uint32_t generation = 0;
    };

    std::uint64_t tagOf(std::size_t index) const { return index | std::uint64_t(slots_[index].generation) << 32; }

    void open(std::size_t index) {
        Slot& slot = slots_[index];
        slot = {.socket = engine::Descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)),
                .generation = slot.generation + 1};
        if (::connect(slot.socket.get(), reinterpret_cast<const sockaddr*>(&address_), sizeof address_) != 0 &&
            errno != EINPROGRESS) {
            slot.socket = engine::Descriptor();
            retries_.emplace_back(Clock::now() + retryDelay, index);
            return;
        }
        epoll_event wanted{.events = EPOLLOUT | EPOLLRDHUP, .data = {.u64 = tagOf(index)}};
        ::epoll_ctl(poller_.get(), EPOLL_CTL_ADD, slot.socket.get(), &wanted);
    }

    void reopen(std::size_t index) {
        if (slots_[index].isConnected) ++closed_;
        open(index);
    }

    bool send(std::size_t index, std::string_view bytes) {
        return ::send(slots_[index].socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
    }

    void onEvent(std::size_t index, std::uint32_t events) {
        Slot& slot = slots_[index];
        if (!slot.isConnected) {
            int error = 0;
            socklen_t size = sizeof error;
            ::getsockopt(slot.socket.get(), SOL_SOCKET, SO_ERROR, &error, &size);
            if (error != 0 || (events & (EPOLLHUP | EPOLLERR)) != 0) {
                slot.socket = engine::Descriptor();
                retries_.emplace_back(Clock::now() + retryDelay, index);
                return;
            }
            slot.isConnected = true;
            // A frame far longer than what follows, so that it never comes whole.
            if (manner_ == Manner::Dripping && !send(index, std::string("\0\0\4\0J", 5) + "quarro-link/1 ")) {
                return reopen(index);
            }
            const std::uint32_t wanted = EPOLLRDHUP | (manner_ == Manner::Silent ? 0U : std::uint32_t{EPOLLIN});
            epoll_event change{.events = wanted, .data = {.u64 = tagOf(index)}};
            ::epoll_ctl(poller_.get(), EPOLL_CTL_MOD, slot.socket.get(), &change);
            return;
        }
        std::array<char, 4096> bytes{};
        ssize_t count = 0;
        while ((count = ::recv(slot.socket.get(), bytes.data(), bytes.size(), 0)) > 0) continue;
        if (count == 0 || errno != EAGAIN || (events & (EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0) reopen(index);
    }

    const Manner manner_;
    sockaddr_in address_;
    engine::Descriptor poller_{::epoll_create1(EPOLL_CLOEXEC)};
    std::vector<Slot> slots_;
    std::deque<std::pair<Clock::time_point, std::size_t>> retries_;
    long closed_ = 0;
};

int runCrowd(char** words) {
    const std::string manner = words[0];
    allowManyConnections();
    Crowd crowd(manner == "idle"     ? Manner::Idle
                : manner == "silent" ? Manner::Silent
                                     : Manner::Dripping,
                words[1], std::stoi(words[2]), std::stoul(words[3]));
    std::cout << "closed " << crowd.run(Clock::now() + std::chrono::seconds(std::stoi(words[4]))) << std::endl;
    return 0;
}

// The devices.

/// What a device's link has reported.
class Reports {
public:
    void add(std::string event, const engine::HostArguments& arguments) {
        const std::lock_guard lock(mutex_);
        events_.push_back(std::move(event) + " " + std::get<std::string>(arguments.front()));
        woken_.notify_all();
    }

    /// The next event, or "nothing" when none comes within the time.
    std::string next(std::chrono::seconds patience = 60s) {
        std::unique_lock lock(mutex_);
        if (!woken_.wait_for(lock, patience, [this] { return !events_.empty(); })) return "nothing";
        std::string event = std::move(events_.front());
        events_.pop_front();
        return event;
    }

    void clear() {
        const std::lock_guard lock(mutex_);
        events_.clear();
    }

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    std::deque<std::string> events_;
};

/// A host or a guest on a thread of its own, as on a device of its own.
class Device {
public:
    Device(std::string name, LinkOptions options) : name_(std::move(name)), options_(std::move(options)) {}
    ~Device() { close(); }

    template <class Role> void open() {
        loop_.post([this] {
            role_ = std::make_unique<Role>(
                LinkRole::Context{loop_.base(),
                                  options_,
                                  {name_, address},
                                  [this](std::string event, const engine::HostArguments& arguments) {
                                      reports.add(std::move(event), arguments);
                                  }});
        });
    }
    void join(const std::string& host) {
        loop_.post([this, host] { role_->join(host); });
    }
    void close() {
        loop_.post([this] { role_.reset(); });
    }

    const std::string address = desktop::LinkIdentity::randomAddress();
    Reports reports;

private:
    std::string name_;
    LinkOptions options_;
    std::unique_ptr<LinkRole> role_; ///< Belongs to the loop's thread, which ends first.
    EventLoop loop_;
};

/// A loopback address for one part of this run.
LinkOptions linkOn(int part) {
    const int id = getpid();
    const auto address = IpAddress::parse("127." + std::to_string(100 + part) + "." + std::to_string(id >> 8 & 255) +
                                          "." + std::to_string(id & 255));
    return {.firstPort = hostPort, .listen = *address, .peers = {*address}};
}

/// The sockets on that address that wait out the end of a connection.
int timeWaitOn(const IpAddress& address) {
    in_addr wanted{};
    inet_pton(AF_INET, address.text().c_str(), &wanted);
    std::ostringstream hex;
    hex << std::uppercase << std::hex;
    hex.width(8);
    hex.fill('0');
    hex << wanted.s_addr;
    std::ifstream table("/proc/net/tcp");
    int count = 0;
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (state == "06" && (local.starts_with(hex.str()) || remote.starts_with(hex.str()))) ++count;
    }
    return count;
}

double processorSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// 1,000 idle connections, 1,000 that drip join frames from two programs and 1,000 silent ones from two more, all
/// opened anew at once. Each iteration is a guest that finds the host, picks it, and leaves again once it is in.
void guestPicksTheHostInAFlood(benchmark::State& state) {
    allowManyConnections();
    const LinkOptions options = linkOn(0);
    Device host("Host", options);
    host.open<desktop::LinkHost>();

    const Clock::time_point floodStart = Clock::now();
    std::deque<test::ChildProcess> crowds;
    for (const auto& [manner, count] : {std::pair{"idle", 1000}, std::pair{"drip", 500}, std::pair{"drip", 500},
                                        std::pair{"silent", 500}, std::pair{"silent", 500}}) {
        crowds.emplace_back(std::vector<std::string>{"/proc/self/exe", "--crowd", manner, options.listen.text(),
                                                     std::to_string(hostPort), std::to_string(count), "600"},
                            true);
    }

    int joinedInTime = 0;
    std::vector<double> seconds;
    double slowestFind = 0;
    for ([[maybe_unused]] auto _ : state) {
        Device guest("Guest", options);
        const Clock::time_point looking = Clock::now();
        guest.open<desktop::LinkGuest>();
        const std::string found = guest.reports.next();
        slowestFind = std::max(slowestFind, std::chrono::duration<double>(Clock::now() - looking).count());
        if (!found.starts_with("discoverAvailableServer")) {
            state.SkipWithError(("the guest never saw the host: " + found).c_str());
            break;
        }
        // A person reads the list first, for longer than the flood lets the guest's connection live.
        std::this_thread::sleep_for(std::chrono::milliseconds(300 * (seconds.size() % 10)));
        const Clock::time_point picked = Clock::now();
        guest.join(host.address);
        std::string outcome;
        // What the host's comings and goings tell the list meanwhile does not answer the pick.
        do outcome = guest.reports.next();
        while (outcome.starts_with("discover"));
        const double taken = std::chrono::duration<double>(Clock::now() - picked).count();
        seconds.push_back(taken);
        if (outcome.starts_with("connectedToServer")) {
            if (taken <= 10) ++joinedInTime;
            host.reports.clear();
            guest.close();
            // The host takes the flood in again only once its guest has gone.
            while (!host.reports.next().starts_with("disconnected")) continue;
        }
    }
    long closed = 0;
    for (test::ChildProcess& crowd : crowds) {
        crowd.closeInput();
        const std::string last = crowd.nextLine();
        closed += std::atol(last.substr(last.find(' ') + 1).c_str());
        crowd.end(0);
    }
    const double floodSeconds = std::chrono::duration<double>(Clock::now() - floodStart).count();
    std::ranges::sort(seconds);
    state.counters["joined_in_10s"] = joinedInTime;
    state.counters["picks"] = static_cast<double>(seconds.size());
    state.counters["p50_pick_s"] = seconds.empty() ? 0 : seconds[seconds.size() / 2];
    state.counters["max_pick_s"] = seconds.empty() ? 0 : seconds.back();
    state.counters["max_find_s"] = slowestFind;
    state.counters["flood_per_s"] = static_cast<double>(closed) / floodSeconds;
}

/// More guests than the host holds, all browsing, and none picking. After they have had some seconds to settle, how
/// much the host and the guests work in three seconds, and how many ended connections wait out their end.
void guestsBrowseOneHost(benchmark::State& state) {
    allowManyConnections();
    const auto guestCount = static_cast<int>(state.range(0));
    const LinkOptions options = linkOn(guestCount);
    Device host("Host", options);
    host.open<desktop::LinkHost>();
    std::deque<Device> guests;
    for (int i = 0; i < guestCount; ++i) guests.emplace_back("Guest", options).open<desktop::LinkGuest>();

    for ([[maybe_unused]] auto _ : state) {
        std::this_thread::sleep_for(5s);
        const double before = processorSeconds();
        std::this_thread::sleep_for(3s);
        state.counters["cpu_s_in_3s"] = processorSeconds() - before;
        state.counters["time_wait"] = timeWaitOn(options.listen);
    }
    int listing = 0;
    for (Device& guest : guests) {
        for (std::string event; (event = guest.reports.next(0s)) != "nothing";) {
            listing += event.starts_with("discoverAvailableServer") ? 1 : event.starts_with("discoverUn") ? -1 : 0;
        }
    }
    state.counters["guests_listing_host"] = listing;
}

BENCHMARK(guestPicksTheHostInAFlood)->Iterations(10)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(guestsBrowseOneHost)
    ->ArgName("guests")
    ->Arg(65)
    ->Arg(100)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 7 && std::string_view(argv[1]) == "--crowd") return runCrowd(argv + 2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
