#include "host/desktop/link/LinkGuest.h"

#include <algorithm>

namespace desktop {
namespace {

constexpr std::chrono::milliseconds searchInterval{1000};

} // namespace

LinkGuest::LinkGuest(Context context) : LinkRole(std::move(context)) {
    const LinkOptions& options = this->context().options;
    for (const IpAddress& peer : options.peers) {
        for (int offset = 0; offset < LinkOptions::portCount; ++offset) {
            doors_.push_back({.address = peer.withPort(options.firstPort + offset)});
        }
    }
    search_.emplace(this->context().base, searchInterval, [this] { knock(); });
    knock();
}

void LinkGuest::knock() {
    for (Door& door : doors_) {
        if (door.connection) continue;
        door.connection = LinkConnection::connect(context().base, door.address, context().options.silenceLimit, *this);
    }
}

bool LinkGuest::knockAgain(Door& door) {
    door.isKnockingAgain = true;
    door.connection = LinkConnection::connect(context().base, door.address, context().options.silenceLimit, *this);
    return door.connection != nullptr;
}

void LinkGuest::join(const std::string& address) {
    const auto door =
        std::ranges::find_if(doors_, [&](const Door& each) { return each.host && each.host->address == address; });
    if (door == doors_.end() || std::ranges::any_of(doors_, &Door::joining)) return LinkRole::join(address);
    door->joining = true;
    door->joinEnd = Clock::now() + context().options.joinPatience;
    // Knocking again, it asks once the host has shown itself.
    if (door->connection && !door->isKnockingAgain) {
        door->connection->send({LinkFrame::Kind::Join, context().self.encode()});
    } else if (!door->connection && !knockAgain(*door)) {
        LinkRole::join(address);
        *door = {.address = door->address};
    }
}

LinkGuest::Door& LinkGuest::doorOf(const LinkConnection& connection) {
    return *std::ranges::find_if(doors_, [&](const Door& door) { return door.connection.get() == &connection; });
}

bool LinkGuest::onGreeting(LinkConnection& connection, const LinkFrame& frame) {
    Door& door = doorOf(connection);
    if (frame.kind == LinkFrame::Kind::Offer && (!door.host || door.isKnockingAgain)) {
        std::optional<LinkIdentity> host = LinkIdentity::decode(frame.body);
        if (!host) return false;
        if (std::exchange(door.isKnockingAgain, false)) {
            if (*host == *door.host) {
                // Asked only now, since another host could have taken the port meanwhile.
                if (door.joining) connection.send({LinkFrame::Kind::Join, context().self.encode()});
                return true;
            }
            // Another host has taken the port, and must not take a guest that asked for the one before.
            if (door.joining) return false;
            context().report("discoverUnAvailableServer", {door.host->address});
        }
        door.host = std::move(host);
        context().report("discoverAvailableServer", {door.host->name, door.host->address});
        return true;
    }
    if (frame.kind != LinkFrame::Kind::Welcome || !door.joining) return false;
    link(std::move(door.connection), *door.host, "connectedToServer");
    search_.reset();
    doors_.clear();
    return true;
}

void LinkGuest::onGreetingEnded(LinkConnection& connection) {
    Door& door = doorOf(connection);
    // A host that hangs up once it has shown itself has made way for others, or hung up for the time limit, perhaps
    // before it read a wish to join. One that refuses hangs up on the next knock before it shows itself.
    if (door.host && !door.isKnockingAgain && connection.wasHungUpOn()) {
        if (!door.joining) {
            // At the next search, so that guests who crowd a host do not push each other out without end.
            door.connection.reset();
            door.isKnockingAgain = true;
            return;
        }
        if (Clock::now() < door.joinEnd && knockAgain(door)) return;
    }
    if (door.host) {
        context().report(door.joining ? "failToConnectToServer" : "discoverUnAvailableServer", {door.host->address});
    }
    door = {.address = door.address};
}

} // namespace desktop
