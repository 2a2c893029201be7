/*
 * Puts yes-or-no questions to the player in a popup and passes sign-in and sign-out requests to
 * the host, choosing the call by platform.
 */
#include "game/lobby/LobbyRequests.h"

#include "game/app/bridge/CHNative.h"
#include "game/app/kit/CHPopup.h"

namespace quarro {

void askPlayer(Node* screen, std::string_view question, std::function<void()> onYes) {
    CHPopup::simpleYesNo(question, whileOpen(screen, [onYes = std::move(onYes)](CHPopup*) { onYes(); }), nullptr);
}

void askHostToSignIn(CHLoginPlatform platform) {
    // Whatever is not Facebook goes to Google, None included; signing out follows the same rule.
    platform == CHLoginPlatform::Facebook ? CHNative::facebookLogin() : CHNative::googleLogin();
}

void askHostToSignOut(CHLoginPlatform platform) {
    platform == CHLoginPlatform::Facebook ? CHNative::facebookLogout() : CHNative::googleLogout();
}

} // namespace quarro
