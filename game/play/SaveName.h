#pragma once

#include <cstddef>
#include <string_view>

namespace quarro {

/// What the file of a saved game adds to its name.
inline constexpr std::string_view saveFileExtension = ".qsv";
/// The longest name of a saved game, in bytes of UTF-8: a file system keeps file names of up to 255.
inline constexpr std::size_t longestSaveName = 255 - saveFileExtension.size();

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
