/*
 * Checks that seconds and milliseconds follow one replaceable time source, and that putting back
 * the source returned by setTimeSource brings back system time.
 */
#include "platform/base/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace {

TEST(Clock, ReplacedSourceGivesTheTestsTimeAndCanBeRestored)
{
    std::int64_t fake = 1403049600;  // 2014-06-18 00:00:00 UTC
    // Captures by reference, so adding a day below shows in the next reading; the old source
    // returns before the variable goes away.
    plat::Clock::TimeSource previous = plat::Clock::setTimeSource([&] { return fake; });
    EXPECT_EQ(plat::Clock::now(), 1403049600);
    fake += 86400;
    EXPECT_EQ(plat::Clock::now(), 1403136000);

    plat::Clock::setTimeSource(previous);
    std::int64_t system = static_cast<std::int64_t>(std::time(nullptr));
    // The two clocks are read one after the other, so a small difference is allowed.
    EXPECT_LE(std::llabs(plat::Clock::now() - system), 2);
}

TEST(Clock, MillisecondsFollowTheSourceAndTheSystemClock)
{
    plat::Clock::TimeSource previous = plat::Clock::setTimeSource([] { return std::int64_t{1403049600}; });
    EXPECT_EQ(plat::Clock::nowMilliseconds(), 1403049600000);
    plat::Clock::setTimeSource(previous);

    auto systemMillis = [] {
        using namespace std::chrono;
        return static_cast<std::int64_t>(
            duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    };
    // Readings on both sides bound the clock's value without any tolerance.
    const std::int64_t before = systemMillis();
    const std::int64_t millis = plat::Clock::nowMilliseconds();
    const std::int64_t after = systemMillis();
    EXPECT_GE(millis, before) << "the part of the second counts";
    EXPECT_LE(millis, after);
}

}  // namespace
