#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::base64 {

inline constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

inline constexpr int notASymbol = -1;

/// A symbol's position in the alphabet, or `notASymbol`.
int valueOf(char symbol);

/// Standard Base64, padded with "=".
std::string encode(std::string_view bytes);

/// Padding is optional. Any other character outside the alphabet refuses the whole text.
std::optional<std::string> decode(std::string_view text);

} // namespace engine::base64
