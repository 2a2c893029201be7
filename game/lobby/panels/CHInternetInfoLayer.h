/*
 * Declares a panel that keeps no copy of the user's data, only the labels that show it. It acts as
 * delegate of its nickname popup and as observer of the user data; both bases are private, so only
 * the class itself can hand itself out in those roles.
 */
#pragma once

#include "game/app/kit/CHInputPopup.h"
#include "game/lobby/panels/LobbyPanel.h"
#include "game/net/CHUserInfo.h"
#include "game/net/ServerAnswer.h"

namespace quarro {

/// The player's own data, with the change of nickname and the sign-out.
class CHInternetInfoLayer : public LobbyPanel, private CHInputPopupDelegate, private CHUserInfoObserver {
public:
    CHInternetInfoLayer();
    static Ref<CHInternetInfoLayer> create() { return make<CHInternetInfoLayer>(); }

protected:
    void onEnter() override;
    void onExit() override;

private:
    void addAccount();
    void addUserGuide();
    void showUser();
    void onUserInfoChanged() override { showUser(); }

    void offerNickChange();
    void askForNick();
    void onInputPositiveClick(CHInputPopup* popup, const std::string& nick) override;
    // Cancelling sends nothing, even if a price was confirmed before.
    void onInputNegativeClick(CHInputPopup* popup) override { popup->removeFromParent(); }
    void onInputTextChanged(CHInputPopup* /*popup*/, const std::string& /*nick*/) override {}
    void httpSendUserNickChange(const std::string& nick);
    void httpResponseUserNickChange(const ServerAnswer& answer);

    // Set in the constructor's initialisers, so showUser can be called from the constructor's body
    // onwards.
    Label* nickLabel_;
    Label* coinLabel_;
    Label* pointLabel_;
};

} // namespace quarro
