/*
 * Puts the main screen together and hands the user record on to its parts. The constructor adds
 * the sign-in layer, the top bar, the menu and the game slots as tagged children. Entering the
 * stage makes the screen the receiver of the host's reports and resumes an earlier sign-in. Once a
 * server answer has filled the record, gameInit fills the bar and asks for the games.
 */
#include "game/lobby/CHInternetGame.h"

#include "game/lobby/CHInternetSubGame.h"
#include "game/lobby/CHInternetTopBar.h"
#include "game/lobby/LobbyLook.h"
#include "game/lobby/LobbyRequests.h"
#include "game/lobby/MatchKindChoice.h"
#include "game/lobby/panels/CHInternetFindLayer.h"
#include "game/lobby/panels/CHInternetFriendLayer.h"
#include "game/lobby/panels/CHInternetInfoLayer.h"
#include "game/lobby/panels/CHInternetRankLayer.h"
#include "game/lobby/panels/CHInternetReplayLayer.h"
#include "game/net/CHInternetCommon.h"

namespace quarro {

CHInternetGame::CHInternetGame() : ColorLayer(colors::white) {
    place(makeSprite(ResourceImageTag::PanelBackground), screenCentre);
    // The order of these calls does not decide what covers what. A role is also a z-order, so the
    // sign-in layer at 100 lies over the menu at 30 and a panel at 50, although it is made first.
    createLoginLayer();
    topBar_ = add(CHInternetTopBar::create(), Child::TopBar);
    createMenu();
    subGame_ = add(CHInternetSubGame::create(), Child::Slots);
}

Ref<Scene> CHInternetGame::createScene() {
    return Scene::create(create(), std::string(layerName));
}

GButtonDelegate*& CHInternetGame::mGButtonDelegate() {
    return shared<GButtonDelegate*>();
}

void CHInternetGame::onEnter() {
    // Set before resumeSignIn, which may ask the host to sign in: a sign-in report that finds null
    // here leaves the record untouched and is lost.
    mGButtonDelegate() = this;
    resumeSignIn();
    refreshList();
}

void CHInternetGame::onExit() {
    mGButtonDelegate() = nullptr;
}

void CHInternetGame::remove(Child role) {
    // Without such a child nothing happens, so a caller need not know whether a panel or a
    // question is open.
    if (Node* child = childByTag(role)) child->removeFromParent();
}

void CHInternetGame::createMenu() {
    Menu& menu = *add(Menu::create(), Child::MenuBar);
    const auto addEntry = [&menu](ResourceImageTag icon, Point centre, ButtonAction action) {
        addIconButton(menu, icon, centre, std::move(action), {200, 200});
    };
    // Wraps a panel's create function in a button action. The panel is made at the tap, not when
    // the menu is built.
    const auto opening = [this](auto createPanel) { return [this, createPanel] { add(createPanel(), Child::Panel); }; };

    addEntry(ResourceImageTag::SearchIcon, {180, 1600}, [this] { createGamePopup(); });
    addEntry(ResourceImageTag::FriendIcon, {420, 1600}, opening(CHInternetFriendLayer::create));
    addEntry(ResourceImageTag::ReplayIcon, {660, 1600}, opening(CHInternetReplayLayer::create));
    addEntry(ResourceImageTag::InfoIcon, {900, 1600}, opening(CHInternetInfoLayer::create));
    addEntry(ResourceImageTag::TrophyIcon, {180, 200}, opening(CHInternetRankLayer::create));
    addCloseButton(menu, [] { stage().popScene(); });
}

void CHInternetGame::createGamePopup() {
    chooseMatchKind(this, AfterRefusal::StaysOpen, [this](bool ranked) {
        add(CHInternetFindLayer::createWithState(ranked ? FindState::Ranked : FindState::Normal), Child::Panel);
    });
}

void CHInternetGame::gameInit() {
    fillTopBar();
    createMyGameList();
}

void CHInternetGame::createMyGameList() {
    CHInternetCommon::getInstance().refreshUserData(playerId(), whileOpen(subGame_, &CHInternetSubGame::makeScreen));
}

void CHInternetGame::commandRefreshUserInfo() {
    const Scene* scene = stage().runningScene();
    // Without a running scene, or without a child of that name in it, nothing is redrawn. The
    // slots are then reloaded by onEnter when the screen comes back.
    if (auto* screen = scene ? scene->childByName<CHInternetGame>(layerName) : nullptr) screen->onRefreshUserInfo();
}

void CHInternetGame::onRefreshUserInfo() {
    refreshList();
    fillTopBar();
}

void CHInternetGame::refreshList() {
    subGame_->refreshList();
}

void CHInternetGame::fillTopBar() {
    const CHUserInfo& user = CHUserInfo::current();
    topBar_->setNick(user.nick);
    topBar_->setCoin(user.coin);
    topBar_->setPoint(user.point);
}

} // namespace quarro
