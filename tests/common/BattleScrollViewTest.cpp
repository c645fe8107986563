/*
 * Checks a vertical list that snaps a nearby row onto a fixed line, and how touches reach it. Each
 * test builds a list with rows at chosen heights, sets the offset directly or drags with the
 * simulated finger, then reads the resulting offset. Snapping can be called directly or follow
 * from a cancelled touch; with no row in reach, an overscrolled list returns to its limit instead.
 */
#include "Classes/Common/BattleScrollView.h"

#include "Classes/utility/CCMenuForScrollView.h"
#include "ControlFixture.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::Point;
using plat::Size;

// A stage list: 552 points of view over 1400 of content, rows tagged 1, 2, ...
class SnappingList : public ControlFixture {
protected:
    // Tags follow the order of the heights given, not the heights themselves, so a returned tag
    // names a place in that vector.
    BattleScrollView* list(const std::vector<float>& rowYs)
    {
        BattleScrollView* view = BattleScrollView::create(Size(640, 552));
        view->setPosition(Point(0, 100));
        view->setContentSize(Size(640, 1400));
        int tag = 1;
        for (float y : rowYs) {
            plat::Node* row = plat::Node::create();
            row->setContentSize(Size(640, 120));
            row->setPosition(Point(0, y));
            view->addChild(row, 0, tag++);
        }
        scene->addChild(view);
        return view;
    }
};

TEST_F(SnappingList, AdjustViewBringsTheFirstRowWithin46PointsOntoTheLine)
{
    struct Row {
        const char* what;
        std::vector<float> rowYs;
        float offsetY;
        int snapped;       // the tag returned
        float offsetAfter;
    };
    // The line lies at 276, half the view's 552. A row's distance is its y plus the offset, less
    // 276: 300 - 20 - 276 = 4, so the offset drops by 4 to -24. Distances are cut to whole points
    // for the reach test, so 45.9 passes as 45, yet the move is the full 45.9. In the last row the
    // second child, 26 below the line, beats the third, which is only 4 above.
    const std::vector<Row> rows = {
        {"a row 4 points above the line", {300}, -20, 1, -24},
        {"45 points above", {321}, 0, 1, -45},
        {"45.9 points above (whole points)", {321.9f}, 0, 1, -45.9f},
        {"46 points above: out of reach", {322}, 0, -1, 0},
        {"45 points below", {-80, 431}, -200, 2, -155},
        {"46 points below: out of reach", {430}, -200, -1, -200},
        {"nearest row 50 points off", {326}, 0, -1, 0},
        {"two rows in reach: the first child wins", {290, 250}, 0, 1, -14},
        {"rows in child order, not by height", {900, 250, 280}, 0, 2, 26},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BattleScrollView* view = list(row.rowYs);
        view->setContentOffset(Point(0, row.offsetY));
        EXPECT_EQ(view->AdjustView(), row.snapped);
        EXPECT_FLOAT_EQ(view->getContentOffset().y, row.offsetAfter);
        // The snap is finished when the call returns, so the new offset can be read without
        // ticking.
        EXPECT_FALSE(view->isAnimating());
        scene->removeAllChildren();
    }
}

TEST_F(SnappingList, WithSnappingOffNothingMoves)
{
    // The same row and offset snap to -24 in the table above, so staying at -20 here is due to the
    // switch.
    BattleScrollView* view = list({300});
    EXPECT_TRUE(view->canAdjustView());
    view->canNotAdjustView();
    view->setContentOffset(Point(0, -20));
    EXPECT_EQ(view->AdjustView(), -1);
    EXPECT_EQ(view->getContentOffset(), Point(0, -20));
}

// Rows hold buttons in scroll-list menus; the list is asked first and does
// not swallow, so a tap both holds the list and presses the button.
TEST_F(SnappingList, ListAndRowButtonsShareTouches)
{
    BattleScrollView* view = list({});
    EXPECT_EQ(plat::TouchDispatcher::getInstance().getPriority(view), -129);
    std::vector<std::string> pressed;
    plat::MenuItem* button = plat::MenuItem::create([&](plat::Object*) { pressed.push_back("stage"); });
    button->setContentSize(Size(200, 80));
    button->setPosition(Point(320, 300));
    CCMenuForScrollView* menu = CCMenuForScrollView::create(button, nullptr);
    menu->setPosition(Point(0, 0));
    menu->setcanTouchRect(view->getViewRect());
    view->addChild(menu);
    // With the view at y 100 and no offset, content point (320, 300) lies at screen point (320,
    // 400), where the finger presses.
    view->setContentOffset(Point(0, 0));

    finger.press(Point(320, 400));
    EXPECT_TRUE(view->isDragging());
    EXPECT_TRUE(button->isSelected());
    finger.release();
    EXPECT_EQ(pressed, std::vector<std::string> {"stage"});
}

TEST_F(SnappingList, TouchDownPointDecidesWhatCountsAsAMove)
{
    BattleScrollView* view = list({});
    // The press stores the point that checkForMove compares with, so it must come first.
    finger.press(Point(100, 300));
    EXPECT_EQ(view->getTouchDownPoint(), Point(100, 300));
    struct Row {
        Point at;
        bool moved;
    };
    // Each axis has its own limit of 20 points: 120 is not a move but 121 is. The point (80, 320)
    // is off by 20 on both axes, about 28 in a straight line, and still does not count.
    for (const Row& row : std::vector<Row> {{{120, 300}, false}, {{121, 300}, true}, {{80, 320}, false},
                                            {{100, 279}, true}, {{79, 321}, true}}) {
        SCOPED_TRACE(std::to_string(row.at.x) + "," + std::to_string(row.at.y));
        EXPECT_EQ(view->checkForMove(row.at), row.moved);
    }
    finger.release();
}

TEST_F(SnappingList, CancelledTouchSnapsTheList)
{
    BattleScrollView* view = list({300, 600});
    view->setContentOffset(Point(0, 0));
    finger.press(Point(320, 300));
    finger.move(Point(320, 280));
    finger.move(Point(320, 260));
    ASSERT_LT(view->getContentOffset().y, 0.0f);
    finger.cancel();
    // The row at 300 ends on the line at 276, hence -24; the one at 600 is far out of reach.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -24.0f);
}

TEST_F(SnappingList, CancelPastTheEndWithNoRowNearStillBouncesBack)
{
    // The row at 1000 is 724 points above the line, so a drag of 120 cannot bring it within reach
    // of a snap.
    BattleScrollView* view = list({1000});
    view->setContentOffset(Point(0, 0));
    finger.press(Point(320, 200));
    finger.move(Point(320, 260));
    finger.move(Point(320, 320));
    ASSERT_GT(view->getContentOffset().y, 0.0f);
    finger.cancel();
    // The way back is animated, unlike a snap, so time has to pass before the offset is zero
    // again.
    tickSeconds(0.5);
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));
}

}  // namespace
