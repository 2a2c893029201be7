#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {

/// An image or a laid-out text. Only the backend that made it can draw it.
class Picture {
public:
    virtual ~Picture() = default;
    /// In design units; an image has one pixel to the unit.
    virtual Size size() const = 0;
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
