/*
 * Lays a text out into a picture and keeps that until the text, its style or its limits change;
 * the next call that needs a size, a caret or a drawing lays it out afresh. A maximum width works
 * in two steps: the text is cut until it fits the width at the least scale, and textSize then
 * shrinks what is left to the maximum.
 */
#include "engine/widgets/Label.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Bidi.h"
#include "engine/core/Utf8.h"
#include "engine/scene/Painter.h"

namespace engine {
namespace {

PicturePtr layOutWithin(float width, const std::string& text, const TextStyle& style) {
    Graphics& graphics = Engine::current().platform().graphics;
    PicturePtr picture = graphics.layOutText(text, style);
    if (width <= 0 || picture->size().width <= width) return picture;

    for (std::u32string kept = utf8::decode(text); !kept.empty() && picture->size().width > width;) {
        // Estimates how many characters fit from their average width: 40 characters that are 500
        // wide give 24 for a width of 300. At least one goes in each round, so the loop ends even
        // when the estimate is no smaller than before.
        const auto fitting = static_cast<std::size_t>(static_cast<float>(kept.size()) * width / picture->size().width);
        kept.resize(std::min(fitting, kept.size() - 1));
        picture = graphics.layOutText(utf8::encode(bidi::cutShort(kept)), style);
    }
    return picture;
}

} // namespace

Label::Label(std::string_view text, TextStyle style, Color color) : style_(std::move(style)), color_(color) {
    setAnchor(anchors::centre);
    setText(text);
}

Ref<Label> Label::create(std::string_view text, float fontSize, Color color, std::string font) {
    return make<Label>(text, TextStyle{std::move(font), fontSize}, color);
}

void Label::setText(std::string_view text) {
    if (text == text_) return;
    // A text with invalid bytes never equals the repaired one that the label keeps.
    std::string repaired = utf8::repaired(text);
    if (repaired == text_) return;
    text_ = std::move(repaired);
    layOutAgain();
}

void Label::setAlign(TextAlign align) {
    style_.align = align;
    layOutAgain();
}

void Label::setBox(Size box, TextAlign align, VerticalAlign verticalAlign) {
    box_ = box;
    style_.wrapWidth = box.width;
    verticalAlign_ = verticalAlign;
    // This also drops the old picture, so the new wrap width takes effect.
    setAlign(align);
}

void Label::setMaxWidth(float width, float leastScale) {
    maxWidth_ = width;
    leastScale_ = leastScale;
    layOutAgain();
}

void Label::layOutAgain() {
    picture_.reset();
    redraw();
}

const PicturePtr& Label::picture() const {
    // A maximum of 200 with a least scale of 0.5 lets the layout be 400 wide, which textSize then
    // halves. A maximum of 0 turns the cutting off.
    if (!picture_) picture_ = layOutWithin(maxWidth_ / leastScale_, text_, style_);
    return picture_;
}

Size Label::textSize() const {
    const Size natural = picture()->size();
    if (maxWidth_ <= 0 || natural.width <= maxWidth_) return natural;
    return {maxWidth_, natural.height * maxWidth_ / natural.width};
}

Size Label::size() const {
    return box_ ? *box_ : textSize();
}

Caret Label::caretAfter(std::size_t characters) const {
    return picture()->caretAfter(characters);
}

void Label::draw(Painter& painter) const {
    if (text_.empty()) return;
    const Size extent = textSize();
    // The y axis points up, so a text at the top has all the spare height beneath it: 60 for a
    // text of 40 in a box of 100, against 30 when centred.
    const float spare = size().height - extent.height;
    painter.draw(picture(), {{0, verticalAlign_ == VerticalAlign::Top ? spare : spare / 2}, extent}, color_);
}

} // namespace engine
