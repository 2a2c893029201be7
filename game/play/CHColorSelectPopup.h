#pragma once

#include <array>

#include "game/app/kit/Buttons.h"
#include "game/app/kit/CheckToggle.h"
#include "game/app/kit/ModalLayer.h"

namespace quarro {

/// `white` says that the left-hand player plays white. A time index is the place of a toggle, 0 to 3 from the left.
class CHColorSelectPopupDelegate {
public:
    /// The start button was pressed. The popup closes itself after this.
    virtual void onColorSelected(bool white, int timeIndex, bool noGuide) = 0;
    virtual void onColorChanged(bool /*white*/) {}
    virtual void onNoGuideChanged(bool /*noGuide*/) {}
    virtual void onTimeChanged(int /*timeIndex*/) {}
    virtual void onFriendSelected(const std::string& /*friendId*/) {}

protected:
    ~CHColorSelectPopupDelegate() = default;
};

/// Settles a game before it starts: who plays white, the time limit, and whether legal moves are marked.
/// The caller adds it to a screen. The delegate may be null.
class CHColorSelectPopup : public ModalLayer {
public:
    using Delegate = CHColorSelectPopupDelegate;

    /// Only the panel and its title. The factories below fill it.
    explicit CHColorSelectPopup(Delegate* delegate);
    static Ref<CHColorSelectPopup> create(Delegate* delegate = nullptr) { return make<CHColorSelectPopup>(delegate); }

    /// Everything can be changed.
    static Ref<CHColorSelectPopup> createForHost(Delegate* delegate, std::string_view first, std::string_view second);
    /// The time limit is fixed, and is reported at once.
    static Ref<CHColorSelectPopup> createForResume(Delegate* delegate, std::string_view first, std::string_view second,
                                                   int timeIndex);
    /// Only mirrors the host's choices, with the guest on the left. Its owner removes it.
    static Ref<CHColorSelectPopup> createForGuest(Delegate* delegate, std::string_view host, std::string_view guest);
    /// Has the longer limits of Internet games, their cost in kings, Cancel, and the invitation of a friend.
    static Ref<CHColorSelectPopup> createForInternet(Delegate* delegate, std::string_view first,
                                                     std::string_view second, int kingCost);

    void setVisibleInvitation(bool visible);

    // These change what the popup shows, and report nothing.

    /// `white` says that the left-hand player plays white.
    void colorChange(bool white);
    /// An index that names no toggle changes nothing.
    void timeChange(int timeIndex);
    void noGuideChange(bool noGuide) { noGuideToggle_->setOn(noGuide); }

private:
    enum class Button { Swap, Start, NoGuide, Cancel, Invitation };

    static constexpr int timeChoices = 4;
    static constexpr float captionSize = 48;

    void createHost(std::string_view leftName, std::string_view rightName);
    void createResume(std::string_view first, std::string_view second, int timeIndex);
    void createGuest(std::string_view host, std::string_view guest);
    Label* addName(std::string_view name, float x);
    void createTimeMenu();
    void addTimeToggle(int index, ResourceImageTag image, std::string_view caption);
    void createNoGuideButton();
    void disableTimeMenu();

    MenuCallback pressed() { return std::bind_front(&CHColorSelectPopup::menuPressed, this); }
    void menuPressed(MenuItem* button);
    void timeLimitPressed(int index);

    void createInternet(std::string_view first, std::string_view second, int kingCost);
    void invitationPressed();
    void showFriends();

    Delegate* delegate_;
    bool leftPlaysWhite_ = true;
    int timeIndex_ = 0;

    Menu* menu_ = nullptr;
    Sprite* whiteMark_ = nullptr;
    Sprite* blackMark_ = nullptr;
    Label* rightNameLabel_ = nullptr;
    ZemMenuItem* swapButton_ = nullptr;
    ZemMenuItem* startButton_ = nullptr;
    std::array<CheckToggle*, timeChoices> timeToggles_{};
    ToggleItem* noGuideToggle_ = nullptr;
    ZemMenuItem* invitationButton_ = nullptr;
    Label* kingCostLabel_ = nullptr;
};

} // namespace quarro
