/*
 * Forwards each request to the host method of the same name through callHost, which builds the
 * signature from the C++ types of the arguments.
 */
#include "game/app/bridge/CHNative.h"

#include "game/app/bridge/HostCall.h"
#include "game/net/CHInternetCommon.h"

namespace quarro {

void CHNative::initGame() {
    callHost("initGame");
}

void CHNative::interAd() {
    const CHInternetCommon& settings = CHInternetCommon::getInstance();
    // The order and types of these three fields make up the signature the host is asked for, so
    // changing either here means changing the host's method too.
    callHost("interAd", settings.admob, settings.adbuddiz, settings.vungle);
}

void CHNative::coinAd() {
    callHost("coinAd");
}

void CHNative::trackerScreenView(std::string_view screen) {
    callHost("trackerScreenView", screen);
}

void CHNative::trackerEvent(std::string_view category, std::string_view action) {
    callHost("trackerEvent", category, action);
}

void CHNative::googleLogin() {
    callHost("googleLogin");
}

void CHNative::googleLogout() {
    callHost("googleLogout");
}

void CHNative::facebookLogin() {
    callHost("facebookLogin");
}

void CHNative::facebookLogout() {
    callHost("facebookLogout");
}

void CHNative::openWeb(std::string_view address) {
    callHost("openWeb", address);
}

void CHNative::openUpdatePage() {
    callHost("openUpdatePage");
}

std::string CHNative::getPushID() {
    // The result type has to be named, since callHost returns void by default; it also makes the
    // signature end in a string.
    return callHost<std::string>("getPushID");
}

} // namespace quarro
