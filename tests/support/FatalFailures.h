#pragma once

#include <gtest/gtest.h>

namespace test {

/// While it lives, a fatal failure ends the test even in a function that the test calls, where an assertion alone
/// would end only that function. A test whose later steps each wait for what can no longer come then fails in one
/// wait, not in many.
class FatalFailuresEndTheTest {
public:
    FatalFailuresEndTheTest() { listeners().Append(listener_); }
    FatalFailuresEndTheTest(const FatalFailuresEndTheTest&) = delete;
    FatalFailuresEndTheTest& operator=(const FatalFailuresEndTheTest&) = delete;
    ~FatalFailuresEndTheTest() { delete listeners().Release(listener_); }

private:
    class Listener : public testing::EmptyTestEventListener {
        void OnTestPartResult(const testing::TestPartResult& result) override {
            // Google Test takes it for a failure that it has already reported.
            if (result.fatally_failed()) throw testing::AssertionException(result);
        }
    };

    static testing::TestEventListeners& listeners() { return testing::UnitTest::GetInstance()->listeners(); }

    Listener* listener_ = new Listener;
};

} // namespace test
