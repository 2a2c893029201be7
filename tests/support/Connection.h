#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/io/Descriptor.h"
#include "engine/platform/Http.h"

namespace test {

/// A free port of this machine that no other test is given, also while its own server is stopped.
class PortReservation {
public:
    PortReservation();
    std::uint16_t number() const { return number_; }

private:
    engine::Descriptor socket_;
    std::uint16_t number_ = 0;
};

/// For a moment of which the system tells nothing, so it is asked until then: whether `isThere` came true within
/// `patience`.
bool askUntil(const std::function<bool()>& isThere, std::chrono::seconds patience = std::chrono::minutes(1));

/// A plain, blocking connection to a server on this machine, for saying what no HTTP library would.
class Connection {
public:
    /// `patience` guards against hanging, and is no measure of speed. A `receiveBuffer` of 0 leaves the system's.
    /// `from` is the loopback address that the server sees it come from, 127.0.0.1 if null.
    explicit Connection(std::uint16_t port, std::chrono::seconds patience = std::chrono::minutes(1),
                        int receiveBuffer = 0, const char* from = nullptr);

    /// False once the server has closed the connection, or if there never was one.
    bool send(std::string_view bytes);
    /// `path` is below the base address.
    bool post(std::string_view path, std::string_view form);
    /// Waits for the next answer. Its status is `noConnection` if the connection ends first.
    engine::HttpResponse receive();
    /// Takes in all that has come so far, or `most` bytes of it, as a slow reader does now and then; `receive` still
    /// gives whole answers. False if nothing had come.
    bool readSome(std::size_t most = SIZE_MAX);
    /// Whether the server has neither answered nor closed the connection yet.
    bool isWaiting() const;
    /// Waits until the server has sent something or closed the connection.
    void awaitInput() const;
    /// Waits until the other end's system has acknowledged all that was sent, so that it is there to be read.
    void awaitDelivered() const;
    /// Says that nothing more will be sent, as a peer that leaves does.
    void finishSending();
    /// The port of this end, which the server sees as its peer's.
    std::uint16_t localPort() const;

private:
    bool readMore();

    engine::Descriptor socket_;
    std::chrono::seconds patience_;
    std::string input_;
};

} // namespace test
