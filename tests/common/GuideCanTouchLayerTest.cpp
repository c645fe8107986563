/*
 * Lays a window layer over a screen with a full-screen handler and a menu of buttons, then taps in
 * and around the window. The shared journal tells the outcomes apart: a button's name, "screen"
 * when no button took the touch, or an empty string when the window swallowed it. Further tests
 * cover overlapping windows, removal, the animated ring and a ring that cannot be loaded.
 */
#include "Classes/Common/GuideCanTouchLayer.h"

#include "ControlFixture.h"
#include "platform/files/FileUtils.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/sprites/Sprite.h"
#include "support/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::MenuItem;
using plat::Point;
using plat::Rect;
using plat::Size;

// The screen under the window: its own full-screen handler behind a real
// menu at -128 holding buttons of 100 x 60.
class TouchWindow : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        scene->addChild(ScreenBehind::create(&log));
        menu = plat::Menu::create();
        // With the menu at the origin, a button's position is also its place on the screen, so
        // tests can tap the same coordinates.
        menu->setPosition(Point(0, 0));
        scene->addChild(menu, 1);
    }
    void button(const std::string& name, const Point& centre)
    {
        MenuItem* item = MenuItem::create([this, name](plat::Object*) { log.push_back(name); });
        item->setContentSize(Size(100, 60));
        item->setPosition(centre);
        menu->addChild(item);
    }
    GuideCanTouchLayer* window(const Rect& rect)
    {
        GuideCanTouchLayer* layer = GuideCanTouchLayer::createWithRect(rect);
        scene->addChild(layer, 1000, 1000);
        return layer;
    }

    plat::Menu* menu = nullptr;
};

TEST_F(TouchWindow, OnlyTouchesInsideTheWindowReachTheScreenBelow)
{
    button("house", Point(140, 588));
    button("bar", Point(376, 52));
    window(Rect(40, 488, 200, 200));
    struct Row {
        const char* what;
        Point at;
        const char* got;
    };
    // The window spans x 40 to 240 and y 488 to 688, edges included: (240, 688) still passes,
    // while x 39 or y 689 is one unit too far.
    const std::vector<Row> rows = {
        {"the button under the window", {140, 588}, "house"},
        {"inside the window, beside the button", {60, 500}, "screen"},
        {"on the window's corner", {40, 488}, "screen"},
        {"on the window's far edge", {240, 688}, "screen"},
        {"just left of the window", {39, 588}, ""},
        {"just above the window", {140, 689}, ""},
        {"a button outside the window", {376, 52}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        finger.tap(row.at);
        EXPECT_EQ(takeLog(), row.got);
    }
}

TEST_F(TouchWindow, WithTwoWindowsATouchMustLieInsideBoth)
{
    button("house", Point(140, 588));
    window(Rect(40, 488, 200, 200));
    // This one spans x 100 to 400 and y 500 to 800. Either window can block a touch alone, so
    // (300, 700) fails on the first, which ends at x 240.
    window(Rect(100, 500, 300, 300));
    finger.tap(Point(140, 588));
    EXPECT_EQ(takeLog(), "house");
    finger.tap(Point(60, 588));  // inside the first only
    EXPECT_EQ(takeLog(), "");
    finger.tap(Point(300, 700));  // inside the second only
    EXPECT_EQ(takeLog(), "");
}

TEST_F(TouchWindow, WindowReachingPastTheScreenEdgeStillOpensItsVisiblePart)
{
    button("corner", Point(590, 40));
    // The window spans x 532 to 632 and y -10 to 90. The tap at (632, 0) is on its right edge but
    // below the button, which starts at y 10, so the screen answers.
    window(Rect(532, -10, 100, 100));
    finger.tap(Point(590, 40));
    EXPECT_EQ(takeLog(), "corner");
    finger.tap(Point(632, 0));
    EXPECT_EQ(takeLog(), "screen");
    finger.tap(Point(520, 40));
    EXPECT_EQ(takeLog(), "");
}

TEST_F(TouchWindow, RemovingTheWindowFreesTheScreen)
{
    button("bar", Point(376, 52));
    window(Rect(40, 488, 200, 200));
    // Lower numbers are asked first: at -129 the window can refuse a touch before the menu at -128
    // sees it.
    EXPECT_EQ(plat::TouchDispatcher::getInstance().getPriority(static_cast<GuideCanTouchLayer*>(scene->getChildByTag(1000))), -129);
    finger.tap(Point(376, 52));
    EXPECT_EQ(takeLog(), "");
    scene->removeChildByTag(1000);
    finger.tap(Point(376, 52));
    EXPECT_EQ(takeLog(), "bar");
}

TEST_F(TouchWindow, RingTurnsAroundTheWindowsCentre)
{
    // The centre is (332 + 88 / 2, 12 + 80 / 2) = (376, 52).
    GuideCanTouchLayer* layer = window(Rect(332, 12, 88, 80));
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* ring = dynamic_cast<plat::Sprite*>(layer->getChildren()[0].get());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getPosition(), Point(376, 52));
    EXPECT_FLOAT_EQ(ring->getScale(), 1.2f);
    EXPECT_EQ(plat::SceneInspector::listRunningActions(layer),
              std::vector<std::string>{"GuideCanTouchLayer#1000/Sprite: RepeatForever(Animate(6,0.15,1))"});

    // One frame every 0.15 s, back to the first after 0.9 s.
    const std::vector<std::string> expected = {"huaquan1.png", "huaquan2.png", "huaquan3.png", "huaquan4.png",
                                               "huaquan5.png", "huaquan6.png", "huaquan1.png", "huaquan2.png"};
    tick(kFrame);
    // The picture is read before the 0.15 s tick, so entry 6 is seen after six such ticks, when
    // the cycle has wrapped.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pictureOf(ring), expected[i]);
        tick(0.15f);
    }
}

TEST_F(TouchWindow, WithoutTheRingSheetTheWindowStillWorks)
{
    // With no such folder the ring's pictures cannot be loaded. The layer then has no child, but
    // its blocking must not depend on that.
    plat::FileUtils::getInstance().setPackageFolder("/nonexistent/");
    CapturedLog captured;
    button("house", Point(140, 588));
    button("bar", Point(376, 52));
    GuideCanTouchLayer* layer = window(Rect(40, 488, 200, 200));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    finger.tap(Point(376, 52));
    EXPECT_EQ(takeLog(), "");
    finger.tap(Point(140, 588));
    EXPECT_EQ(takeLog(), "house");
}

}  // namespace
