/*
 * Checks how actions change nodes over time, when they end, how sequences, spawns and repeats
 * share out a frame, and who keeps nodes, payloads and actions alive. The fixture puts one node
 * into a running scene; tests start actions on it or on further nodes, run frames of a chosen
 * length and compare the node's state, turned into text, with literals. Two shared records carry
 * events: the nodes write to a journal, and marked calls write to a list with the time that stepBy
 * keeps. Several lifetime tests drain the autorelease pool first, so that only the owners under
 * test remain.
 */
#include "platform/actions/Actions.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/String.h"
#include "platform/scene/Scene.h"
#include "support/CapturedLog.h"
#include "support/RecordingNode.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace plat;

// The readers below turn one property into text, so that a single table can hold positions,
// scales, colours and opacities as plain strings. Formatting also hides tiny float errors: the
// sine rows expect 29.289, not the full fraction.
std::string positionOf(const Node* node) { return formatPoint(node->getPosition()); }
std::string scaleOf(const Node* node)
{
    return "(" + formatNumber(node->getScaleX()) + "," + formatNumber(node->getScaleY()) + ")";
}
std::string rotationOf(const Node* node) { return formatNumber(node->getRotation()); }
std::string opacityOf(const Node* node) { return std::to_string(node->getOpacity()); }
std::string colorOf(const Node* node) { return formatColor(node->getColor()); }
std::string visibleOf(const Node* node) { return node->isVisible() ? "shown" : "hidden"; }
std::string progressOf(const Node* node) { return formatNumber(node->currentProgressPercentage()); }

// Actions on a node of a running scene, stepped through the director.
class ActionTiming : public SceneFixture {
protected:
    // The base set-up has to come first, since the scene is created and run on top of it. The
    // journal is emptied last, so a test sees only the events it causes itself.
    void SetUp() override
    {
        SceneFixture::SetUp();
        scene = Scene::create();
        node = RecordingNode::create("N", &journal);
        scene->addChild(node);
        runScene(scene);
        journal.clear();
    }

    // Adds a further node that shares the fixture's journal. The scene keeps it alive, so the raw
    // pointer holds until the node is removed from the scene.
    RecordingNode* make(const std::string& label)
    {
        RecordingNode* other = RecordingNode::create(label, &journal);
        scene->addChild(other);
        return other;
    }

    // Calls record the time the action manager had run when they fired.
    FiniteTimeAction* mark(const std::string& what)
    {
        // The time is read when the call fires, not when the action is made, because the lambda
        // captures the fixture and copies only the label.
        return CallFunc::create([this, what]() { calls.push_back(what + "@" + formatNumber(elapsed)); });
    }

    // Advances the clock before the tick, so a call is stamped with the time at the end of its
    // frame: one due at 0.2 s in a first frame of 0.25 s reads "@0.25". Tests that use tick
    // directly leave the clock alone, so their marks would carry stale times.
    void stepBy(float dt, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            elapsed += dt;
            tick(dt);
        }
    }

    RecordingNode::Journal journal;
    Scene* scene = nullptr;
    RecordingNode* node = nullptr;
    std::vector<std::string> calls;
    // Kept as a double while frames are floats, so that adding up many short frames loses little
    // before the sum is formatted.
    double elapsed = 0.0;
};

