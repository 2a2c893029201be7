#pragma once

#include "engine/platform/Graphics.h"
#include "engine/scene/Node.h"

namespace engine {

enum class VerticalAlign { Top, Centre };

/// Plain text, placed by its centre. It is as large as its text unless it is given a box.
class Label : public Node {
public:
    Label(std::string_view text, TextStyle style, Color color);
    /// An empty font name is the system's default font.
    static Ref<Label> create(std::string_view text, float fontSize, Color color = colors::white, std::string font = {});

    const std::string& text() const { return text_; }
    /// Costs nothing when the label already reads so.
    void setText(std::string_view text);
    Color color() const { return color_; }
    void setColor(Color color) { change(color_, color); }

    /// How the lines lie against each other, or in the box.
    void setAlign(TextAlign align);
    /// Wraps the text in a box, which becomes the label's size.
    void setBox(Size box, TextAlign align, VerticalAlign verticalAlign);
    /// Draws an unboxed text smaller when it would be wider than this, down to `leastScale` of its size; what does
    /// not fit then ends in "…". Any smaller than half its size, a text would no longer be legible.
    void setMaxWidth(float width, float leastScale = 0.5F);

    Size size() const override;
    /// In the label's own space, as `Picture::caretAfter` tells, for a text that is drawn whole.
    Caret caretAfter(std::size_t characters) const;

protected:
    void draw(Painter& painter) const override;

private:
    const PicturePtr& picture() const;
    Size textSize() const;
    void layOutAgain();

    std::string text_;
    TextStyle style_;
    Color color_;
    std::optional<Size> box_;
    VerticalAlign verticalAlign_ = VerticalAlign::Top;
    float maxWidth_ = 0;
    float leastScale_ = 1;
    mutable PicturePtr picture_; ///< Laid out when it is first needed.
};

} // namespace engine
