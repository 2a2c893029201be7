#pragma once

#include "engine/Engine.h"
#include "engine/platform/MethodTable.h"
#include "host/desktop/link/LinkRole.h"

namespace desktop {

/// The desktop's stand-in for a Bluetooth service: it links two games over TCP, unencrypted. All that touches a
/// socket runs on a thread of its own, which starts when a link is first opened.
class LinkService {
public:
    /// Defines the Bluetooth methods in `host`, and reports to `engine`, which must outlive the service.
    LinkService(engine::MethodTable& host, engine::Engine& engine, LinkOptions options);
    LinkService(const LinkService&) = delete;
    LinkService& operator=(const LinkService&) = delete;
    ~LinkService();

private:
    /// Numbered as the game expects them.
    enum class RoleCode { None, Host, Guest };

    /// An open link, as far as the game has been told of it.
    struct Link {
        RoleCode role;
        std::string serverAddress;
    };

    template <class Role> void open(RoleCode role);
    void close();
    void tellRole(std::function<void(LinkRole&)> request);
    /// Counts in `untaken` the texts on their way to the game until it has taken them.
    LinkRole::Report reporter(std::shared_ptr<std::atomic<std::size_t>> untaken) const;
    std::string name() const;

    engine::Engine& engine_;
    LinkOptions options_;
    /// New for every run, so that two programs on one profile are two devices.
    std::string address_ = LinkIdentity::randomAddress();
    std::shared_ptr<Link> link_;
    std::unique_ptr<LinkRole> role_; ///< Belongs to the loop's thread.
    std::optional<EventLoop> loop_;
};

} // namespace desktop
