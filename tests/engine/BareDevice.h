#pragma once

#include <gmock/gmock.h>

#include "engine/widgets/Menu.h"
#include "tests/support/Device.h"

namespace test {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

class BareApplication final : public Application {
public:
    bool onLaunch() override {
        Engine::current().view() = View{"Test", {1080, 1920}};
        Engine::current().setFrameInterval(10ms);
        return true;
    }
    void onBackground() override { stage().pause(); }
    void onForeground() override { stage().resume(); }
    SurfaceAttributes surfaceAttributes() const override { return {}; }
    std::vector<NativeMethod> nativeMethods() const override { return {}; }
};

/// The engine with one empty scene and no game, and a log for callbacks to write in.
class BareDevice : public testing::Test {
protected:
    BareDevice() {
        stage().pushScene(scene);
        device.settle();
    }

    /// A callback of any shape that logs `entry`.
    auto note(const std::string& entry) {
        return [this, entry](auto&&...) { entries.push_back(entry); };
    }
    std::vector<std::string> takeLog() { return std::exchange(entries, {}); }

    /// A button of 200 x 100 in a menu of its own.
    static MenuItem* addButton(Node& parent, Point position, MenuCallback callback, int zOrder = 0) {
        MenuItem* item = parent.addChild(Menu::create(), zOrder)->place(make<MenuItem>(std::move(callback)), position);
        item->setSize({200, 100});
        return item;
    }

    std::vector<std::string> entries;
    Device device{std::make_unique<BareApplication>()};
    Ref<Scene> scene = Scene::create();
};

} // namespace test
