/*
 * Shows the nickname, kings and points, and keeps the two numbers up to date. About once a second
 * update redraws them from the shared user record, then checks whether a king is due. A due king
 * makes it ask for fresh user data, and a later redraw picks up the result.
 */
#include "game/lobby/CHInternetTopBar.h"

#include "game/lobby/LobbyLook.h"
#include "game/net/CHInternetCommon.h"
#include "game/net/CHInternetTimer.h"
#include "game/net/wire/Protocol.h"

namespace quarro {
namespace {

/// So long that in practice a bar asks only once.
constexpr int secondsBetweenRefreshes = 60000;

/// Clear of the main screen's close button.
constexpr float textEnd = 860;

} // namespace

CHInternetTopBar::CHInternetTopBar()
    : nickLabel_(addNick(*this, "", 60, {60, 1880}, textEnd)), coinLabel_(addText(*this, "", 60, {150, 1800}, 530)),
      pointLabel_(addText(*this, "", 60, {600, 1800}, textEnd)) {
    addMark(*this, ResourceImageTag::KingIcon, {60, 1800});
    addMark(*this, ResourceImageTag::Award, {540, 1800});
    setUpdating(true);
}

void CHInternetTopBar::setCoin(int kings) {
    coinLabel_->setText(kingsText(kings));
}

void CHInternetTopBar::update(Duration sinceLastUpdate) {
    elapsed_ += sinceLastUpdate;
    if (elapsed_ > redrawInterval) {
        elapsed_ = {};
        setCoin(CHUserInfo::current().coin);
        setPoint(CHUserInfo::current().point);
    }
    fetchKingsIfDue();
}

void CHInternetTopBar::fetchKingsIfDue() {
    const CHUserInfo& user = CHUserInfo::current();
    if (!user.isSignedIn() || user.nick.empty() || user.coin >= fullKings) return;

    const std::int64_t now = CHInternetTimer::getInstance().calcServerTime();
    // Both waits must be over. After a request at server second 1,000,000 the next one can go out
    // at 1,060,001 at the earliest.
    if (now - user.coinTime <= secondsPerKing || now - lastRefreshTime_ <= secondsBetweenRefreshes) return;
    CHInternetCommon::getInstance().refreshUserData(user.userId);
    // Set on asking, not on the answer, so the updates in between do not ask again.
    lastRefreshTime_ = now;
}

} // namespace quarro
