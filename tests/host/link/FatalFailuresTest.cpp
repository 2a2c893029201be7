/*
 * Runs this program again as a child in which one more test exists, and checks from its output
 * that a fatal failure in a destructor, met while an earlier one is ending the test, is reported
 * without aborting the run. An environment variable decides at start-up whether that failing test
 * is registered.
 */
#include "tests/support/FatalFailures.h"

#include <cstdlib>
#include <filesystem>

#include <gmock/gmock.h>

#include "tests/support/ServerProcess.h"

namespace test {
namespace {

/// Set for a run of this program that holds the test below, which fails.
constexpr const char* failingRun = "QUARRO_FAIL_IN_A_DESTRUCTOR";

class FailsInItsDestructor {
public:
    FailsInItsDestructor() = default;
    FailsInItsDestructor(const FailsInItsDestructor&) = delete;
    FailsInItsDestructor& operator=(const FailsInItsDestructor&) = delete;
    ~FailsInItsDestructor() {
        // `FAIL` returns a void expression, which the language forbids in a destructor, so a
        // lambda takes it.
        [] { FAIL() << "failed in a destructor"; }();
    }
};

class FailsFirstAndThenInADestructor : public testing::Test {
    void TestBody() override {
        // Declared first, so it is still in force when `leaving` is destroyed.
        const FatalFailuresEndTheTest stopAtFirstFailure;
        const FailsInItsDestructor leaving;
        [] { FAIL() << "failed first"; }();
        ADD_FAILURE() << "went on after the first failure";
    }
};

// Set before `main`, and so before gtest picks the tests to run.
const bool isRegistered =
    std::getenv(failingRun) != nullptr &&
    testing::RegisterTest("FatalFailuresInner", "FailFirstAndThenInADestructor", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> testing::Test* { return new FailsFirstAndThenInADestructor; }) != nullptr;

TEST(FatalFailures, OneInADestructorWhileAnEarlierEndsTheTestIsOnlyReported) {
    ASSERT_FALSE(isRegistered);
    // The link is resolved here because `/proc/self/exe` would mean `env` itself once `env` looked
    // it up.
    ChildProcess run({"/usr/bin/env", std::string(failingRun) + "=1",
                      std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_filter=FatalFailuresInner.*"});
    std::string output;
    for (int lines = 0; lines < 100 && output.find("FAILED TEST") == std::string::npos; ++lines) {
        output += run.nextLine() + '\n';
    }
    EXPECT_EQ(run.end(0), 1) << output;
    for (const char* failure : {"failed first", "failed in a destructor", "1 FAILED TEST"}) {
        EXPECT_THAT(output, testing::HasSubstr(failure));
    }
    EXPECT_THAT(output, testing::Not(testing::HasSubstr("went on")));
}

} // namespace
} // namespace test
