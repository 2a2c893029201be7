// The setup popup of an Internet game, with its cost and the choice of a friend to invite.

#include "game/app/kit/CHTextListPopup.h"
#include "game/app/kit/WhileOpen.h"
#include "game/net/CHInternetCommon.h"
#include "game/net/CHUserInfo.h"
#include "game/net/wire/Protocol.h"
#include "game/play/CHColorSelectPopup.h"

namespace quarro {
namespace {

// Reworks the host's popup for Internet play. createInternet first lets createHost fill the panel,
// because it then replaces the time toggles and rearranges the start button made there. Later,
// invitationPressed requests the friends, and showFriends lists them and passes the chosen one to
// the delegate.
constexpr int pickerTag = 9999;

} // namespace

Ref<CHColorSelectPopup> CHColorSelectPopup::createForInternet(Delegate* delegate, std::string_view first,
                                                              std::string_view second, int kingCost) {
    auto popup = create(delegate);
    popup->createInternet(first, second, kingCost);
    return popup;
}

void CHColorSelectPopup::createInternet(std::string_view first, std::string_view second, int kingCost) {
    createHost(first, second);
    constexpr std::array<textRegion, timeChoices> limits{textRegion::Minutes30, textRegion::Minutes90,
                                                         textRegion::Hours4, textRegion::Hours12};
    for (int index = 0; index < timeChoices; ++index) {
        // Without this, the toggle from createHost would stay on the panel together with its
        // replacement.
        timeToggles_[index]->removeFromParent();
        addTimeToggle(index, ResourceImageTag::Timer, CHLanguage::getText(limits[index]));
    }
    // Marks the first of the new toggles, 30 minutes, without reporting it to the delegate.
    timeChange(0);

    const auto button = [this](ResourceImageTag image, textRegion text) {
        return ZemMenuItem::createWithCaption(image, text, captionSize, pressed());
    };
    addButton(*menu_, button(ResourceImageTag::SmallButton, textRegion::Cancel), {740, 420}, Button::Cancel);
    invitationButton_ = addButton(*menu_, button(ResourceImageTag::MediumButton, textRegion::Invitation), {540, 980},
                                  Button::Invitation);

    startButton_->setPosition({340, 420});
    startButton_->caption()->setVisible(false);
    const Ref<Node> cost = CHInternetCommon::makeKingLabel(kingCost);
    // Centres the cost where the hidden caption was: on a button 300 wide, a cost 100 wide starts
    // at 150 - 50 = 100.
    startButton_->place(cost, startButton_->size().centre() - cost->size().centre());
    // Kept because choosing a friend rewrites the price.
    kingCostLabel_ = cost->childByTag<Label>(CHInternetCommon::kingLabelTag);
}

void CHColorSelectPopup::invitationPressed() {
    CHInternetCommon::getInstance().httpSendRequestMyFriends(whileOpen(this, &CHColorSelectPopup::showFriends));
}

void CHColorSelectPopup::showFriends() {
    // Both lists skip the same entries, so a row of the picker indexes either one.
    std::vector<std::string> ids;
    std::vector<std::string> nicks;
    for (const CHFriendInfo& entry : CHUserInfo::current().friendInfos) {
        if (!entry.isFriendship()) continue;
        ids.push_back(entry.friendId);
        nicks.push_back(entry.friendNick);
    }

    // The lists are captured by copy, since the locals are gone by the time a row is chosen.
    const auto picker = CHTextListPopup::createWithData(nicks, [this, ids, nicks](int row) {
        // A negative row leaves name, friend and price as they were.
        if (row < 0) return;
        rightNameLabel_->setText(nicks[row]);
        if (delegate_) delegate_->onFriendSelected(ids[row]);
        kingCostLabel_->setText(CHInternetCommon::kingCostText(invitationPrice));
    });
    picker->setTitle(CHLanguage::getText(textRegion::Invitation));
    picker->setYesLabel(CHLanguage::getText(textRegion::Ok));
    addChild(picker, pickerTag, pickerTag);
}

} // namespace quarro
