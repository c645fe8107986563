/*
 * Pins down the rules by which touches are handed out. Targeted handlers are asked one by one in
 * priority order; those that claim a touch hear of its moves and end, and a claim by a swallowing
 * handler ends the search, while standard handlers afterwards get whatever was not swallowed,
 * grouped by event. Recorders write their calls to a shared log, and the tests compare it as one
 * string, so order matters as much as content. Many tests change registrations from inside a
 * callback, where the dispatcher must neither call a handler that has gone nor ask one that has
 * just arrived.
 */
#include "platform/input/StandardTouchHandler.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/input/TouchHandler.h"
#include "platform/input/TouchInjector.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using plat::Point;
using plat::Touch;
using plat::TouchDispatcher;

// Writes "name:phase" lines (with the touch id when it is not 0) to a shared log.
class Recorder : public plat::TouchHandler {
public:
    // The log is kept by reference and must outlive the recorder's last call.
    Recorder(std::string name, std::vector<std::string>& log, bool claims = true)
        : m_name(std::move(name))
        , m_log(log)
        , m_claims(claims)
    {
    }

    // The call is logged before the hook runs, so it shows even when the hook unregisters this
    // very handler. The claim is read after the hook, so the hook must not destroy the recorder it
    // belongs to.
    bool onTouchBegan(Touch* touch) override
    {
        note("began", touch);
        if (onBegan)
            onBegan(touch);
        return m_claims;
    }
    void onTouchMoved(Touch* touch) override { note("moved", touch); }
    void onTouchEnded(Touch* touch) override { note("ended", touch); }
    void onTouchCancelled(Touch* touch) override { note("cancelled", touch); }

    std::function<void(Touch*)> onBegan;

private:
    // A touch with id 0 gives "box:began", and one with id 2 gives "box:began#2", which keeps the
    // logs of single-finger tests short.
    void note(const char* phase, Touch* touch)
    {
        std::string line = m_name + ":" + phase;
        if (touch->getId() != 0)
            line += "#" + std::to_string(touch->getId());
        m_log.push_back(line);
    }

    std::string m_name;
    std::vector<std::string>& m_log;
    bool m_claims;
};

class StandardRecorder : public plat::StandardTouchHandler {
public:
    StandardRecorder(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }
    void onTouchesBegan(const std::vector<Touch*>& touches) override { note("began", touches); }
    void onTouchesMoved(const std::vector<Touch*>& touches) override { note("moved", touches); }
    void onTouchesEnded(const std::vector<Touch*>& touches) override { note("ended", touches); }
    void onTouchesCancelled(const std::vector<Touch*>& touches) override { note("cancelled", touches); }

private:
    // Writes the number of touches in the call and not their ids: "std:beganx2" is one call that
    // carried two touches.
    void note(const char* phase, const std::vector<Touch*>& touches)
    {
        std::string line = m_name + ":" + phase + "x" + std::to_string(touches.size());
        m_log.push_back(line);
    }
    std::string m_name;
    std::vector<std::string>& m_log;
};

std::string joined(const std::vector<std::string>& lines)
{
    std::ostringstream out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out << (i ? " " : "") << lines[i];
    return out.str();
}

class TouchDispatcherTest : public WorldTest {
protected:
    // The recorders are held by pointer, so the references handed out stay valid while the vector
    // grows.
    Recorder& targeted(const std::string& name, int priority, bool swallows, bool claims = true)
    {
        m_targeted.push_back(std::make_unique<Recorder>(name, log, claims));
        dispatcher.addTargetedHandler(m_targeted.back().get(), priority, swallows);
        return *m_targeted.back();
    }
    StandardRecorder& standard(const std::string& name, int priority)
    {
        m_standard.push_back(std::make_unique<StandardRecorder>(name, log));
        dispatcher.addStandardHandler(m_standard.back().get(), priority);
        return *m_standard.back();
    }
    // Clears the log as it reads it, so each check covers only what happened since the one before.
    std::string takeLog()
    {
        std::string text = joined(log);
        log.clear();
        return text;
    }

    // Declared first: the handlers below unregister from it when they go.
    TouchDispatcher dispatcher;
    // Bound to the fixture's own dispatcher, so these tests do not involve the shared one.
    plat::TouchInjector finger { dispatcher };
    std::vector<std::string> log;

private:
    std::vector<std::unique_ptr<Recorder>> m_targeted;
    std::vector<std::unique_ptr<StandardRecorder>> m_standard;
};

