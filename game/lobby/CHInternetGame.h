#pragma once

#include "engine/scene/Layer.h"
#include "game/Util/Prelude.h"
#include "game/lobby/GButtonDelegate.h"

namespace quarro {

class CHInternetSubGame;
class CHInternetTopBar;
class CHPopup;
class ServerAnswer;

/// The main screen of Internet play: the sign-in, the player's games and the way to every panel.
class CHInternetGame : public ColorLayer, public GButtonDelegate {
public:
    /// The screen's name among the children of its scene.
    static constexpr std::string_view layerName = "menu_internet";

    CHInternetGame();
    static Ref<CHInternetGame> create() { return make<CHInternetGame>(); }
    static Ref<Scene> createScene();

    /// Redraws the main screen from the user record, if it is the running screen.
    static void commandRefreshUserInfo();
    /// Reloads the table of game slots.
    void refreshList();

    // The host's sign-in reports. They reach the main screen only while it is on stage.

    /// The player has signed in under that address.
    static void commandShowLogout(CHLoginPlatform platform, const std::string& email);
    /// The player has signed out, or did not get as far as signing in.
    static void commandShowLogin();
    static void commandShowNoEmail();

    void showLogin() override;
    void showLogout(CHLoginPlatform platform) override;

protected:
    void onEnter() override;
    void onExit() override;

private:
    /// Each is both a tag and a z-order.
    enum class Child { Slots = 10, MenuBar = 30, TopBar = 40, Panel = 50, Login = 100, RegisterQuestion = 10000 };

    /// The main screen that is on stage, or null.
    static GButtonDelegate*& mGButtonDelegate();

    template <class T> T* add(const Ref<T>& node, Child role) { return addChild(node, role, role); }
    void remove(Child role);

    void createMenu();
    void createGamePopup();
    void gameInit();
    void createMyGameList();
    void onRefreshUserInfo();
    void fillTopBar();

    // Signing in and connecting.

    void createLoginLayer();
    void slideLoginLayer(Point position);
    void resumeSignIn();
    void signIn(CHLoginPlatform platform);
    void closeLoginPopup();
    void connectServer();
    void onResponseConnectServer(const ServerAnswer& answer);
    void askToRegister();
    void registerUser();
    void onResponseRegisterUser(const ServerAnswer& answer);

    CHInternetTopBar* topBar_ = nullptr;
    CHInternetSubGame* subGame_ = nullptr;
    Layer* loginLayer_ = nullptr;
    CHPopup* loginPopup_ = nullptr; ///< Null unless the host is signing in.
};

} // namespace quarro
