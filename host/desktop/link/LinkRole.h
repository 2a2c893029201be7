#pragma once

#include <atomic>

#include "engine/platform/Host.h"
#include "host/desktop/link/LinkConnection.h"
#include "host/desktop/link/LinkOptions.h"

namespace desktop {

/// This device as a host or as a guest, from the opening of a link to its closing. It lives on the link's thread.
class LinkRole : protected LinkConnection::Owner {
public:
    /// Tells the game of an event, by the name and the arguments of its native method.
    using Report = std::function<void(std::string event, engine::HostArguments)>;

    struct Context {
        event_base& base;
        LinkOptions options;
        LinkIdentity self;
        Report report;
        /// The bytes of the texts reported to the game that it has not taken yet.
        std::shared_ptr<const std::atomic<std::size_t>> untaken = std::make_shared<std::atomic<std::size_t>>(0);
    };

    explicit LinkRole(Context context) : context_(std::move(context)) {}
    virtual ~LinkRole() = default;

    /// To the other device, if there is one.
    void send(std::string text);
    virtual void setBlocked(bool /*blocked*/) {}
    virtual void join(const std::string& address);

protected:
    const Context& context() const { return context_; }
    bool isLinked() const { return link_ != nullptr; }
    /// From here on this connection carries the game's texts. Reports `event` with the other's name and address.
    void link(std::unique_ptr<LinkConnection> connection, LinkIdentity other, std::string event);

    // What happens on the connections that are not, or not yet, the link.
    virtual bool onGreeting(LinkConnection& connection, const LinkFrame& frame) = 0;
    virtual void onGreetingEnded(LinkConnection& connection) = 0;

private:
    bool onFrame(LinkConnection& connection, const LinkFrame& frame) final;
    void onEnded(LinkConnection& connection) final;

    Context context_;
    std::unique_ptr<LinkConnection> link_;
    LinkIdentity other_;
};

} // namespace desktop
