/*
 * Drives a director frame by frame through scene changes, fades, frame scaling and node callbacks,
 * and compares the outcome with exact lists of events. Recording nodes inside the scenes append
 * their entering, finishing, leaving and dying to one journal, so the order across scenes can be
 * checked. A change is only booked by the call and carried out by a later frame, so most scene
 * tests start with A, book a change, tick and then compare. The end of a frame also lets go of
 * autoreleased objects, which is why destructor entries have a fixed place in the journal.
 */
#include "platform/actions/MoveBy.h"
#include "platform/app/Director.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/scene/TransitionFade.h"
#include "support/CapturedLog.h"
#include "support/RecordingNode.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <variant>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace plat;

// The numbers are compared as rounded text, so a width of 682.6667 reads as 682.667 and float
// noise does not matter.
std::string text(const Rect& rect)
{
    return "(" + formatNumber(rect.origin.x) + "," + formatNumber(rect.origin.y) + "," + formatNumber(rect.size.width)
        + "," + formatNumber(rect.size.height) + ")";
}

class DirectorScenes : public SceneFixture {
protected:
    // A scene holding one recording node with the same label.
    Scene* sceneWith(const std::string& label)
    {
        // The caller does not own the result: until the director or a RefPtr takes the scene, only
        // the autorelease pool keeps it, and the end of the next frame would free it.
        Scene* scene = Scene::create();
        scene->addChild(RecordingNode::create(label, &journal));
        return scene;
    }

    // Runs A as the first scene and lets a frame pass, so that only the
    // director holds it.
    Scene* startWithA()
    {
        Scene* a = sceneWith("A");
        runScene(a);
        tick(kFrame);
        // Drops the entries of A's own arrival, so tests that start here list only what comes
        // after it.
        journal.clear();
        return a;
    }

    // Nodes of different scenes write to this one list, which keeps their entries in the true
    // order.
    RecordingNode::Journal journal;
    // Only its address is used, as the owner of callbacks that belong to the test and not to a
    // node.
    int owner = 0;
};

// No tick is needed: with no scene to replace, A enters and finishes entering within the call.
TEST_F(DirectorScenes, TheFirstSceneRunsAtOnce)
{
    Scene* a = sceneWith("A");
    runScene(a);
    EXPECT_EQ(director.getRunningScene(), a);
    EXPECT_EQ(journal, (RecordingNode::Journal { "enter A", "finish A" }));
}

TEST_F(DirectorScenes, AReplacementTakesEffectAtTheStartOfTheNextFrame)
{
    Scene* a = startWithA();
    Scene* b = sceneWith("B");
    director.replaceScene(b);
    EXPECT_EQ(director.getRunningScene(), a);  // the old scene answers until the frame
    EXPECT_EQ(director.getPendingScene(), b);
    EXPECT_TRUE(journal.empty());

    Scene* seenByCallbacks = nullptr;
    // Interval 0 with repeat 0 gives a callback that fires once, in the next frame, and so tells
    // whether the swap comes before the callbacks.
    director.getScheduler().schedule(&owner, "look", [&](float) { seenByCallbacks = director.getRunningScene(); },
                                     0.0f, 0);
    tick(kFrame);
    EXPECT_EQ(seenByCallbacks, b);
    EXPECT_EQ(director.getRunningScene(), b);
    EXPECT_EQ(director.getPendingScene(), nullptr);
    // The old scene leaves first; its destructor runs once the new one is in.
    EXPECT_EQ(journal, (RecordingNode::Journal { "exit A", "enter B", "finish B", "~A" }));
}

// B loses its place to C but is still in the autorelease pool, so it dies at the end of the frame,
// after A, without ever having entered.
TEST_F(DirectorScenes, TheLastReplacementBeforeAFrameWinsAndTheOthersNeverEnter)
{
    startWithA();
    director.replaceScene(sceneWith("B"));
    Scene* c = sceneWith("C");
    director.replaceScene(c);
    tick(kFrame);
    EXPECT_EQ(director.getRunningScene(), c);
    EXPECT_EQ(journal, (RecordingNode::Journal { "exit A", "enter C", "finish C", "~A", "~B" }));
}

