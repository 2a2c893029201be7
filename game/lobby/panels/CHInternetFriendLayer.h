#pragma once

#include "game/app/kit/CHInputPopup.h"
#include "game/lobby/cards/CardList.h"
#include "game/lobby/panels/LobbyPanel.h"
#include "game/net/CHFriendInfo.h"
#include "game/net/ServerAnswer.h"

namespace quarro {

/// The player's friends, and the requests for friendship that they have sent and received.
class CHInternetFriendLayer : public LobbyPanel, private CHInputPopupDelegate {
public:
    CHInternetFriendLayer();
    static Ref<CHInternetFriendLayer> create() { return make<CHInternetFriendLayer>(); }

private:
    void friendDataReload();
    Ref<Node> makeMyFriendInfo(const CHFriendInfo& friendship);
    void onFriendTapped(const CHFriendInfo& friendship);

    void askForAddress();
    void onInputPositiveClick(CHInputPopup* popup, const std::string& address) override;
    void onInputNegativeClick(CHInputPopup* popup) override { popup->removeFromParent(); }
    void onInputTextChanged(CHInputPopup* /*popup*/, const std::string& /*address*/) override {}

    void httpSendRequestFriend(const std::string& friendId);
    void httpSendRequestAcceptFriend(int seq);
    /// Refuses a request, or withdraws one.
    void httpSendRequestNotAcceptFriend(int seq);
    void httpSendRequestBreakFriend(int seq);
    void httpResponseRequestFriend(const ServerAnswer& answer);
    /// Every change is answered with the whole new list.
    void httpResponseFriendList(const ServerAnswer& answer);

    CardList<CHFriendInfo>* friends_;
};

} // namespace quarro
