#pragma once

#include "host/desktop/link/LinkRole.h"

namespace desktop {

/// Knocks at every port where a host may be, and stays connected to the hosts that answer, so that it sees within a
/// second when one goes. A host hangs up after a while on a guest that has not joined, and to make way for others; the
/// guest then keeps the host on its list and knocks again at its next search, or, once it has asked to join, at once
/// and for a few seconds. It keeps the host, and its wish to join, if the same host answers. The search ends when it
/// has joined one.
class LinkGuest final : public LinkRole {
public:
    explicit LinkGuest(Context context);

    void join(const std::string& address) override;

private:
    using Clock = std::chrono::steady_clock;

    struct Door {
        sockaddr_storage address;
        std::unique_ptr<LinkConnection> connection;
        std::optional<LinkIdentity> host;
        bool joining = false;
        /// When it stops knocking again, once it has asked to join.
        Clock::time_point joinEnd;
        /// The host has hung up, and has not yet answered the new knock.
        bool isKnockingAgain = false;
    };

    void knock();
    /// False when it fails on the spot.
    bool knockAgain(Door& door);
    Door& doorOf(const LinkConnection& connection);
    bool onGreeting(LinkConnection& connection, const LinkFrame& frame) override;
    void onGreetingEnded(LinkConnection& connection) override;

    std::vector<Door> doors_;
    std::optional<Ticker> search_;
};

} // namespace desktop
