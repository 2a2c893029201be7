// What the top menu asks of the game server. All of it is silent: without a server the rest of the game still works.
// What it asks on coming on stage also covers nothing, so that a server that is slow to answer holds up no tap.

#include "game/app/bridge/CHCommon.h"
#include "game/app/shell/CHTopMenu.h"
#include "game/lobby/CHInternetGame.h"
#include "game/net/CHHttpCommand.h"
#include "game/net/CHHttpHandler.h"
#include "game/net/CHInternetCommon.h"

namespace quarro {
namespace {

constexpr int clientVersion = 7;
constexpr bool silent = true;

/// Whether the answer confirms that this build is current. If there is a newer one, the application has to end.
bool onVersionResponse(const ServerAnswer& answer) {
    const auto newest = answer.result().integer();
    if (!answer.succeeded() || !newest) return false;
    if (*newest <= clientVersion) {
        CHCommon::current().isVersionOK = true;
        return true;
    }

    const auto update = [](CHPopup*) {
        CHNative::openUpdatePage();
        stage().end();
    };
    CHPopup::simpleYesNo(CHLanguage::getText(textRegion::NewUpdate), update, [](CHPopup*) { stage().end(); });
    return false;
}

void onAdInfoResponse(const ServerAnswer& answer) {
    if (!answer.succeeded()) return;
    const Json result = answer.result();
    CHInternetCommon& settings = CHInternetCommon::getInstance();
    settings.admob = result["admob"].integer().value_or(settings.admob);
    settings.vungle = result["vungle"].integer().value_or(settings.vungle);
    settings.adbuddiz = result["adbuddiz"].integer().value_or(settings.adbuddiz);
}

} // namespace

void CHTopMenu::greetServer() {
    if (!std::exchange(CHCommon::current().versionCheck, true)) {
        askServer(CHHttpCommand::makeCommandVersion(), onVersionResponse, silent, Cover::Nothing);
    }
    askServer(CHHttpCommand::makeCommandAdInfo(), onAdInfoResponse, silent, Cover::Nothing);
}

void CHTopMenu::openInternetGame() {
    if (!CHCommon::current().isVersionOK) return versionCheck();
    open(CHInternetGame::createScene);
}

void CHTopMenu::versionCheck() {
    const auto openIfCurrent = [](const ServerAnswer& answer) {
        if (onVersionResponse(answer)) openInternetGame();
    };
    askServer(CHHttpCommand::makeCommandVersion(), openIfCurrent, silent);
}

} // namespace quarro
