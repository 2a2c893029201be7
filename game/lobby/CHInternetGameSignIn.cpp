// The main screen's way from signed out to signed in: the host names the player, and the server then knows them
// or registers them.

#include "game/app/bridge/CHNative.h"
#include "game/app/kit/CHBufferingLayer.h"
#include "game/app/kit/CHPopup.h"
#include "game/lobby/CHInternetGame.h"
#include "game/lobby/CHInternetSubGame.h"
#include "game/lobby/LobbyLook.h"
#include "game/lobby/LobbyRequests.h"
#include "game/net/CHInternetCommon.h"
#include "game/net/wire/ZemCrypto.h"

namespace quarro {
namespace {

// Where the sign-in layer lies.
constexpr Point covering{0, 0};
// One screen width to the left, which puts the whole layer beside the stage.
constexpr Point outOfTheWay{-screenSize.width, 0};
/// Left of this it lets touches through.
constexpr float nearlyGone = -1000;

// Null and an empty array both mean that the server does not know the player. An object does not
// count as nobody, even an empty one.
bool namesNobody(const Json& userRecord) {
    return userRecord.isNull() || (userRecord.isArray() && userRecord.elements().empty());
}

void showMaintenance() {
    CHPopup::simpleYes(CHLanguage::getText(textRegion::ServerMaintenance), [](CHPopup*) {
        stage().popScene();
    })->setLabel(CHLanguage::getText(textRegion::Ok), "");
}

} // namespace

void CHInternetGame::createLoginLayer() {
    loginLayer_ = add(Layer::create(), Child::Login);
    loginLayer_->addChild(makeSprite(ResourceImageTag::InternetBackground))->setAnchor(anchors::bottomLeft);
    // The position is tested as each touch begins, so a layer that is sliding away goes on
    // shielding the menu below it for most of its path. At x = -1000 it still takes the touch, at
    // -1001 no longer.
    loginLayer_->setTouchListener({
        .began = [this](Point) { return loginLayer_->position().x >= nearlyGone; },
        .swallows = true,
    });

    const auto google = SpriteItem::create(makeSprite(ResourceImageTag::GoogleSignIn),
                                           [this](MenuItem*) { signIn(CHLoginPlatform::Google); });
    const auto facebook = CHMenuItem::create({400, 132}, "image/facebook_login.png",
                                             [this](MenuItem*) { signIn(CHLoginPlatform::Facebook); });
    addAccountCaption(*google, textRegion::Login, colors::black);
    addAccountCaption(*facebook, textRegion::Login, colors::white);

    Menu& menu = *loginLayer_->addChild(Menu::create());
    menu.place(google, {560, 500});
    addCloseButton(menu, [] { stage().popScene(); });
    menu.place(facebook, {560, 750});
}

void CHInternetGame::slideLoginLayer(Point position) {
    // A sign-out can follow a sign-in within the 300 ms of a slide. Two moves running together
    // would pull the layer towards different places.
    loginLayer_->stopAllActions();
    loginLayer_->runAction(actions::moveTo(300ms, position));
}

/// A player who has signed in before, and not out since, need not touch anything.
void CHInternetGame::resumeSignIn() {
    const CHLoginPlatform platform = CHInternetCommon::getLoginState();
    // Any other state leaves the sign-in layer where it is, and the player has to choose a button.
    if (platform != CHLoginPlatform::Google && platform != CHLoginPlatform::Facebook) return;
    // The stored login state can be there without a signed-in user record. The host must then name
    // the player again, whereas with a record the server can be asked at once.
    if (!CHUserInfo::current().isSignedIn()) return signIn(platform);
    slideLoginLayer(outOfTheWay);
    connectServer();
}

void CHInternetGame::signIn(CHLoginPlatform platform) {
    // Without this a second sign-in would overwrite the pointer to the first popup, and nothing
    // could close that one any more.
    closeLoginPopup();
    // Even after Cancel the popup stays until the host has reported.
    const auto cancel = [platform](CHPopup*) { askHostToSignOut(platform); };
    loginPopup_ =
        addChild(CHPopup::createYes(CHLanguage::getText(textRegion::LoginInProgress), cancel), CHPopup::sceneZOrder);
    loginPopup_->setLabel(CHLanguage::getText(textRegion::Cancel), "");
    // Asked last, so that even a report that comes at once finds the popup in loginPopup_ and can
    // close it.
    askHostToSignIn(platform);
}

void CHInternetGame::closeLoginPopup() {
    // The member is null before the popup goes, so it does not keep pointing at a removed popup,
    // and closing twice or with no popup up does nothing.
    if (CHPopup* popup = std::exchange(loginPopup_, nullptr)) popup->removeFromParent();
}

void CHInternetGame::commandShowLogout(CHLoginPlatform platform, const std::string& email) {
    if (GButtonDelegate* screen = mGButtonDelegate()) {
        // The record is written before the screen is told, because showLogout goes on to
        // connectServer, which sends the userId set here.
        CHUserInfo::current().platform = platform;
        CHUserInfo::current().userId = ZemCrypto::encrypt(email);
        screen->showLogout(platform);
    }
    CHBufferingLayer::hide();
}

void CHInternetGame::commandShowLogin() {
    if (GButtonDelegate* screen = mGButtonDelegate()) screen->showLogin();
    // Happens even with no main screen on stage. It also changes playerId(), so an answer still
    // under way no longer matches its asker in askServerForPlayer and is dropped.
    CHUserInfo::clear();
    CHBufferingLayer::hide();
}

void CHInternetGame::commandShowNoEmail() {
    commandShowLogin();
    CHPopup::simpleOK(CHLanguage::getText(textRegion::LoginWithoutEmail));
}

void CHInternetGame::showLogout(CHLoginPlatform platform) {
    slideLoginLayer(outOfTheWay);
    // Remembered for resumeSignIn, which reads it when the screen is next entered.
    CHInternetCommon::setLoginState(platform);
    connectServer();
    closeLoginPopup();
}

void CHInternetGame::showLogin() {
    slideLoginLayer(covering);
    remove(Child::Panel);
    // At z-order 10000 the question would stay above the sign-in layer at 100, and its Yes would
    // send a registration for a player who has left.
    remove(Child::RegisterQuestion);
    // Whoever signs in next must not see, or act on, the games of the player who left.
    subGame_->clearScreen();
    CHInternetCommon::setLoginState(CHLoginPlatform::None);
    closeLoginPopup();
}

void CHInternetGame::connectServer() {
    askServerForPlayer(this, CHHttpCommand::makeCommandConnect(playerId(), CHNative::getPushID()),
                       &CHInternetGame::onResponseConnectServer);
}

void CHInternetGame::onResponseConnectServer(const ServerAnswer& answer) {
    // Maintenance is picked out first to get a popup of its own, before acceptOrShowExit deals
    // with the other failures. A record that names nobody branches off before setUserInfo, so
    // gameInit is not reached until the player is registered.
    if (answer.code() == ResultCode::Maintenance) return showMaintenance();
    if (!answer.acceptOrShowExit()) return;
    if (namesNobody(answer.result())) return askToRegister();
    CHUserInfo::setUserInfo(answer.result());
    gameInit();
}

void CHInternetGame::askToRegister() {
    const auto yes = [this](CHPopup* question) {
        registerUser();
        question->removeFromParent();
    };
    const auto no = [](CHPopup* question) {
        // Stays up until the host reports, since commandShowLogin and commandShowLogout both end
        // by hiding it.
        CHBufferingLayer::show();
        askHostToSignOut(CHUserInfo::current().platform);
        question->removeFromParent();
    };
    // Each entry of the screen may connect anew, so the question from an earlier answer can still
    // be open. Removing it keeps a single child under this tag.
    remove(Child::RegisterQuestion);
    add(CHPopup::createYesNoPopup(CHLanguage::getText(textRegion::AskRegister), yes, no), Child::RegisterQuestion);
}

void CHInternetGame::registerUser() {
    askServerForPlayer(this, CHHttpCommand::makeCommandRegister(playerId(), CHNative::getPushID()),
                       &CHInternetGame::onResponseRegisterUser);
}

void CHInternetGame::onResponseRegisterUser(const ServerAnswer& answer) {
    if (!answer.acceptOrShowExit()) return;
    // The answer to a registration carries the user record too, so from here on a new player takes
    // the same path as a known one.
    CHUserInfo::setUserInfo(answer.result());
    gameInit();
}

} // namespace quarro
