/*
 * Builds the game's buttons and gives locked ones their faint look. Each captioned ZemMenuItem
 * comes from the private create that takes a label: it makes the bare button first and then fits
 * the caption to the sprite. The other captioned factories only prepare the sprite, the text or
 * the font for it.
 */
#include "game/app/kit/Buttons.h"

namespace quarro {
namespace {

/// Faint, and yet plain enough to read what the choice is.
constexpr std::uint8_t fixedOpacity = 110;

// Walks the whole tree below the node, so a caption on a sprite on a button is reached as well.
// Nodes of other kinds keep their look, but their children are still visited.
void fade(Node& node) {
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) sprite->setOpacity(fixedOpacity);
    // Only the alpha changes, so the label keeps its own colour.
    if (auto* label = dynamic_cast<Label*>(&node)) label->setColor(label->color().withAlpha(fixedOpacity));
    for (const auto& child : node.children()) fade(*child);
}

} // namespace

void freeze(MenuItem& button) {
    // Growing ignores a press from here on but still handles the release, so a button frozen under
    // the finger shrinks back.
    button.setEnabled(false);
    fade(button);
}

Ref<CHMenuItem> CHMenuItem::create(Size size, ResourceImageTag picture, MenuCallback callback) {
    return create(size, CHResource::getImage(picture), std::move(callback));
}

Ref<CHMenuItem> CHMenuItem::create(Size size, std::string_view pictureFile, MenuCallback callback) {
    auto item = create(std::move(callback));
    item->setSize(size);
    // The negative order puts the picture behind children that are added later with a higher one.
    item->place(Sprite::create(pictureFile), size.centre(), -10);
    return item;
}

Ref<ZemMenuItem> ZemMenuItem::create(const Ref<Node>& sprite, MenuCallback callback) {
    return make<ZemMenuItem>(sprite, std::move(callback));
}

Ref<ZemMenuItem> ZemMenuItem::create(const Ref<Node>& sprite, const Ref<Label>& caption, MenuCallback callback) {
    auto item = create(sprite, std::move(callback));
    // Remembered so that caption() can hand it out; the bare create above leaves it null.
    item->caption_ = addCaption(*sprite, caption);
    return item;
}

Ref<ZemMenuItem> ZemMenuItem::createWithLabel(std::string_view text, std::string font, Color color,
                                              const Ref<Node>& sprite, MenuCallback callback) {
    return create(sprite, Label::create(text, 56, color, std::move(font)), std::move(callback));
}

Ref<ZemMenuItem> ZemMenuItem::createWithCaption(ResourceImageTag image, std::string_view text, float fontSize,
                                                MenuCallback callback) {
    return create(makeSprite(image), makeLabel(text, fontSize), std::move(callback));
}

Ref<ZemMenuItem> ZemMenuItem::createWithCaption(ResourceImageTag image, textRegion text, float fontSize,
                                                MenuCallback callback) {
    return createWithCaption(image, CHLanguage::getText(text), fontSize, std::move(callback));
}

} // namespace quarro