struct Registration {
    const char* name;
    int priority;
    bool swallows;
    bool claims;
};

struct OrderCase {
    const char* what;
    // The order matters, because it settles ties between equal priorities.
    std::vector<Registration> registrations;  // in registration order
    bool withStandard;
    const char* expected;  // the log of one tap
};

TEST_F(TouchDispatcherTest, PriorityTieAndSwallowDecideWhoIsAskedAndWhoGetsTheTouch)
{
    // In the row with "window" and "field", the window at -129 is asked first but declines, so its
    // swallowing counts for nothing. The field then claims without swallowing, and the standard
    // handler still gets the touch. In the row with the blocker, -1000 comes before both handlers
    // at -129, and since it claims and swallows, neither of them is asked.
    const std::vector<OrderCase> cases = {
        { "lower priority number is asked first",
            { { "screen", 0, false, true }, { "blocker", -1000, false, true } }, false,
            "blocker:began screen:began blocker:ended screen:ended" },
        { "equal priority: the later registration is asked first (menu over its box)",
            { { "box", -129, true, true }, { "menu", -129, true, true } }, false,
            "menu:began menu:ended" },
        { "a menu that declines leaves the touch to its box",
            { { "box", -129, true, true }, { "menu", -129, true, false } }, false,
            "menu:began box:began box:ended" },
        { "the blocker swallows before the pop box and its menu",
            { { "box", -129, true, true }, { "menu", -129, true, true }, { "blocker", -1000, true, true } }, false,
            "blocker:began blocker:ended" },
        { "a non-swallowing claim lets the search go on",
            { { "menu", -128, true, true }, { "field", -128, false, true } }, false,
            "field:began menu:began field:ended menu:ended" },
        { "declining handlers are asked but get nothing more",
            { { "a", -5, false, false }, { "b", -10, false, false } }, false,
            "b:began a:began" },
        { "standard handlers get a touch nothing swallowed",
            { { "field", -128, false, true }, { "window", -129, true, false } }, true,
            "window:began field:began std:beganx1 field:ended std:endedx1" },
        { "standard handlers get nothing of a swallowed touch",
            { { "menu", -128, true, true } }, true,
            "menu:began menu:ended" },
        { "negative priorities below the default order correctly",
            { { "alert", -2147483647, true, false }, { "cell", -130, true, false }, { "menu", -128, true, false } },
            false, "alert:began cell:began menu:began" },
    };
    for (const OrderCase& row : cases) {
        SCOPED_TRACE(row.what);
        // A fresh dispatcher for each row, so no registration or touch left from one row can
        // influence the next.
        TouchDispatcher local;
        std::vector<std::unique_ptr<Recorder>> handlers;
        std::vector<std::string> lines;
        for (const Registration& reg : row.registrations) {
            handlers.push_back(std::make_unique<Recorder>(reg.name, lines, reg.claims));
            local.addTargetedHandler(handlers.back().get(), reg.priority, reg.swallows);
        }
        StandardRecorder std("std", lines);
        if (row.withStandard)
            local.addStandardHandler(&std, 0);
        // A tap is a press and a release at one point, which is why the expected logs hold no
        // moves.
        plat::TouchInjector(local).tap({ 100, 200 });
        EXPECT_EQ(joined(lines), row.expected);
        local.removeAllHandlers();
    }
}

// Claims only touches on the right half of the screen.
class RightHalf : public Recorder {
public:
    using Recorder::Recorder;
    // Logs through the base class but ignores its answer; the claim depends only on the position.
    bool onTouchBegan(Touch* touch) override
    {
        Recorder::onTouchBegan(touch);
        return touch->getLocation().x >= 320;
    }
};

