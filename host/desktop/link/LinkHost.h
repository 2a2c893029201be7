#pragma once

#include <list>

#include <event2/listener.h>

#include "host/desktop/link/LinkRole.h"

namespace desktop {

/// Offers itself to whoever connects, and takes one guest. While it is blocked or has its guest it hangs up on
/// everyone else, and so drops off their lists. It also hangs up on a guest that has not joined within the time
/// limit, and, when it holds as many as it may, on the one that has waited longest, so that a new one always gets in:
/// first on one that has sent no whole frame, so that a flood of connections does not push out guests that browse.
/// It accepts a few connections at a time, and reads and writes between, so that a guest's wish to join is read
/// before it is pushed out.
class LinkHost final : public LinkRole {
public:
    /// With no port to be had it says so in the log, and nobody finds it.
    explicit LinkHost(Context context);

    void setBlocked(bool blocked) override;

private:
    using Clock = std::chrono::steady_clock;

    struct Visitor {
        std::unique_ptr<LinkConnection> connection;
        Clock::time_point arrival;
    };

    bool listenOn(int port);
    void accept(engine::Descriptor socket);
    void makeRoom();
    void dismissLate();
    bool onGreeting(LinkConnection& connection, const LinkFrame& frame) override;
    void onGreetingEnded(LinkConnection& connection) override;
    std::list<Visitor>::iterator visitorOn(const LinkConnection& connection);

    engine::Handle<evconnlistener, evconnlistener_free> listener_;
    /// The guests that have this host on their lists, in the order in which they came.
    std::list<Visitor> visitors_;
    engine::Handle<event, event_free> deadline_;
    engine::Handle<event, event_free> nextPass_;
    int acceptedThisPass_ = 0;
    bool blocked_ = false;
};

} // namespace desktop
