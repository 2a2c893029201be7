#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/support/Play.h"

/// What the fuzzers of the game share.
namespace test::fuzz {

/// Ends the run where `holds` is false, and names the line that asked.
inline void require(bool holds, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    if (holds) return;
    std::fprintf(stderr, "%s:%d: what should hold does not\n", file, line);
    std::abort();
}

/// The support code reports what it could not do as a failure of the test. Here that is a fault.
inline void requireNoFailure() {
    require(!testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed());
}

/// Taps the frontmost visible label that reads `text`, if there is one.
inline void tapIfShown(Device& device, std::string_view text) {
    if (const engine::Label* label = device.findLabel(text)) device.tap(centreOf(*label));
}

/// Taps the squares named, such as "e2e4", one by one while a game is on the screen. It stops at a name that is
/// not a square's.
inline void tapSquares(Device& device, std::string_view squares) {
    for (; squares.size() >= 2; squares.remove_prefix(2)) {
        const bool named = squares[0] >= 'a' && squares[0] <= 'h' && squares[1] >= '1' && squares[1] <= '8';
        const auto* game = device.find<quarro::CHGamePlay>();
        if (!named || !game) return;
        device.tap(game->getController().getRealPoint(square(squares.substr(0, 2))));
    }
}

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace test::fuzz