TEST_F(TouchDispatcherTest, MovesAndEndsGoOnlyToTheClaimerOfEachTouch)
{
    targeted("left", -1, true);
    RightHalf right("right", log);
    // At -2 it is asked before "left" at -1, so it decides first who gets each touch.
    dispatcher.addTargetedHandler(&right, -2, true);

    finger.press({ 500, 100 }, 1);  // right claims and swallows: left never sees it
    finger.press({ 100, 100 }, 2);  // right declines, left claims
    EXPECT_EQ(takeLog(), "right:began#1 right:began#2 left:began#2");

    // Neither position is searched again: the claim made at the press decides who hears the rest.
    finger.move({ 510, 120 }, 1);
    finger.move({ 110, 130 }, 2);
    finger.release(1);
    finger.release(2);
    EXPECT_EQ(takeLog(), "right:moved#1 left:moved#2 right:ended#1 left:ended#2");

    // First through the injector and then straight to the dispatcher, so that a move for an
    // unknown id is shown to be dropped at both levels.
    finger.move({ 0, 0 }, 1);  // up already: nobody hears of it
    dispatcher.touchesMoved({ { 1, { 0, 0 } } });
    EXPECT_EQ(takeLog(), "");
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, ClaimersHearATouchInTodaysOrderAndLoseItWithTheirRegistration)
{
    // None of the three swallows, so all of them claim the one touch.
    Recorder& a = targeted("a", 0, false);
    targeted("b", 1, false);
    Recorder& c = targeted("c", 2, false);
    finger.press({ 5, 5 });
    EXPECT_EQ(takeLog(), "a:began b:began c:began");

    // The change applies at once outside a dispatch and leaves the claim in place: "c" still hears
    // the touch, only earlier than before.
    dispatcher.setPriority(&c, -1);
    finger.move({ 6, 6 });
    EXPECT_EQ(takeLog(), "c:moved a:moved b:moved");

    dispatcher.addTargetedHandler(&a, 0, false);  // a new registration holds no claim
    finger.release();
    EXPECT_EQ(takeLog(), "c:ended b:ended");
}

TEST_F(TouchDispatcherTest, TouchKeepsStartPreviousAndCurrentLocation)
{
    Point start, previous, current;
    // Copies out the three positions on each move, so after the last one they show how the touch
    // looked at that moment.
    struct Probe : plat::TouchHandler {
        Point* start;
        Point* previous;
        Point* current;
        bool onTouchBegan(Touch*) override { return true; }
        void onTouchMoved(Touch* touch) override
        {
            *start = touch->getStartLocation();
            *previous = touch->getPreviousLocation();
            *current = touch->getLocation();
        }
    } probe;
    probe.start = &start;
    probe.previous = &previous;
    probe.current = &current;
    dispatcher.addTargetedHandler(&probe, 0, true);

    finger.press({ 10, 20 });
    finger.move({ 30, 40 });
    finger.move({ 35, 45 });
    // After moves to (30, 40) and (35, 45) the previous position is the one just before the last,
    // while the start stays at the press.
    EXPECT_EQ(start, Point(10, 20));
    EXPECT_EQ(previous, Point(30, 40));
    EXPECT_EQ(current, Point(35, 45));
    EXPECT_EQ(dispatcher.getActiveTouch(0)->getLocation(), Point(35, 45));
    finger.release();
    // A touch can be looked up only while it is down, so the pointer is asked for anew each time
    // and not kept.
    EXPECT_EQ(dispatcher.getActiveTouch(0), nullptr);
    dispatcher.removeHandler(&probe);
}

TEST_F(TouchDispatcherTest, HandlerRemovedDuringDispatchIsNotAskedAgain)
{
    Recorder& first = targeted("first", -10, false);
    Recorder& second = targeted("second", -5, false);
    // The removal happens while the touch is on its way from -10 to -5, before "second" has had
    // its turn, and that turn must then be skipped.
    first.onBegan = [&](Touch*) { dispatcher.removeHandler(&second); };

    finger.tap({ 1, 1 });
    EXPECT_EQ(takeLog(), "first:began first:ended");
    EXPECT_FALSE(dispatcher.isRegistered(&second));
}

TEST_F(TouchDispatcherTest, HandlerDestroyedDuringDispatchIsNeverCalled)
{
    Recorder& first = targeted("first", -10, false);
    auto doomed = std::make_unique<Recorder>("doomed", log);
    dispatcher.addTargetedHandler(doomed.get(), -5, false);
    // Here the handler is not only unregistered but gone, so going on from a list of pointers
    // taken at the start would call freed memory.
    first.onBegan = [&](Touch*) { doomed.reset(); };

    finger.tap({ 1, 1 });
    EXPECT_EQ(takeLog(), "first:began first:ended");
}

