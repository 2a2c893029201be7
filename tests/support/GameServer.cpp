/*
 * Opens the service on the data file, listens on the reserved port and serves from a thread of its
 * own until `stop`; the port and file outlive that, so `start` can follow.
 */
#include "tests/support/GameServer.h"

#include <gtest/gtest.h>

namespace test {

GameServer::GameServer(std::shared_ptr<FakeClock> clock) : clock_(std::move(clock)) {
    http.port = port_.number();
    start();
}

void GameServer::start() {
    service_ = quarro::server::Service::open(dataFile(), *clock_, notices);
    ASSERT_TRUE(service_);
    server_ = quarro::server::HttpServer::listen(*service_, http);
    ASSERT_TRUE(server_);
    url_ = server_->url();
    thread_ = std::jthread([this](const std::stop_token& stop) { server_->run(stop); });
}

void GameServer::stop() {
    // Replacing the thread asks it to stop and joins it, so nothing still runs on the server and
    // service that go next.
    thread_ = {};
    server_.reset();
    service_.reset();
}

} // namespace test
