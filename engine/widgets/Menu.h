#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class MenuItem;
using MenuCallback = std::function<void(MenuItem*)>;

/// A button, placed by its centre. It works as a direct child of a menu and has no size until given one.
class MenuItem : public Node {
public:
    explicit MenuItem(MenuCallback callback);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isPressed() const { return pressed_; }

    /// The touch has come onto the item.
    virtual void onPress() { pressed_ = true; }
    /// The touch has left the item or ended.
    virtual void onRelease() { pressed_ = false; }
    /// The touch has ended on the item; this follows `onRelease`. Calls back if the item is enabled.
    virtual void activate();

private:
    MenuCallback callback_;
    bool enabled_ = true;
    bool pressed_ = false;
};

/// A button with a look, which gives it its size and lies behind the children that are added later.
class SpriteItem : public MenuItem {
public:
    SpriteItem(const Ref<Node>& look, MenuCallback callback);
    static Ref<SpriteItem> create(const Ref<Node>& look, MenuCallback callback);
    static Ref<SpriteItem> createWithImage(std::string_view file, MenuCallback callback);

    Node* look() const { return look_; }

private:
    Node* look_;
};

/// A button that shows one of two looks and starts off. A tap flips it and then calls back.
class ToggleItem : public SpriteItem {
public:
    ToggleItem(const Ref<Node>& offLook, const Ref<Node>& onLook, MenuCallback callback);
    static Ref<ToggleItem> create(const Ref<Node>& offLook, const Ref<Node>& onLook, MenuCallback callback);

    bool isOn() const { return onLook_->isVisible(); }
    /// Does not call back.
    void setOn(bool on);
    void activate() override;

private:
    Node* onLook_;
};

/// Claims and swallows a touch that begins on one of its visible, enabled items, and no other.
class Menu : public Layer {
public:
    Menu();
    static Ref<Menu> create() { return make<Menu>(); }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

private:
    MenuItem* itemAt(Point point) const;
    void press(MenuItem* item);
    void endTouch(Point point);

    Ref<MenuItem> pressed_;
    bool enabled_ = true;
};

} // namespace engine
