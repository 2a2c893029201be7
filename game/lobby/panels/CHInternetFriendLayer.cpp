/*
 * Shows the player's friends and open friend requests as cards and sends the server the changes
 * made to them. The cards are drawn from the list in CHUserInfo::current(): an answer goes to
 * CHInternetCommon::setFriendInfos first, then friendDataReload reads the list again. Accepting,
 * refusing and removing share one answer handler. A new request has its own, which turns a failure
 * into a popup before it hands over to the shared one.
 */
#include "game/lobby/panels/CHInternetFriendLayer.h"

#include "game/lobby/LobbyRequests.h"
#include "game/lobby/cards/PlayerCard.h"
#include "game/lobby/panels/CHInternetReplayLayer.h"
#include "game/net/CHInternetCommon.h"
#include "game/net/wire/ZemCrypto.h"

namespace quarro {
namespace {

/// Both its tag and its z-order.
constexpr int addressPopup = 9999;

} // namespace

CHInternetFriendLayer::CHInternetFriendLayer()
    : LobbyPanel(ResourceImageTag::FriendIcon, CHLanguage::getText(textRegion::FriendsList)),
      friends_(addChild(
          CardList<CHFriendInfo>::create(lowCardHeight, std::bind_front(&CHInternetFriendLayer::makeMyFriendInfo, this),
                                         std::bind_front(&CHInternetFriendLayer::onFriendTapped, this)))) {
    addListButton(ResourceImageTag::AddFriendIcon, [this] { askForAddress(); });
    // friendDataReload takes no answer, so the friends must already be in the user's data when
    // this callback runs.
    CHInternetCommon::getInstance().httpSendRequestMyFriends(whileOpen(this, &CHInternetFriendLayer::friendDataReload));
}

void CHInternetFriendLayer::friendDataReload() {
    friends_->show(CHUserInfo::current().friendInfos);
}

// A friendship gets the plain card. An open request also gets a No button, and a Yes button if the
// other party sent it.
Ref<Node> CHInternetFriendLayer::makeMyFriendInfo(const CHFriendInfo& friendship) {
    const Ref<Node> card = makePlayerCard(friendship);
    if (friendship.isFriendship()) return card;

    Menu& buttons = *card->addChild(Menu::create());
    // The buttons keep the number alone, because `friendship` is a reference and a tap comes after
    // this method has returned.
    const int seq = friendship.seq;
    addIconButton(buttons, ResourceImageTag::NoButton, {780, 210},
                  [this, seq] { httpSendRequestNotAcceptFriend(seq); });
    // Players cannot accept their own request: on one that they sent, No is the only button and
    // withdraws it.
    if (friendship.senderId != playerId()) {
        addIconButton(buttons, ResourceImageTag::YesButton, {780, 70},
                      [this, seq] { httpSendRequestAcceptFriend(seq); });
    }
    return card;
}

// A tap on an open request does nothing, since its card has buttons of its own. For a friendship,
// Delete leads to a question first, and the request goes out once that is confirmed.
void CHInternetFriendLayer::onFriendTapped(const CHFriendInfo& friendship) {
    if (!friendship.isFriendship()) return;
    const auto confirmRemoval = [this, seq = friendship.seq](MenuItem*) {
        askPlayer(this, CHLanguage::getText(textRegion::AskRemoveFriend),
                  [this, seq] { httpSendRequestBreakFriend(seq); });
    };
    CHInternetReplayLayer::offerGameLog(this, friendship)
        ->addMenu(CHLanguage::getText(textRegion::Delete), whileOpen(this, confirmRemoval));
}

void CHInternetFriendLayer::askForAddress() {
    CHInputPopup* popup = addChild(CHInputPopup::createWithDelegate(this), addressPopup, addressPopup);
    popup->setTitle(CHLanguage::getText(textRegion::InputFriendEmail));
    popup->setEditBoxText("");
    popup->setMessage("");
    popup->setYesText(CHLanguage::getText(textRegion::Request));
}

void CHInternetFriendLayer::onInputPositiveClick(CHInputPopup* popup, const std::string& address) {
    popup->removeFromParent();
    // A friend id goes out as the encrypted address, just as the information panel has to decrypt
    // playerId() to show it.
    httpSendRequestFriend(ZemCrypto::encrypt(address));
}

void CHInternetFriendLayer::httpSendRequestFriend(const std::string& friendId) {
    askServer(this, CHHttpCommand::makeCommandRequestFriend(playerId(), friendId),
              &CHInternetFriendLayer::httpResponseRequestFriend);
}

void CHInternetFriendLayer::httpSendRequestAcceptFriend(int seq) {
    askServer(this, CHHttpCommand::makeCommandRequestAcceptFriend(playerId(), seq),
              &CHInternetFriendLayer::httpResponseFriendList);
}

void CHInternetFriendLayer::httpSendRequestNotAcceptFriend(int seq) {
    askServer(this, CHHttpCommand::makeCommandRequestNotAcceptFriend(playerId(), seq),
              &CHInternetFriendLayer::httpResponseFriendList);
}

void CHInternetFriendLayer::httpSendRequestBreakFriend(int seq) {
    askServer(this, CHHttpCommand::makeCommandRequestBreakFriend(playerId(), seq),
              &CHInternetFriendLayer::httpResponseFriendList);
}

// Checks for failure first, so that a refused request ends in errorPopup and does not reach
// acceptOrShowExit in the shared handler.
void CHInternetFriendLayer::httpResponseRequestFriend(const ServerAnswer& answer) {
    if (!answer.succeeded()) return CHInternetCommon::errorPopup(answer);
    httpResponseFriendList(answer);
}

void CHInternetFriendLayer::httpResponseFriendList(const ServerAnswer& answer) {
    if (!answer.acceptOrShowExit()) return;
    // Must come before the reload, which takes its rows from the stored list and not from the
    // answer.
    CHInternetCommon::setFriendInfos(answer.result());
    friendDataReload();
}

} // namespace quarro
