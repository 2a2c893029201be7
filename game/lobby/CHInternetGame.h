#pragma once

#include "engine/scene/Layer.h"
#include "game/Util/Prelude.h"
#include "game/lobby/GButtonDelegate.h"

namespace quarro {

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

    // The host's sign-in reports.

    static void commandShowLogout(CHLoginPlatform platform, const std::string& email);
    static void commandShowLogin();
    static void commandShowNoEmail();

    void showLogin() override;
    void showLogout(CHLoginPlatform platform) override;
};

} // namespace quarro
