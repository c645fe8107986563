/*
 * Checks when a menu inside a scrolling list fires its buttons. Each test builds a scene, moves a
 * simulated finger over it and reads the names that fired buttons wrote to the log. A table covers
 * the touch window and the limit on vertical travel, and the later tests cover sliding between
 * buttons, cancelled touches and a real list that scrolls under the finger.
 */
#include "Classes/utility/CCMenuForScrollView.h"

#include "platform/menu/MenuItem.h"
#include "platform/scene/Scene.h"
#include "platform/scroll/ScrollView.h"
#include "support/TouchSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::MenuItem;
using plat::Point;
using plat::Rect;
using plat::Size;

class ScrollListMenu : public TouchSceneFixture {
protected:
    // A row button of 100 x 60 centred at the point.
    MenuItem* button(const std::string& name, const Point& centre)
    {
        // The name is captured by value, because the callback runs long after this call's
        // reference is gone.
        MenuItem* made = MenuItem::create([this, name](plat::Object*) { log.push_back(name); });
        made->setContentSize(Size(100, 60));
        made->setPosition(centre);
        return made;
    }
};

// The button at (100..200, 70..190) -- 120 tall, so a 20-point slide stays on
// it -- in a list window (0, 50, 640, 200) unless a row says otherwise.
TEST_F(ScrollListMenu, FiresOnlyInsideTheWindowAndAfterAtMost19PointsOfTravel)
{
    struct Row {
        const char* what;
        Rect window;
        Point press;
        Point release;
        bool highlighted;  // while pressed
        bool fired;
    };
    const Rect window(0, 50, 640, 200);
    // Each row leaves one cause for its result. Released outside: 150 to 115 crosses the button's
    // own area and the window's edge at 120, but its 35 points also pass the travel limit. Pressed
    // outside: the release at 145 is inside the window from 140, yet the press at 130 decides.
    const std::vector<Row> rows = {
        {"tap", window, {150, 130}, {150, 130}, true, true},
        {"19 points up", window, {150, 100}, {150, 119}, true, true},
        {"19.9 points down (truncated to 19)", window, {150, 150}, {150, 130.1f}, true, true},
        {"20 points up", window, {150, 100}, {150, 120}, true, false},
        {"20 points down", window, {150, 150}, {150, 130}, true, false},
        {"sideways only", window, {110, 130}, {190, 130}, true, true},
        {"released outside the window", Rect(0, 120, 640, 200), {150, 130}, {150, 115}, true, false},
        {"pressed outside the window", Rect(0, 140, 640, 200), {150, 130}, {150, 145}, false, false},
        {"no window set", Rect(), {150, 130}, {150, 130}, false, false},
        {"an empty window at the touch point", Rect(150, 130, 0, 0), {150, 130}, {150, 130}, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        MenuItem* a = button("A", Point(150, 130));
        a->setContentSize(Size(100, 120));
        CCMenuForScrollView* menu = CCMenuForScrollView::create(a, nullptr);
        menu->setPosition(Point(0, 0));
        menu->setcanTouchRect(row.window);
        scene->addChild(menu);

        finger.press(row.press);
        EXPECT_EQ(a->isSelected(), row.highlighted);
        finger.move(row.release);
        finger.releaseAt(row.release);
        EXPECT_EQ(takeLog(), row.fired ? "A" : "");
        // Whether or not the button fired, the menu must be back at rest with nothing selected,
        // ready for another touch.
        EXPECT_FALSE(a->isSelected());
        EXPECT_EQ(menu->getState(), plat::MenuState::Waiting);
        EXPECT_EQ(menu->getSelectedItem(), nullptr);
        EXPECT_EQ(menu->getcanTouchRect(), row.window);
        // Takes this row's menu away, so the next row's touches meet only their own.
        scene->removeAllChildren();
    }
}

TEST_F(ScrollListMenu, MovesAndCancelsFollowTheEngineMenu)
{
    MenuItem* a = button("A", Point(150, 130));
    MenuItem* b = button("B", Point(350, 130));
    CCMenuForScrollView* menu = CCMenuForScrollView::create(a, b, nullptr);
    menu->setPosition(Point(0, 0));
    menu->setcanTouchRect(Rect(0, 0, 640, 960));
    scene->addChild(menu);

    finger.press(Point(150, 130));
    // The finger slides 200 points sideways at the same height, so the vertical travel stays 0 and
    // B may still fire.
    finger.move(Point(350, 130));
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    finger.release();
    EXPECT_EQ(takeLog(), "B");

    finger.press(Point(150, 130));
    finger.cancel();
    EXPECT_EQ(takeLog(), "");
    EXPECT_FALSE(a->isSelected());
}

// The buttons of a row inside a scrolling list that is asked before them and
// does not swallow (as the game's lists are): a drag scrolls the list and
// presses nothing, a tap presses the button where the row now is.
TEST_F(ScrollListMenu, DragInTheListScrollsInsteadOfPressing)
{
    plat::ScrollView* list = plat::ScrollView::create(Size(640, 400));
    list->setPosition(Point(0, 100));
    list->setTouchPriority(-129);
    list->setDirection(plat::ScrollViewDirection::Vertical);
    list->setContentSize(Size(640, 1200));
    // 400 - 1200 = -800 puts the content's top at the window's top. The row's centre is then at
    // 100 - 800 + 800 + 200 = 300, where the drag below starts.
    list->setContentOffset(Point(0, -800));
    CCMenuForScrollView* menu = CCMenuForScrollView::create(button("row", Point(320, 200)), nullptr);
    menu->setPosition(Point(0, 800));
    // The window is given in the scene's coordinates, like the touches, not in those of the menu,
    // which moves with the content.
    menu->setcanTouchRect(list->getViewRect());
    list->addChild(menu);
    scene->addChild(list);
    ASSERT_EQ(list->getViewRect(), Rect(0, 100, 640, 400));

    finger.drag(Point(320, 300), Point(320, 340));
    EXPECT_EQ(takeLog(), "");
    // Lets the fling run on before the row's place is read; the window's top edge is at 100 + 400
    // = 500.
    tickSeconds(2);
    plat::Node* row = menu->getChildren()[0].get();
    const Point above = row->convertToWorldSpaceAR(Point());
    ASSERT_GT(above.y, 500.0f) << "the fling carried the row above the window";
    finger.tap(above);
    EXPECT_EQ(takeLog(), "");

    // Brings the row back into the window: 100 - 700 + 800 + 200 = 400.
    list->setContentOffset(Point(0, -700));
    const Point inside = row->convertToWorldSpaceAR(Point());
    EXPECT_EQ(inside, Point(320, 400));
    finger.tap(inside);
    EXPECT_EQ(takeLog(), "row");
}

}  // namespace
