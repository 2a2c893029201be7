/*
 * Turns a numeric address text into a socket address once, and later hands out copies of it with a
 * port filled in.
 */
#include "host/desktop/link/LinkOptions.h"

#include <arpa/inet.h>

namespace desktop {

std::optional<IpAddress> IpAddress::parse(const std::string& text) {
    IpAddress address;
    address.text_ = text;
    // inet_pton gives 1 only for a well-formed address of the family asked for, so "::1" fails
    // here and is tried as IPv6.
    if (inet_pton(AF_INET, text.c_str(), &reinterpret_cast<sockaddr_in&>(address.socket_).sin_addr) == 1) {
        address.socket_.ss_family = AF_INET;
    } else if (inet_pton(AF_INET6, text.c_str(), &reinterpret_cast<sockaddr_in6&>(address.socket_).sin6_addr) == 1) {
        address.socket_.ss_family = AF_INET6;
    } else {
        return std::nullopt;
    }
    return address;
}

IpAddress IpAddress::loopback() {
    return *parse("127.0.0.1");
}

sockaddr_storage IpAddress::withPort(int port) const {
    // The port goes into a copy, in network byte order, so one address serves any number of ports.
    sockaddr_storage socket = socket_;
    if (socket.ss_family == AF_INET) {
        reinterpret_cast<sockaddr_in&>(socket).sin_port = htons(port);
    } else {
        reinterpret_cast<sockaddr_in6&>(socket).sin6_port = htons(port);
    }
    return socket;
}

} // namespace desktop
