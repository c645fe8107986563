/*
 * Checks the timing and lifetime rules of the scheduler by feeding it chosen frame times and
 * recording the calls that come back. A callback is keyed by its target together with a name or a
 * member function, and time passes only through update, so no test has to wait. The first tests
 * cover intervals, repeat counts, delays and pauses. Later ones change the schedule from inside a
 * running callback, schedule the same key twice, reach one object through different pointers and
 * destroy a target in the middle of an update.
 */
#include "platform/scheduler/Scheduler.h"

#include "platform/base/Object.h"
#include "support/CapturedLog.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using plat::Scheduler;

// frames(0.1f, 10) stands for one second in ten updates. The count must not be negative, as the
// cast would turn it into a huge size.
std::vector<float> frames(float dt, int count) { return std::vector<float>(static_cast<std::size_t>(count), dt); }

std::vector<float> join(std::vector<float> a, const std::vector<float>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Records every call of a callable and what it was given.
struct Recorder {
    std::vector<float> calls;
    // The callable keeps a pointer to this recorder, so the recorder must stay in place for as
    // long as the callable can still be called.
    plat::ScheduleFunction callback()
    {
        return [this](float dt) { calls.push_back(dt); };
    }
};

// Has two methods of the same signature, so a test can tell whether the method is part of the key
// or just the object.
class Ticker : public plat::Object {
public:
    void tick(float dt) { ticks.push_back(dt); }
    void tock(float) { ++tocks; }
    std::vector<float> ticks;
    int tocks = 0;
};

class SchedulerTest : public WorldTest {
protected:
    void tick(const std::vector<float>& dts)
    {
        for (float dt : dts)
            scheduler.update(dt);
    }
    // A bare number comes here, while a braced list or a vector takes the overload above.
    void tick(float dt) { scheduler.update(dt); }

    Scheduler scheduler;
    int owner = 0;  // a target that is not an Object
};

void expectCalls(const std::vector<float>& actual, const std::vector<float>& expected)
{
    // Stops before the loop could read past the end of a shorter list. It leaves this helper only;
    // the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    // Frame times add up in float, so 1800 frames of 1/60 s come to 30 only nearly; hence the
    // tolerance.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4) << "call " << i;
}

TEST_F(SchedulerTest, IntervalCallbacksFireOnceEachPeriodAcrossUnevenFrames)
{
    // A call is given the time since the call before it, not the interval, and one update makes at
    // most one call. With an interval of 1 s, a frame of 2.5 s gives one call with 2.5 and leaves
    // 0.5 s of the next period done, so 0.4 + 0.1 completes it and that call gets 0.5.
    struct Row {
        const char* what;
        float interval;
        std::vector<float> dts;
        std::vector<float> calls;  // the elapsed time handed to each call
    };
    // The uneven frames run like this: 0.25 + 0.9 = 1.15 fires and carries 0.15; adding 0.1 and
    // 0.8 makes 1.05, which fires with the 0.9 that passed since the last call and carries 0.05;
    // 0.1 and 0.2 more stay short of 1. The due test has to forgive rounding in sums such as ten
    // times 0.1, yet 0.999 s must still count as too early.
    const std::vector<Row> rows = {
        { "half-second frames", 1.0f, frames(0.5f, 4), { 1.0f, 1.0f } },
        { "ten frames of 0.1 s make one second", 1.0f, frames(0.1f, 10), { 1.0f } },
        { "0.9 s and 0.1 s make one second", 1.0f, { 0.9f, 0.1f }, { 1.0f } },
        { "sixty frames of 1/60 s make one second", 1.0f, frames(1.0f / 60.0f, 120), { 1.0f, 1.0f } },
        { "remainder carries to the next period", 0.5f, frames(0.3f, 4), { 0.6f, 0.6f } },
        { "uneven frames", 1.0f, { 0.25f, 0.9f, 0.1f, 0.8f, 0.1f, 0.2f }, { 1.15f, 0.9f } },
        { "a long frame calls once", 1.0f, { 3.5f }, { 3.5f } },
        { "missed periods are dropped, the phase kept", 1.0f, { 2.5f, 0.4f, 0.1f }, { 2.5f, 0.5f } },
        { "just short of the interval", 1.0f, { 0.5f, 0.499f }, {} },
        { "zero frames do not advance", 1.0f, join(frames(0.0f, 5), { 0.9f }), {} },
        { "negative frames count as zero", 1.0f, { -5.0f, 0.6f, 0.4f }, { 1.0f } },
        { "thirty-second time-out at 60 frames a second", 30.0f, frames(1.0f / 60.0f, 1799), {} },
        { "thirty-second time-out reached", 30.0f, frames(1.0f / 60.0f, 1800), { 30.0f } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row needs its own scheduler: under the same key, a callback that is still scheduled
        // would keep the elapsed time of the row before.
        Scheduler fresh;
        Recorder recorder;
        fresh.schedule(&owner, "timer", recorder.callback(), row.interval);
        for (float dt : row.dts)
            fresh.update(dt);
        expectCalls(recorder.calls, row.calls);
    }
}

TEST_F(SchedulerTest, PerFrameCallbackRunsInEveryUpdateWithTheFrameTime)
{
    Recorder recorder;
    scheduler.schedule(&owner, "pump", recorder.callback());
    // With no interval given, even a frame of zero length makes a call, unlike a timer with an
    // interval.
    tick({ 0.016f, 0.0f, 0.5f });
    expectCalls(recorder.calls, { 0.016f, 0.0f, 0.5f });
}

TEST_F(SchedulerTest, RepeatCountLimitsTheCallsThenUnschedules)
{
    struct Row {
        unsigned repeat;
        float delay;
        std::size_t calls;
    };
    // The repeat count is the number of calls after the first, so 2 gives three calls. With frames
    // of 1 s, the delay of 2.5 s is met in the third frame.
    const std::vector<Row> rows = {
        { 0, 0.0f, 1 },
        { 2, 0.0f, 3 },
        { Scheduler::kRepeatForever, 0.0f, 10 },
        { 1, 2.5f, 2 },  // first call at 2.5 s, the second 1 s later
        { 0, 4.0f, 1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("repeat " + std::to_string(row.repeat) + " delay " + std::to_string(row.delay));
        Scheduler fresh;
        Recorder recorder;
        fresh.schedule(&owner, "timer", recorder.callback(), 1.0f, row.repeat, row.delay);
        for (int i = 0; i < 10; ++i)
            fresh.update(1.0f);
        EXPECT_EQ(recorder.calls.size(), row.calls);
        // A limited callback has used up its calls within the ten frames and must have removed
        // itself.
        EXPECT_EQ(fresh.isScheduled(&owner, "timer"), row.repeat == Scheduler::kRepeatForever);
    }
}

TEST_F(SchedulerTest, DelayPostponesTheFirstCallOnly)
{
    Recorder recorder;
    // The delay takes the place of the first interval and is not added to it: the first call comes
    // at 2.5 s, not at 3.5 s.
    scheduler.schedule(&owner, "timer", recorder.callback(), 1.0f, Scheduler::kRepeatForever, 2.5f);
    tick(frames(0.5f, 4));
    EXPECT_TRUE(recorder.calls.empty());
    tick(0.5f);  // 2.5 s
    tick(frames(0.5f, 2));  // 3.5 s
    expectCalls(recorder.calls, { 2.5f, 1.0f });
}

TEST_F(SchedulerTest, PausedTargetStandsStillAndResumesWhereItStopped)
{
    Recorder paused;
    Recorder other;
    int otherOwner = 0;
    scheduler.schedule(&owner, "timer", paused.callback(), 1.0f);
    // The same name under another target is a separate callback, so pausing one must not hold up
    // the other.
    scheduler.schedule(&otherOwner, "timer", other.callback(), 1.0f);

    // Leaves 0.25 s to go. Had the three paused seconds counted, the timer would fire in the first
    // frame after the resume.
    tick(0.75f);
    scheduler.pauseTarget(&owner);
    EXPECT_TRUE(scheduler.isTargetPaused(&owner));
    tick(frames(1.0f, 3));
    EXPECT_TRUE(paused.calls.empty());
    EXPECT_EQ(other.calls.size(), 3u);  // other targets go on

    scheduler.resumeTarget(&owner);
    tick(0.2f);
    EXPECT_TRUE(paused.calls.empty());
    tick(0.05f);  // 0.75 + 0.25: the paused seconds did not count
    expectCalls(paused.calls, { 1.0f });
}

TEST_F(SchedulerTest, PauseBeforeSchedulingIsKeptUntilResumed)
{
    Recorder recorder;
    // The pause belongs to the target and not to its callbacks, so it can be set while there are
    // none.
    scheduler.pauseTarget(&owner);
    scheduler.schedule(&owner, "pump", recorder.callback());
    tick(frames(0.1f, 3));
    EXPECT_TRUE(recorder.calls.empty());
    scheduler.resumeTarget(&owner);
    tick(0.1f);
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST_F(SchedulerTest, UnscheduleAllForTargetForgetsItsPause)
{
    Recorder recorder;
    scheduler.pauseTarget(&owner);
    // Drops the pause even though the target has no callbacks. If it stayed, a later object at the
    // same address would start out paused.
    scheduler.unscheduleAllForTarget(&owner);
    EXPECT_FALSE(scheduler.isTargetPaused(&owner));
    scheduler.schedule(&owner, "pump", recorder.callback());
    tick(0.1f);
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST_F(SchedulerTest, CallbackThatUnschedulesItselfRunsOnce)
{
    int calls = 0;
    scheduler.schedule(&owner, "once", [&](float) {
        ++calls;
        // Removes the entry whose callable is running at this moment; the update has to finish the
        // call and then skip the entry.
        scheduler.unschedule(&owner, "once");
    });
    tick(frames(0.1f, 3));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(scheduler.isScheduled(&owner, "once"));
    EXPECT_EQ(scheduler.getCallbackCount(), 0u);
}

TEST_F(SchedulerTest, CallbackCanUnscheduleOthersAndTheirTargetsMidUpdate)
{
    std::vector<std::string> order;
    int second = 0;
    // Runs first because it was scheduled first. It removes one later callback through its target
    // and one by name, and "fourth" must still run in the same update, neither skipped nor called
    // twice.
    scheduler.schedule(&owner, "first", [&](float) {
        order.push_back("first");
        scheduler.unscheduleAllForTarget(&second);
        scheduler.unschedule(&owner, "third");
    });
    scheduler.schedule(&second, "second", [&](float) { order.push_back("second"); });
    scheduler.schedule(&owner, "third", [&](float) { order.push_back("third"); });
    scheduler.schedule(&owner, "fourth", [&](float) { order.push_back("fourth"); });
    tick(0.1f);
    EXPECT_EQ(order, (std::vector<std::string> { "first", "fourth" }));
    EXPECT_EQ(scheduler.getCallbackCount(), 2u);
}

TEST_F(SchedulerTest, ManyRemovalsLeaveTheOthersRunningInTheirOrder)
{
    // Callback i belongs to target i % 6, so the callbacks of one target lie scattered among the
    // others and removing them leaves gaps all over the list.
    std::vector<int> targets(6);
    std::vector<std::string> order;
    for (int i = 0; i < 60; ++i) {
        const std::string name = "c" + std::to_string(i);
        scheduler.schedule(&targets[static_cast<std::size_t>(i % 6)], name,
                           [&order, name](float) { order.push_back(name); }, 0.0f, i % 10 == 9 ? 0 : Scheduler::kRepeatForever);
    }
    tick(0.1f);  // the six with no repeat ran once and are gone
    EXPECT_EQ(scheduler.getCallbackCount(), 54u);
    scheduler.unscheduleAllForTarget(&targets[1]);
    // Multiples of 4 are even, while the callbacks already gone (i % 10 == 9 or i % 6 == 1) are
    // odd, so each of these 15 calls removes a live one.
    for (int i = 0; i < 60; i += 4)
        scheduler.unschedule(&targets[static_cast<std::size_t>(i % 6)], "c" + std::to_string(i));

    // Works out the survivors apart from the scheduler. Of 60, the six one-time callbacks go, then
    // the eight left on target 1, then the 15 multiples of 4, which leaves 31. Target 3 keeps 8 of
    // its 10, having lost c9 and c39.
    std::vector<std::string> expected;
    std::size_t ofTarget3 = 0;
    for (int i = 0; i < 60; ++i) {
        if (i % 10 != 9 && i % 6 != 1 && i % 4 != 0) {
            expected.push_back("c" + std::to_string(i));
            ofTarget3 += i % 6 == 3 ? 1 : 0;
        }
    }
    order.clear();
    tick(0.1f);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(scheduler.getCallbackCount(), expected.size());
    EXPECT_EQ(scheduler.getCallbacksForTarget(&targets[3]).size(), ofTarget3);
}

TEST_F(SchedulerTest, AnUnscheduledCallableGoesAtOnceOrWhenTheUpdateEnds)
{
    auto held = std::make_shared<int>(0);
    // Watches the captured value without keeping it alive, so it expires exactly when the
    // scheduler lets go of the callable.
    std::weak_ptr<int> watch = held;
    scheduler.schedule(&owner, "idle", [held](float) { });
    held.reset();
    scheduler.unschedule(&owner, "idle");
    EXPECT_TRUE(watch.expired());

    held = std::make_shared<int>(0);
    watch = held;
    bool aliveAfterItsOwnUnschedule = false;
    // Destroying the callable right inside its own unschedule would free the captures that the
    // next line reads. It must live until the call is over and be gone once update returns.
    scheduler.schedule(&owner, "self", [this, held, &aliveAfterItsOwnUnschedule](float) {
        scheduler.unschedule(&owner, "self");
        aliveAfterItsOwnUnschedule = *held == 0;  // its captures are still there
    });
    // Gives up the test's own reference, which leaves the callable as the last holder.
    held.reset();
    tick(0.1f);
    EXPECT_TRUE(aliveAfterItsOwnUnschedule);
    EXPECT_TRUE(watch.expired());
}

TEST_F(SchedulerTest, CallbackCanUnscheduleEverything)
{
    int calls = 0;
    scheduler.schedule(&owner, "a", [&](float) {
        ++calls;
        // Also removes "b", which is still due in this same update and must not run; that is why
        // the count stays at 1.
        scheduler.unscheduleAll();
    });
    scheduler.schedule(&owner, "b", [&](float) { ++calls; });
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scheduler.getCallbackCount(), 0u);
}

TEST_F(SchedulerTest, CallbacksScheduledDuringAnUpdateStartWithTheNext)
{
    Recorder perFrame;
    Recorder interval;
    bool armed = false;
    scheduler.schedule(&owner, "arm", [&](float) {
        // Without this guard, every later update would schedule both callbacks again.
        if (armed)
            return;
        armed = true;
        scheduler.schedule(&owner, "perFrame", perFrame.callback());
        scheduler.schedule(&owner, "interval", interval.callback(), 0.5f);
    });
    // The frame that schedules them must not count for them. If its 0.5 s did, the interval
    // callback would be due at once or one frame too early.
    tick(0.5f);
    EXPECT_TRUE(perFrame.calls.empty());
    EXPECT_TRUE(interval.calls.empty());
    tick(0.25f);
    expectCalls(perFrame.calls, { 0.25f });
    EXPECT_TRUE(interval.calls.empty());
    tick(0.25f);  // one interval after the frame it was scheduled in
    expectCalls(interval.calls, { 0.5f });
}

TEST_F(SchedulerTest, CallbackThatReplacesItselfMidUpdate)
{
    int oldCalls = 0;
    int newCalls = 0;
    scheduler.schedule(&owner, "job", [&](float) {
        ++oldCalls;
        scheduler.unschedule(&owner, "job");
        // The key is free again after the unschedule, so this makes a new callback that starts
        // with the next update and does not carry on the old one.
        scheduler.schedule(&owner, "job", [&](float) { ++newCalls; });
    });
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(oldCalls, 1);
    EXPECT_EQ(newCalls, 1);
}

TEST_F(SchedulerTest, SchedulingAgainKeepsTheElapsedTime)
{
    // A time-out armed again by every request counts from the first request.
    Recorder timeout;
    scheduler.schedule(&owner, "timeout", timeout.callback(), 30.0f);
    tick(frames(1.0f, 20));
    // Scheduling an existing key neither adds a second callback nor starts the clock again: 20 + 9
    // = 29 s is still short, and one more second fires it.
    scheduler.schedule(&owner, "timeout", timeout.callback(), 30.0f);
    tick(frames(1.0f, 9));
    EXPECT_TRUE(timeout.calls.empty());
    tick(1.0f);
    expectCalls(timeout.calls, { 30.0f });
    EXPECT_EQ(scheduler.getCallbackCount(), 1u);
}

TEST_F(SchedulerTest, SchedulingAgainChangesOnlyTheInterval)
{
    Recorder recorder;
    scheduler.schedule(&owner, "timer", recorder.callback(), 10.0f, 1);
    tick(6.0f);
    // Only the interval is taken over. The new repeat count is ignored, so the 1 from the first
    // call still allows two calls in all.
    scheduler.schedule(&owner, "timer", recorder.callback(), 5.0f, Scheduler::kRepeatForever);
    tick(0.0f);  // 6 s already run: due under the new interval
    tick(frames(5.0f, 4));
    expectCalls(recorder.calls, { 6.0f, 5.0f });  // the repeat count stayed 1
}

TEST_F(SchedulerTest, MemberFunctionCallbacksAreKeyedByTargetAndMethod)
{
    Ticker a;
    Ticker b;
    scheduler.schedule(&a, &Ticker::tick, 1.0f);
    // With no interval it runs in each frame, so two frames of 0.5 s give two tocks but just one
    // tick of the same object.
    scheduler.schedule(&a, &Ticker::tock);
    scheduler.schedule(&b, &Ticker::tick);
    EXPECT_TRUE(scheduler.isScheduled(&a, &Ticker::tick));
    EXPECT_FALSE(scheduler.isScheduled(&b, &Ticker::tock));

    tick(frames(0.5f, 2));
    expectCalls(a.ticks, { 1.0f });
    EXPECT_EQ(a.tocks, 2);
    expectCalls(b.ticks, { 0.5f, 0.5f });

    // Must leave the other method of the same object and the same method of the other object
    // running.
    scheduler.unschedule(&a, &Ticker::tick);
    tick(1.0f);
    EXPECT_EQ(a.ticks.size(), 1u);
    EXPECT_EQ(a.tocks, 3);
    EXPECT_EQ(b.ticks.size(), 3u);
    scheduler.unscheduleAllForTarget(&a);
    scheduler.unscheduleAllForTarget(&b);
    EXPECT_EQ(scheduler.getCallbackCount(), 0u);
}

// Object is not the first base here, so a Widget* and its Object* differ.
struct Mixin {
    virtual ~Mixin() = default;
    int padding = 0;
};
class Widget : public Mixin, public plat::Object {
public:
    void step(float) { ++steps; }
    int steps = 0;
};

TEST_F(SchedulerTest, ObjectTargetIsTheSameWhicheverPointerNamesIt)
{
    Widget widget;
    // Makes sure that the two addresses really differ; otherwise the test would pass without
    // proving anything.
    ASSERT_NE(static_cast<const void*>(&widget), static_cast<const void*>(static_cast<plat::Object*>(&widget)));
    // Both ways of scheduling get a Widget pointer, while the pause below comes through the Object
    // pointer. They must lead to one target, or the step would still run.
    scheduler.schedule(&widget, &Widget::step);
    scheduler.schedule(&widget, "named", [](float) { });
    plat::Object* asObject = &widget;
    scheduler.pauseTarget(asObject);
    tick(0.1f);
    EXPECT_EQ(widget.steps, 0);
    EXPECT_TRUE(scheduler.isTargetPaused(&widget));
    scheduler.unscheduleAllForTarget(&widget);
    EXPECT_EQ(scheduler.getCallbackCount(), 0u);
}

// A target that gives up its last reference inside its own callback. The scheduler holds no
// reference to its targets, so the destructor has to remove them, and the scheduler and the
// counter must outlive the object.
class SelfDestroying : public plat::Object {
public:
    SelfDestroying(Scheduler& scheduler, int& calls)
        : m_scheduler(scheduler)
        , m_calls(calls)
    {
    }
    ~SelfDestroying() override { m_scheduler.unscheduleAllForTarget(this); }
    void finish(float)
    {
        // Counts before the release, because the object and its members are gone afterwards.
        ++m_calls;
        release();  // the last reference: the destructor unschedules
    }
    void later(float) { ++m_calls; }

private:
    Scheduler& m_scheduler;
    int& m_calls;
};

TEST_F(SchedulerTest, TargetDestroyedByItsOwnCallbackRunsNoMoreCallbacks)
{
    int calls = 0;
    auto* target = new SelfDestroying(scheduler, calls);
    scheduler.schedule(target, &SelfDestroying::finish);
    // Due in the same update, right after finish has destroyed the target, so calling it would run
    // a method on freed memory.
    scheduler.schedule(target, &SelfDestroying::later);
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scheduler.getCallbackCount(), 0u);
}

TEST_F(SchedulerTest, UpdateFromInsideACallbackIsIgnored)
{
    CapturedLog log;
    int calls = 0;
    scheduler.schedule(&owner, "nested", [&](float) {
        ++calls;
        // A nested update must make no calls, or the callback would call itself without end. It
        // leaves one line in the log instead.
        scheduler.update(1.0f);
    });
    tick(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

using SchedulerDeathTest = SchedulerTest;

// Test suites whose names end in DeathTest are run by GoogleTest ahead of the others.
TEST_F(SchedulerDeathTest, CallbackOnAFreedTargetIsCaught)
{
    // The block runs in a child process, so the crash does not end the test run. The pattern
    // accepts either the scheduler's own message or the report of AddressSanitizer, which may stop
    // the program first.
    EXPECT_DEATH(
        {
            auto* ticker = new Ticker;
            scheduler.schedule(ticker, &Ticker::tock);
            ticker->release();  // freed without unscheduling
            scheduler.update(0.1f);
        },
        "freed target|heap-use-after-free");
}

}  // namespace
