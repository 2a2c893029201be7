#pragma once

#include <string_view>

namespace quarro {

/// Whether the name of a saved game may not hold this byte: one of / \ ? % * : | " < > or a control character.
constexpr bool isForbiddenInSaveName(char letter) {
    constexpr std::string_view reserved = R"(/\?%*:|"<>)";
    const auto code = static_cast<unsigned char>(letter);
    return code < ' ' || code == 0x7F || reserved.find(letter) != std::string_view::npos;
}

/// Whether a game may be stored under this name. No such name leads out of the folder of saved games.
constexpr bool isValidSaveName(std::string_view name) {
    for (const char letter : name) {
        if (isForbiddenInSaveName(letter)) return false;
    }
    return !name.empty();
}

} // namespace quarro
