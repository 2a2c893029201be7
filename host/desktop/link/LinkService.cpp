/*
 * Answers the game's Bluetooth calls on the engine's side, while the role that does the networking
 * lives on the loop's thread. A request is posted to the loop and acts on role_ there; an event
 * comes back through the reporter, which posts it to the engine. link_ is the engine side's own
 * record of what is open, and role_ is touched only in posted work. Opening closes the old link
 * first, and events of a closed link are dropped.
 */
#include "host/desktop/link/LinkService.h"

#include <array>
#include <climits>

#include "host/desktop/link/LinkGuest.h"
#include "host/desktop/link/LinkHost.h"

namespace desktop {
namespace {

using engine::HostArguments;

constexpr std::string_view nameKey = "link_name";

std::string machineName() {
    // The array starts as zeros and its last byte is never offered to gethostname, so a name that
    // is cut short still ends in a zero.
    std::array<char, HOST_NAME_MAX + 1> name{};
    return gethostname(name.data(), name.size() - 1) == 0 ? name.data() : "Quarro";
}

} // namespace

LinkService::LinkService(engine::MethodTable& host, engine::Engine& engine, LinkOptions options)
    : engine_(engine), options_(std::move(options)) {
    const auto order = [&host](std::string_view method, auto body) {
        host.defineVoid(method, "()V", [body](const HostArguments&) { body(); });
    };
    // The signature promises one string, and front() relies on it.
    const auto orderWithText = [&host](std::string_view method, auto body) {
        host.defineVoid(method, "(Ljava/lang/String;)V",
                        [body](const HostArguments& arguments) { body(std::get<std::string>(arguments.front())); });
    };
    const auto question = [&host](std::string_view method, auto body) {
        host.define(method, "()Ljava/lang/String;", [body](const HostArguments&) { return body(); });
    };

    order("openHost", [this] { open<LinkHost>(RoleCode::Host); });
    order("openGuest", [this] { open<LinkGuest>(RoleCode::Guest); });
    order("openClose", [this] { close(); });
    order("block", [this] { tellRole([](LinkRole& role) { role.setBlocked(true); }); });
    order("unblock", [this] { tellRole([](LinkRole& role) { role.setBlocked(false); }); });
    orderWithText("connectToServer", [this](const std::string& address) {
        // With no link open there is no role to report the failure, so the answer is given here,
        // and tellRole below does nothing.
        if (!link_) engine_.callNative("failToConnectToServer", {address});
        tellRole([address](LinkRole& role) { role.join(address); });
    });
    orderWithText("sendToAllBTMessage",
                  [this](const std::string& text) { tellRole([text](LinkRole& role) { role.send(text); }); });
    orderWithText("setBluetoothName", [this](const std::string& name) { engine_.settings().setString(nameKey, name); });
    question("getBluetoothName", [this] { return name(); });
    question("getMyAddress", [this] { return address_; });
    question("getServerAddress", [this] { return link_ ? link_->serverAddress : std::string(); });
    // This tells which role was opened, not whether another device is connected: 0 for none, 1 for
    // a host, 2 for a guest.
    host.define("getBTState", "()I",
                [this](const HostArguments&) { return static_cast<int>(link_ ? link_->role : RoleCode::None); });
}

LinkService::~LinkService() {
    close();
}

template <class Role> void LinkService::open(RoleCode role) {
    close();
    if (!loop_) loop_.emplace();
    // The new link must be in place before reporter() is called, because the reporter keeps a weak
    // pointer to it.
    link_ = std::make_shared<Link>(Link{role});
    auto untaken = std::make_shared<std::atomic<std::size_t>>(0);
    // Members in braces are initialised from left to right, so reporter() has its copy of the
    // counter before the last member moves it away. The name is copied too: one that is set later
    // shows only when a link is opened again.
    LinkRole::Context context{loop_->base(), options_, {name(), address_}, reporter(untaken), std::move(untaken)};
    loop_->post([this, context = std::move(context)] { role_ = std::make_unique<Role>(context); });
}

void LinkService::close() {
    // link_ is set only after the loop exists, so a link to close means a loop to post to. A
    // second close finds null and does nothing.
    if (std::exchange(link_, nullptr)) loop_->post([this] { role_.reset(); });
}

void LinkService::tellRole(std::function<void(LinkRole&)> request) {
    // The check looks at link_, since role_ belongs to the other thread. The role was posted when
    // the link was opened, so this relies on the loop running its posts in order.
    if (link_) loop_->post([this, request = std::move(request)] { request(*role_); });
}

LinkRole::Report LinkService::reporter(std::shared_ptr<std::atomic<std::size_t>> untaken) const {
    return [&engine = engine_, weakLink = std::weak_ptr(link_), untaken = std::move(untaken)](std::string event,
                                                                                              HostArguments arguments) {
        // Only texts count. One of 300 bytes raises the counter by 300 here, and the posted task
        // takes the 300 off again, even when its link has closed meanwhile.
        const std::size_t size = event == "recievedMessage" ? std::get<std::string>(arguments.back()).size() : 0;
        *untaken += size;
        engine.post([&engine, weakLink, untaken, size, event = std::move(event), arguments = std::move(arguments)] {
            *untaken -= size;
            // What was still on its way when the game closed the link is not for the next one.
            const auto link = weakLink.lock();
            if (!link) return;
            // LinkRole::link puts the address last, after the name. It is stored before the game
            // hears of the event, so that getServerAddress already answers with it.
            if (event == "connectedToServer") link->serverAddress = std::get<std::string>(arguments.back());
            if (event == "disconnected") link->serverAddress.clear();
            engine.runNative(event, arguments);
        });
    };
}

std::string LinkService::name() const {
    return engine_.settings().getString(nameKey, machineName());
}

} // namespace desktop
