// quarro-drip: holds many connections to a server on this machine, each of which begins a request and then sends one
// more byte of it every so often, as a crowd of slow attackers would. Whatever the server closes, it opens anew. It
// can also hold connections that send nothing, polls for pushes with made-up ids, which it sends again whenever
// they are answered, link frames that never end, readers that never read: connections that post a command whose
// answer is long and read none of it, as a stopped process would, and post it again every so often on a new one, or
// pipelined readers, which post the command many times in one write and then read the answers slowly. They come all
// at once, or one after another over one interval, as clients that each came on their own would, and from any
// address of this machine. The game server's tests and benchmark, and the link's benchmark, flood them with this,
// from several processes.

#include <iostream>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>
#include <arpa/inet.h>
#include <sys/resource.h>

#include "tools/drip/Flood.h"

namespace {

using namespace quarro::drip;

/// An address in 127.0.0.0/8, which all belongs to this machine.
std::optional<in_addr> loopbackAddress(const std::string& text) {
    in_addr address{};
    if (::inet_pton(AF_INET, text.c_str(), &address) != 1 || (ntohl(address.s_addr) >> 24) != 127) return {};
    return address;
}

void allowManyConnections() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

} // namespace

int main(int argc, char** argv) {
    Crowd crowd;
    std::uint16_t port = 0;
    int interval = 2000;
    int seconds = 600;
    bool isSilent = false;
    bool isPoll = false;
    bool isLink = false;
    std::string neverRead;
    std::string pipeline;
    std::string address = "127.0.0.1";
    std::string from;

    CLI::App line("Holds connections to a server on this machine that each send a request slowly, and opens anew "
                  "what the server closes. It prints \"holding N\" once all have been made, and \"renewed N\" at its "
                  "end, which comes when its standard input closes.",
                  "quarro-drip");
    line.add_option("port", port, "The server's port")->required();
    line.add_option("--address", address, "The server's address, on this machine (127.0.0.0/8)")->capture_default_str();
    line.add_option("--from", from, "The address of this machine (127.0.0.0/8) that the connections come from");
    line.add_option("--connections", crowd.count, "How many to hold")->capture_default_str();
    line.add_option("--interval", interval,
                    "Milliseconds between two bytes of a request, two requests of a reader, or two reads of a "
                    "pipelined reader")
        ->capture_default_str();
    line.add_option("--seconds", seconds, "The longest it runs")->capture_default_str();
    line.add_flag("--eager", crowd.isEager, "Open a closed connection anew at once, not one interval later");
    line.add_flag("--spread", crowd.isSpread,
                  "Open the connections one after another over one interval, not all at once; \"holding N\" then "
                  "comes once the last is open");
    auto* silent = line.add_flag("--silent", isSilent, "Send nothing at all");
    auto* poll =
        line.add_flag("--poll", isPoll, "Send a whole poll for pushes with a made-up id, and again once it is answered")
            ->excludes(silent);
    auto* link = line.add_flag("--link", isLink, "Begin a link game's wish to join, not a request, and never end it")
                     ->excludes(silent)
                     ->excludes(poll);
    auto* never =
        line.add_option("--never-read", neverRead,
                        "Post this form as a command through a receive buffer of 1 KB, read nothing of the answer, and "
                        "post it again every interval on a new connection, holding the one before until then")
            ->excludes(silent)
            ->excludes(poll)
            ->excludes(link);
    auto* pipelined = line.add_option("--pipeline", pipeline,
                                      "Post this form as a command --requests times in one write, and read "
                                      "--read-bytes of the answers every interval")
                          ->excludes(silent)
                          ->excludes(poll)
                          ->excludes(link)
                          ->excludes(never);
    line.add_option("--requests", crowd.requests, "How many requests a pipelined reader sends")
        ->check(CLI::Range(1, 1000))
        ->needs(pipelined)
        ->capture_default_str();
    line.add_option("--read-bytes", crowd.readBytes, "How many bytes a pipelined reader reads each interval")
        ->check(CLI::Range(1, 1 << 20))
        ->needs(pipelined)
        ->capture_default_str();
    CLI11_PARSE(line, argc, argv);
    const std::optional<in_addr> host = loopbackAddress(address);
    if (!host) {
        std::cerr << "quarro-drip: --address must be an address of this machine, in 127.0.0.0/8" << std::endl;
        return 2;
    }
    if (!from.empty() && !(crowd.from = loopbackAddress(from))) {
        std::cerr << "quarro-drip: --from must be an address of this machine, in 127.0.0.0/8" << std::endl;
        return 2;
    }

    allowManyConnections();
    crowd.server = {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = *host};
    crowd.interval = std::chrono::milliseconds(interval);
    crowd.kind = isPoll               ? Kind::Poll
                 : isSilent           ? Kind::Silent
                 : isLink             ? Kind::LinkDrip
                 : !neverRead.empty() ? Kind::NeverRead
                 : !pipeline.empty()  ? Kind::Pipelined
                                      : Kind::Drip;
    crowd.form = crowd.kind == Kind::Pipelined ? std::move(pipeline) : std::move(neverRead);
    Flood flood(std::move(crowd));
    flood.run(Clock::now() + std::chrono::seconds(seconds));
    std::cout << "renewed " << flood.renewed() << std::endl;
}
