#include "tests/support/SilentServer.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>

namespace test {
namespace {

using namespace std::chrono_literals;

/// A guard against hanging, not a measure of speed.
constexpr auto patience = 60s;

} // namespace

SilentServer::SilentServer()
    : listener_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), stop_(::eventfd(0, EFD_CLOEXEC)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(::bind(listener_.get(), reinterpret_cast<sockaddr*>(&address), size), 0);
    EXPECT_EQ(::listen(listener_.get(), SOMAXCONN), 0);
    ::getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &size);
    url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    thread_ = std::jthread([this] { serve(); });
}

SilentServer::~SilentServer() {
    const std::uint64_t one = 1;
    EXPECT_EQ(::write(stop_.get(), &one, sizeof one), static_cast<ssize_t>(sizeof one));
}

bool SilentServer::awaitOpen(int connections) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, patience, [&] { return open_ >= connections; });
}

int SilentServer::openConnections() {
    const std::lock_guard lock(mutex_);
    return open_;
}

void SilentServer::count(int connections) {
    const std::lock_guard lock(mutex_);
    open_ = connections;
    changed_.notify_all();
}

/// Runs until the end of the server, which wakes it.
void SilentServer::serve() {
    std::vector<engine::Descriptor> connections;
    while (true) {
        std::vector<pollfd> waits{{.fd = stop_.get(), .events = POLLIN}, {.fd = listener_.get(), .events = POLLIN}};
        for (const engine::Descriptor& connection : connections)
            waits.push_back({.fd = connection.get(), .events = POLLIN});
        if (::poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) return;
        if (waits[0].revents != 0) return;

        // What the clients send is read and forgotten; a connection ends when they close it.
        for (std::size_t i = waits.size() - 1; i >= 2; --i) {
            std::array<char, 4096> bytes;
            if (waits[i].revents != 0 && ::recv(waits[i].fd, bytes.data(), bytes.size(), 0) <= 0) {
                connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i - 2));
            }
        }
        if (waits[1].revents != 0) {
            engine::Descriptor taken(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
            if (taken) connections.push_back(std::move(taken));
        }
        count(static_cast<int>(connections.size()));
    }
}

} // namespace test
