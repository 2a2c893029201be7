#include "host/desktop/link/LinkHost.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"

namespace desktop {
namespace {

/// Keeps a flood of connections from using up the program's file descriptors.
constexpr std::size_t maxVisitors = 64;
/// Between two passes of accepting, the loop reads and writes, so that a guest's answer to the offer is read before
/// the connections that came after it push it out. No test holds this: only link_bench, whose flood no test can make,
/// shows it.
constexpr int acceptsPerPass = 16;

} // namespace

LinkHost::LinkHost(Context context)
    : LinkRole(std::move(context)),
      deadline_(evtimer_new(
          &this->context().base, [](int, short, void* self) { static_cast<LinkHost*>(self)->dismissLate(); }, this)),
      nextPass_(evtimer_new(
          &this->context().base,
          [](int, short, void* self) {
              auto& host = *static_cast<LinkHost*>(self);
              host.acceptedThisPass_ = 0;
              evconnlistener_enable(host.listener_.get());
          },
          this)) {
    const LinkOptions& options = this->context().options;
    for (int offset = 0; offset < LinkOptions::portCount; ++offset) {
        if (listenOn(options.firstPort + offset)) return;
    }
    const std::string reason = std::generic_category().message(errno);
    engine::log("Cannot host a link on " + options.listen.text() + " from port " + std::to_string(options.firstPort) +
                ": " + reason);
}

bool LinkHost::listenOn(int port) {
    const auto onAccepted = [](evconnlistener*, evutil_socket_t socket, sockaddr*, int, void* self) {
        static_cast<LinkHost*>(self)->accept(engine::Descriptor(socket));
    };
    const sockaddr_storage address = context().options.listen.withPort(port);
    listener_.reset(evconnlistener_new_bind(&context().base, onAccepted, this,
                                            LEV_OPT_CLOSE_ON_FREE | LEV_OPT_CLOSE_ON_EXEC | LEV_OPT_REUSEABLE, -1,
                                            reinterpret_cast<const sockaddr*>(&address), sizeof address));
    return listener_ != nullptr;
}

void LinkHost::setBlocked(bool blocked) {
    blocked_ = blocked;
    if (blocked) visitors_.clear();
}

void LinkHost::accept(engine::Descriptor socket) {
    if (++acceptedThisPass_ == acceptsPerPass) {
        evconnlistener_disable(listener_.get());
        const timeval now{};
        evtimer_add(nextPass_.get(), &now);
    }
    if (blocked_ || isLinked()) return;
    if (visitors_.size() >= maxVisitors) makeRoom();
    Owner& owner = *this;
    auto visitor =
        std::make_unique<LinkConnection>(context().base, std::move(socket), context().options.silenceLimit, owner);
    visitor->send({LinkFrame::Kind::Offer, context().self.encode()});
    visitors_.push_back({std::move(visitor), Clock::now()});
    if (!evtimer_pending(deadline_.get(), nullptr)) {
        const timeval limit = toTimeval(context().options.joinLimit);
        evtimer_add(deadline_.get(), &limit);
    }
}

void LinkHost::makeRoom() {
    // A guest that has said anything whole, if only a sign of life, is a device of ours; a connection that has not
    // may be anything.
    auto leaving =
        std::ranges::find_if(visitors_, [](const Visitor& visitor) { return !visitor.connection->hasSpoken(); });
    if (leaving == visitors_.end()) leaving = visitors_.begin();
    visitors_.erase(leaving);
}

void LinkHost::dismissLate() {
    const Clock::time_point now = Clock::now();
    const auto limit = context().options.joinLimit;
    while (!visitors_.empty() && visitors_.front().arrival + limit <= now) visitors_.pop_front();
    if (visitors_.empty()) return;
    const timeval rest =
        toTimeval(std::chrono::ceil<std::chrono::microseconds>(visitors_.front().arrival + limit - now));
    evtimer_add(deadline_.get(), &rest);
}

std::list<LinkHost::Visitor>::iterator LinkHost::visitorOn(const LinkConnection& connection) {
    return std::ranges::find(visitors_, &connection, [](const Visitor& visitor) { return visitor.connection.get(); });
}

bool LinkHost::onGreeting(LinkConnection& connection, const LinkFrame& frame) {
    const auto guest = frame.kind == LinkFrame::Kind::Join ? LinkIdentity::decode(frame.body) : std::nullopt;
    // The game tells the players apart by their addresses.
    if (!guest || guest->address == context().self.address) return false;
    connection.send({LinkFrame::Kind::Welcome});
    link(std::move(visitorOn(connection)->connection), *guest, "connectedFromClient");
    visitors_.clear();
    return true;
}

void LinkHost::onGreetingEnded(LinkConnection& connection) {
    if (const auto visitor = visitorOn(connection); visitor != visitors_.end()) visitors_.erase(visitor);
}

} // namespace desktop
