#pragma once

#include <exception>

#include <gtest/gtest.h>

namespace test {

/// While it lives, a fatal failure ends the test even in a function that the test calls, where an assertion alone
/// would end only that function. A test whose later steps each wait for what can no longer come then fails in one
/// wait, not in many. A fatal failure in a destructor that runs as an earlier one ends the test is only reported, and
/// ends just the function that it happened in. No other destructor may fail fatally: nothing can leave it.
class FatalFailuresEndTheTest {
public:
    FatalFailuresEndTheTest() : listener_(new Listener(std::uncaught_exceptions())) { listeners().Append(listener_); }
    FatalFailuresEndTheTest(const FatalFailuresEndTheTest&) = delete;
    FatalFailuresEndTheTest& operator=(const FatalFailuresEndTheTest&) = delete;
    ~FatalFailuresEndTheTest() { delete listeners().Release(listener_); }

private:
    class Listener : public testing::EmptyTestEventListener {
    public:
        explicit Listener(int unwinding) : unwinding_(unwinding) {}

    private:
        void OnTestPartResult(const testing::TestPartResult& result) override {
            // Google Test takes it for a failure that it has already reported. While another exception leaves a
            // destructor, a second one would end the program.
            if (result.fatally_failed() && std::uncaught_exceptions() <= unwinding_) {
                throw testing::AssertionException(result);
            }
        }

        /// The exceptions that were leaving their scopes as the guard began.
        int unwinding_;
    };

    static testing::TestEventListeners& listeners() { return testing::UnitTest::GetInstance()->listeners(); }

    Listener* listener_;
};

} // namespace test
