#pragma once

#include "game/app/shell/CHApplication.h"
#include "tests/support/Device.h"

namespace test {

/// The game on a device, started as its host would start it.
class App : public Device {
public:
    explicit App(DeviceOptions options = {}) : Device(std::make_unique<quarro::CHApplication>(), std::move(options)) {
        callNative("gameStart");
    }

    void pressBack() { callNative("showExitPopup"); }
};

} // namespace test
