#pragma once

#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/support/Device.h"

/// What the fuzzers of the game share.
namespace test::fuzz {

inline void require(bool holds) {
    if (!holds) std::abort();
}

/// The support code reports what it could not do as a failure of the test. Here that is a fault.
inline void requireNoFailure() {
    require(!testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed());
}

/// Taps the frontmost visible label that reads `text`, if there is one.
inline void tapIfShown(Device& device, std::string_view text) {
    if (const engine::Label* label = device.findLabel(text)) device.tap(centreOf(*label));
}

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace test::fuzz
