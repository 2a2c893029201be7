#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/socket.h>

namespace desktop {

/// A numeric IPv4 or IPv6 address. Names are not taken, so the link never waits for a name server.
class IpAddress {
public:
    static std::optional<IpAddress> parse(const std::string& text);
    static IpAddress loopback();

    const std::string& text() const { return text_; }
    sockaddr_storage withPort(int port) const;

private:
    std::string text_;
    sockaddr_storage socket_{};
};

/// Where the games that may link meet.
struct LinkOptions {
    /// A host takes the first free port of this many, and a guest looks at them all.
    static constexpr int portCount = 8;

    int firstPort = 8650;
    IpAddress listen = IpAddress::loopback();
    std::vector<IpAddress> peers{IpAddress::loopback()}; ///< The machines on which a guest looks for hosts.
    /// A device that sends nothing for this long, not even a sign of life, is gone.
    std::chrono::milliseconds silenceLimit = std::chrono::seconds(8);
    /// A host hangs up on a guest that has not joined for this long, so that connections which never join cannot
    /// keep a real guest out. A guest that is still choosing connects again at its next search.
    std::chrono::milliseconds joinLimit = std::chrono::seconds(5);
    /// For this long after it has asked to join, a guest that the host hangs up on knocks again at once and asks
    /// anew: long enough to get past a flood, and short enough that the player soon hears how it went.
    std::chrono::milliseconds joinPatience = std::chrono::seconds(4);
};

} // namespace desktop
