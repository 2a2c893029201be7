#pragma once

#include <memory>

#include <event2/bufferevent.h>

#include "engine/io/Descriptor.h"
#include "host/desktop/link/EventLoop.h"
#include "host/desktop/link/LinkFrame.h"

namespace desktop {

/// One TCP connection that carries frames and never blocks. It sends and takes in the heartbeats by itself.
class LinkConnection {
public:
    class Owner {
    public:
        /// False, for a frame that is out of place, ends the connection. It must not be destroyed in here.
        virtual bool onFrame(LinkConnection& connection, const LinkFrame& frame) = 0;
        /// It could not be made, or the peer has closed it, fallen silent, stopped reading or broken the protocol. The
        /// owner destroys the connection.
        virtual void onEnded(LinkConnection& connection) = 0;

    protected:
        ~Owner() = default;
    };

    /// Takes over a socket that does not block and is connected, or connecting.
    LinkConnection(event_base& base, engine::Descriptor socket, std::chrono::milliseconds silenceLimit, Owner& owner);
    LinkConnection(const LinkConnection&) = delete;
    LinkConnection& operator=(const LinkConnection&) = delete;
    /// What is still to be sent goes out if the socket takes it at once.
    ~LinkConnection();

    /// Null when it fails on the spot.
    static std::unique_ptr<LinkConnection> connect(event_base& base, const sockaddr_storage& address,
                                                   std::chrono::milliseconds silenceLimit, Owner& owner);

    /// A peer that leaves far more unread than a device of ours ever does has stopped listening: the connection ends.
    void send(const LinkFrame& frame);
    /// Whether it ended because the peer closed it, and not by a failure, by silence or by a frame out of place.
    bool wasHungUpOn() const { return wasHungUpOn_; }
    /// Whether a whole frame has come, if only a heartbeat.
    bool hasSpoken() const { return hasSpoken_; }

private:
    /// False when the connection has to end.
    bool readFrames();

    Owner& owner_;
    engine::Descriptor socket_;
    engine::Handle<bufferevent, bufferevent_free> stream_;
    Ticker heart_;
    bool wasHungUpOn_ = false;
    bool hasSpoken_ = false;
};

} // namespace desktop
