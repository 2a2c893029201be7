/*
 * Puts a question over a parent node and hands the answer to a delegate. show() attaches the popup
 * and then gives it its delegate, text and target; a press bounces the button first, and
 * menuExecute() then answers and closes the popup.
 */
#include "game/btplay/setup/BTPopupLayer.h"

#include "engine/widgets/Sprite.h"
#include "game/btplay/setup/BTWidgets.h"

namespace quarro {
namespace {

// Each is both tag and z-order.
enum class Child { Panel = 0, Question = 1, Buttons = 10 };
constexpr int popupTag = 9998;
constexpr std::uint8_t dimming = 150;

} // namespace

BTPopupLayer::BTPopupLayer() : ModalLayer(dimming) {
    addChild(Sprite::create("bluetooth/bluetooth_link_popup.png"), Child::Panel, Child::Panel)->setPosition({540, 960});

    question_ = addChild(bt::makeLabel({}, 64), Child::Question, Child::Question);
    question_->setBox({800, 600}, TextAlign::Centre, VerticalAlign::Centre);
    question_->setPosition({540, 1060});

    Menu* menu = addChild(Menu::create(), Child::Buttons, Child::Buttons);
    const auto addButton = [this, menu](Button tag, std::string_view text, Point position) {
        const auto button = bt::makeButton("bluetooth/bluetooth_link_popup_btn.png", text, 64,
                                           [this](MenuItem* pressed) { menuPressed(pressed); });
        menu->place(button, position)->setTag(tag);
    };
    addButton(Button::Cancel, "Cancel", {770, 620});
    addButton(Button::OK, "OK", {310, 620});
}

void BTPopupLayer::show(Node& parent, BTPopupDelegate* delegate, std::string_view question, Node* target) {
    BTPopupLayer* popup = parent.addChild(create(), popupTag, popupTag);
    popup->setDelegate(delegate);
    popup->setText(question);
    // Goes back to the delegate as it came. BTClientListLayer passes the pressed row button here
    // and reads the player's address from it in onOK().
    popup->targetNode_ = target;
}

void BTPopupLayer::menuPressed(MenuItem* button) {
    bt::bounce(*button, [this, button] { menuExecute(button); });
}

void BTPopupLayer::menuExecute(MenuItem* button) {
    if (delegate_ && button->tag<Button>() == Button::OK) delegate_->onOK(targetNode_);
    if (delegate_ && button->tag<Button>() == Button::Cancel) delegate_->onCancel(targetNode_);
    // Closing comes last: the parent may hold the last reference to the popup, and the calls above
    // still read its delegate and target.
    removeFromParent();
}

} // namespace quarro
