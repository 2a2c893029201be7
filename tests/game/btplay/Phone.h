#pragma once

#include <deque>

#include "game/btplay/BluetoothInterface.h"
#include "tests/support/App.h"

namespace test {

using Texts = std::vector<std::string>;

/// The game under a Bluetooth service that the test works by hand, so that it decides when each text arrives.
class Phone : public App {
public:
    explicit Phone(std::string deviceName = "Ann", DeviceOptions options = {});

    void receive(std::string text) { callNative("recievedMessage", {"Peer", "peer", std::move(text)}); }
    /// The texts that were sent since the last time of asking.
    Texts takeSent();
    /// The calls that open, close or block the link, since the last time of asking.
    Texts takeLinkCalls();

    /// Taps a button of the setup screens, and waits until it has sprung back and acted.
    template <class Target> void push(Target target) {
        tap(target);
        wait(100ms);
    }

    std::string name;
    int role = 0; ///< As the service numbers it.
    std::deque<std::string> outbox;
};

} // namespace test
