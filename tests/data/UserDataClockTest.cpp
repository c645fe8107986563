/*
 * Checks how UserData turns elapsed time into points, one AP per 180 s and one BC per 60 s. A
 * table case sets points, maximum and a stamp that lies a given time back on the server clock,
 * calls the update or the restore-time query, and measures the result against that same clock. An
 * update moves the stamp on by the whole periods spent, so points and stamp are checked together.
 */
#include "data/player/UserData.h"

#include "platform/base/AutoreleasePool.h"
#include "platform/base/Clock.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A device clock the test steps by hand; a fresh UserData per test.
class UserDataClock : public WorldTest {
protected:
    void SetUp() override
    {
        // The lambda reads deviceNow at each call, so a test moves time by changing the member and
        // need not set the source again.
        plat::Clock::setTimeSource([this] { return deviceNow; });
        user = UserData::create();
    }
    void TearDown() override
    {
        // The fixture's own reference goes first, before the base takes its world down.
        user = nullptr;
        WorldTest::TearDown();
    }
    std::int64_t serverNow() const { return deviceNow + 28800; }
    // A stamp `elapsed` seconds before now on the server clock.
    int stampBefore(std::int64_t elapsed) const { return static_cast<int>(serverNow() - elapsed); }

    // With the 28800 s offset this gives 1700028800, which fits the int that stampBefore()
    // returns; a start near 2147483647 would not.
    std::int64_t deviceNow = 1700000000;
    plat::RefPtr<UserData> user;
};

enum class Bar { AP, BC };

struct RestoreCase {
    const char* name;
    Bar bar;
    int points;
    int maxPoints;
    std::int64_t elapsed;       // server now - stamp before the update
    int expectedPoints;
    // What is left once whole periods are spent: 5000 s of AP are 27 periods of 180 s (4860 s) and
    // 140 s over, and the 140 stay even though the points stop at the maximum.
    std::int64_t expectedElapsed;  // server now - stamp after the update
};

TEST_F(UserDataClock, UpdateRestoresWholePeriodsAndKeepsThePartEarned)
{
    const std::vector<RestoreCase> cases = {
        {"AP 179 s: too early", Bar::AP, 3, 10, 179, 3, 179},
        {"AP 180 s: one point", Bar::AP, 3, 10, 180, 4, 0},
        {"AP 1000 s: five points, 100 s carried", Bar::AP, 3, 10, 1000, 8, 100},
        {"AP stamp in the future", Bar::AP, 3, 10, -500, 3, -500},
        {"AP clamps at the maximum", Bar::AP, 9, 10, 5000, 10, 140},
        {"AP above the maximum drops to it", Bar::AP, 12, 10, 180, 10, 0},
        {"AP above the maximum, too early", Bar::AP, 12, 10, 100, 12, 100},
        {"AP full: the clock still runs", Bar::AP, 10, 10, 400, 10, 40},
        {"BC 59 s: too early", Bar::BC, 1, 20, 59, 1, 59},
        {"BC 60 s: one point", Bar::BC, 1, 20, 60, 2, 0},
        {"BC 150 s: two points, 30 s carried", Bar::BC, 1, 20, 150, 3, 30},
        {"BC clamps at the maximum", Bar::BC, 18, 20, 6000, 20, 0},
        {"BC stamp in the future", Bar::BC, 5, 20, -1, 5, -1},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bar == Bar::AP) {
            user->setStamina(c.points);
            user->setMaxStamina(c.maxPoints);
            user->setStaminaTime(stampBefore(c.elapsed));
            user->setPower(7);
            // A long overdue stamp on the other bar, so that an update reaching across would have
            // whole periods to spend there.
            user->setPowerTime(stampBefore(100000));
            user->updateAP();
            EXPECT_EQ(user->getStamina(), c.expectedPoints);
            EXPECT_EQ(serverNow() - user->getStaminaTime(), c.expectedElapsed);
            EXPECT_EQ(user->getPower(), 7) << "updateAP leaves BC alone";
        } else {
            user->setPower(c.points);
            user->setMaxPower(c.maxPoints);
            user->setPowerTime(stampBefore(c.elapsed));
            user->setStamina(7);
            user->setStaminaTime(stampBefore(100000));
            user->updateBC();
            EXPECT_EQ(user->getPower(), c.expectedPoints);
            EXPECT_EQ(serverNow() - user->getPowerTime(), c.expectedElapsed);
            EXPECT_EQ(user->getStamina(), 7) << "updateBC leaves AP alone";
        }
    }
}

TEST_F(UserDataClock, SecondUpdateAfterAPeriodAddsOneMorePoint)
{
    user->setStamina(0);
    user->setMaxStamina(10);
    // 250 s pay for one point and leave 70 s on the stamp.
    user->setStaminaTime(stampBefore(250));
    user->updateAP();
    ASSERT_EQ(user->getStamina(), 1);

    deviceNow += 109;  // 70 s carried + 109 s: one second short
    user->updateAP();
    EXPECT_EQ(user->getStamina(), 1);
    deviceNow += 1;
    user->updateAP();
    EXPECT_EQ(user->getStamina(), 2);
    // 70 + 109 + 1 is exactly 180, so nothing is carried and the stamp has caught up with the
    // clock.
    EXPECT_EQ(user->getStaminaTime(), serverNow());
}

struct RestoreTimeCase {
    const char* name;
    Bar bar;
    int points;
    int maxPoints;
    std::int64_t elapsed;
    int expected;
};

TEST_F(UserDataClock, RestoreTimeCountsToAFullBar)
{
    // The result is (maximum - points) * period - elapsed and is not cut off at zero: 12 of 10 AP
    // give -2 * 180 = -360, and a BC stamp 20 s ahead gives 60 + 20 = 80.
    const std::vector<RestoreTimeCase> cases = {
        {"AP seven points short, 100 s into the next", Bar::AP, 3, 10, 100, 7 * 180 - 100},
        {"AP one point short, stamp now", Bar::AP, 9, 10, 0, 180},
        {"AP full, stamp now", Bar::AP, 10, 10, 0, 0},
        {"AP full for a while", Bar::AP, 10, 10, 400, -400},
        {"AP above the maximum", Bar::AP, 12, 10, 0, -360},
        {"BC five points short, 30 s in", Bar::BC, 5, 10, 30, 5 * 60 - 30},
        {"BC full", Bar::BC, 10, 10, 59, -59},
        {"BC stamp in the future", Bar::BC, 9, 10, -20, 80},
    };
    for (const RestoreTimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bar == Bar::AP) {
            user->setStamina(c.points);
            user->setMaxStamina(c.maxPoints);
            user->setStaminaTime(stampBefore(c.elapsed));
            EXPECT_EQ(user->restoreTimeForAP(), c.expected);
        } else {
            user->setPower(c.points);
            user->setMaxPower(c.maxPoints);
            user->setPowerTime(stampBefore(c.elapsed));
            EXPECT_EQ(user->restoreTimeForBC(), c.expected);
        }
    }
}

TEST_F(UserDataClock, ServerTimeIsTheDeviceClockPlusEightHours)
{
    // The other tests take their stamps from serverNow(), which adds the same 28800 s (8 * 3600),
    // so they hold only as long as this does.
    EXPECT_EQ(UserData::getServerTime(), deviceNow + 28800);
}

}  // namespace
