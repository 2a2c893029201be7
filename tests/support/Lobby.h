#pragma once

#include "tests/support/App.h"

/// What a user does in the Internet lobby, in the language that the profile holds.
namespace test {

/// The buttons of the lobby that have no text.
namespace lobby {
inline constexpr engine::Point search{180, 1600};
inline constexpr engine::Point friends{420, 1600};
inline constexpr engine::Point replays{660, 1600};
inline constexpr engine::Point userData{900, 1600};
inline constexpr engine::Point ranking{180, 200};
inline constexpr engine::Point close{1000, 1840};
inline constexpr engine::Point google{560, 500};
inline constexpr engine::Point facebook{560, 750};

/// The centre of a game's card, among the player's slots or in a search. Three rows are in view.
constexpr engine::Point slot(int row) {
    return {540, 1270 - 460 * static_cast<float>(row)};
}
} // namespace lobby

/// From the top menu to the main screen, signed in as with `--email`. A new address is registered.
void signIn(App& app, const std::string& email);

} // namespace test
