#include "platform/base/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

TEST(Clock, ReplacedSourceGivesTheTestsTimeAndCanBeRestored)
{
    std::int64_t fake = 1403049600;  // 2014-06-18 00:00:00 UTC
    plat::Clock::TimeSource previous = plat::Clock::setTimeSource([&] { return fake; });
    EXPECT_EQ(plat::Clock::now(), 1403049600);
    fake += 86400;
    EXPECT_EQ(plat::Clock::now(), 1403136000);

    plat::Clock::setTimeSource(previous);
    std::int64_t system = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_LE(std::llabs(plat::Clock::now() - system), 2);
}

}  // namespace
