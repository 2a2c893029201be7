#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Util/Prelude.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace quarro {

/// Text, sprite and angle helpers. Texts are bytes, and no helper depends on the locale.
class ZemUtil {
public:
    ZemUtil() = delete;

    static constexpr std::string_view whiteSpace = " \t\n\r\f\v";

    // Numbers to text.

    static std::string itos(int number) { return std::to_string(number); }
    static std::string lltos(std::int64_t number) { return std::to_string(number); }
    /// With exactly six decimals.
    static std::string ftos(float number);

    /// Puts the arguments, integers or texts, in the places of the pattern's "%d" and "%s", in order. Any other
    /// "%", a place with no argument left, and whatever an argument holds stay as they are.
    template <class... Arguments> static std::string format(std::string_view pattern, const Arguments&... arguments) {
        return fillIn(pattern, {toText(arguments)...});
    }

    // Text to numbers.

    /// Strict: the whole text is decimal digits after an optional "-", and the number fits a `T`.
    template <std::integral T = int> static std::optional<T> parseInteger(std::string_view text) {
        T number{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
        return number;
    }

    /// Lenient, like `atoi`: " +4x" is 4 and "x" is 0. Nothing only for a number that does not fit a `T`.
    template <std::signed_integral T = int> static std::optional<T> leadingInteger(std::string_view text) {
        return leading<T>(text);
    }

    /// Lenient, like `atof`: "12.5s" is 12.5, "1e3" is 1000 and "x" is 0. Nothing only for what is not finite.
    static std::optional<double> leadingDecimal(std::string_view text);

    // Texts.

    /// Splits at every delimiter and keeps empty tokens, but none after a closing delimiter. An empty text has none.
    static std::vector<std::string> divideToken(std::string_view text, std::string_view delimiter);
    static bool equals(std::string_view a, std::string_view b) { return a == b; }

    /// These change the text in place and return it.
    static std::string& ltrim(std::string& text, std::string_view characters = whiteSpace);
    static std::string& rtrim(std::string& text, std::string_view characters = whiteSpace);
    static std::string& trim(std::string& text, std::string_view characters = whiteSpace);

    // Sprites.

    /// Shows the sprite with that image, or with its old one when the file cannot be read. A null name hides it.
    static void changeSpriteImagefile(Sprite* sprite, const char* file);
    /// The same for the parent's child with that tag, which must be a sprite.
    static void changeSpriteImagefile(Node* parent, int tag, const char* file);

    // Angles.

    static float radianToDegree(float radians);
    static float degreeToRadian(float degrees);
    /// The same direction from -180 to 180, both included.
    static float normalizeAngle(float degrees);

private:
    static std::string toText(std::string_view text) { return std::string(text); }
    static std::string toText(std::integral auto number) { return std::to_string(number); }
    static std::string fillIn(std::string_view pattern, std::initializer_list<std::string> values);

    /// Without the white space and the "+" that may stand before a number.
    static std::string_view fromNumberOn(std::string_view text);

    template <class T> static std::optional<T> leading(std::string_view text) {
        text = fromNumberOn(text);
        T number{};
        const auto read = std::from_chars(text.data(), text.data() + text.size(), number);
        if (read.ec == std::errc::result_out_of_range) return std::nullopt;
        return number;
    }
};

} // namespace quarro
