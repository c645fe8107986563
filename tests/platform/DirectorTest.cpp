/*
 * Checks the director's frame loop without any scenes: what one step does, when it refuses to run,
 * and when autoreleased objects die. Each test hangs callbacks on the director's scheduler, steps
 * by hand and counts calls, frames and deaths. The director is a single shared instance, so the
 * fixture empties the pool and resets it before each test.
 */
#include "platform/app/Director.h"

#include "platform/base/AutoreleasePool.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "support/DeathProbe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using plat::Director;

using Probe = testing_support::DeathProbe;

class DirectorTest : public WorldTest {
protected:
    void SetUp() override
    {
        plat::AutoreleasePool::getInstance().drain();
        director.reset();
    }

    Director& director = Director::getInstance();
    // Bound before SetUp resets the director, so reset must keep this same scheduler object and
    // not make a new one.
    plat::Scheduler& scheduler = director.getScheduler();
    int owner = 0;
};

TEST_F(DirectorTest, ObjectCreatedDuringAStepDiesAtItsEndUnlessRetained)
{
    int deaths = 0;
    plat::RefPtr<Probe> kept;
    bool aliveInLaterCallback = false;
    // A plain pointer that holds no reference, in contrast to kept. The later callback only asks
    // whether the object is still live.
    Probe* made = nullptr;
    scheduler.schedule(&owner, "make", [&](float) {
        made = Probe::create(&deaths);
        kept = Probe::create(&deaths);
    }, 0.0f, 0);
    scheduler.schedule(&owner, "look", [&](float) { aliveInLaterCallback = made && plat::Object::isLive(made); },
                       0.0f, 0);

    ASSERT_TRUE(director.step(0.016f));
    EXPECT_TRUE(aliveInLaterCallback);  // still alive for the rest of the frame
    EXPECT_EQ(deaths, 1);               // the unretained one died at the frame's end
    ASSERT_TRUE(kept);
    // The pool has given up its reference, which leaves the one in kept.
    EXPECT_EQ(kept->getReferenceCount(), 1u);

    // Both callbacks were scheduled to run once, so a second frame makes no new probes and frees
    // nothing.
    director.step(0.016f);
    EXPECT_EQ(deaths, 1);
    kept = nullptr;
    EXPECT_EQ(deaths, 2);
}

TEST_F(DirectorTest, StepRunsTheSchedulerWithTheFrameTime)
{
    std::vector<float> calls;
    scheduler.schedule(&owner, "pump", [&](float dt) { calls.push_back(dt); });
    director.step(0.25f);
    // A negative time is passed on as 0. The frame still counts, but the total time stays at 0.25.
    director.step(-1.0f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FLOAT_EQ(calls[0], 0.25f);
    EXPECT_FLOAT_EQ(calls[1], 0.0f);
    EXPECT_EQ(director.getFrameCount(), 2u);
    EXPECT_DOUBLE_EQ(director.getTotalTime(), 0.25);
}

TEST_F(DirectorTest, StoppedLoopDoesNothingUntilStartedAgain)
{
    int deaths = 0;
    int calls = 0;
    scheduler.schedule(&owner, "pump", [&](float) { ++calls; });
    // Left to the pool alone, so its death tells whether a frame really ended.
    Probe::create(&deaths);

    director.stopFrameLoop();
    EXPECT_FALSE(director.isFrameLoopRunning());
    EXPECT_FALSE(director.step(0.016f));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(deaths, 0);  // not even the pool is drained
    EXPECT_EQ(director.getFrameCount(), 0u);

    director.startFrameLoop();
    EXPECT_TRUE(director.step(0.016f));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(deaths, 1);
}

TEST_F(DirectorTest, EndedLoopStepsNoMore)
{
    int calls = 0;
    scheduler.schedule(&owner, "quit", [&](float) {
        ++calls;
        director.end();
    });
    // Ending from a callback does not cut the current frame short: this step still returns true,
    // and only the next one is refused.
    EXPECT_TRUE(director.step(0.016f));
    EXPECT_TRUE(director.isEnded());
    EXPECT_FALSE(director.step(0.016f));
    EXPECT_EQ(calls, 1);
}

TEST_F(DirectorTest, FrameIntervalDefaultsToASixtiethAndIgnoresNonsense)
{
    EXPECT_DOUBLE_EQ(director.getFrameInterval(), 1.0 / 60.0);
    director.setFrameInterval(1.0 / 30.0);
    // NaN needs its own case, because it compares false with everything and a plain test for
    // values of zero or less would let it through.
    for (double bad : { 0.0, -1.0, std::numeric_limits<double>::quiet_NaN() })
        director.setFrameInterval(bad);
    EXPECT_DOUBLE_EQ(director.getFrameInterval(), 1.0 / 30.0);

    director.stepFrame();
    EXPECT_FLOAT_EQ(director.getDeltaTime(), static_cast<float>(1.0 / 30.0));
}

TEST_F(DirectorTest, StepFromInsideAFrameIsIgnored)
{
    int calls = 0;
    // Starts as true, so that false afterwards can only come from the refused inner step.
    bool nested = true;
    scheduler.schedule(&owner, "nested", [&](float) {
        ++calls;
        nested = director.step(0.016f);
    });
    director.step(0.016f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(nested);
    EXPECT_EQ(director.getFrameCount(), 1u);
}

}  // namespace

TEST_F(DirectorTest, StepUntilRunsFramesTillTheConditionHoldsWithinItsLimit)
{
    int calls = 0;
    scheduler.schedule(&owner, "count", [&](float) { ++calls; });

    struct Row {
        int reachAt;
        int frameLimit;
        bool holds;
        int callsAfter;
    };
    // The condition is asked before every frame: one already true runs none.
    const std::vector<Row> rows = { { 0, 5, true, 0 }, { 3, 5, true, 3 }, { 5, 5, true, 5 }, { 9, 5, false, 5 } };
    for (const Row& row : rows) {
        SCOPED_TRACE("true after " + std::to_string(row.reachAt) + " frames, limit " + std::to_string(row.frameLimit));
        calls = 0;
        EXPECT_EQ(director.stepUntil([&] { return calls >= row.reachAt; }, row.frameLimit), row.holds);
        EXPECT_EQ(calls, row.callsAfter);
    }

    director.stopFrameLoop();
    calls = 0;
    EXPECT_FALSE(director.stepUntil([&] { return calls >= 1; }, 100)) << "a stopped loop runs no frame";
    // The director is shared, so the loop is not left stopped.
    director.startFrameLoop();
}
