#include "host/desktop/link/LinkConnection.h"

#include <cerrno>

#include <event2/buffer.h>
#include <netinet/tcp.h>

namespace desktop {
namespace {

constexpr int heartbeatsPerSilenceLimit = 4;
/// More than a device of ours leaves unread: a peer that talks on but reads too little of what it is sent is as one
/// that has stopped listening.
constexpr std::size_t maxUnsent = 4 * LinkFrame::maxSize;

} // namespace

LinkConnection::LinkConnection(event_base& base, engine::Descriptor socket, std::chrono::milliseconds silenceLimit,
                               Owner& owner)
    : owner_(owner), socket_(std::move(socket)), stream_(bufferevent_socket_new(&base, socket_.get(), 0)),
      heart_(base, silenceLimit / heartbeatsPerSilenceLimit, [this] { send({LinkFrame::Kind::Heartbeat}); }) {
    const int on = 1;
    setsockopt(socket_.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

    const auto onReadable = [](bufferevent*, void* self) {
        auto& connection = *static_cast<LinkConnection*>(self);
        if (!connection.readFrames()) connection.owner_.onEnded(connection);
    };
    const auto onTrouble = [](bufferevent*, short what, void* self) {
        auto& connection = *static_cast<LinkConnection*>(self);
        connection.wasHungUpOn_ =
            (what & BEV_EVENT_EOF) != 0 || ((what & BEV_EVENT_ERROR) != 0 && EVUTIL_SOCKET_ERROR() == ECONNRESET);
        connection.owner_.onEnded(connection);
    };
    bufferevent_setcb(stream_.get(), onReadable, nullptr, onTrouble, this);
    // The limit on writing ends a peer that talks but has stopped listening.
    const timeval limit = toTimeval(silenceLimit);
    bufferevent_set_timeouts(stream_.get(), &limit, &limit);
    bufferevent_enable(stream_.get(), EV_READ | EV_WRITE);
}

LinkConnection::~LinkConnection() {
    // The stream is freed only later, so it has to let go of the socket now.
    bufferevent_disable(stream_.get(), EV_READ | EV_WRITE);
    evbuffer* unsent = bufferevent_get_output(stream_.get());
    evbuffer_unfreeze(unsent, 1);
    evbuffer_write(unsent, socket_.get());
}

std::unique_ptr<LinkConnection> LinkConnection::connect(event_base& base, const sockaddr_storage& address,
                                                        std::chrono::milliseconds silenceLimit, Owner& owner) {
    engine::Descriptor socket(::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket) return nullptr;
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
        return nullptr;
    }
    return std::make_unique<LinkConnection>(base, std::move(socket), silenceLimit, owner);
}

void LinkConnection::send(const LinkFrame& frame) {
    if (evbuffer_get_length(bufferevent_get_output(stream_.get())) > maxUnsent) {
        // Ends it once this call and whoever made it are done.
        bufferevent_disable(stream_.get(), EV_READ | EV_WRITE);
        bufferevent_trigger_event(stream_.get(), BEV_EVENT_ERROR, BEV_TRIG_DEFER_CALLBACKS);
        return;
    }
    const std::string bytes = frame.encode();
    bufferevent_write(stream_.get(), bytes.data(), bytes.size());
}

bool LinkConnection::readFrames() {
    evbuffer* input = bufferevent_get_input(stream_.get());
    while (evbuffer_get_length(input) >= LinkFrame::headerSize) {
        std::uint32_t header = 0;
        evbuffer_copyout(input, &header, sizeof header);
        const std::size_t size = ntohl(header);
        if (size == 0 || size > LinkFrame::maxSize) return false;
        if (evbuffer_get_length(input) < LinkFrame::headerSize + size) break;

        LinkFrame frame{.body = std::string(size - 1, '\0')};
        evbuffer_drain(input, LinkFrame::headerSize);
        evbuffer_remove(input, &frame.kind, 1);
        evbuffer_remove(input, frame.body.data(), frame.body.size());
        hasSpoken_ = true;
        if (frame.kind != LinkFrame::Kind::Heartbeat && !owner_.onFrame(*this, frame)) return false;
    }
    return true;
}

} // namespace desktop