TEST_F(TouchDispatcherTest, ClaimerRemovedBeforeTheEndGetsNoEnd)
{
    // It swallows its claim, so "behind" is never asked. Removing the claimer later does not pass
    // the touch on: the move and the end reach nobody.
    Recorder& claimer = targeted("claimer", 0, true);
    targeted("behind", 1, true);
    finger.press({ 5, 5 });
    dispatcher.removeHandler(&claimer);
    finger.move({ 6, 6 });
    finger.release();
    EXPECT_EQ(takeLog(), "claimer:began");
}

TEST_F(TouchDispatcherTest, HandlerRemovingItselfWhileClaimingStillEndsTheSearch)
{
    Recorder& leaving = targeted("leaving", -10, true);
    targeted("behind", 0, true);
    // The registration is gone by the time true is returned, yet its swallowing still counts and
    // "behind" is not asked. With no registration left there is no end to hear either.
    leaving.onBegan = [&](Touch*) { dispatcher.removeHandler(&leaving); };
    finger.tap({ 1, 1 });
    EXPECT_EQ(takeLog(), "leaving:began");
}

TEST_F(TouchDispatcherTest, HandlerAddedDuringDispatchGetsOnlyLaterTouches)
{
    Recorder& opener = targeted("opener", 0, false);
    // With -1000 it would come before the opener, so a registration that took part in the dispatch
    // under way would show in the first log.
    Recorder late("late", log);
    opener.onBegan = [&](Touch*) {
        if (!dispatcher.isRegistered(&late))
            dispatcher.addTargetedHandler(&late, -1000, true);
    };

    finger.tap({ 1, 1 });
    EXPECT_EQ(takeLog(), "opener:began opener:ended");
    EXPECT_TRUE(dispatcher.isRegistered(&late));

    // Now the late handler is asked first and swallows the tap, so the opener hears nothing.
    finger.tap({ 1, 1 });
    EXPECT_EQ(takeLog(), "late:began late:ended");
    dispatcher.removeHandler(&late);
}

TEST_F(TouchDispatcherTest, PriorityChangeDuringDispatchTakesEffectAfterIt)
{
    // Neither handler claims, so each tap logs only who was asked and in what order.
    Recorder& a = targeted("a", 0, false, false);
    Recorder& b = targeted("b", 5, false, false);
    // "b" moves ahead of "a" while "a" is being asked. It must still be asked exactly once for
    // this touch, in its old place.
    a.onBegan = [&](Touch*) { dispatcher.setPriority(&b, -5); };
    EXPECT_EQ(dispatcher.getPriority(&b), 5);

    finger.tap({ 1, 1 });
    EXPECT_EQ(takeLog(), "a:began b:began");
    EXPECT_EQ(dispatcher.getPriority(&b), -5);
    a.onBegan = nullptr;
    finger.tap({ 1, 1 });
    EXPECT_EQ(takeLog(), "b:began a:began");
}

TEST_F(TouchDispatcherTest, RegisteringAgainCountsAsTheLatestRegistration)
{
    Recorder& first = targeted("first", 0, true);
    targeted("second", 0, true);
    // Registering again moves the handler behind "second" in registration order, and at equal
    // priority the later one is asked first.
    dispatcher.addTargetedHandler(&first, 0, true);
    finger.tap({ 1, 1 });
    EXPECT_EQ(takeLog(), "first:began first:ended");
}

TEST_F(TouchDispatcherTest, DestroyedHandlerLeavesTheDispatcher)
{
    auto handler = std::make_unique<Recorder>("gone", log);
    dispatcher.addTargetedHandler(handler.get(), 0, true);
    finger.press({ 1, 1 });
    // The handler goes while it holds a claim. Both the release of that touch and the tap after it
    // must find no trace of it.
    handler.reset();
    finger.release();
    finger.tap({ 1, 1 });
    EXPECT_EQ(takeLog(), "gone:began");
}