TEST_F(DirectorScenes, ReplacingTheRunningSceneWithItselfIsIgnored)
{
    CapturedLog log;
    Scene* a = startWithA();
    director.replaceScene(a);
    // A transition is judged by the scene it leads to, so a fade to the running scene is refused
    // just like the scene itself.
    director.replaceScene(TransitionFade::create(0.5f, a, Color3B::white()));
    director.replaceScene(nullptr);
    tick(kFrame);
    EXPECT_EQ(director.getRunningScene(), a);
    EXPECT_EQ(director.getTransition(), nullptr);
    EXPECT_TRUE(journal.empty());
    // One line for each refused request: the scene itself, the fade to it and the null scene.
    EXPECT_EQ(log.count(), 3u) << log.text();

    // Booking the running scene again cancels a change still waiting.
    director.replaceScene(sceneWith("B"));
    director.replaceScene(a);
    tick(kFrame);
    EXPECT_EQ(director.getRunningScene(), a);
    EXPECT_EQ(journal, (RecordingNode::Journal { "~B" }));
}

// The fade of 0.5 s has two halves of 15 frames. In the first the colour closes over A, in the
// second it opens on B. B enters at the start, but A's exit and the end of B's entering wait for
// the last frame, so both scenes are running in between.
TEST_F(DirectorScenes, AFadeShowsTheColourAtItsMiddleAndEndsOnTime)
{
    Scene* a = startWithA();
    Scene* b = sceneWith("B");
    director.replaceScene(TransitionFade::create(0.5f, b, Color3B::white()));

    tick(kFrame);
    TransitionScene* transition = director.getTransition();
    ASSERT_NE(transition, nullptr);
    // The cast relies on the fade booked above being the only transition there is.
    auto* fade = static_cast<TransitionFade*>(transition);
    EXPECT_EQ(director.getRunningScene(), b);
    EXPECT_EQ(journal, (RecordingNode::Journal { "enter B" }));
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(fade->getFadeLayer()->getColor(), Color3B::white());
    // One frame of 1/60 s out of the 0.25 s half is 1/15, and 255 / 15 = 17.
    EXPECT_EQ(fade->getFadeLayer()->getOpacity(), 17);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());

    tick(kFrame, 14);  // 0.25 s: the middle
    EXPECT_EQ(fade->getFadeLayer()->getOpacity(), 255);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    // The cover must be the last command, or scene content would be drawn over it, and it must
    // fill the whole design area.
    DrawList list;
    director.drawScene(list);
    ASSERT_FALSE(list.getCommands().empty());
    const DrawList::Command& cover = list.getCommands().back();
    ASSERT_TRUE(std::holds_alternative<ColorFill>(cover.payload));
    EXPECT_EQ(std::get<ColorFill>(cover.payload).rect, Rect(0, 0, 640, 960));
    EXPECT_EQ(cover.color, Color4B(255, 255, 255, 255));

    // 1 + 14 + 14 = 29 frames, one short of the end, so nothing may have been finished yet.
    tick(kFrame, 14);  // 29 frames
    EXPECT_EQ(journal, (RecordingNode::Journal { "enter B" }));
    EXPECT_NE(director.getTransition(), nullptr);

    tick(kFrame);  // 30 frames: 0.5 s
    EXPECT_EQ(director.getTransition(), nullptr);
    EXPECT_EQ(director.getRunningScene(), b);
    EXPECT_EQ(journal, (RecordingNode::Journal { "enter B", "exit A", "finish B", "~A" }));
}

TEST_F(DirectorScenes, ASceneFadedOutShowsAgainWhenItRunsAgain)
{
    // The director drops A when the fade ends; this reference keeps it alive to be run a second
    // time.
    RefPtr<Scene> a = startWithA();
    director.replaceScene(TransitionFade::create(0.5f, sceneWith("B"), Color3B::white()));
    tickSeconds(1.0);
    ASSERT_EQ(director.getTransition(), nullptr);
    director.replaceScene(a.get());
    tick(kFrame);
    EXPECT_EQ(director.getRunningScene(), a.get());
    // The fade hid A at its middle. Without restoring the flag, A would run again but stay
    // invisible.
    EXPECT_TRUE(a->isVisible());
}

