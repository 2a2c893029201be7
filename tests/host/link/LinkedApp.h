#pragma once

#include <unistd.h>

#include "host/desktop/link/LinkService.h"
#include "tests/support/App.h"

namespace test {

/// A loopback address that is this process's alone, so that tests running side by side never meet.
inline desktop::LinkOptions privateLink() {
    const int id = getpid();
    const auto address = desktop::IpAddress::parse("127." + std::to_string(64 + (id >> 16)) + "." +
                                                   std::to_string(id >> 8 & 255) + "." + std::to_string(id & 255));
    // Away from the usual ports, which a game on this machine may have taken on every address.
    return {.firstPort = 28650, .listen = *address, .peers = {*address}};
}

/// The game with the desktop's link service.
class LinkedApp : public App {
public:
    explicit LinkedApp(DeviceOptions device = {}, desktop::LinkOptions link = privateLink())
        : App(std::move(device)), service_(host(), engine(), std::move(link)) {}

private:
    desktop::LinkService service_;
};

} // namespace test
