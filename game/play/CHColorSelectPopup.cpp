/*
 * Lets two players settle colors, time limit and the hiding of legal moves before a game. The
 * host's layout is the base: the resume and guest variants build it first and then lock or hide
 * parts of it. Taps arrive in menuPressed or, for the time toggles, in timeLimitPressed; both
 * update the popup and then tell the delegate. colorChange and timeChange only update the popup,
 * so setup code can call them without the delegate hearing of it.
 */
#include "game/play/CHColorSelectPopup.h"

namespace quarro {
namespace {

constexpr float leftColumn = 270;
constexpr float rightColumn = 810;
constexpr float marksRow = 810;

} // namespace

// Builds just the panel and the title. One of the three create functions must go on to fill in the
// rest, since members such as menu_ are set there. The delegate may be null, and is checked before
// every call.
CHColorSelectPopup::CHColorSelectPopup(Delegate* delegate) : delegate_(delegate) {
    addPanel(ResourceImageTag::SetupPanel);
    place(makeLabel(textRegion::GameSettings, 80), {540, 1500}, 2)->setMaxWidth(860);
}

Ref<CHColorSelectPopup> CHColorSelectPopup::createForHost(Delegate* delegate, std::string_view first,
                                                          std::string_view second) {
    auto popup = create(delegate);
    popup->createHost(first, second);
    return popup;
}

Ref<CHColorSelectPopup> CHColorSelectPopup::createForResume(Delegate* delegate, std::string_view first,
                                                            std::string_view second, int timeIndex) {
    auto popup = create(delegate);
    popup->createResume(first, second, timeIndex);
    return popup;
}

Ref<CHColorSelectPopup> CHColorSelectPopup::createForGuest(Delegate* delegate, std::string_view host,
                                                           std::string_view guest) {
    auto popup = create(delegate);
    popup->createGuest(host, guest);
    return popup;
}

void CHColorSelectPopup::createHost(std::string_view leftName, std::string_view rightName) {
    addName(leftName, leftColumn);
    rightNameLabel_ = addName(rightName, rightColumn);
    whiteMark_ = addChild(makeSprite(ResourceImageTag::WhiteSide));
    blackMark_ = addChild(makeSprite(ResourceImageTag::BlackSide));
    // Needs both marks, which it moves into place.
    colorChange(true);

    // The menu must exist before createTimeMenu and createNoGuideButton, which put their toggles
    // on it.
    menu_ = addChild(Menu::create());
    const auto swap = ZemMenuItem::create(makeSprite(ResourceImageTag::SwapSides), pressed());
    swapButton_ = addButton(*menu_, swap, {540, marksRow}, Button::Swap);
    const auto start =
        ZemMenuItem::createWithCaption(ResourceImageTag::SmallButton, textRegion::Ok, captionSize, pressed());
    startButton_ = addButton(*menu_, start, {540, 420}, Button::Start);

    createTimeMenu();
    createNoGuideButton();
}

void CHColorSelectPopup::createResume(std::string_view first, std::string_view second, int timeIndex) {
    createHost(first, second);
    disableTimeMenu();
    timeChange(timeIndex);
    // Reports the index in effect, not the argument: timeChange ignores one out of range, so after
    // -1 the delegate hears 0, the choice that createTimeMenu made.
    if (delegate_) delegate_->onTimeChanged(timeIndex_);
}

void CHColorSelectPopup::createGuest(std::string_view host, std::string_view guest) {
    // The names change places, so the guest sees their own on the left. Left playing black then
    // means that the host plays white.
    createHost(guest, host);
    colorChange(false); // The host plays white until it says otherwise.
    swapButton_->setVisible(false);
    startButton_->setVisible(false);
    disableTimeMenu();
    freeze(*noGuideToggle_);
}

Label* CHColorSelectPopup::addName(std::string_view name, float x) {
    Label* label = place(makeLabel(name, captionSize), {x, 980});
    label->setMaxWidth(240, nickLeastScale); // Clear of the Invitation button between the names.
    return label;
}

void CHColorSelectPopup::createTimeMenu() {
    place(makeLabel(textRegion::TimeLimit, 64), {540, 1330})->setMaxWidth(860);
    addTimeToggle(0, ResourceImageTag::Timer, CHLanguage::getText(textRegion::Minutes15));
    addTimeToggle(1, ResourceImageTag::Timer, CHLanguage::getText(textRegion::Minutes30));
    addTimeToggle(2, ResourceImageTag::Timer, CHLanguage::getText(textRegion::Minutes60));
    addTimeToggle(3, ResourceImageTag::TimerInfinity, {});
    timeChange(0);
}

void CHColorSelectPopup::addTimeToggle(int index, ResourceImageTag image, std::string_view caption) {
    // The index travels in the closure, so these toggles need no Button tag and bypass
    // menuPressed.
    const auto choose = [this, index](MenuItem*) { timeLimitPressed(index); };
    // The columns are 205 apart: index 0 is at 231 and index 3 at 846.
    timeToggles_[index] = menu_->place(CheckToggle::create(image, makeLabel(caption, captionSize), choose),
                                       {231 + 205 * static_cast<float>(index), 1200});
}

void CHColorSelectPopup::createNoGuideButton() {
    const auto toggle = ToggleItem::create(makeSprite(ResourceImageTag::UncheckedBox),
                                           makeSprite(ResourceImageTag::CheckedBox), pressed());
    noGuideToggle_ = addButton(*menu_, toggle, {220, 620}, Button::NoGuide);

    Label* label = place(makeLabel(textRegion::HideLegalMoves, captionSize), {280, 620});
    label->setAnchor(anchors::left);
    label->setMaxWidth(690);
}

void CHColorSelectPopup::disableTimeMenu() {
    // The toggles must have been made by createTimeMenu, so this comes after createHost.
    for (CheckToggle* toggle : timeToggles_) toggle->freeze();
}

void CHColorSelectPopup::setVisibleInvitation(bool visible) {
    // The button may be absent, and then there is nothing to show or hide.
    if (invitationButton_) invitationButton_->setVisible(visible);
}

void CHColorSelectPopup::colorChange(bool white) {
    leftPlaysWhite_ = white;
    whiteMark_->setPosition({white ? leftColumn : rightColumn, marksRow});
    blackMark_->setPosition({white ? rightColumn : leftColumn, marksRow});
}

void CHColorSelectPopup::timeChange(int timeIndex) {
    if (timeIndex < 0 || timeIndex >= timeChoices) return;
    // Off comes before on: if both indexes are the same, the toggle must end up on.
    timeToggles_[timeIndex_]->setOn(false);
    timeToggles_[timeIndex]->setOn(true);
    timeIndex_ = timeIndex;
}

void CHColorSelectPopup::menuPressed(MenuItem* button) {
    switch (button->tag<Button>()) {
    case Button::Swap:
        colorChange(!leftPlaysWhite_);
        // Sends the side after the swap, as colorChange has already stored it.
        if (delegate_) delegate_->onColorChanged(leftPlaysWhite_);
        break;
    case Button::Start:
        // Gives the final choices together, so a delegate that ignored the single changes still
        // gets them. They are read before the popup leaves its parent.
        if (delegate_) delegate_->onColorSelected(leftPlaysWhite_, timeIndex_, noGuideToggle_->isOn());
        removeFromParent();
        break;
    case Button::NoGuide:
        if (delegate_) delegate_->onNoGuideChanged(noGuideToggle_->isOn());
        break;
    // Closes without a word to the delegate.
    case Button::Cancel: removeFromParent(); break;
    case Button::Invitation: invitationPressed(); break;
    }
}

void CHColorSelectPopup::timeLimitPressed(int index) {
    // Compared first, because timeChange overwrites timeIndex_ and the two would then be equal.
    const bool changed = index != timeIndex_;
    // Runs even for the current choice, so that tapping it again leaves it on instead of leaving
    // no limit chosen.
    timeChange(index);
    if (changed && delegate_) delegate_->onTimeChanged(index);
}

} // namespace quarro