// During a fade the running scene is already B, so a node added to it enters at once. Its
// finishing waits for B's, because B itself has not finished entering.
TEST_F(DirectorScenes, NodesAddedDuringAFadeStayAndFinishEnteringWithTheScene)
{
    startWithA();
    Scene* b = sceneWith("B");
    director.replaceScene(TransitionFade::create(0.5f, b, Color3B::white()));
    tick(kFrame);
    director.getRunningScene()->addChild(RecordingNode::create("D", &journal));
    EXPECT_EQ(journal.back(), "enter D");
    tickSeconds(0.5);
    EXPECT_EQ(journal, (RecordingNode::Journal { "enter B", "enter D", "exit A", "finish B", "finish D", "~A" }));
    // The node made by sceneWith and D: ending the fade must not replace or drop children.
    EXPECT_EQ(b->getChildrenCount(), 2u);
}

// After 5 of 30 frames a new change arrives. The next frame first completes the fade, with A
// leaving and B finishing, and only then swaps B for C, so each scene that entered also finishes
// before it exits.
TEST_F(DirectorScenes, AChangeDuringAFadeEndsTheFadeFirst)
{
    startWithA();
    director.replaceScene(TransitionFade::create(0.5f, sceneWith("B"), Color3B::white()));
    tick(kFrame, 5);
    Scene* c = sceneWith("C");
    director.replaceScene(c);
    tick(kFrame);
    EXPECT_EQ(director.getTransition(), nullptr);
    EXPECT_EQ(director.getRunningScene(), c);
    EXPECT_EQ(journal, (RecordingNode::Journal { "enter B", "exit A", "finish B", "~A", "exit B", "enter C",
                                                 "finish C", "~B" }));
}

TEST_F(DirectorScenes, TheFrameSizeGivesTheScaleAndTheViewportOfTheWholeDesignArea)
{
    struct Case {
        float width;
        float height;
        const char* scale;
        const char* viewport;
    };
    // The scale is the smaller of width / 640 and height / 960, and the spare room is split evenly
    // on both sides. For 768x1024 that is min(1.2, 1.0667) = 1.067; the width becomes 640 * 1.0667
    // = 682.667 and the left edge (768 - 682.667) / 2 = 42.667.
    const std::vector<Case> cases = {
        { 640, 960, "1", "(0,0,640,960)" },
        { 640, 1136, "1", "(0,88,640,960)" },
        { 768, 1024, "1.067", "(42.667,0,682.667,1024)" },
        { 1536, 2048, "2.133", "(85.333,0,1365.333,2048)" },
        { 1080, 1920, "1.688", "(0,150,1080,1620)" },
        { 480, 320, "0.333", "(133.333,0,213.333,320)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.width)) + "x" + std::to_string(static_cast<int>(c.height)));
        director.setFrameSize(c.width, c.height);
        EXPECT_EQ(formatNumber(director.getFrameScale()), c.scale);
        EXPECT_EQ(text(director.getViewportRect()), c.viewport);
        // Converting the full design area must land exactly on the viewport, which ties the two
        // calculations together.
        EXPECT_EQ(text(director.convertToFramePixels(Rect(0, 0, 640, 960))), c.viewport);
        // Scenes lay themselves out in design units, so these sizes stay the same whatever the
        // frame measures.
        EXPECT_EQ(formatSize(director.getVisibleSize()), "(640,960)");
        EXPECT_EQ(formatPoint(director.getVisibleOrigin()), "(0,0)");
        EXPECT_EQ(formatSize(director.getWinSize()), "(640,960)");
        EXPECT_EQ(director.getContentScaleFactor(), 1.0f);
    }
    // A zero width is refused and the size of the last case stays, which also keeps the scale from
    // becoming zero.
    director.setFrameSize(0, 100);
    EXPECT_EQ(formatSize(director.getFrameSize()), "(480,320)");
}

TEST_F(DirectorScenes, AStoppedFrameLoopMovesNothing)
{
    Scene* a = startWithA();
    Node* mover = a->getChildren()[0];
    mover->runAction(MoveBy::create(1.0f, Point(60, 0)));
    // The booking is made before the stop, to show that it is kept while the loop stands still and
    // carried out by the first step after the restart.
    director.replaceScene(sceneWith("B"));
    director.stopFrameLoop();
    EXPECT_FALSE(director.step(0.5f));
    EXPECT_EQ(director.getRunningScene(), a);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 0.0f);

    director.startFrameLoop();
    EXPECT_TRUE(director.step(0.5f));
    EXPECT_NE(director.getRunningScene(), a);
}

