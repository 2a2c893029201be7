/*
 * Talks to a server on the loopback address over raw sockets, so tests control the bytes sent and
 * the moment they are read. Whatever arrives is appended to one input buffer, from which `receive`
 * cuts whole answers, and bytes past the end of an answer stay there for the next call. The
 * blocking reads and waits are bounded by the connection's patience, and running out of it fails
 * the test rather than hanging it.
 */
#include "tests/support/Connection.h"

#include <algorithm>
#include <array>
#include <thread>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include "game/Util/ZemUtil.h"

namespace test {
namespace {

// Takes the first match, and gives 0 if the label is missing or no number follows. With the label
// " ", the head "HTTP/1.1 200 OK" gives 200.
int numberAfter(std::string_view label, std::string_view head) {
    const std::size_t place = head.find(label);
    if (place == std::string_view::npos) return 0;
    return quarro::ZemUtil::leadingInteger(head.substr(place + label.size())).value_or(0);
}

} // namespace

PortReservation::PortReservation() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // The socket never listens, so a server may bind the same port.
    const int yes = 1;
    ::setsockopt(socket_.get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The port stays 0, so the system picks a free one on binding, and `getsockname` then tells
    // which.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(::bind(socket_.get(), reinterpret_cast<sockaddr*>(&address), size), 0);
    ::getsockname(socket_.get(), reinterpret_cast<sockaddr*>(&address), &size);
    number_ = ntohs(address.sin_port);
}

bool askUntil(const std::function<bool()>& isThere, std::chrono::seconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    // The condition is asked before the clock, so it is tried at least once, even with a patience
    // of zero.
    while (!isThere()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::yield();
    }
    return true;
}

Connection::Connection(std::uint16_t port, std::chrono::seconds patience, int receiveBuffer, const char* from)
    : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), patience_(patience) {
    // Makes a blocking `recv` give up with EAGAIN, which `readMore` reports. Zero seconds would
    // mean no limit at all.
    const timeval wait{.tv_sec = patience.count()};
    ::setsockopt(socket_.get(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    // Must come before `connect`, since the window scale is agreed on while connecting.
    if (receiveBuffer > 0) ::setsockopt(socket_.get(), SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    if (from) {
        sockaddr_in own{.sin_family = AF_INET};
        EXPECT_EQ(::inet_pton(AF_INET, from, &own.sin_addr), 1) << from;
        EXPECT_EQ(::bind(socket_.get(), reinterpret_cast<const sockaddr*>(&own), sizeof own), 0) << from;
    }
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (::connect(socket_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Not a test failure in itself: without a socket, `send` and `receive` report that there
        // is no connection.
        socket_ = engine::Descriptor();
    }
}

bool Connection::send(std::string_view bytes) {
    // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE and end the whole
    // test process. Sending only part of the bytes counts as false too.
    return ::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

bool Connection::post(std::string_view path, std::string_view form) {
    return send(quarro::ZemUtil::format("POST /%s HTTP/1.1\r\nHost: localhost\r\nContent-Length: %d\r\n\r\n%s", path,
                                        form.size(), form));
}

engine::HttpResponse Connection::receive() {
    constexpr std::string_view blankLine = "\r\n\r\n";
    while (input_.find(blankLine) == std::string::npos) {
        if (!readMore()) return {};
    }
    // Includes the blank line, so that its size is also where the body starts.
    const std::string head = input_.substr(0, input_.find(blankLine) + blankLine.size());
    const std::size_t length = numberAfter("Content-Length:", head);
    while (input_.size() < head.size() + length) {
        if (!readMore()) return {};
    }
    engine::HttpResponse response{.status = numberAfter(" ", head), .body = input_.substr(head.size(), length)};
    // Leaves what belongs to the next answer. With a head of 40 bytes, a body of 5 and 60 bytes
    // read, 15 remain.
    input_.erase(0, head.size() + length);
    return response;
}

bool Connection::readSome(std::size_t most) {
    std::array<char, 4096> bytes;
    const std::size_t before = input_.size();
    ssize_t count = 0;
    // Asks for no more than is still allowed: with `most` at 5000, a full first read takes 4096
    // bytes and the second at most 904. MSG_DONTWAIT ends the loop as soon as nothing is there.
    while (input_.size() - before < most &&
           (count = ::recv(socket_.get(), bytes.data(), std::min(bytes.size(), most - (input_.size() - before)),
                           MSG_DONTWAIT)) > 0)
        input_.append(bytes.data(), count);
    return input_.size() > before;
}

bool Connection::isWaiting() const {
    pollfd readable{.fd = socket_.get(), .events = POLLIN | POLLRDHUP};
    // Bytes already taken into the buffer count as an answer, though the socket no longer shows
    // them. The poll has a timeout of 0 and so only looks.
    return socket_ && input_.empty() && ::poll(&readable, 1, 0) == 0;
}

void Connection::awaitInput() const {
    pollfd readable{.fd = socket_.get(), .events = POLLIN | POLLRDHUP};
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(patience_);
    // Takes nothing out of the socket, so a later `receive` still finds it all. Bytes already in
    // the buffer do not end this wait.
    EXPECT_EQ(::poll(&readable, 1, static_cast<int>(wait.count())), 1) << "The server neither sent nor closed";
}

void Connection::awaitDelivered() const {
    // A busy machine may defer the delivery.
    int unacknowledged = 0;
    askUntil(
        [this, &unacknowledged] {
            // SIOCOUTQ gives the number of sent bytes not yet acknowledged. An error ends the
            // asking as well.
            return ::ioctl(socket_.get(), SIOCOUTQ, &unacknowledged) != 0 || unacknowledged == 0;
        },
        patience_);
    EXPECT_EQ(unacknowledged, 0) << "The other end took in nothing of what was sent";
}

void Connection::finishSending() {
    ::shutdown(socket_.get(), SHUT_WR);
}

std::uint16_t Connection::localPort() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    ::getsockname(socket_.get(), reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

bool Connection::readMore() {
    std::array<char, 4096> bytes;
    const ssize_t count = ::recv(socket_.get(), bytes.data(), bytes.size(), 0);
    // Only running out of patience fails the test. A closed or reset connection just gives false,
    // which `receive` turns into an empty response.
    EXPECT_FALSE(count < 0 && errno == EAGAIN) << "The server neither answered nor closed the connection";
    if (count > 0) input_.append(bytes.data(), count);
    return count > 0;
}

} // namespace test
