/*
 * Checks that formatted log lines reach the sink, that discarding drops them even for a sink
 * installed later, and that lines arrive again once discarding is off.
 */
#include "support/CapturedLog.h"

#include "platform/base/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(Log, LinesReachTheSinkFormattedUntilDiscardedAndAgainAfter)
{
    CapturedLog log;
    plat::log("card %d of %s", 7, "deck");
    EXPECT_FALSE(plat::isLogDiscarded());

    plat::setLogDiscarded(true);
    EXPECT_TRUE(plat::isLogDiscarded());
    plat::log("dropped %d", 1);
    // A new sink does not bring discarded lines back.
    {
        CapturedLog inner;
        plat::log("dropped %d", 2);
        EXPECT_EQ(inner.count(), 0u);
    }

    // The inner capture is gone by now, so the next line must reach the outer one again.
    plat::setLogDiscarded(false);
    plat::log("kept %s", "again");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{ "card 7 of deck", "kept again" }));
}

}  // namespace