TEST_F(DirectorScenes, EachFrameSwapsThenRunsCallbacksThenActions)
{
    startWithA();
    Scene* b = sceneWith("B");
    Node* mover = b->getChildren()[0];
    // B is not running yet, so the action waits and starts from position 0 in the frame that
    // brings B in.
    mover->runAction(MoveBy::create(1.0f, Point(60, 0)));
    director.replaceScene(b);
    std::vector<std::string> seen;
    director.getScheduler().schedule(&owner, "look", [&](float) {
        seen.push_back((director.getRunningScene() == b ? "B at " : "A at ") + formatNumber(mover->getPositionX()));
    });
    tick(0.25f);
    tick(0.25f);
    // The move covers 60 units in 1 s, so 15 in each frame of 0.25 s. The callback sees the
    // position before that frame's action: 0, then 15, while the node ends at 30.
    EXPECT_EQ(seen, (std::vector<std::string> { "B at 0", "B at 15" }));
    EXPECT_FLOAT_EQ(mover->getPositionX(), 30.0f);
}

TEST_F(DirectorScenes, CallbacksScheduledBeforeEnteringStartOnEnterAndPauseOnExit)
{
    Scene* a = startWithA();
    // The reference keeps the node alive while it is outside the tree, both before it is added and
    // after it is taken out.
    RefPtr<RecordingNode> node = RecordingNode::create("N", &journal);
    node->schedule(&RecordingNode::tick, 0.0f);
    tick(kFrame, 3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(SceneInspector::listSchedules(node),
              (std::vector<std::string> { "Recording: method every frame forever (paused)" }));

    a->addChild(node);
    journal.clear();
    tick(kFrame, 2);
    EXPECT_EQ(journal, (RecordingNode::Journal { "tick N", "tick N" }));

    journal.clear();
    // With false the callbacks are only paused, so adding the node again resumes them without a
    // new schedule call.
    a->removeChild(node, false);
    tick(kFrame, 2);
    EXPECT_EQ(journal, (RecordingNode::Journal { "exit N" }));

    a->addChild(node);
    tick(kFrame);
    EXPECT_EQ(journal.back(), "tick N");

    const std::size_t before = director.getScheduler().getCallbackCount();
    // Unlike the removal above, this one also drops the schedule, so the scheduler's count falls
    // by one.
    node->removeFromParent();
    EXPECT_EQ(director.getScheduler().getCallbackCount(), before - 1);
    EXPECT_FALSE(node->isScheduled(&RecordingNode::tick));
}

TEST_F(DirectorScenes, IntervalsOnceAndUpdateFollowTheFrameClock)
{
    Scene* a = startWithA();
    RecordingNode* node = RecordingNode::create("N", &journal);
    a->addChild(node);
    journal.clear();
    node->schedule(&RecordingNode::tick, 0.5f);
    node->scheduleUpdate();
    // The interval of 0.5 s is 30 frames long: 29 frames give 29 updates and no tick, and the next
    // one fires it.
    tick(kFrame, 29);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "tick N"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "update N"), 29);
    tick(kFrame);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "tick N"), 1);

    node->unschedule(&RecordingNode::tick);
    node->unscheduleUpdate();
    node->scheduleOnce(&RecordingNode::tick, 1.0f);
    journal.clear();
    // Three seconds leave room for further calls, so a single entry shows that the callback does
    // not repeat.
    tickSeconds(3.0);
    EXPECT_EQ(journal, (RecordingNode::Journal { "tick N" }));
    EXPECT_TRUE(node->getScheduledCallbacks().empty());
}

