/*
 * Builds a modal panel with a title, a text box, a message line and two buttons, and turns what
 * the user does there into calls on one delegate. Presses come in through `menuPressed`, which
 * tells the buttons apart by their tags, and edits through `onTextChanged`. The delegate is a bare
 * pointer that must stay valid while the popup can still report; null makes the popup silent.
 */
#include "game/app/kit/CHInputPopup.h"

namespace quarro {
namespace {

/// Each is both a tag and a z-order.
enum class Entry { Frame = 0, Box = 1 };

} // namespace

CHInputPopup::CHInputPopup(CHInputPopupDelegate* delegate) : delegate_(delegate) {
    addPanel();
    title_ = place(makeLabel("text", 64), {540, 1410});
    title_->setBox({800, 300}, TextAlign::Centre, VerticalAlign::Centre);
    message_ = place(makeLabel("message", 56, colors::red), {540, 800});
    message_->setBox({800, 300}, TextAlign::Centre, VerticalAlign::Top);

    constexpr Point boxCentre{540, 1100};
    box_ = place(TextBox::create({700, 200}, "bluetooth/bluetooth_link_t.png", 80, CHResource::getTextColor()),
                 boxCentre, Entry::Box);
    box_->setTag(Entry::Box);
    box_->setMaxLength(256);
    box_->setText("chess");
    box_->setDelegate(this);
    // Placed after the box but lower in z-order, so it lies behind the text. Around the shared
    // centre it shows 50 units on either side of the box, which is 700 wide.
    const auto frame = NinePatch::create(CHResource::getImage(ResourceImageTag::BlankFrame), {800, 200});
    place(frame, boxCentre, Entry::Frame)->setTag(Entry::Frame);

    Menu* menu = addChild(Menu::create());
    const auto button = [this](textRegion caption) {
        return ZemMenuItem::createWithCaption(ResourceImageTag::SmallButton, caption, 56,
                                              std::bind_front(&CHInputPopup::menuPressed, this));
    };
    yesCaption_ = addButton(*menu, button(textRegion::SaveFile), {340, 510}, PopupButton::Positive)->caption();
    noCaption_ = addButton(*menu, button(textRegion::Cancel), {740, 510}, PopupButton::Negative)->caption();
}

void CHInputPopup::menuPressed(MenuItem* button) {
    if (!delegate_) return;
    if (button->tag<PopupButton>() == PopupButton::Negative) return delegate_->onInputNegativeClick(this);
    // With an empty box a positive press does nothing: no call is made and the popup stays.
    if (const std::string text = box_->text(); !text.empty()) delegate_->onInputPositiveClick(this, text);
}

void CHInputPopup::onTextChanged(TextBox& /*box*/, const std::string& text) {
    if (delegate_) delegate_->onInputTextChanged(this, text);
}

} // namespace quarro
