#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {

/// A point between two characters of a laid-out text, where it goes on.
struct Caret {
    float x = 0;           ///< From the picture's left edge.
    bool leftward = false; ///< In a run written right to left, the text goes on to the left of `x`.
};

/// An image or a laid-out text. Only the backend that made it can draw it.
class Picture {
public:
    virtual ~Picture() = default;
    /// In design units; an image has one pixel to the unit.
    virtual Size size() const = 0;
    /// Of a text, where a letter typed after its first `characters` characters goes: beside the last of them, on the
    /// side where it ends in its own direction; before the first character, on the side where that one begins. An
    /// image has no text: its caret is at its right edge.
    virtual Caret caretAfter(std::size_t /*characters*/) const { return {size().width}; }
};

using PicturePtr = std::shared_ptr<const Picture>;

enum class TextAlign { Left, Centre };

struct TextStyle {
    std::string font; ///< Empty for the system's default.
    float fontSize = 0;
    TextAlign align = TextAlign::Left;
    float wrapWidth = 0; ///< 0 breaks lines only where the text does.
};

class Graphics {
public:
    virtual ~Graphics() = default;

    /// Null when the file cannot be read as an image.
    virtual PicturePtr loadImage(const std::filesystem::path& file) = 0;
    /// `text` is plain, valid UTF-8. The picture is as wide as the wrap width, or else as the longest line. Lines run
    /// left to right, as every language of the game does, whatever letter they begin with.
    virtual PicturePtr layOutText(const std::string& text, const TextStyle& style) = 0;
};

} // namespace engine
