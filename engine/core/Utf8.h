#pragma once

#include <string>
#include <string_view>

namespace engine::utf8 {

/// The characters of `text`. Every byte that is not part of a valid sequence reads as U+FFFD.
std::u32string decode(std::string_view text);

std::string encode(std::u32string_view characters);

/// `text` as valid UTF-8.
inline std::string repaired(std::string_view text) {
    return encode(decode(text));
}

/// How many bytes the character takes.
constexpr std::size_t lengthOf(char32_t character) {
    return character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
}

constexpr bool isControl(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

/// What ends a paragraph or a line wherever the text is shown: a control character, or the line or paragraph
/// separator.
constexpr bool breaksLine(char32_t character) {
    return isControl(character) || character == 0x2028 || character == 0x2029;
}

} // namespace engine::utf8