TEST_F(DirectorScenes, NoCallbackReachesANodeThatDied)
{
    Scene* a = startWithA();
    const std::size_t before = director.getScheduler().getCallbackCount();
    {
        // The node never enters a scene and nothing retains it, so its callbacks stay paused and
        // its death alone has to remove both from the scheduler.
        RecordingNode* loose = RecordingNode::create("loose", &journal);
        loose->schedule(&RecordingNode::tick, 0.0f);
        loose->scheduleUpdate();
    }
    tick(kFrame);  // the pool lets the node go
    EXPECT_EQ(journal, (RecordingNode::Journal { "~loose" }));
    EXPECT_EQ(director.getScheduler().getCallbackCount(), before);

    // A node removed by a callback that runs just before its own.
    RecordingNode* self = RecordingNode::create("self", &journal);
    a->addChild(self);
    // It must run only once, because the captured pointer is dead after the first frame.
    director.getScheduler().schedule(&owner, "remove", [self](float) { self->removeFromParent(); }, 0.0f, 0);
    self->schedule(&RecordingNode::tick, 0.0f);
    journal.clear();
    tick(kFrame, 3);
    EXPECT_EQ(journal, (RecordingNode::Journal { "exit self", "~self" }));
}

// Removes itself from the tree in its callback, then goes on using its own
// fields: the scheduler must keep it alive until the callback returns.
class SelfRemovingNode : public Node {
public:
    static SelfRemovingNode* create(std::vector<std::string>* journal)
    {
        auto* node = new SelfRemovingNode(journal);
        return finishCreate(node, node->init());
    }
    // The node writes here while dying, so the vector has to outlive it.
    ~SelfRemovingNode() override { m_journal->push_back("~node"); }
    void tick(float) { leave("tick"); }
    void update(float) override { leave("update"); }

private:
    explicit SelfRemovingNode(std::vector<std::string>* journal)
        : m_journal(journal)
    {
    }
    void leave(const std::string& what)
    {
        removeFromParent();
        m_label = what + " after removal";
        m_journal->push_back(m_label);
    }
    std::vector<std::string>* m_journal;
    std::string m_label;
};

TEST_F(DirectorScenes, ANodeRemovingItselfInItsOwnCallbackDiesAfterTheCallback)
{
    struct Row {
        const char* name;
        bool update;
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows = {
        { "member function", false, { "tick after removal", "~node" } },
        { "per-frame update", true, { "update after removal", "~node" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Scene* a = startWithA();
        std::vector<std::string> events;
        SelfRemovingNode* node = SelfRemovingNode::create(&events);
        a->addChild(node);
        // A reference left in the pool would carry the node through the callback by itself, and
        // the test would pass even if the scheduler held nothing.
        AutoreleasePool::getInstance().drain();  // only the scene holds it now
        if (row.update)
            node->scheduleUpdate();
        else
            node->schedule(&SelfRemovingNode::tick, 0.0f);
        // The second frame shows that the removed node is not called again.
        tick(kFrame, 2);
        EXPECT_EQ(events, row.expected);
        // Ends A's run so that the next row can start with a first scene again.
        director.reset();
        AutoreleasePool::getInstance().drain();
    }
}

// Reset has to close an open fade in the usual order, then take B out. C was only booked, so it
// dies without entering.
TEST_F(DirectorScenes, ResetLetsGoOfEveryScene)
{
    startWithA();
    director.replaceScene(TransitionFade::create(0.5f, sceneWith("B"), Color3B::white()));
    tick(kFrame);
    director.replaceScene(sceneWith("C"));
    director.reset();
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_EQ(director.getTransition(), nullptr);
    EXPECT_EQ(director.getPendingScene(), nullptr);
    // C was made after the last frame, so the pool still holds it until this drain, which puts ~C
    // last.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(journal, (RecordingNode::Journal { "enter B", "exit A", "finish B", "~A", "exit B", "~B", "~C" }));
}

}  // namespace
