/*
 * Keeps the signed-in player's record and friend list in step with the server. The request methods
 * send a command through askServer, and their response methods store what came back in CHUserInfo
 * before any follow-up runs. Storing a user record leads back to onUserInfoChanged, which tells
 * the registered observers. The last sign-in platform is kept separately, in the settings.
 */
#include "game/net/CHInternetCommon.h"

#include "game/app/kit/CHPopup.h"
#include "game/app/resources/CHLanguage.h"
#include "game/lobby/CHInternetGame.h"
#include "game/net/CHHttpCommand.h"
#include "game/net/CHHttpHandler.h"

namespace quarro {
namespace {

constexpr std::string_view loginSetting = "login";

// An empty return tells errorPopup to fall back on the exit popup. That covers an answer without a
// code as well as codes not listed here.
std::optional<std::string> explanationOf(std::optional<ResultCode> code) {
    if (!code) return std::nullopt;
    switch (*code) {
    case ResultCode::UnregisteredAddress: return CHLanguage::getText(textRegion::UnregisteredEmail);
    case ResultCode::NotEnoughKings: return CHLanguage::getText(textRegion::NotEnoughKings);
    case ResultCode::NotEnoughSlots: return CHLanguage::getText(textRegion::NotEnoughGameSlots);
    case ResultCode::FriendHasNoSlot: return CHLanguage::getText(textRegion::FriendHasNoGameSlot);
    // Shown as its bare number, without a sentence.
    case ResultCode::Refused: return std::to_string(static_cast<int>(*code));
    default: return std::nullopt;
    }
}

} // namespace

void CHInternetCommon::refreshUserData(const std::string& userId, FollowUp done) {
    // The id is captured by value because the answer comes after this call has returned. The
    // record is stored first, so that the main screen and the follow-up see the new one.
    askServer(CHHttpCommand::makeCommandGetUserData(userId),
              [userId, done = std::move(done)](const ServerAnswer& answer) {
                  onResponseUserData(answer, userId);
                  CHInternetGame::commandRefreshUserInfo();
                  if (done) done();
              });
}

void CHInternetCommon::onResponseUserData(const ServerAnswer& answer, const std::string& userId) {
    // The record of a player who has signed out meanwhile would sign them in again.
    if (answer.acceptOrShowExit() && userId == CHUserInfo::current().userId) CHUserInfo::setUserInfo(answer.result());
}

void CHInternetCommon::httpSendRequestMyFriends(FollowUp done) {
    askServer(CHHttpCommand::makeCommandRequestMyFriends(CHUserInfo::current().userId),
              [done = std::move(done)](const ServerAnswer& answer) {
                  httpResponseRequestMyFriends(answer);
                  if (done) done();
              });
}

void CHInternetCommon::httpResponseRequestMyFriends(const ServerAnswer& answer) {
    if (answer.acceptOrShowExit()) setFriendInfos(answer.result());
}

void CHInternetCommon::setFriendInfos(const Json& friendships) {
    CHUserInfo& user = CHUserInfo::current();
    // Read into a separate list, so the present friends stay in place if reading fails.
    auto friends = readList(friendships, [&](const Json& element) { return CHFriendInfo::read(element, user.userId); });
    if (friends) user.friendInfos = std::move(*friends);
}

void CHInternetCommon::httpSendCoinReward() {
    askServer(CHHttpCommand::makeCommandCoinReward(CHUserInfo::current().userId), httpResponseCoinReward);
}

void CHInternetCommon::httpResponseCoinReward(const ServerAnswer& answer) {
    if (answer.succeeded()) {
        // The reward's answer is not used as the new balance. Fetching the record again updates
        // the coins and tells the observers in one go.
        getInstance().refreshUserData(CHUserInfo::current().userId);
    } else {
        errorPopup(answer);
    }
}

void CHInternetCommon::errorPopup(const ServerAnswer& answer) {
    if (const auto explanation = explanationOf(answer.code())) {
        CHPopup::createErrorOK(*explanation);
    } else {
        answer.showExitPopup();
    }
}

void CHInternetCommon::onUserInfoChanged() {
    // The pointers are not owned, so an observer must unregister before it is destroyed.
    for (CHUserInfoObserver* observer : observers_) observer->onUserInfoChanged();
}

CHLoginPlatform CHInternetCommon::getLoginState() {
    // The enum is stored as a plain number, so renumbering CHLoginPlatform would change what
    // settings saved earlier mean. With nothing stored the result is None.
    return static_cast<CHLoginPlatform>(settings().getInteger(loginSetting, static_cast<int>(CHLoginPlatform::None)));
}

void CHInternetCommon::setLoginState(CHLoginPlatform platform) {
    settings().setInteger(loginSetting, static_cast<int>(platform));
}

} // namespace quarro
