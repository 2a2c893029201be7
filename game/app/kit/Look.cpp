/*
 * Makes labels and sprites from the current font, texts and pictures, and fits captions to the
 * faces they lie on.
 */
#include "game/app/kit/Look.h"

#include <algorithm>

namespace quarro {

Ref<Label> makeLabel(std::string_view text, float fontSize, Color color) {
    return Label::create(text, fontSize, color, CHLanguage::getFont());
}

Ref<Label> makeLabel(textRegion text, float fontSize, Color color) {
    return makeLabel(CHLanguage::getText(text), fontSize, color);
}

Ref<Sprite> makeSprite(ResourceImageTag image) {
    return Sprite::create(CHResource::getImage(image));
}

Label* addCaption(Node& face, const Ref<Label>& label, Number zOrder) {
    // A border and its rounded corners grow with the smaller side.
    const Size size = face.size();
    // A face of 400 by 200 leaves 400 - 0.3 * 200 = 340 for the text. A square face leaves 70% of
    // its width.
    label->setMaxWidth(size.width - 0.3F * std::min(size.width, size.height));
    label->setAlign(TextAlign::Centre);
    return face.place(label, size.centre(), zOrder);
}

} // namespace quarro
