/*
 * Exercises synthetic taps and the listing of touch handlers against a live scene. The injector
 * turns a node, a name or a tag path into a world point and sends a touch there through the shared
 * dispatcher, and the inspector reads that same dispatcher back as text lines for one tree.
 * Handlers that are not nodes are registered by hand, so each test that adds one also takes it out
 * again before it ends.
 */
#include "platform/input/TouchDispatcher.h"
#include "platform/input/TouchHandler.h"
#include "platform/input/TouchInjector.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "support/TouchSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::Point;
using plat::TouchDispatcher;
using plat::TouchInjector;

// Remembers where its touches began.
class Pad : public plat::Layer {
public:
    // Gives null when finishCreate reports failure, so the settings below touch only a pad that
    // came up. Priority and swallowing are set before touch is enabled, so enabling already finds
    // the values the pad is meant to have.
    static Pad* create(int priority, bool swallows)
    {
        auto* pad = new Pad;
        if (!plat::finishCreate(pad, pad->init()))
            return nullptr;
        pad->setTouchPriority(priority);
        pad->setSwallowsTouches(swallows);
        pad->setTouchEnabled(true);
        return pad;
    }
    bool onTouchBegan(plat::Touch* touch) override
    {
        // The point is stored before the claim is returned, so `began` holds one entry for each
        // touch the pad was offered.
        began.push_back(touch->getLocation());
        return true;
    }
    [[nodiscard]] const char* getTypeName() const override { return "Pad"; }
    std::vector<Point> began;
};

// It is a handler but not a node, so no path in a scene can name it; that is what the listing test
// needs.
class OutsideHandler : public plat::TouchHandler {
public:
    bool onTouchBegan(plat::Touch*) override { return false; }
};

using TestInput = TouchSceneFixture;

TEST_F(TestInput, TapsTheWorldCentreOfANodeFoundByNameOrTagPath)
{
    // An item of 100 x 40 anchored at its centre at (50, 20) in a menu moved
    // to (200, 300): its world centre is (250, 320).
    plat::Menu* menu = plat::Menu::create();
    menu->setPosition(200, 300);
    int fired = 0;
    plat::MenuItem* item = plat::MenuItem::create([&](plat::Object*) { ++fired; });
    item->setContentSize({ 100, 40 });
    item->setPosition(50, 20);
    item->setName("ok");
    menu->addChild(item, 0, 7);
    scene->addChild(menu, 0, 3);

    EXPECT_EQ(TouchInjector::worldCentreOf(item), Point(250, 320));
    EXPECT_TRUE(finger.tapByName(scene, "ok"));
    // The path goes down by tag, the third argument of addChild: 3 finds the menu in the scene,
    // then 7 finds the item in the menu.
    EXPECT_TRUE(finger.tapByTagPath(scene, "3/7"));
    EXPECT_TRUE(finger.tapNode(item));
    // One activation for each of the three ways to reach the item; a tap that missed or fired
    // twice would change the sum.
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(finger.isDown());

    // Nothing found: nothing is touched.
    EXPECT_FALSE(finger.tapByName(scene, "cancel"));
    EXPECT_FALSE(finger.tapByTagPath(scene, "3/8"));
    EXPECT_FALSE(finger.tapNode(nullptr));
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(TouchDispatcher::getInstance().getActiveTouchCount(), 0u);
}

TEST_F(TestInput, NodeWithoutSizeIsTappedAtItsPosition)
{
    // The pad claims what it is offered, so it records the point at which the marker, which
    // handles no touches itself, was tapped.
    Pad* pad = Pad::create(0, true);
    scene->addChild(pad);
    plat::Node* marker = plat::Node::create();
    marker->setPosition(40, 60);
    pad->addChild(marker);
    ASSERT_TRUE(finger.tapNode(marker));
    ASSERT_EQ(pad->began.size(), 1u);
    EXPECT_EQ(pad->began[0], Point(40, 60));
}

TEST_F(TestInput, ListsTheTreesTouchHandlersInTheOrderATouchMeetsThem)
{
    Pad* screen = Pad::create(0, true);
    Pad* box = Pad::create(-129, true);
    Pad* passing = Pad::create(-129, false);
    // The order of these addChild calls decides the ties: box, its menu and `passing` share -129
    // and join in that order, so they are listed in reverse. `screen` has 0 and comes last
    // although it joined first.
    scene->addChild(screen, 0, 1);
    scene->addChild(box, 1, 2);
    plat::Menu* menu = plat::Menu::create();
    menu->setHandlerPriority(-129);
    box->addChild(menu, 0, 5);
    scene->addChild(passing, 2, 3);
    OutsideHandler outside;
    TouchDispatcher::getInstance().addTargetedHandler(&outside, -1000, true);

    // At one priority the later registration comes first; handlers that
    // are not nodes of the tree are left out.
    const std::vector<std::string> expected = {
        "Scene/Pad#3: -129 passes",
        "Scene/Pad#2/Menu#5: -129 swallows",
        "Scene/Pad#2: -129 swallows",
        "Scene/Pad#1: 0 swallows",
    };
    EXPECT_EQ(plat::SceneInspector::listTouchHandlers(scene), expected);
    // Paths start at the node handed in, so the same menu that was "Scene/Pad#2/Menu#5" is now
    // "Pad#2/Menu#5", and the pads outside the box drop out.
    EXPECT_EQ(plat::SceneInspector::listTouchHandlers(box),
              (std::vector<std::string> { "Pad#2/Menu#5: -129 swallows", "Pad#2: -129 swallows" }));

    // The dispatcher itself knows all five, the four nodes and `outside`, whose -1000 sorts it to
    // the front.
    std::vector<TouchDispatcher::HandlerInfo> all = TouchDispatcher::getInstance().getTargetedHandlers();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].handler, &outside);
    EXPECT_EQ(all[0].priority, -1000);
    TouchDispatcher::getInstance().removeHandler(&outside);
}

// The new pad has -200 and the handler adding it -100, so the listing must place the pad first
// even though the dispatch that is under way has already passed that position.
TEST_F(TestInput, RegistrationMadeDuringADispatchIsListedWhereItWillStand)
{
    Pad* screen = Pad::create(0, true);
    scene->addChild(screen, 0, 1);
    struct Adder : plat::TouchHandler {
        plat::Scene* scene = nullptr;
        std::vector<std::string> seen;
        bool onTouchBegan(plat::Touch*) override
        {
            // Each call adds another pad, so the expected list holds for exactly one tap.
            scene->addChild(Pad::create(-200, true), 0, 9);
            seen = plat::SceneInspector::listTouchHandlers(scene);
            return false;
        }
    } adder;
    adder.scene = scene;
    TouchDispatcher::getInstance().addTargetedHandler(&adder, -100, false);
    finger.tap({ 5, 5 });
    // The adder at -100 is missing between the two lines because it is not a node of the scene.
    EXPECT_EQ(adder.seen, (std::vector<std::string> { "Scene/Pad#9: -200 swallows", "Scene/Pad#1: 0 swallows" }));
    TouchDispatcher::getInstance().removeHandler(&adder);
}

}  // namespace
