/*
 * Shows the player's nickname, coins and points, with the account they signed in with, and lets
 * them change the nickname. The labels start empty and are filled by showUser, which runs in the
 * constructor, whenever the observed user data changes, and after a change of nickname. A change
 * of nickname runs from offerNickChange, by way of a question if it has a price, to askForNick,
 * the server, and a refresh of the user data.
 */
#include "game/lobby/panels/CHInternetInfoLayer.h"

#include "game/app/kit/CHBufferingLayer.h"
#include "game/lobby/LobbyRequests.h"
#include "game/net/CHInternetCommon.h"
#include "game/net/wire/Protocol.h"
#include "game/net/wire/ZemCrypto.h"

namespace quarro {
namespace {

// The x that a text may reach, just as LobbyPanel passes titleLeft.x + titleWidth for its title.
constexpr float textEnd = 1050;

// The waiting layer goes away on either outcome, and before the popup is shown. Success needs no
// message.
void onAdFetched(bool success, const std::string& message) {
    CHBufferingLayer::hide();
    if (!success) CHPopup::simpleOK(CHLanguage::getText(textRegion::AdUnavailable) + "\n\n" + message);
}

} // namespace

CHInternetInfoLayer::CHInternetInfoLayer()
    : LobbyPanel(ResourceImageTag::InfoIcon, CHLanguage::getText(textRegion::Information)),
      nickLabel_(addNick(*this, "", 60, {60, 1480}, 830)), coinLabel_(addText(*this, "", 60, {150, 1320}, textEnd)),
      pointLabel_(addText(*this, "", 60, {150, 1200}, textEnd)) {
    addMark(*this, ResourceImageTag::KingIcon, {60, 1320});
    addMark(*this, ResourceImageTag::Award, {60, 1200});
    showUser();
    addAccount();
    addUserGuide();
    addIconButton(menu(), ResourceImageTag::Pencil, {950, 1480}, [this] { offerNickChange(); }, {210, 120});
    // A free function that captures nothing of the panel, so the callback can stay set after the
    // panel has closed.
    CHInternetCommon::getInstance().adFetchCallback = onAdFetched;
}

// Registers the bare `this`, so onExit has to undo it: a notification to a panel that is gone
// would call showUser on dead labels.
void CHInternetInfoLayer::onEnter() {
    CHInternetCommon::getInstance().registUserInfoObserver(this);
}

void CHInternetInfoLayer::onExit() {
    CHInternetCommon::getInstance().unregistUserInfoObserver(this);
}

// Google and Facebook accounts get a sign-out button with the address beside it. For other
// platforms nothing is added, and that strip of the panel stays empty.
void CHInternetInfoLayer::addAccount() {
    const CHLoginPlatform platform = CHUserInfo::current().platform;
    if (platform != CHLoginPlatform::Google && platform != CHLoginPlatform::Facebook) return;

    const std::string picture = platform == CHLoginPlatform::Google
                                    ? CHResource::getImage(ResourceImageTag::GoogleSignOut)
                                    : "image/facebook_logout.png";
    const auto signOut = SpriteItem::createWithImage(picture, [platform](MenuItem*) {
        CHBufferingLayer::show();
        askHostToSignOut(platform);
    });
    signOut->setAnchor(anchors::left);
    addAccountCaption(*signOut, textRegion::Logout, colors::white);
    menu().place(signOut, {70, 140});
    // The player's id is the encrypted address, hence the decryption before it is shown.
    addText(*this, ZemCrypto::decrypt(playerId()), 48, {490, 140}, textEnd);
}

void CHInternetInfoLayer::addUserGuide() {
    const auto guide = CHMenuItem::create({980, 151}, ResourceImageTag::LargeButton, [](MenuItem*) {
        CHPopup::simpleOK(CHLanguage::getText(textRegion::AllowNotifications));
    });
    addCaption(*guide, makeLabel(textRegion::UserGuide, 80), 1);
    menu().place(guide, {540, 320});
}

void CHInternetInfoLayer::showUser() {
    const CHUserInfo& user = CHUserInfo::current();
    nickLabel_->setText(user.nick);
    coinLabel_->setText(kingsText(user.coin));
    pointLabel_->setText(std::to_string(user.point));
}

// The first change is free: a count of 0 goes straight to the input. After that the price depends
// on the count. If it were 100, a player with 100 coins would be asked to confirm, while one with
// 99 would see the same text as a mere notice. No coins are taken here, and the price is not part
// of the request.
void CHInternetInfoLayer::offerNickChange() {
    const CHUserInfo& user = CHUserInfo::current();
    if (user.nickChangeCount <= 0) return askForNick();

    const std::int64_t price = nicknamePrice(user.nickChangeCount);
    const std::string offer = CHLanguage::formatText(textRegion::NicknameCost, std::to_string(price));
    if (user.coin >= price) return askPlayer(this, offer, [this] { askForNick(); });
    CHPopup::simpleOK(offer);
}

void CHInternetInfoLayer::askForNick() {
    CHInputPopup* popup = addChild(CHInputPopup::createWithDelegate(this), CHPopup::sceneZOrder);
    popup->setTitle(CHLanguage::getText(textRegion::ChangeNickname));
    popup->setMaxLength(longestNick);
    popup->setEditBoxText("");
    popup->setMessage("");
}

void CHInternetInfoLayer::onInputPositiveClick(CHInputPopup* popup, const std::string& nick) {
    // The popup closes before the answer is known, so after a failure the player has to start
    // again from the pencil button.
    popup->removeFromParent();
    httpSendUserNickChange(nick);
}

void CHInternetInfoLayer::httpSendUserNickChange(const std::string& nick) {
    askServer(this, CHHttpCommand::makeCommandUserNickChange(playerId(), nick),
              &CHInternetInfoLayer::httpResponseUserNickChange);
}

// The labels are not set from the answer. The user data is fetched again instead, which brings the
// coins up to date along with the nickname, and showUser runs when it is there.
void CHInternetInfoLayer::httpResponseUserNickChange(const ServerAnswer& answer) {
    if (!answer.succeeded()) return CHInternetCommon::errorPopup(answer);
    CHInternetCommon::getInstance().refreshUserData(playerId(), whileOpen(this, &CHInternetInfoLayer::showUser));
}

} // namespace quarro
