#pragma once

#include "engine/widgets/Menu.h"
#include "game/app/kit/Look.h"

namespace quarro {

/// Makes a kind of menu item grow while it is pressed.
template <class Item> class Growing : public Item {
public:
    using Item::Item;

    void onPress() override {
        if (!this->isEnabled()) return;
        Item::onPress();
        growTo(1.2F);
    }

    // Also when disabled: a button that is switched off under the finger must not stay large.
    void onRelease() override {
        if (!this->isPressed()) return;
        Item::onRelease();
        growTo(1);
    }

    void activate() override {
        if (!this->isEnabled()) return;
        this->stopAllActions();
        this->setScale(1);
        Item::activate();
    }

private:
    static constexpr int feedbackTag = 0;

    void growTo(float scale) {
        this->stopAction(feedbackTag);
        this->runAction(actions::scaleTo(100ms, scale), feedbackTag);
    }
};

/// A button with no look of its own: its owner gives it a size and children.
class CHMenuItem : public Growing<MenuItem> {
public:
    using Growing::Growing;
    static Ref<CHMenuItem> create(MenuCallback callback) { return make<CHMenuItem>(std::move(callback)); }
    /// A button of that size with a picture centred behind whatever is added to it.
    static Ref<CHMenuItem> create(Size size, ResourceImageTag picture, MenuCallback callback);
    static Ref<CHMenuItem> create(Size size, std::string_view pictureFile, MenuCallback callback);
};

/// A button made of one sprite. Its caption, if it has one, shrinks to fit.
class ZemMenuItem : public Growing<SpriteItem> {
public:
    using Growing::Growing;

    static Ref<ZemMenuItem> create(const Ref<Node>& sprite, MenuCallback callback);
    /// With a caption of size 56.
    static Ref<ZemMenuItem> createWithLabel(std::string_view text, std::string font, Color color,
                                            const Ref<Node>& sprite, MenuCallback callback);
    /// With a caption in the game's font and text colour.
    static Ref<ZemMenuItem> createWithCaption(ResourceImageTag image, std::string_view text, float fontSize,
                                              MenuCallback callback);
    static Ref<ZemMenuItem> createWithCaption(ResourceImageTag image, textRegion text, float fontSize,
                                              MenuCallback callback);

    /// Null for a button that was made without one.
    Label* caption() const { return caption_; }

private:
    static Ref<ZemMenuItem> create(const Ref<Node>& sprite, const Ref<Label>& caption, MenuCallback callback);

    Label* caption_ = nullptr;
};

/// For a choice that cannot be changed: the button takes no more presses, and it is drawn faint with all that it
/// carries, its check mark and caption included, so that it does not look live.
void freeze(MenuItem& button);

/// Puts a button into a menu, under the tag that its handler knows it by.
template <std::derived_from<MenuItem> Item>
Item* addButton(Menu& menu, const Ref<Item>& item, Point centre, Number tag) {
    item->setTag(tag);
    return menu.place(item, centre);
}

} // namespace quarro
