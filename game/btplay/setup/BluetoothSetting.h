#pragma once

#include <map>
#include <optional>
#include <span>

#include "engine/widgets/Label.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/TextBox.h"
#include "game/btplay/BluetoothCode.h"
#include "game/btplay/BluetoothInterface.h"
#include "game/play/BTObserver.h"

namespace quarro {

class BTClientListLayer;
class BTServerListLayer;

/// The screen on which two players link their devices: one hosts, the other finds and joins it, and the host
/// starts. The link and the hub's players outlive the screen.
class BluetoothSetting final : public Layer, private BTObserver, private TextBoxDelegate {
public:
    using StartFunction = std::function<void()>;

    explicit BluetoothSetting(StartFunction start);
    static Ref<BluetoothSetting> create(StartFunction start = {}) { return make<BluetoothSetting>(std::move(start)); }
    /// `start` runs on both devices once they have agreed to play, and is to replace this scene by the game.
    static Ref<Scene> scene(StartFunction start) { return Scene::create(create(std::move(start))); }

    /// Offers the choice of roles, and empties both lists.
    void setNormal();
    void setServer();
    void setClient();
    /// This guest has asked to join the host, which is to answer with its players within five seconds. Meanwhile
    /// the guest shows the players it expects.
    void awaitHost(const std::string& name, const std::string& address);

    MenuItem* getHostMenuItem() const { return hostMenuItem_.get(); }
    void setHostMenuItem(MenuItem* button) { hostMenuItem_ = button; }
    MenuItem* getGuestMenuItem() const { return guestMenuItem_.get(); }
    void setGuestMenuItem(MenuItem* button) { guestMenuItem_ = button; }
    MenuItem* getStartMenuItem() const { return startMenuItem_.get(); }
    void setStartMenuItem(MenuItem* button) { startMenuItem_ = button; }
    static std::string getSystemFontName() { return BluetoothInterface::getSystemFontNameBT(); }

private:
    enum class State { Normal, Host, Guest, LinkedGuest };
    enum class Button { Back, Host, Guest, Start };

    // BluetoothSetting.cpp: what the player sees and presses.
    void buildButtons(Menu& menu);
    void onEnter() override;
    void onTransitionFinished() override;
    void onExit() override;
    void onReturn(TextBox& box) override;
    void menuPressed(MenuItem* button);
    void menuExecute(MenuItem* button);
    void leave();
    void show(State state);

    // BluetoothSettingLink.cpp: what the link reports.
    void onDiscoverAvailableServer(const std::string& name, const std::string& address) override;
    void onDiscoverUnAvailableServer(const std::string& address) override;
    void onConnectedToServer(const std::string& name, const std::string& address) override;
    void onConnectedFromClient(const std::string& name, const std::string& address) override;
    void onFailToConnectToServer(const std::string& address) override;
    void onDisconnected(const std::string& name, const std::string& address) override;
    void onRecievedMessage(const std::string& name, const std::string& address, const std::string& message) override;
    void onError() override { closeLink(); }
    void catchUpWithLink();
    void obeyHost(kTagBluetoothCommandType command, kTagBluetoothCode code, std::span<const std::string> payload);
    void giveUpOn(const std::string& address);
    void pardon(const std::string& address);
    void onGuestReady();
    void requestStart();
    void closeLink();

    // The screen's own actions: a guest's wait for the players of the host that it picked, and the time for which it
    // passes over hosts that left it waiting.
    static constexpr int hostWaitTag = 0;
    static constexpr int pardonTag = 1;

    StartFunction startFunction_;
    bool answeredStart_ = false; ///< This guest has told the host to start, so the host is opening the game.
    /// Hosts that left this guest waiting, and so stay off its list for a while, by address, with the name of the
    /// offer that each has made since, if any.
    std::map<std::string, std::optional<std::string>> silentHosts_;
    Ref<MenuItem> hostMenuItem_;
    Ref<MenuItem> guestMenuItem_;
    Ref<MenuItem> startMenuItem_;
    BTServerListLayer* serverList_ = nullptr;
    BTClientListLayer* clientList_ = nullptr;
    Node* nameFrame_ = nullptr;
    TextBox* nameBox_ = nullptr;
    Label* namePrompt_ = nullptr;
    Label* helpLabel_ = nullptr;
};

} // namespace quarro
