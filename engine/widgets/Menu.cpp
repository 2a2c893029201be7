/*
 * Routes touches from a menu to the buttons that are its direct children. The pressed item follows
 * the touch as it slides, and the old one is released before the new one is pressed. When the
 * touch ends over the item that is still pressed, that item is released and then activated, which
 * runs its callback.
 */
#include "engine/widgets/Menu.h"

#include "engine/widgets/Sprite.h"

namespace engine {
namespace {

Node* addLook(Node& item, const Ref<Node>& look) {
    // The look starts at the item's own origin, so an item that takes its look's size is covered
    // by it exactly.
    look->setAnchor(anchors::bottomLeft);
    return item.place(look, {});
}

} // namespace

MenuItem::MenuItem(MenuCallback callback) : callback_(std::move(callback)) {
    setAnchor(anchors::centre);
}

void MenuItem::activate() {
    if (enabled_ && callback_) callback_(this);
}

SpriteItem::SpriteItem(const Ref<Node>& look, MenuCallback callback)
    : MenuItem(std::move(callback)), look_(addLook(*this, look)) {
    setSize(look->size());
}

Ref<SpriteItem> SpriteItem::create(const Ref<Node>& look, MenuCallback callback) {
    return make<SpriteItem>(look, std::move(callback));
}

Ref<SpriteItem> SpriteItem::createWithImage(std::string_view file, MenuCallback callback) {
    return create(Sprite::create(file), std::move(callback));
}

ToggleItem::ToggleItem(const Ref<Node>& offLook, const Ref<Node>& onLook, MenuCallback callback)
    : SpriteItem(offLook, std::move(callback)), onLook_(addLook(*this, onLook)) {
    // The visibility of the looks is the only record of the state, so this call is what makes the
    // item start off.
    setOn(false);
}

Ref<ToggleItem> ToggleItem::create(const Ref<Node>& offLook, const Ref<Node>& onLook, MenuCallback callback) {
    return make<ToggleItem>(offLook, onLook, std::move(callback));
}

void ToggleItem::setOn(bool on) {
    look()->setVisible(!on);
    onLook_->setVisible(on);
}

void ToggleItem::activate() {
    // The flip comes first, so the callback already reads the new state. A disabled item neither
    // flips nor calls back.
    if (isEnabled()) setOn(!isOn());
    SpriteItem::activate();
}

Menu::Menu() {
    setTouchListener({
        .began =
            [this](Point point) {
                press(itemAt(point));
                return pressed_ != nullptr;
            },
        .moved = [this](Point point) { press(itemAt(point)); },
        .ended = [this](Point point) { endTouch(point); },
        .cancelled = [this] { press(nullptr); },
        .swallows = true,
    });
}

MenuItem* Menu::itemAt(Point point) const {
    if (!enabled_ || !isShown()) return nullptr;
    const auto& items = children();
    // Goes from the last child to the first, so where two items overlap the later one gets the
    // touch.
    for (std::size_t index = items.size(); index-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(items[index].get());
        if (item && item->isVisible() && item->isEnabled() && item->covers(point)) return item;
    }
    return nullptr;
}

void Menu::press(MenuItem* item) {
    // Moves within one item stop here, so it hears of a press once each time the touch comes onto
    // it.
    if (pressed_ == item) return;
    if (pressed_) pressed_->onRelease();
    pressed_ = item;
    if (pressed_) pressed_->onPress();
}

void Menu::endTouch(Point point) {
    // The item may have been hidden, disabled or exchanged for another while it was held.
    const Ref<MenuItem> tapped = pressed_ == itemAt(point) ? pressed_ : nullptr;
    // The item is released before it acts, and `tapped` keeps it alive once pressed_ lets go, even
    // if its callback takes it out of the menu.
    press(nullptr);
    if (tapped) tapped->activate();
}

} // namespace engine
