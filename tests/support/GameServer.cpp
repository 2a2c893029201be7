#include "tests/support/GameServer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace test {

GameServer::GameServer(std::shared_ptr<FakeClock> clock)
    : clock_(std::move(clock)), reservation_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // This socket never listens. It keeps other tests off the port while the server is stopped.
    const int yes = 1;
    ::setsockopt(reservation_.get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(::bind(reservation_.get(), reinterpret_cast<sockaddr*>(&address), size), 0);
    ::getsockname(reservation_.get(), reinterpret_cast<sockaddr*>(&address), &size);
    http.port = ntohs(address.sin_port);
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
    thread_ = {};
    server_.reset();
    service_.reset();
}

} // namespace test
