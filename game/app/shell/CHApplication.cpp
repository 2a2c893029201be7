/*
 * Connects the game to the engine and to the host that runs it. Launching prepares the view and
 * the frame rate, then tells the host side through CHNative::initGame. From there the host drives
 * the game by the names listed in nativeMethods, which lead to the top menu, the Internet game,
 * the advertisements and the Bluetooth hub. Going to the background pauses the stage, and coming
 * back resumes it and refreshes the layers of the running scene.
 */
#include "game/app/shell/CHApplication.h"

#include <cstdlib>

#include "engine/Engine.h"
#include "game/app/bridge/CHCommon.h"
#include "game/app/bridge/HostCall.h"
#include "game/app/kit/CHRefreshable.h"
#include "game/app/shell/CHTopMenu.h"
#include "game/btplay/ZemBluetoothManager.h"
#include "game/lobby/CHInternetGame.h"
#include "game/net/CHInternetCommon.h"

namespace quarro {
namespace {

/// An event of the Bluetooth link, which goes to the hub with its texts.
template <class... Texts> NativeMethod linkEvent(std::string name, void (ZemBluetoothManager::*event)(Texts...)) {
    // Only the member pointer is captured; the hub is looked up when an event arrives, not when
    // the list is built.
    return nativeMethod(std::move(name),
                        [event](Texts... texts) { (ZemBluetoothManager::sharedBluetoothManager().*event)(texts...); });
}

} // namespace

bool CHApplication::onLaunch() {
    // Without a seed, the drand48 family would repeat the same sequence on every launch.
    srand48(CHCommon::getCurrentDeviceTime());

    Engine& engine = Engine::current();
    // A view may already be there, in which case it is kept; the design size is set either way.
    if (!engine.view()) engine.view() = View{"My Game"};
    engine.view()->designSize = screenSize;
    engine.setFrameInterval(Duration(1s) / 60);
    CHNative::initGame();
    return true;
}

void CHApplication::onBackground() {
    stage().pause();
}

void CHApplication::onForeground() {
    stage().resume();
    const Scene* scene = stage().runningScene();
    if (!scene) return;

    // A copy, since a refresh may add and remove layers.
    for (const auto& child : Array<Node>(scene->children())) {
        // Only direct children of the scene are asked, and those that are not CHRefreshable are
        // passed over.
        if (auto* layer = dynamic_cast<CHRefreshable*>(child.get())) layer->refreshScreen();
    }
}

SurfaceAttributes CHApplication::surfaceAttributes() const {
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};
}

std::vector<NativeMethod> CHApplication::nativeMethods() const {
    // The strings are what a host calls by, so renaming one here breaks its callers, while the C++
    // function behind it may change its name freely.
    return {
        nativeMethod("gameStart", CHTopMenu::commandStart),
        nativeMethod("showExitPopup", CHTopMenu::commandShowExit),
        nativeMethod("showLogout", CHInternetGame::commandShowLogout),
        nativeMethod("showLogin", CHInternetGame::commandShowLogin),
        nativeMethod("showNoEmail", CHInternetGame::commandShowNoEmail),
        nativeMethod("writeAdClickedTime", writeAdClickedTime),
        nativeMethod("payCoinReward", payCoinReward),
        nativeMethod("onReceivePush", CHInternetCommon::onReceivePush),
        nativeMethod("onAdbuddizFetch", onAdbuddizFetch),
        linkEvent("discoverAvailableServer", &ZemBluetoothManager::discoverAvailableServer),
        linkEvent("discoverUnAvailableServer", &ZemBluetoothManager::discoverUnAvailableServer),
        linkEvent("connectedToServer", &ZemBluetoothManager::connectedToServer),
        linkEvent("connectedFromClient", &ZemBluetoothManager::connectedFromClient),
        linkEvent("failToConnectToServer", &ZemBluetoothManager::failToConnectToServer),
        linkEvent("disconnected", &ZemBluetoothManager::disconnected),
        linkEvent("recievedMessage", &ZemBluetoothManager::recievedMessage),
    };
}

void CHApplication::writeAdClickedTime() {
    CHCommon::writeAdClickTime();
}

void CHApplication::payCoinReward() {
    CHInternetCommon::getInstance().httpSendCoinReward();
}

void CHApplication::onAdbuddizFetch(bool success, const std::string& message) {
    // Works on a copy, so the callback may replace the field while it runs. With no callback set,
    // the result is dropped.
    if (const auto callback = CHInternetCommon::getInstance().adFetchCallback) callback(success, message);
}

} // namespace quarro
