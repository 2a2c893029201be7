#pragma once

#include <string>
#include <string_view>

namespace quarro {

/// What the game asks of its host. Each calls the host's method of the same name, if there is one.
class CHNative {
public:
    CHNative() = delete;

    static void initGame();

    /// Passes the advertising settings that the game server sent last.
    static void interAd();
    static void coinAd();

    static void trackerScreenView(std::string_view screen);
    static void trackerEvent(std::string_view category, std::string_view action);

    // The host answers these later, with `showLogout`, `showLogin` or `showNoEmail`.
    static void googleLogin();
    static void googleLogout();
    static void facebookLogin();
    static void facebookLogout();

    static void openWeb(std::string_view address);
    static void openUpdatePage();

    /// Empty when the host has none.
    static std::string getPushID();

    // These two need nothing from the host.

    /// The empty name stands for the system's default font.
    static std::string getSystemFontName() { return {}; }
    static void deleteFile(std::string_view /*file*/) {}
};

} // namespace quarro
