/*
 * Builds the labels and buttons that the setup screens share, all in the Bluetooth font, and gives
 * them their press effect.
 */
#include "game/btplay/setup/BTWidgets.h"

#include "game/btplay/BluetoothInterface.h"

namespace quarro::bt {

Ref<Label> makeLabel(std::string_view text, float fontSize, Color color) {
    return Label::create(text, fontSize, color, BluetoothInterface::getSystemFontNameBT());
}

Ref<MenuItem> makeButton(std::string_view image, std::string_view text, float fontSize, MenuCallback callback) {
    const auto button = SpriteItem::createWithImage(image, std::move(callback));
    Label* label = button->addChild(makeLabel(text, fontSize, colors::black), labelTag, labelTag);
    label->setPosition(button->size().centre());
    // Leaves a margin at the sides: on a picture 400 wide the text gets 340.
    label->setMaxWidth(0.85F * button->size().width);
    return button;
}

void bounce(Node& node, std::function<void()> action) {
    node.setScale(0.9F);
    // The action runs only after the 100 ms of springing back, so callers must allow for changes
    // in between.
    node.runAction(actions::sequence(actions::scaleTo(100ms, 1), actions::call(std::move(action))));
}

void offer(MenuItem& button, bool offered) {
    button.setVisible(offered);
    button.setEnabled(offered);
}

} // namespace quarro::bt
