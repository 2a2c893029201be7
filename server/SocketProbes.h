#pragma once

#include <optional>

#include <event2/bufferevent.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace quarro::server {

/// What the system holds of a connection: the answers that it has not sent yet, those that the peer has not
/// acknowledged yet, or what the peer has sent and nobody has read yet.
enum class Bytes : unsigned long { Unsent = SIOCOUTQNSD, Unacknowledged = SIOCOUTQ, Unread = FIONREAD };

/// Nothing if the system cannot tell.
inline std::optional<int> bytesIn(bufferevent* stream, Bytes bytes) {
    int count = 0;
    if (::ioctl(bufferevent_getfd(stream), static_cast<unsigned long>(bytes), &count) != 0) return std::nullopt;
    return count;
}

/// Closing then throws away what is left to send, and a peer that is blocked in sending notices the end.
inline void resetOnClose(bufferevent* stream) {
    const linger reset{.l_onoff = 1, .l_linger = 0};
    ::setsockopt(bufferevent_getfd(stream), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
}

} // namespace quarro::server
