/*
 * Splits what happens on a device's connections in two: the one held in link_ carries the game's
 * texts, and the others go to the subclass as greetings. The subclass promotes a connection with
 * link(), and from then on its texts and its end are reported under the name and address kept in
 * other_.
 */
#include "host/desktop/link/LinkRole.h"

namespace desktop {
namespace {

/// More than a device of ours sends before its peer's game has played what came before.
constexpr std::size_t maxUntaken = 4 * LinkFrame::maxSize;

} // namespace

void LinkRole::send(std::string text) {
    if (link_) link_->send({LinkFrame::Kind::Text, std::move(text)});
}

void LinkRole::join(const std::string& address) {
    context_.report("failToConnectToServer", {address});
}

void LinkRole::link(std::unique_ptr<LinkConnection> connection, LinkIdentity other, std::string event) {
    link_ = std::move(connection);
    other_ = std::move(other);
    context_.report(std::move(event), {other_.name, other_.address});
}

bool LinkRole::onFrame(LinkConnection& connection, const LinkFrame& frame) {
    if (&connection != link_.get()) return onGreeting(connection, frame);
    // This text counts together with those the game has not taken yet; a sum of exactly maxUntaken
    // still passes.
    if (frame.kind != LinkFrame::Kind::Text || *context_.untaken + frame.body.size() > maxUntaken) return false;
    context_.report("recievedMessage", {other_.name, other_.address, frame.body});
    return true;
}

void LinkRole::onEnded(LinkConnection& connection) {
    if (&connection != link_.get()) return onGreetingEnded(connection);
    // This destroys the object that `connection` names, so nothing below may use it. other_ stays
    // for the report.
    link_.reset();
    context_.report("disconnected", {other_.name, other_.address});
}

} // namespace desktop
