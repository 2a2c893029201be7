#pragma once

#include <map>

#include <event2/listener.h>

#include "host/desktop/link/LinkRole.h"

namespace desktop {

/// Offers itself to whoever connects, and takes one guest. While it is blocked or has its guest it hangs up on
/// everyone else, and so drops off their lists.
class LinkHost final : public LinkRole {
public:
    /// With no port to be had it says so in the log, and nobody finds it.
    explicit LinkHost(Context context);

    void setBlocked(bool blocked) override;

private:
    bool listenOn(int port);
    void accept(engine::Descriptor socket);
    bool onGreeting(LinkConnection& connection, const LinkFrame& frame) override;
    void onGreetingEnded(LinkConnection& connection) override { visitors_.erase(&connection); }

    engine::Handle<evconnlistener, evconnlistener_free> listener_;
    /// The guests that have this host on their lists.
    std::map<LinkConnection*, std::unique_ptr<LinkConnection>> visitors_;
    bool blocked_ = false;
};

} // namespace desktop
