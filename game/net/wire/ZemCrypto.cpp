/*
 * Scrambles text by encoding it as Base64, dropping the padding, mixing the symbols and appending
 * a digit for the padding count. Decrypting takes the digit off, mixes again with the
 * complementary rotation and decodes, so both directions share one shuffle.
 */
#include "game/net/wire/ZemCrypto.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/io/Base64.h"

namespace quarro {
namespace {

namespace base64 = engine::base64;

constexpr int symbolCount = base64::alphabet.size();

/// Reverses the symbols at odd positions and rotates all. Doing the former twice restores their order.
std::string shuffle(std::string_view symbols, int places) {
    const std::size_t evenLength = symbols.size() - symbols.size() % 2;
    std::string shuffled(symbols.size(), '\0');
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        // With 7 symbols evenLength is 6, so positions 1, 3 and 5 take the symbols from 5, 3 and
        // 1. The last, at 6, is even and stays.
        const char symbol = symbols[i % 2 == 0 ? i : evenLength - i];
        shuffled[i] = base64::alphabet[(base64::valueOf(symbol) + places) % symbolCount];
    }
    return shuffled;
}

int readRotation() {
    const char* setting = std::getenv("QUARRO_ROTATION");
    if (!setting) return ZemCrypto::defaultRotation;

    const std::string_view text = setting;
    int places = 0;
    const char* end = std::from_chars(text.data(), text.data() + text.size(), places).ptr;
    // The setting ends in a zero byte, so end may be read even after the last digit. "12x" is
    // refused because parsing stops at the x.
    if (*end == '\0' && places > 0 && places < symbolCount) return places;
    engine::log("QUARRO_ROTATION is not a number from 1 to 63; using the default");
    return ZemCrypto::defaultRotation;
}

} // namespace

int ZemCrypto::rotation() {
    static const int places = readRotation();
    return places;
}

std::string ZemCrypto::encrypt(std::string_view text, int places) {
    const std::string encoded = base64::encode(text);
    const std::string_view body = std::string_view(encoded).substr(0, encoded.find('='));
    // One byte encodes as two symbols and "==", so '2' is added. The digit is itself a Base64
    // symbol, so the result passes isBase64String.
    return shuffle(body, places) + static_cast<char>('0' + encoded.size() - body.size());
}

std::string ZemCrypto::decrypt(std::string_view text, int places) {
    if (text.empty()) return {};
    if (!isBase64String(text)) return std::string(invalidInput);

    text.remove_suffix(1); // The count of "=", which decoding can do without.
    // Rotating by 23 and then by 64 - 23 = 41 comes full circle.
    std::string plain = base64::decode(shuffle(text, symbolCount - places)).value_or("");
    // Without a zero byte, find gives npos and the full size stays.
    plain.resize(std::min(plain.size(), plain.find('\0')));
    return plain;
}

bool ZemCrypto::isBase64String(std::string_view text) {
    return std::ranges::all_of(text, [](char symbol) { return base64::valueOf(symbol) != base64::notASymbol; });
}

std::string ZemCrypto::replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string replaced;
    // An empty from would match at 0 forever without moving on.
    for (std::size_t at = 0; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        replaced.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return replaced.append(text);
}

} // namespace quarro
