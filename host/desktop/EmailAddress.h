#pragma once

#include <algorithm>
#include <string_view>

namespace desktop {

/// Whether the text has the shape of an address: something, "@", something, with no blank or control character.
constexpr bool isEmailAddress(std::string_view text) {
    constexpr std::size_t longest = 254;
    const std::size_t at = text.find('@');
    return at != std::string_view::npos && at > 0 && at + 1 < text.size() && text.size() <= longest &&
           std::ranges::none_of(text, [](unsigned char letter) { return letter <= ' ' || letter == 0x7F; });
}

} // namespace desktop
