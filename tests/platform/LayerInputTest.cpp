/*
 * Checks when a layer is registered with the touch and keypad dispatchers: as it enters or leaves
 * the running scene, and when its settings change while it is there. The layers write "name:phase"
 * into the fixture's log, and takeLog returns the entries joined by spaces and empties the log, so
 * a check sees what happened since the last one. Both dispatchers are singletons, which lets a
 * test ask them directly about a layer.
 */
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "support/TouchSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::Point;
using plat::Touch;
using plat::TouchDispatcher;

// A layer that journals its touches and back keys as "name:phase" and
// claims every touch.
class JournalLayer : public plat::Layer {
public:
    static JournalLayer* create(const std::string& name, std::vector<std::string>* log)
    {
        auto* layer = new JournalLayer;
        // Name and log are set before init, because note uses the log pointer without a null
        // check. The log has to outlive the layer.
        layer->m_name = name;
        layer->m_log = log;
        return plat::finishCreate(layer, layer->init());
    }

    bool onTouchBegan(Touch*) override { return note("began"); }
    void onTouchMoved(Touch*) override { note("moved"); }
    void onTouchEnded(Touch*) override { note("ended"); }
    void onTouchCancelled(Touch*) override { note("cancelled"); }
    void onTouchesBegan(const std::vector<Touch*>&) override { note("all-began"); }
    void onTouchesEnded(const std::vector<Touch*>&) override { note("all-ended"); }
    void onKeyBack() override { note("back"); }

    // Screens override the hooks without chaining to Layer's.
    void onEnter() override { note("enter"); }
    void onExit() override { note("exit"); }