// Runs a table of actions, one new node per row. The values follow from elapsed time over
// duration: fading from 150 to 0 over 1.2 s gives 150 * 0.75 = 112.5 after one 0.3 s frame, shown
// as 113, so opacity rounds to nearest.
TEST_F(ActionTiming, EachActionReachesItsValuesAtTheGivenTimes)
{
    struct Sample {
        // Counted from the start of the row, not from the previous sample, so the samples of a row
        // must be listed in ascending order.
        int steps;  // frames run so far
        const char* value;
    };
    struct Case {
        const char* name;
        // May be null when the node's default state will do. It runs before the action is made and
        // started, so relative actions and those that interpolate from the current value begin at
        // the prepared one.
        std::function<void(Node*)> prepare;
        std::function<Action*()> make;
        float dt;
        std::function<std::string(const Node*)> read;
        std::vector<Sample> samples;
    };
    // The less obvious rows: turning from 350 to 10 goes 20 degrees forward, so it reads 360
    // halfway yet ends on 10, not 370. Tinting clamps each channel, so 250 + 10 stops at 255 and 0
    // - 5 at 0. With rate 2, ease in gives 0.5 squared = 0.25 of the way, ease out gives the
    // square root of 0.25 = 0.5, and ease in out gives half of 0.5 squared = 0.125 at a quarter of
    // the time.
    const std::vector<Case> cases = {
        { "move by", nullptr, [] { return MoveBy::create(1.0f, Point(100, -40)); }, 0.25f, positionOf,
          { { 1, "(25,-10)" }, { 2, "(50,-20)" }, { 4, "(100,-40)" }, { 6, "(100,-40)" } } },
        { "move to", [](Node* n) { n->setPosition(20, 0); }, [] { return MoveTo::create(1.0f, Point(100, 0)); },
          0.25f, positionOf, { { 1, "(40,0)" }, { 2, "(60,0)" }, { 4, "(100,0)" } } },
        { "scale to", nullptr, [] { return ScaleTo::create(1.0f, 3.0f); }, 0.5f, scaleOf,
          { { 1, "(2,2)" }, { 2, "(3,3)" } } },
        { "scale by", [](Node* n) { n->setScale(1.5f, 1.0f); }, [] { return ScaleBy::create(1.0f, 2.0f, 4.0f); },
          0.5f, scaleOf, { { 1, "(2.25,2.5)" }, { 2, "(3,4)" } } },
        { "rotate to", nullptr, [] { return RotateTo::create(1.0f, 90.0f); }, 0.5f, rotationOf,
          { { 1, "45" }, { 2, "90" } } },
        { "rotate to the short way", [](Node* n) { n->setRotation(350); },
          [] { return RotateTo::create(1.0f, 10.0f); }, 0.5f, rotationOf, { { 1, "360" }, { 2, "10" } } },
        { "rotate by", nullptr, [] { return RotateBy::create(5.0f, 359.88f); }, 2.5f, rotationOf,
          { { 1, "179.94" }, { 2, "359.88" } } },
        { "fade to", [](Node* n) { n->setOpacity(150); }, [] { return FadeTo::create(1.2f, 0); }, 0.3f, opacityOf,
          { { 1, "113" }, { 2, "75" }, { 4, "0" } } },
        { "fade in starts from transparent", [](Node* n) { n->setOpacity(100); },
          [] { return FadeIn::create(1.0f); }, 0.25f, opacityOf, { { 1, "64" }, { 4, "255" } } },
        { "fade out starts from opaque", [](Node* n) { n->setOpacity(100); },
          [] { return FadeOut::create(1.0f); }, 0.25f, opacityOf, { { 1, "191" }, { 4, "0" } } },
        { "tint to", nullptr, [] { return TintTo::create(1.0f, 166, 166, 166); }, 0.5f, colorOf,
          { { 1, "(211,211,211)" }, { 2, "(166,166,166)" } } },
        { "tint by stops at the channel ends", [](Node* n) { n->setColor(Color3B(255, 250, 0)); },
          [] { return TintBy::create(1.0f, -100, 10, -5); }, 0.5f, colorOf,
          { { 1, "(205,255,0)" }, { 2, "(155,255,0)" } } },
        { "delay changes nothing", nullptr, [] { return DelayTime::create(1.0f); }, 0.5f, positionOf,
          { { 1, "(0,0)" }, { 2, "(0,0)" } } },
        { "progress from to", nullptr, [] { return ProgressFromTo::create(0.5f, 0.0f, 80.0f); }, 0.125f,
          progressOf, { { 1, "20" }, { 3, "60" }, { 4, "80" } } },
        { "place", nullptr, [] { return Place::create(Point(7, 8)); }, 0.1f, positionOf, { { 1, "(7,8)" } } },
        { "hide", nullptr, [] { return Hide::create(); }, 0.1f, visibleOf, { { 1, "hidden" } } },
        { "show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); }, 0.1f, visibleOf,
          { { 1, "shown" } } },
        { "ease in", nullptr, [] { return EaseIn::create(MoveBy::create(1.0f, Point(100, 0)), 2.0f); }, 0.5f,
          positionOf, { { 1, "(25,0)" }, { 2, "(100,0)" } } },
        { "ease out", nullptr, [] { return EaseOut::create(MoveBy::create(1.0f, Point(100, 0)), 2.0f); }, 0.25f,
          positionOf, { { 1, "(50,0)" }, { 4, "(100,0)" } } },
        { "ease in out", nullptr, [] { return EaseInOut::create(MoveBy::create(1.0f, Point(100, 0)), 2.0f); },
          0.25f, positionOf, { { 1, "(12.5,0)" }, { 2, "(50,0)" }, { 3, "(87.5,0)" }, { 4, "(100,0)" } } },
        { "ease sine in", nullptr, [] { return EaseSineIn::create(MoveBy::create(1.0f, Point(100, 0))); }, 0.5f,
          positionOf, { { 1, "(29.289,0)" }, { 2, "(100,0)" } } },
        { "ease sine out", nullptr, [] { return EaseSineOut::create(MoveBy::create(1.0f, Point(100, 0))); }, 0.5f,
          positionOf, { { 1, "(70.711,0)" }, { 2, "(100,0)" } } },
        { "ease sine in out", nullptr, [] { return EaseSineInOut::create(MoveBy::create(1.0f, Point(100, 0))); },
          0.25f, positionOf, { { 1, "(14.645,0)" }, { 2, "(50,0)" }, { 4, "(100,0)" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingNode* target = make(c.name);
        if (c.prepare)
            c.prepare(target);
        target->runAction(c.make());
        int stepsRun = 0;
        for (const Sample& sample : c.samples) {
            // The step counter lives outside the sample loop, so samples at 1, 2 and 4 steps run
            // 1, 1 and 2 further frames.
            for (; stepsRun < sample.steps; ++stepsRun)
                tick(c.dt);
            EXPECT_EQ(c.read(target), sample.value) << "after " << sample.steps << " steps";
        }
        // The last sample of a row must therefore reach the action's full duration, or this count
        // would still be 1.
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
    }
}

// Adding up float frames can land a hair under the duration, for instance after sixty frames of a
// 1 s move. The action must still end in the listed frame rather than one later, and on the exact
// target position.
TEST_F(ActionTiming, AnActionIsDoneInTheFrameThatCompletesItsDuration)
{
    struct Case {
        float duration;
        float dt;
        int frames;  // the frame that finishes it
    };
    for (const Case& c : std::vector<Case> { { 1.0f, kFrame, 60 }, { 0.3f, 0.1f, 3 }, { 0.5f, kFrame, 30 },
                                             { 0.0f, kFrame, 1 }, { 0.7f, 0.7f, 1 } }) {
        SCOPED_TRACE(std::to_string(c.duration) + " s in steps of " + std::to_string(c.dt));
        RecordingNode* target = make("t");
        target->runAction(MoveBy::create(c.duration, Point(10, 0)));
        // For rows that finish in one frame this asks for zero frames, so the next check shows
        // that even an action of zero duration stays registered until a frame steps it.
        tick(c.dt, c.frames - 1);
        EXPECT_EQ(target->getNumberOfRunningActions(), 1u);
        tick(c.dt);
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(positionOf(target), "(10,0)");
    }
}

// The first move must land on its full displacement before the call fires and the second move
// starts. Thirty frames make 0.5 s, so "between" fires in frame 30, and the second half ends in
// frame 60 together with "end".
TEST_F(ActionTiming, SequenceEndsEachPartExactlyBeforeTheNextBegins)
{
    node->runAction(Sequence::create({ MoveBy::create(0.5f, Point(10, 0)), mark("between"),
                                       MoveBy::create(0.5f, Point(0, 10)), mark("end") }));
    stepBy(kFrame, 30);
    EXPECT_EQ(positionOf(node), "(10,0)");
    EXPECT_EQ(calls, (std::vector<std::string> { "between@0.5" }));
    // Stops one frame short of the full second to show that the sequence is still running there.
    stepBy(kFrame, 29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    stepBy(kFrame);
    EXPECT_EQ(positionOf(node), "(10,10)");
    EXPECT_EQ(calls, (std::vector<std::string> { "between@0.5", "end@1" }));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Time left over when a part ends passes on to the next parts within the same frame. The first
// frame of 0.25 s finishes the 0.2 s move, fires "a" and spends 0.05 s of the delay; the 5 s frame
// then covers all that remains.
TEST_F(ActionTiming, OneLongFrameRunsEveryPartOfASequenceToItsEnd)
{
    node->runAction(Sequence::create({ MoveBy::create(0.2f, Point(10, 0)), mark("a"), DelayTime::create(0.3f),
                                       mark("b"), MoveTo::create(0.1f, Point(0, 50)), mark("c") }));
    stepBy(0.25f);
    EXPECT_EQ(positionOf(node), "(10,0)");
    EXPECT_EQ(calls, (std::vector<std::string> { "a@0.25" }));
    stepBy(5.0f);
    EXPECT_EQ(positionOf(node), "(0,50)");
    // Both calls carry 5.25 because they fire in the same frame, although the 0.1 s move lies
    // between them.
    EXPECT_EQ(calls, (std::vector<std::string> { "a@0.25", "b@5.25", "c@5.25" }));
}

// The parts run side by side from the first frame, the instant call included. The fade takes half
// as long as the move, so it reads 128 after 0.25 s (255 * 0.5 = 127.5, rounded) and is finished
// at 0.5 s.
TEST_F(ActionTiming, SpawnEndsShorterPartsOnTimeAndRunsUntilTheLongest)
{
    node->runAction(Spawn::create({ MoveBy::create(1.0f, Point(100, 0)), FadeTo::create(0.5f, 0), mark("start") }));
    stepBy(0.25f);
    EXPECT_EQ(positionOf(node), "(25,0)");
    EXPECT_EQ(opacityOf(node), "128");
    EXPECT_EQ(calls, (std::vector<std::string> { "start@0.25" }));
    stepBy(0.25f);
    EXPECT_EQ(opacityOf(node), "0");
    node->setOpacity(200);  // the fade is over and leaves it alone
    stepBy(0.25f);
    EXPECT_EQ(positionOf(node), "(75,0)");
    // A finished part that was still stepped would write 0 over the 200 set above.
    EXPECT_EQ(opacityOf(node), "200");
    stepBy(0.25f);
    EXPECT_EQ(positionOf(node), "(100,0)");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(calls.size(), 1u);
}

// Rounds must neither lose nor gain distance where frame edges and round edges differ. In the
// third row 100 frames of 0.1 s make 10 s, which is 20 rounds of 0.5 s, so the node is back where
// it began.
TEST_F(ActionTiming, RepeatedMovesAddUpExactly)
{
    struct Case {
        const char* name;
        std::function<Action*()> make;
        float dt;
        int frames;
        const char* position;
    };
    const std::vector<Case> cases = {
        { "repeat ten times at 60 Hz", [] { return Repeat::create(MoveBy::create(0.1f, Point(1, 0)), 10); }, kFrame,
          60, "(10,0)" },
        { "repeat forever, 30 rounds", [] { return RepeatForever::create(MoveBy::create(0.3f, Point(3, 0))); }, kFrame,
          540, "(90,0)" },
        { "forever there and back", [] {
             return RepeatForever::create(
                 Sequence::create({ MoveBy::create(0.25f, Point(5, 0)), MoveBy::create(0.25f, Point(-5, 0)) }));
         },
          0.1f, 100, "(0,0)" },
        { "repeat in one long frame", [] { return Repeat::create(MoveBy::create(0.1f, Point(2, 1)), 7); }, 5.0f, 1,
          "(14,7)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingNode* target = make(c.name);
        target->runAction(c.make());
        tick(c.dt, c.frames);
        EXPECT_EQ(positionOf(target), c.position);
    }
}

// Neither move may write an absolute position over the other's progress. After 0.25 s the first
// has covered a quarter of 100 and the second half of 40, which gives (25,20).
TEST_F(ActionTiming, MovesRunningTogetherAddTheirDisplacements)
{
    node->runAction(MoveBy::create(1.0f, Point(100, 0)));
    node->runAction(MoveBy::create(0.5f, Point(0, 40)));
    tick(0.25f);
    EXPECT_EQ(positionOf(node), "(25,20)");
    tick(0.25f, 3);
    EXPECT_EQ(positionOf(node), "(100,40)");
}

TEST_F(ActionTiming, RepeatForeverKeepsItsBeat)
{
    node->runAction(RepeatForever::create(Sequence::create({ DelayTime::create(0.25f), mark("beat") })));
    stepBy(0.1f, 10);
    EXPECT_EQ(calls, (std::vector<std::string> { "beat@0.3", "beat@0.5", "beat@0.8", "beat@1" }));
    stepBy(0.1f, 90);
    EXPECT_EQ(calls.size(), 40u);
    EXPECT_EQ(calls.back(), "beat@10");
}

// Checks what the call actions pass on and that the sequence owns its payload and callee until it
// finishes.
TEST_F(ActionTiming, CallsHandTheNodeAndTheObjectAndKeepThemAlive)
{
    Node* seen = nullptr;
    Object* seenObject = nullptr;
    String* payload = String::create("card 7");
    RecordingNode* callee = RecordingNode::create("callee", &journal);
    node->runAction(Sequence::create({
        CallFuncN::create([&seen](Node* n) { seen = n; }),
        CallFuncNO::create([&seenObject](Node*, Object* o) { seenObject = o; }, payload),
        DelayTime::create(0.5f),
        CallFunc::create(callee, &RecordingNode::onExit),  // a member function of a retained object
    }));
    AutoreleasePool::getInstance().drain();  // nobody else holds the payload or the callee
    ASSERT_TRUE(Object::isLive(payload));
    ASSERT_TRUE(Object::isLive(callee));

    // Both leading calls take no time, so they fire in this first frame, while the delay holds
    // back the member call until 0.5 s has passed.
    tick(0.25f);
    EXPECT_EQ(seen, node);
    EXPECT_EQ(seenObject, payload);
    EXPECT_TRUE(journal.empty());
    tick(0.25f);
    // The call ran once; the finished sequence let go of what it held.
    EXPECT_EQ(journal, (RecordingNode::Journal { "exit callee", "~callee" }));
    EXPECT_FALSE(Object::isLive(payload));
}

// A call may stop actions while the manager is in the middle of its update. The rest of the node's
// own sequence, its second action and the other node's action must all make no step in this frame,
// so both positions stay at the origin.
TEST_F(ActionTiming, StoppingTheNodesActionsFromACallEndsTheFrameForThem)
{
    RecordingNode* other = make("other");
    node->runAction(Sequence::create({ CallFunc::create([this, other]() {
                                           node->stopAllActions();
                                           other->stopAllActions();
                                       }),
                                       MoveBy::create(1.0f, Point(10, 0)) }));
    node->runAction(MoveBy::create(1.0f, Point(0, 10)));
    other->runAction(MoveBy::create(1.0f, Point(0, 10)));
    tick(0.5f);
    EXPECT_EQ(positionOf(node), "(0,0)");
    EXPECT_EQ(positionOf(other), "(0,0)");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

// Once the pool is drained, the scene's reference is what keeps the node, so removing it from
// within its own action destroys it during the update. The sequence must stop there: "after" is
// not called, and the manager keeps no entry for the dead node.
TEST_F(ActionTiming, ACallThatRemovesItsNodeEndsTheSequenceAndFreesTheNode)
{
    RecordingNode* doomed = make("doomed");
    doomed->runAction(Sequence::create({ DelayTime::create(0.1f), RemoveSelf::create(), mark("after") }));
    AutoreleasePool::getInstance().drain();
    tick(0.1f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(journal.back(), "~doomed");
    EXPECT_EQ(ActionManager::getInstance().getTargets().size(), 0u);
}

// The frame that starts the move contributes nothing to it. Only the second frame of 0.25 s
// counts, hence 40 * 0.25 = 10.
TEST_F(ActionTiming, ActionsStartedDuringAnUpdateTakeTheirFirstStepInTheNext)
{
    node->runAction(CallFunc::create([this]() { node->runAction(MoveBy::create(1.0f, Point(40, 0))); }));
    tick(0.25f);
    EXPECT_EQ(positionOf(node), "(0,0)");
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    tick(0.25f);
    EXPECT_EQ(positionOf(node), "(10,0)");
}

// Stopping by tag or by pointer takes out one action and leaves the others running. Only the
// rotation is still there for the 0.5 s frame, so the angle reaches 45 while the position stays at
// the origin.
TEST_F(ActionTiming, StopOneByTagOrAllAndCountTheRest)
{
    // Held by a RefPtr because the action is used again after stopAction has made the node let go
    // of it.
    RefPtr<Action> move = node->runAction(MoveBy::create(1.0f, Point(10, 0)));
    RefPtr<Action> fade = FadeOut::create(1.0f);
    fade->setTag(5);
    node->runAction(fade);
    node->runAction(RotateBy::create(1.0f, 90));
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(5), fade);

    node->stopActionByTag(5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    EXPECT_FALSE(fade->isRunning());

    node->stopAction(move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    tick(0.5f);
    EXPECT_EQ(positionOf(node), "(0,0)");
    EXPECT_EQ(rotationOf(node), "45");

    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // A stopped action may run again from its start.
    node->runAction(move);
    tick(1.0f);
    EXPECT_EQ(positionOf(node), "(10,0)");
}

// Each of the four refused calls accounts for one log line. Starting a running action on a second
// node hands the same action back but leaves it with its first target, and a sequence with a null
// part or an empty spawn gives null.
TEST_F(ActionTiming, RunningNullOrARunningActionChangesNothing)
{
    CapturedLog log;
    Action* move = node->runAction(MoveBy::create(1.0f, Point(10, 0)));
    EXPECT_EQ(make("other")->runAction(move), move);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    EXPECT_EQ(Sequence::create({ MoveBy::create(1.0f, Point()), nullptr }), nullptr);
    EXPECT_EQ(Spawn::create({}), nullptr);
    EXPECT_EQ(log.count(), 4u) << log.text();
    EXPECT_EQ(move->getTarget(), node);
}

// Time that passes while the node is outside the scene does not count: the first 0.5 s is ignored
// and the second moves it by 5, half of its 10.
TEST_F(ActionTiming, ActionsOfANodeOutsideTheSceneWaitUntilItEnters)
{
    // The RefPtr is the node's owner until the scene takes it in.
    RefPtr<RecordingNode> loose = RecordingNode::create("loose", &journal);
    loose->runAction(MoveBy::create(1.0f, Point(10, 0)));
    tick(0.5f);
    EXPECT_EQ(positionOf(loose), "(0,0)");
    scene->addChild(loose);
    tick(0.5f);
    EXPECT_EQ(positionOf(loose), "(5,0)");
}

// The pause belongs to the node, so it also holds for an action started after the pause. Only the
// 0.5 s after the resume counts.
TEST_F(ActionTiming, ActionsStartedOnAPausedNodeWaitForItsResume)
{
    tick(0.1f);  // the node has no actions left: nothing keeps its pause but the node
    node->pauseSchedulerAndActions();
    node->runAction(MoveBy::create(1.0f, Point(10, 0)));
    tick(0.5f);
    EXPECT_EQ(positionOf(node), "(0,0)");
    node->resumeSchedulerAndActions();
    tick(0.5f);
    EXPECT_EQ(positionOf(node), "(5,0)");
}

// A running action does not keep its node alive: with the pool drained the node dies, its action
// stops and the manager has no targets left.
TEST_F(ActionTiming, ANodeThatDiesTakesItsActionsWithIt)
{
    RefPtr<Action> kept = RepeatForever::create(RotateBy::create(1.0f, 90));
    {
        RecordingNode* loose = RecordingNode::create("loose", &journal);
        loose->runAction(kept);
    }
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(journal.back(), "~loose");
    EXPECT_FALSE(kept->isRunning());
    EXPECT_TRUE(ActionManager::getInstance().getTargets().empty());
    tick(0.5f);
    // The RefPtr outlives the node, so the action can start afresh on another one; 90 degrees per
    // second gives 45 after 0.5 s.
    node->runAction(kept);
    tick(0.5f);
    EXPECT_EQ(rotationOf(node), "45");
}

// Mixes four ways of treating 24 nodes, so that entries vanish from between others that stay.
// Afterwards 12 nodes must remain, in the order in which they first ran an action.
TEST_F(ActionTiming, StopsAcrossManyTargetsFreeTheStoppedAndKeepTheRestInOrder)
{
    struct Row {
        RecordingNode* node;
        String* payload;  // held only by the node's sequence
    };
    std::vector<Row> rows;
    for (int i = 0; i < 24; ++i) {
        RecordingNode* each = make("n" + std::to_string(i));
        String* payload = String::create("p");
        Action* held = each->runAction(Sequence::create(
            { DelayTime::create(10.0f), CallFuncNO::create([](Node*, Object*) { }, payload) }));
        // Only the sequence gets the tag, so stopping by tag frees the payload and leaves the
        // untagged move running.
        held->setTag(7);
        each->runAction(MoveBy::create(1.0f, Point(10, 0)));
        rows.push_back({ each, payload });
    }
    AutoreleasePool::getInstance().drain();

    std::vector<Node*> expected;
    for (int i = 0; i < 24; ++i) {
        const Row& row = rows[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        switch (i % 4) {
        case 0:
            row.node->stopActionByTag(7);
            EXPECT_FALSE(Object::isLive(row.payload));
            expected.push_back(row.node);
            break;
        case 1:
            row.node->stopAllActions();
            EXPECT_FALSE(Object::isLive(row.payload));
            break;
        case 2:
            row.node->removeFromParent();  // with its clean-up, then its death
            EXPECT_FALSE(Object::isLive(row.payload));
            break;
        // Left untouched on purpose: these nodes sit between stopped ones and must keep both their
        // place and their actions.
        default:
            expected.push_back(row.node);
        }
    }
    EXPECT_EQ(ActionManager::getInstance().getTargets(), expected);
    tick(0.5f);
    for (Node* kept : expected)
        EXPECT_EQ(positionOf(kept), "(5,0)");
}

// Stopping one action sets off a chain: the sequence is freed, it releases the loose node, and
// that node's own actions leave the manager while the stop is still under way. The holder's entry
// and its second action must come through intact.
TEST_F(ActionTiming, AStoppedActionThatHeldTheLastReferenceToANodeTakesItsActionsAlong)
{
    RecordingNode* holder = make("holder");
    RefPtr<RecordingNode> loose = RecordingNode::create("loose", &journal);
    loose->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
    Action* held = holder->runAction(Sequence::create(
        { DelayTime::create(10.0f), CallFuncNO::create([](Node*, Object*) { }, loose.get()) }));
    holder->runAction(MoveBy::create(1.0f, Point(10, 0)));
    // From here on, once the pool is drained, the sequence's payload is the only reference to the
    // loose node.
    loose = nullptr;
    AutoreleasePool::getInstance().drain();

    holder->stopAction(held);  // frees the loose node, which leaves the manager meanwhile
    EXPECT_EQ(journal.back(), "~loose");
    EXPECT_EQ(ActionManager::getInstance().getTargets(), (std::vector<Node*> { holder }));
    tick(0.5f);
    EXPECT_EQ(positionOf(holder), "(5,0)");
}

// Three frames of 0.2 s last 0.6 s. A picture changes on its exact edge, so "b.png" is up at 0.2 s
// and "c.png" at 0.4 s, and the end brings back the picture that was set before the animation.
TEST_F(ActionTiming, AnimationShowsEachFrameInTurnAndRestoresTheOriginal)
{
    node->applyAnimationFrame(String::create("idle.png"));
    Animation* animation = Animation::createWithFrames(
        { String::create("a.png"), String::create("b.png"), String::create("c.png") }, 0.2f);
    animation->setRestoreOriginalFrame(true);
    node->runAction(Animate::create(animation));
    tick(0.1f);
    EXPECT_EQ(node->frameText(), "a.png");
    tick(0.1f);
    EXPECT_EQ(node->frameText(), "b.png");
    tick(0.2f);
    EXPECT_EQ(node->frameText(), "c.png");
    tick(0.2f);
    EXPECT_EQ(node->frameText(), "idle.png");
    // The first two ticks both fall on or before the 0.2 s edge, yet "a.png" is listed once: each
    // picture is applied when its turn begins, not again every frame.
    EXPECT_EQ(node->framesShown(),
              (std::vector<std::string> { "idle.png", "a.png", "b.png", "c.png", "idle.png" }));
}

TEST_F(ActionTiming, ARepeatedAnimationLoopsThroughItsFramesOnTheBeat)
{
    std::vector<Object*> frames;
    for (int i = 1; i <= 6; ++i)
        frames.push_back(String::createWithFormat("connect/conecting0%d.png", i));
    node->runAction(RepeatForever::create(Animate::create(Animation::createWithFrames(frames, 0.2f))));
    tick(kFrame, 72);  // 1.2 s: one round and the first frame of the next
    // Six pictures from the first round plus the first of the second round, which begins in the
    // same frame that ends the first.
    ASSERT_EQ(node->framesShown().size(), 7u);
    EXPECT_EQ(node->framesShown()[5], "connect/conecting06.png");
    EXPECT_EQ(node->frameText(), "connect/conecting01.png");
    // Twelve frames make 0.2 s, one picture's share, so the second round has moved on by exactly
    // one.
    tick(kFrame, 12);
    EXPECT_EQ(node->frameText(), "connect/conecting02.png");
}

}  // namespace
