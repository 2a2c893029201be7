/*
 * Starts the server from its command line and keeps it up until a stop signal. main reads the
 * options, turns away unusable ones with usageError, and hands the rest to serve. serve opens the
 * service and the listener, runs the server on a thread of its own, and waits for the signal on
 * the main thread.
 */
#include <csignal>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>
#include <sys/resource.h>

#include "engine/core/Log.h"
#include "game/Util/ZemUtil.h"
#include "server/HttpServer.h"

namespace {

using namespace quarro::server;

// Tells a wrong command line apart from a server that could not start, which exits with
// EXIT_FAILURE.
constexpr int usageError = 2;

/// Reads "HOST:PORT". An IPv6 address stands in brackets.
std::optional<HttpOptions> parseAddress(const std::string& text) {
    // The last colon is the one before the port, since an IPv6 host has colons of its own.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    std::string host = text.substr(0, colon);
    const auto port = quarro::ZemUtil::parseInteger<std::uint16_t>(text.substr(colon + 1));
    // The trim works on host itself, so the brackets are gone from what is returned below.
    if (!port || quarro::ZemUtil::trim(host, "[]").empty()) return std::nullopt;
    return HttpOptions{.host = host, .port = *port};
}

/// Every device that waits for pushes holds a connection.
void allowManyConnections() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    // A process may raise its soft limit up to the hard one without privileges. If that fails, the
    // server goes on with the limit it had.
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

int serve(const HttpOptions& address, const std::string& data, const Notices& notices) {
    // The signals are blocked before any thread is started here, because new threads inherit the
    // mask. In a thread that did not block them, SIGTERM would end the process at once instead of
    // waiting for sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Past a limit on the file's size, a write must fail as it does on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    allowManyConnections();

    const engine::SystemClock clock;
    const auto service = Service::open(data, clock, notices);
    // Without a service there is no server either, so the one test below covers both failures.
    const auto server = service ? HttpServer::listen(*service, address) : nullptr;
    if (!server) return EXIT_FAILURE;
    std::cout << "listening on " << server->url() << std::endl;

    // Declared last and therefore destroyed first: on return the jthread asks run to stop and
    // joins it, while the server, the service and the clock still exist.
    const std::jthread serving([&server](const std::stop_token& stop) { server->run(stop); });
    int received = 0;
    sigwait(&stopSignals, &received);
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    std::string listen = "127.0.0.1:8642";
    std::string data = "quarro-server.db";
    Notices notices;

    CLI::App line("The game server of Quarro. It stops on SIGTERM or SIGINT.", "quarro-server");
    line.set_version_flag("--version", "quarro-server " QUARRO_VERSION);
    line.add_option("--listen", listen, "Where to listen; port 0 picks one")
        ->type_name("HOST:PORT")
        ->capture_default_str();
    line.add_option("--data", data, "The file of players and games; made if missing")
        ->type_name("FILE")
        ->capture_default_str();
    line.add_flag("--maintenance", notices.maintenance, "Tell those who connect to come back later");
    line.add_option("--client-version", notices.newestVersion, "Older games ask for an update")->capture_default_str();
    line.add_option("--admob", notices.admob, "Advertising setting for the games");
    line.add_option("--vungle", notices.vungle, "Advertising setting for the games");
    line.add_option("--adbuddiz", notices.adbuddiz, "Advertising setting for the games");
    try {
        // --help and --version also arrive as exceptions. CLI::Success derives from
        // CLI::ParseError, so it must be caught first, or asking for help would count as a usage
        // error.
        line.parse(argc, argv);
    } catch (const CLI::Success& request) {
        return line.exit(request);
    } catch (const CLI::ParseError& error) {
        engine::log(std::string("quarro-server: ") + error.what());
        return usageError;
    }

    const std::optional<HttpOptions> address = parseAddress(listen);
    if (address && !data.empty()) return serve(*address, data, notices);
    engine::log(address ? "quarro-server: --data needs a file name" : "quarro-server: --listen needs HOST:PORT");
    return usageError;
}