    int registeredPriorityOffset = 0;
    void registerWithTouchDispatcher() override
    {
        // With offset 0 the layer registers as its base class does. Any other offset registers it
        // directly as a targeted handler, whatever its touch mode: priority -5 with offset -1
        // becomes -6.
        if (registeredPriorityOffset == 0) {
            Layer::registerWithTouchDispatcher();
            return;
        }
        TouchDispatcher::getInstance().addTargetedHandler(this, getTouchPriority() + registeredPriorityOffset,
                                                          isSwallowsTouches());
    }

private:
    // Returns true so that onTouchBegan can log and claim the touch in one expression; the other
    // hooks ignore the result.
    bool note(const char* phase)
    {
        m_log->push_back(m_name + ":" + phase);
        return true;
    }

    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

class LayerInput : public TouchSceneFixture {
protected:
    JournalLayer* layer(const std::string& name)
    {
        JournalLayer* made = JournalLayer::create(name, &log);
        // The layer is not running yet, so this is just a wish that takes effect when it enters a
        // scene.
        made->setTouchEnabled(true);
        return made;
    }
    // Asks about targeted handlers. A layer in all-at-once mode gives false here although touches
    // reach it.
    bool registered(plat::Layer* layer) const
    {
        return TouchDispatcher::getInstance().isRegistered(static_cast<plat::TouchHandler*>(layer));
    }
};

TEST_F(LayerInput, TouchEnabledLayerIsRegisteredExactlyWhileRunning)
{
    JournalLayer* screen = layer("screen");
    EXPECT_FALSE(registered(screen));  // not running yet

    scene->addChild(screen);
    EXPECT_TRUE(registered(screen));
    EXPECT_EQ(takeLog(), "screen:enter");  // the hook did not chain, registration happened anyway
    finger.tap({ 10, 10 });
    EXPECT_EQ(takeLog(), "screen:began screen:ended");

    // Keeps the layer alive while it has no parent, so it can be asked about and added again.
    plat::RefPtr<JournalLayer> keep(screen);
    screen->removeFromParent();
    EXPECT_FALSE(registered(screen));
    // The log read next holds just the exit, which shows that this tap reached nobody.
    finger.tap({ 10, 10 });
    EXPECT_EQ(takeLog(), "screen:exit");

    scene->addChild(screen);  // entering again registers again
    finger.tap({ 10, 10 });
    EXPECT_EQ(takeLog(), "screen:enter screen:began screen:ended");

    screen->setTouchEnabled(false);  // while running: leaves at once
    finger.tap({ 10, 10 });
    EXPECT_EQ(takeLog(), "");
    screen->setTouchEnabled(true);
    finger.tap({ 10, 10 });
    EXPECT_EQ(takeLog(), "screen:began screen:ended");
}

TEST_F(LayerInput, DefaultsAreTargetedPriorityZeroSwallowing)
{
    JournalLayer* screen = layer("screen");
    scene->addChild(screen);
    EXPECT_EQ(screen->getTouchMode(), plat::TouchMode::OneByOne);
    EXPECT_EQ(TouchDispatcher::getInstance().getPriority(screen), 0);

    JournalLayer* behind = layer("behind");
    // Lower numbers are asked first. At equal priority the later layer would win, so 1 is needed
    // to put this one behind screen.
    behind->setTouchPriority(1);
    scene->addChild(behind);
    log.clear();
    finger.tap({ 10, 10 });
    EXPECT_EQ(takeLog(), "screen:began screen:ended");  // swallowed

    // Screen still claims the touch but no longer keeps it to itself, so both layers follow it to
    // the end, phase by phase.
    screen->setSwallowsTouches(false);
    finger.tap({ 10, 10 });
    EXPECT_EQ(takeLog(), "screen:began behind:began screen:ended behind:ended");
}

TEST_F(LayerInput, PriorityChangeAndOverriddenRegistrationAreUsed)
{
    JournalLayer* first = layer("first");
    JournalLayer* second = layer("second");
    scene->addChild(first);
    scene->addChild(second);
    log.clear();
    finger.tap({ 10, 10 });
    EXPECT_EQ(takeLog(), "second:began second:ended");  // equal priority: the later one

    // The layer was added first and so loses at equal priority; -5 now beats the 0 of second
    // without adding it again.
    first->setTouchPriority(-5);  // registered: takes effect at once
    finger.tap({ 10, 10 });
    EXPECT_EQ(takeLog(), "first:began first:ended");

    JournalLayer* button = layer("button");
    button->setTouchPriority(-5);
    button->registeredPriorityOffset = -1;  // like a menu that must win over ordinary menus
    scene->addChild(button);
    // The layer's own priority stays -5; the dispatcher holds the sum, -5 - 1 = -6.
    EXPECT_EQ(TouchDispatcher::getInstance().getPriority(button), -6);
    log.clear();
    finger.tap({ 10, 10 });
    EXPECT_EQ(takeLog(), "button:began button:ended");
}

TEST_F(LayerInput, AllAtOnceModeRegistersAStandardHandler)
{
    JournalLayer* screen = layer("screen");
    screen->setTouchMode(plat::TouchMode::AllAtOnce);
    scene->addChild(screen);
    log.clear();
    // It is a standard handler and not a targeted one, yet the tap below arrives, through the
    // hooks that take a list of touches.
    EXPECT_FALSE(registered(screen));
    finger.tap({ 10, 10 });
    EXPECT_EQ(takeLog(), "screen:all-began screen:all-ended");
}

TEST_F(LayerInput, BackKeyReachesTheLastEnteredKeypadLayerWhileRunning)
{
    plat::KeypadDispatcher& keys = plat::KeypadDispatcher::getInstance();
    // Made without the helper above, so touches stay off and the keypad is the only input these
    // layers ask for.
    JournalLayer* screen = JournalLayer::create("screen", &log);
    JournalLayer* popup = JournalLayer::create("popup", &log);
    screen->setKeypadEnabled(true);
    popup->setKeypadEnabled(true);
    EXPECT_FALSE(keys.dispatchBackKey());  // nothing running yet

    scene->addChild(screen);
    scene->addChild(popup);
    log.clear();
    EXPECT_TRUE(keys.dispatchBackKey());
    EXPECT_EQ(takeLog(), "popup:back");

    popup->removeFromParent();
    log.clear();
    EXPECT_TRUE(keys.dispatchBackKey());
    EXPECT_EQ(takeLog(), "screen:back");

    // This was the last keypad layer left, so turning it off while it runs leaves the key without
    // a receiver.
    screen->setKeypadEnabled(false);
    EXPECT_FALSE(keys.dispatchBackKey());
}

TEST_F(LayerInput, ReplacedSceneTakesItsLayersOutOfTheDispatcher)
{
    JournalLayer* screen = layer("screen");
    // The old scene may be released during the change, and the layer is still needed afterwards
    // for the check.
    plat::RefPtr<JournalLayer> keep(screen);
    scene->addChild(screen);
    director.replaceScene(plat::Scene::create());
    // The scene is replaced on a tick, so the layer leaves the dispatcher here at the latest.
    tick(kFrame);
    EXPECT_FALSE(registered(screen));
    EXPECT_EQ(TouchDispatcher::getInstance().getActiveTouchCount(), 0u);
}

}  // namespace
