#pragma once

#include "host/desktop/link/LinkRole.h"

namespace desktop {

/// Knocks at every port where a host may be, and stays connected to the hosts that answer, so that it sees at
/// once when one goes. A host hangs up after a while on a guest that has not joined; the guest then knocks again at
/// once, and keeps the host on its list, and its wish to join, if the same host answers. The search ends when it has
/// joined one.
class LinkGuest final : public LinkRole {
public:
    explicit LinkGuest(Context context);

    void join(const std::string& address) override;

private:
    struct Door {
        sockaddr_storage address;
        std::unique_ptr<LinkConnection> connection;
        std::optional<LinkIdentity> host;
        bool joining = false;
        /// The host has hung up, and has not yet answered the new knock.
        bool isKnockingAgain = false;
        /// The wish to join has gone out a second time, after the host hung up.
        bool hasAskedAgain = false;
    };

    void knock();
    Door& doorOf(const LinkConnection& connection);
    bool onGreeting(LinkConnection& connection, const LinkFrame& frame) override;
    void onGreetingEnded(LinkConnection& connection) override;

    std::vector<Door> doors_;
    std::optional<Ticker> search_;
};

} // namespace desktop
