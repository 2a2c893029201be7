// A monkey on every screen of two linked games and a real server. For a long run by hand:
//     QUARRO_MONKEY_EVENTS=1000000 QUARRO_MONKEY_SEED=7 build/sanitize/tests/monkey_tests

#include "tests/monkey/Monkey.h"

#include <iostream>

#include <gtest/gtest.h>

namespace test {
namespace {

long setting(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::stol(value) : fallback;
}

TEST(Monkey, CanLeaveEveryScreenItReaches) {
    const long seed = setting("QUARRO_MONKEY_SEED", 1);
    const long events = setting("QUARRO_MONKEY_EVENTS", 3000);
    GameServer server;
    Monkey monkey(server, static_cast<std::uint64_t>(seed));
    monkey.run(events, setting("QUARRO_MONKEY_CHECK_EVERY", 1000));
    EXPECT_EQ(monkey.eventsRun(), events);
    RecordProperty("restarts", monkey.restarts());
    if (setting("QUARRO_MONKEY_REPORT", 0) != 0) {
        for (const auto& [screen, times] : monkey.screensSeen()) std::cout << times << "\t" << screen << "\n";
    }
}

} // namespace
} // namespace test
