#include "engine/widgets/Label.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Utf8.h"
#include "engine/scene/Painter.h"

namespace engine {

Label::Label(std::string_view text, TextStyle style, Color color) : style_(std::move(style)), color_(color) {
    setAnchor(anchors::centre);
    setText(text);
}

Ref<Label> Label::create(std::string_view text, float fontSize, Color color, std::string font) {
    return make<Label>(text, TextStyle{std::move(font), fontSize}, color);
}

void Label::setText(std::string_view text) {
    if (text == text_) return;
    text_ = utf8::repaired(text);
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
    setAlign(align);
}

void Label::layOutAgain() {
    picture_.reset();
    redraw();
}

const PicturePtr& Label::picture() const {
    if (!picture_) picture_ = Engine::current().platform().graphics.layOutText(text_, style_);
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

void Label::draw(Painter& painter) const {
    if (text_.empty()) return;
    const Size extent = textSize();
    const float spare = size().height - extent.height;
    painter.draw(picture(), {{0, verticalAlign_ == VerticalAlign::Top ? spare : spare / 2}, extent}, color_);
}

} // namespace engine