// The reverse order of destruction: the dispatcher goes while the handler is still registered. A
// handler left with a stale link would reach into freed memory when it joins the next dispatcher
// or is destroyed.
TEST_F(TouchDispatcherTest, HandlersOutliveTheirDispatcher)
{
    Recorder survivor("survivor", log);
    {
        TouchDispatcher shortLived;
        shortLived.addTargetedHandler(&survivor, 0, true);
    }
    // The handler must not point at the dispatcher that is gone.
    dispatcher.addTargetedHandler(&survivor, 0, true);
    finger.tap({ 1, 1 });
    EXPECT_EQ(takeLog(), "survivor:began survivor:ended");
}

TEST_F(TouchDispatcherTest, CancellationReachesClaimersAndStandardHandlers)
{
    targeted("claimer", 0, false);
    standard("std", 0);
    finger.press({ 1, 1 }, 1);
    finger.press({ 2, 2 }, 2);
    EXPECT_EQ(takeLog(), "claimer:began#1 std:beganx1 claimer:began#2 std:beganx1");
    // A targeted handler is told of each touch in a call of its own, while a standard handler gets
    // both in one call, hence "x2". The presses were two separate events and so gave "x1" twice.
    dispatcher.cancelAllTouches();
    EXPECT_EQ(takeLog(), "claimer:cancelled#1 claimer:cancelled#2 std:cancelledx2");
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, BeganForAnIdStillDownCancelsTheOldTouchFirst)
{
    targeted("claimer", 0, true);
    // These events go straight to the dispatcher, which lets the test send a second began for an
    // id without a release in between.
    dispatcher.touchesBegan({ { 3, { 1, 1 } } });
    dispatcher.touchesBegan({ { 3, { 9, 9 } } });
    EXPECT_EQ(takeLog(), "claimer:began#3 claimer:cancelled#3 claimer:began#3");
    // The new touch starts from its own position and takes nothing over from the cancelled one.
    EXPECT_EQ(dispatcher.getActiveTouch(3)->getStartLocation(), Point(9, 9));
}

TEST_F(TouchDispatcherTest, StandardHandlersGetEveryUnswallowedTouchOfAnEvent)
{
    struct RightHalfSwallower : plat::TouchHandler {
        bool onTouchBegan(Touch* touch) override { return touch->getLocation().x >= 320; }
    } swallower;
    dispatcher.addTargetedHandler(&swallower, 0, true);
    standard("late", 5);
    standard("early", -5);

    // Touch 2 at x = 400 is claimed and swallowed, so the standard handlers get touches 1 and 3 in
    // one call. "early" has -5 against the swallower's 0 and still sees only two: targeted
    // handlers are served first, whatever the numbers.
    dispatcher.touchesBegan({ { 1, { 100, 0 } }, { 2, { 400, 0 } }, { 3, { 200, 0 } } });
    // Only touch 1 is left to report, because the claim on touch 2 covers its moves as well.
    dispatcher.touchesMoved({ { 1, { 110, 0 } }, { 2, { 410, 0 } } });
    dispatcher.touchesEnded({ { 1, { 110, 0 } }, { 2, { 410, 0 } }, { 3, { 200, 0 } } });
    EXPECT_EQ(takeLog(), "early:beganx2 late:beganx2 early:movedx1 late:movedx1 early:endedx2 late:endedx2");
    dispatcher.removeHandler(&swallower);
}

TEST_F(TouchDispatcherTest, InjectorDragMovesInEvenSteps)
{
    std::vector<Point> seen;
    struct Follower : plat::TouchHandler {
        std::vector<Point>* seen;
        bool onTouchBegan(Touch* touch) override
        {
            seen->push_back(touch->getLocation());
            return true;
        }
        void onTouchMoved(Touch* touch) override { seen->push_back(touch->getLocation()); }
        void onTouchEnded(Touch* touch) override { seen->push_back(touch->getLocation()); }
    } follower;
    // The follower writes into a vector of the test, so it has to be set before the handler can
    // receive a touch.
    follower.seen = &seen;
    dispatcher.addTargetedHandler(&follower, 0, true);

    // Two steps over (100, -40) advance by (50, -20) each. The end point is expected twice, once
    // for the last move and once for the release there.
    finger.drag({ 0, 0 }, { 100, -40 }, 2);
    const std::vector<Point> expected = { { 0, 0 }, { 50, -20 }, { 100, -40 }, { 100, -40 } };
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(finger.isDown());
    dispatcher.removeHandler(&follower);
}

}  // namespace
