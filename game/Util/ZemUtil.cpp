/*
 * Converts between numbers and texts, cuts texts up, and holds the sprite and angle helpers;
 * nothing is kept between calls. The lenient number readers pass through fromNumberOn first,
 * because std::from_chars skips no white space. The public format turns its arguments into strings
 * and leaves the rest to fillIn.
 */
#include "game/Util/ZemUtil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/widgets/Sprite.h"
#include "game/Util/ZemAssert.h"

namespace quarro {

std::string ZemUtil::ftos(float number) {
    std::array<char, 64> digits{}; // The largest float has 39 before the point.
    const auto written = std::to_chars(digits.begin(), digits.end(), double{number}, std::chars_format::fixed, 6);
    return {digits.begin(), written.ptr};
}

std::string ZemUtil::fillIn(std::string_view pattern, std::initializer_list<std::string> values) {
    std::string text;
    for (const std::string& value : values) {
        // A mark that is not found gives npos, the largest value, so the smaller result is the
        // earliest mark there is.
        const std::size_t place = std::min(pattern.find("%d"), pattern.find("%s"));
        if (place == std::string_view::npos) break;
        text.append(pattern.substr(0, place)).append(value);
        // Only the rest of the pattern is searched again, so a "%d" inside a value already put in
        // is left alone.
        pattern.remove_prefix(place + 2);
    }
    return text.append(pattern);
}

std::string_view ZemUtil::fromNumberOn(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(whiteSpace), text.size()));
    // std::from_chars takes a "-" but no "+". The "+" of "+-5" stays, so that it reads as 0 and
    // not as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    return text;
}

std::optional<double> ZemUtil::leadingDecimal(std::string_view text) {
    const auto number = leading<double>(text);
    // std::from_chars also accepts "inf" and "nan", which are turned away here.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

std::vector<std::string> ZemUtil::divideToken(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> tokens;
    while (!text.empty()) {
        const std::size_t length = std::min(text.find_first_of(delimiter), text.size());
        tokens.emplace_back(text.substr(0, length));
        // Steps over the delimiter too: "a,,b" gives "a", "" and "b", while "a," is used up after
        // "a".
        text.remove_prefix(std::min(length + 1, text.size()));
    }
    return tokens;
}

std::string& ZemUtil::ltrim(std::string& text, std::string_view characters) {
    return text.erase(0, text.find_first_not_of(characters));
}

std::string& ZemUtil::rtrim(std::string& text, std::string_view characters) {
    const std::size_t last = text.find_last_not_of(characters);
    return text.erase(last == std::string::npos ? 0 : last + 1);
}

std::string& ZemUtil::trim(std::string& text, std::string_view characters) {
    return ltrim(rtrim(text, characters), characters);
}

void ZemUtil::changeSpriteImagefile(Sprite* sprite, const char* file) {
    sprite->setVisible(file != nullptr);
    if (file) sprite->setImage(file);
}

void ZemUtil::changeSpriteImagefile(Node* parent, int tag, const char* file) {
    auto* const targetSprite = parent->childByTag<Sprite>(tag);
    if (ZEM_ASSERT(targetSprite != nullptr)) changeSpriteImagefile(targetSprite, file);
}

float ZemUtil::radianToDegree(float radians) {
    return static_cast<float>(double{radians} * 180 / std::numbers::pi);
}

float ZemUtil::degreeToRadian(float degrees) {
    return static_cast<float>(double{degrees} * std::numbers::pi / 180);
}

float ZemUtil::normalizeAngle(float degrees) {
    const float angle = std::fmod(degrees, 360.F);
    // The remainder lies strictly between -360 and 360, so one turn is enough: 270 becomes -90 and
    // -190 becomes 170, while 180 and -180 stay.
    return std::abs(angle) > 180 ? angle - std::copysign(360.F, angle) : angle;
}

} // namespace quarro
