#include "game/play/CHColorSelectPopup.h"

namespace quarro {
namespace {

constexpr float leftColumn = 270;
constexpr float rightColumn = 810;
constexpr float marksRow = 810;

} // namespace

CHColorSelectPopup::CHColorSelectPopup(Delegate* delegate, std::string_view leftName, std::string_view rightName)
    : delegate_(delegate) {
    addPanel(ResourceImageTag::SetupPanel);
    place(makeLabel(textRegion::GameSettings, 80), {540, 1500}, 2)->setMaxWidth(860);

    addName(leftName, leftColumn);
    rightNameLabel_ = addName(rightName, rightColumn);
    whiteMark_ = addChild(makeSprite(ResourceImageTag::WhiteSide));
    blackMark_ = addChild(makeSprite(ResourceImageTag::BlackSide));
    colorChange(true);

    menu_ = addChild(Menu::create());
    const auto swap = [this](MenuItem*) { swapPressed(); };
    swapButton_ = menu_->place(ZemMenuItem::create(makeSprite(ResourceImageTag::SwapSides), swap), {540, marksRow});
    const auto start = [this](MenuItem*) { startPressed(); };
    startButton_ = menu_->place(
        ZemMenuItem::createWithCaption(ResourceImageTag::SmallButton, textRegion::Ok, captionSize, start), {540, 420});

    createTimeMenu();
    createNoGuideButton();
}

Ref<CHColorSelectPopup> CHColorSelectPopup::createForHost(Delegate* delegate, std::string_view first,
                                                          std::string_view second) {
    return make<CHColorSelectPopup>(delegate, first, second);
}

Ref<CHColorSelectPopup> CHColorSelectPopup::createForResume(Delegate* delegate, std::string_view first,
                                                            std::string_view second, int timeIndex) {
    auto popup = createForHost(delegate, first, second);
    popup->disableTimeMenu();
    popup->timeChange(timeIndex);
    if (delegate) delegate->onTimeChanged(popup->timeIndex_);
    return popup;
}

Ref<CHColorSelectPopup> CHColorSelectPopup::createForGuest(Delegate* delegate, std::string_view host,
                                                           std::string_view guest) {
    auto popup = createForHost(delegate, guest, host);
    popup->colorChange(false); // The host plays white until it says otherwise.
    popup->swapButton_->setVisible(false);
    popup->startButton_->setVisible(false);
    popup->disableTimeMenu();
    popup->noGuideToggle_->setEnabled(false);
    return popup;
}

Label* CHColorSelectPopup::addName(std::string_view name, float x) {
    Label* label = place(makeLabel(name, captionSize), {x, 980});
    label->setMaxWidth(270); // The Invitation button lies between the names.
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
    const auto pressed = [this, index](MenuItem*) { timeLimitPressed(index); };
    timeToggles_[index] = menu_->place(CheckToggle::create(image, makeLabel(caption, captionSize), pressed),
                                       {231 + 205 * static_cast<float>(index), 1200});
}

void CHColorSelectPopup::createNoGuideButton() {
    const auto pressed = [this](MenuItem*) {
        if (delegate_) delegate_->onNoGuideChanged(noGuideToggle_->isOn());
    };
    noGuideToggle_ = menu_->place(ToggleItem::create(makeSprite(ResourceImageTag::UncheckedBox),
                                                     makeSprite(ResourceImageTag::CheckedBox), pressed),
                                  {220, 620});

    Label* label = place(makeLabel(textRegion::HideLegalMoves, captionSize), {280, 620});
    label->setAnchor(anchors::left);
    label->setMaxWidth(690);
}

void CHColorSelectPopup::disableTimeMenu() {
    for (CheckToggle* toggle : timeToggles_) toggle->setEnabled(false);
}

void CHColorSelectPopup::setVisibleInvitation(bool visible) {
    if (invitationButton_) invitationButton_->setVisible(visible);
}

void CHColorSelectPopup::colorChange(bool white) {
    leftPlaysWhite_ = white;
    whiteMark_->setPosition({white ? leftColumn : rightColumn, marksRow});
    blackMark_->setPosition({white ? rightColumn : leftColumn, marksRow});
}

void CHColorSelectPopup::timeChange(int timeIndex) {
    if (timeIndex < 0 || timeIndex >= timeChoices) return;
    timeToggles_[timeIndex_]->setOn(false);
    timeToggles_[timeIndex]->setOn(true);
    timeIndex_ = timeIndex;
}

void CHColorSelectPopup::swapPressed() {
    colorChange(!leftPlaysWhite_);
    if (delegate_) delegate_->onColorChanged(leftPlaysWhite_);
}

void CHColorSelectPopup::startPressed() {
    if (delegate_) delegate_->onColorSelected(leftPlaysWhite_, timeIndex_, noGuideToggle_->isOn());
    removeFromParent();
}

void CHColorSelectPopup::timeLimitPressed(int index) {
    const bool changed = index != timeIndex_;
    timeChange(index);
    if (changed && delegate_) delegate_->onTimeChanged(index);
}

} // namespace quarro
