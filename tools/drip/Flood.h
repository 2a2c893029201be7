#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include <netinet/in.h>

#include "engine/io/Descriptor.h"

namespace quarro::drip {

using Clock = std::chrono::steady_clock;

enum class Kind { Drip, Silent, Poll, LinkDrip, NeverRead, Pipelined };

/// What a flood holds, and how.
struct Crowd {
    sockaddr_in server{};
    /// The address of this machine that its connections come from; the system's choice if none.
    std::optional<in_addr> from;
    std::size_t count = 100;
    /// Between two bytes of a request, two requests of a reader that never reads, or two reads of a pipelined one;
    /// and before a closed connection is opened anew, unless that is eager.
    std::chrono::milliseconds interval{2000};
    bool isEager = false;
    bool isSpread = false;
    Kind kind = Kind::Drip;
    /// The form that a reader posts as a command.
    std::string form;
    /// A pipelined reader sends this many requests in one write, and reads this much of their answers each interval.
    int requests = 50;
    std::size_t readBytes = 1024;
};

/// The connections of one crowd, on one thread. Whatever the server closes, it opens anew.
class Flood {
public:
    explicit Flood(Crowd crowd);

    /// Until standard input closes, or the time is up.
    void run(Clock::time_point end);

    /// How many connections the server closed.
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

    void open(std::size_t index);
    std::uint64_t tagOf(std::size_t index) const;
    void reopenLater(std::size_t index, std::chrono::milliseconds delay);
    void retry(std::size_t index);
    void onEvent(std::size_t index, std::uint32_t events);
    void renew(std::size_t index);
    Clock::time_point nextTime(Clock::time_point end) const;
    void runDue(Clock::time_point now);
    void readOn(const Step& step);

    const Crowd crowd_;
    engine::Descriptor poller_;
    std::vector<Slot> slots_;
    /// The next byte of each connection, and the slots to open again; soonest first.
    std::priority_queue<Step, std::vector<Step>, std::greater<>> steps_;
    std::size_t everConnected_ = 0;
    std::size_t renewed_ = 0;
};

} // namespace quarro::drip
