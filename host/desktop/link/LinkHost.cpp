#include "host/desktop/link/LinkHost.h"

#include <system_error>

#include "engine/core/Log.h"

namespace desktop {
namespace {

/// Keeps a flood of connections from using up the program's file descriptors.
constexpr std::size_t maxVisitors = 64;

} // namespace

LinkHost::LinkHost(Context context) : LinkRole(std::move(context)) {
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
    if (blocked_ || isLinked() || visitors_.size() >= maxVisitors) return;
    Owner& owner = *this;
    auto visitor =
        std::make_unique<LinkConnection>(context().base, std::move(socket), context().options.silenceLimit, owner);
    visitor->send({LinkFrame::Kind::Offer, context().self.encode()});
    LinkConnection* key = visitor.get();
    visitors_.emplace(key, std::move(visitor));
}

bool LinkHost::onGreeting(LinkConnection& connection, const LinkFrame& frame) {
    const auto guest = frame.kind == LinkFrame::Kind::Join ? LinkIdentity::decode(frame.body) : std::nullopt;
    // The game tells the players apart by their addresses.
    if (!guest || guest->address == context().self.address) return false;
    connection.send({LinkFrame::Kind::Welcome});
    link(std::move(visitors_[&connection]), *guest, "connectedFromClient");
    visitors_.clear();
    return true;
}

} // namespace desktop
