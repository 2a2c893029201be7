// The link host on loopback, first in a flood of connections from other programs while a real guest picks it, then
// with more guests browsing it than it holds. Each part has an address of its own, so that the sockets that one
// leaves waiting are not counted in the next. docs/architecture.md has our aims and figures.
//
// The flood comes from quarro-drip: silent connections that send nothing, and dripping ones that begin a join frame
// and send one byte more of it every tenth of a second, each opened anew at once when the host closes it.

#include <condition_variable>
#include <deque>
#include <fstream>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "host/desktop/link/LinkGuest.h"
#include "host/desktop/link/LinkHost.h"
#include "tests/support/Connection.h"
#include "tests/support/ServerProcess.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using desktop::EventLoop;
using desktop::IpAddress;
using desktop::LinkOptions;
using desktop::LinkRole;

/// The same in every part: a free port that the system gives no other program while this one runs, so that the
/// benchmark runs beside games that are being played.
int hostPort() {
    static const test::PortReservation reservation;
    return reservation.number();
}

void allowManyConnections() {
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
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
    return {.firstPort = hostPort(), .listen = *address, .peers = {*address}};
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
    std::deque<test::DripFlood> crowds;
    for (const auto& [manner, count] : {std::pair{"--silent", 1000}, std::pair{"--link", 500}, std::pair{"--link", 500},
                                        std::pair{"--silent", 500}, std::pair{"--silent", 500}}) {
        crowds.emplace_back(hostPort(), count,
                            std::vector<std::string>{manner, "--address", options.listen.text(), "--eager",
                                                     "--interval", "100", "--seconds", "600"});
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
    for (test::DripFlood& crowd : crowds) closed += crowd.end();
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
