#pragma once

#include <thread>

#include "host/desktop/PushService.h"
#include "server/HttpServer.h"
#include "tests/support/App.h"
#include "tests/support/Connection.h"

namespace test {

/// The real game server on a thread of its own, with a free port, a new data file and the test's clock.
///
///     GameServer server;
///     AppWithPush app(server.deviceOptions());
///     ScriptedPlayer bob(server.port(), "bob@example.org");
///
/// A game that the clock has ended is noticed with the next request from anybody, or within a second.
class GameServer {
public:
    explicit GameServer(std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>());

    /// Changes to these count from the next start.
    quarro::server::Notices notices;
    quarro::server::HttpOptions http;

    void stop();
    /// On the same port and data file as before.
    void start();
    void restart() {
        stop();
        start();
    }

    std::uint16_t port() const { return http.port; }
    const std::string& url() const { return url_; }
    FakeClock& clock() const { return *clock_; }
    std::filesystem::path dataFile() const { return folder_.path() / "server.db"; }
    /// For a new device that uses this server and shares its clock.
    DeviceOptions deviceOptions() const { return {.clock = clock_, .server = url_}; }

private:
    std::shared_ptr<FakeClock> clock_;
    TempFolder folder_;
    PortReservation port_;
    std::string url_;
    std::unique_ptr<quarro::server::Service> service_;
    std::unique_ptr<quarro::server::HttpServer> server_;
    std::jthread thread_;
};

/// The game with the desktop's push service. A push comes from another thread: `await` what it brings about.
/// A plain `App` is a device whose pushes are down.
class AppWithPush : public App {
public:
    explicit AppWithPush(DeviceOptions options) : App(std::move(options)), push_(host(), engine()) {}

private:
    desktop::PushService push_;
};

} // namespace test
