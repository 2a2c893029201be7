/*
 * Converts between UTF-8 and code points without ever failing: what is invalid becomes the
 * replacement character in both directions. decode() drains its view through take(), which moves
 * the view only past a valid sequence, so after a refusal decode() must skip a byte itself or loop
 * forever. Both directions share the length table and isScalar().
 */
#include "engine/core/Utf8.h"

#include <array>
#include <bit>
#include <optional>

namespace engine::utf8 {
namespace {

constexpr char32_t replacement = 0xFFFD;
/// By length of a sequence, the first character that needs it.
constexpr std::array<char32_t, 5> firstOfLength{0, 0, 0x80, 0x800, 0x10000};

constexpr bool isScalar(char32_t character) {
    return character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
}

/// Takes one valid sequence off the front of `text`, or leaves `text` as it is.
std::optional<char32_t> take(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // Leading one bits give the length: 0xE2 has three. A single one marks a continuation byte,
    // which cannot lead.
    const auto ones = static_cast<std::size_t>(std::countl_one(lead));
    const std::size_t length = ones == 0 ? 1 : ones;
    if (ones == 1 || length > 4 || length > text.size()) return std::nullopt;

    char32_t character = lead & (0x7FU >> ones);
    for (const char byte : text.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        character = character << 6 | (byte & 0x3F);
    }
    // Refuses overlong forms too: 0xC0 0x80 yields 0, but two bytes start at 0x80.
    if (character < firstOfLength[length] || !isScalar(character)) return std::nullopt;
    text.remove_prefix(length);
    return character;
}

} // namespace

std::u32string decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        const auto character = take(text);
        if (!character) text.remove_prefix(1);
        characters += character.value_or(replacement);
    }
    return characters;
}

std::string encode(std::u32string_view characters) {
    std::string text;
    for (char32_t character : characters) {
        if (!isScalar(character)) character = replacement;
        unsigned length = 4;
        while (character < firstOfLength[length]) --length;
        // For length 3 the shift gives 0x1FE0; the cast to char keeps the lead marker 0xE0.
        const unsigned marker = length == 1 ? 0 : 0xFF00U >> length;
        text += static_cast<char>(marker | character >> 6 * (length - 1));
        while (--length > 0) text += static_cast<char>(0x80 | (character >> 6 * (length - 1) & 0x3F));
    }
    return text;
}

} // namespace engine::utf8
