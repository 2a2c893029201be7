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

constexpr bool isControl(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

} // namespace engine::utf8
