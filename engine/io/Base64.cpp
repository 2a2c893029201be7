/*
 * Converts bytes to and from Base64 through a bit buffer, in which `count` tells how many low bits
 * are still unused. Spent bits stay above them until a mask or a cast drops them, or they shift
 * out of the unsigned value.
 */
#include "engine/io/Base64.h"

#include <array>

namespace engine::base64 {
namespace {

constexpr auto symbolValues = [] {
    std::array<int, 256> values{};
    values.fill(notASymbol);
    int value = 0;
    for (const unsigned char symbol : alphabet) values[symbol] = value++;
    return values;
}();

} // namespace

int valueOf(char symbol) {
    // Where char is signed, a byte from 0x80 up would otherwise be a negative index.
    return symbolValues[static_cast<unsigned char>(symbol)];
}

std::string encode(std::string_view bytes) {
    std::string text;
    unsigned bits = 0;
    int count = 0;
    for (const unsigned char byte : bytes) {
        bits = bits << 8 | byte;
        for (count += 8; count >= 6; count -= 6) text += alphabet[bits >> (count - 6) & 0x3F];
    }
    // One input byte leaves 2 bits, moved up by 4 to fill a symbol.
    if (count > 0) text += alphabet[bits << (6 - count) & 0x3F];
    while (text.size() % 4 != 0) text += '=';
    return text;
}

std::optional<std::string> decode(std::string_view text) {
    while (text.ends_with('=')) text.remove_suffix(1);
    std::string bytes;
    unsigned bits = 0;
    int count = 0;
    for (const unsigned char symbol : text) {
        if (symbolValues[symbol] == notASymbol) return std::nullopt;
        bits = bits << 6 | symbolValues[symbol];
        count += 6;
        if (count < 8) continue;
        count -= 8;
        bytes += static_cast<char>(bits >> count);
    }
    return bytes;
}

} // namespace engine::base64
