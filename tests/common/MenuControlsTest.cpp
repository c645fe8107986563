/*
 * Drives four kinds of menu with a simulated finger and checks which items fire, in what order,
 * and what stays selected or highlighted. Items write their names to a shared journal when they
 * fire, and a test takes the journal after a gesture and compares it with the expected names. The
 * cases include items or whole menus that vanish in the middle of a touch, sometimes from inside
 * an item's own callback. The later tests stack menus on one spot to see which is asked first,
 * limit a menu to a visible rectangle, and compare the ways of creating menus.
 */
#include "Classes/Common/CCButtonMenu.h"
#include "Classes/Common/CCRadioMenu.h"
#include "Classes/Common/CCTouchMenu.h"
#include "Classes/Common/CellMenu.h"

#include "ControlFixture.h"

#include "platform/base/Array.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "support/CapturedLog.h"
#include "support/TouchSceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using plat::Menu;
using plat::MenuItem;
using plat::MenuState;
using plat::Object;
using plat::Point;
using plat::Rect;
using plat::Size;

// Items of 100 x 60: A at (100..200, 100..160), B at (300..400, 100..160),
// C at (500..600, 100..160).
const Point kA(150, 130);
const Point kB(350, 130);
const Point kC(550, 130);
// Above the items, which end at y 160, and between A and B in x, so it hits none of them.
const Point kNowhere(250, 300);

class MenuControls : public TouchSceneFixture {
protected:
    // An item centred at the point that journals its name each time it fires
    // and then runs `also`, when set.
    MenuItem* item(const std::string& name, const Point& centre)
    {
        // The name is journaled before the hook runs, so a call is recorded even when the hook
        // removes the item or its menu.
        MenuItem* made = MenuItem::create([this, name](Object* sender) {
            log.push_back(name);
            if (also)
                also(static_cast<MenuItem*>(sender));
        });
        made->setContentSize(Size(100, 60));
        made->setPosition(centre);
        return made;
    }
    template <class M>
    M* atOrigin(M* menu)
    {
        // Item positions are relative to the menu. At the origin they equal screen positions, so a
        // touch at kA meets the item centred there.
        menu->setPosition(Point(0, 0));
        scene->addChild(menu);
        return menu;
    }
    // A touch along the points: press at the first, moves through the rest,
    // then released at the last or cancelled.
    void touchAlong(const std::vector<Point>& points, bool cancel)
    {
        // The list must hold at least one point. With exactly one, the loop does not run and the
        // gesture is a plain tap or a cancelled press.
        finger.press(points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            finger.move(points[i]);
        if (cancel)
            finger.cancel();
        else
            finger.releaseAt(points.back());
    }

    // Tests set this to act from within an item's callback. A hook that captures locals must be
    // cleared before they go out of scope.
    std::function<void(MenuItem*)> also;
};

struct PathRow {
    const char* what;
    std::vector<Point> points;
    bool cancel;
    // The expected journal: names in firing order, separated by spaces, or an empty string if
    // nothing fires.
    const char* fired;
};

// --- CCTouchMenu --------------------------------------------------------------------

TEST_F(MenuControls, TouchMenuCallsOnPressAndOnRelease)
{
    auto* menu = atOrigin(CCTouchMenu::create(item("A", kA), item("B", kB), nullptr));
    // Entering an item fires it once and leaving it fires it again, whether by sliding off,
    // releasing or cancelling. From A to B that gives A on press, A on leaving, B on arrival and B
    // on release: "A A B B". For the slide off A to nowhere, the second A comes from the slide,
    // and the release adds nothing.
    const std::vector<PathRow> rows = {
        {"tap", {kA}, false, "A A"},
        {"press, slide off every item, release", {kA, kNowhere}, false, "A A"},
        {"slide from A to B", {kA, kB}, false, "A A B B"},
        {"slide from A to B and back", {kA, kB, kA}, false, "A A B B A A"},
        {"slide off and back onto A", {kA, kNowhere, kA}, false, "A A A A"},
        {"press, cancelled", {kA}, true, "A A"},
        {"slide to B, cancelled", {kA, kB}, true, "A A B B"},
        {"press between the items", {kNowhere}, false, ""},
    };
    for (const PathRow& row : rows) {
        SCOPED_TRACE(row.what);
        touchAlong(row.points, row.cancel);
        EXPECT_EQ(takeLog(), row.fired);
        // One menu serves all rows, so a touch that left it busy or with a current item would
        // spoil the next row.
        EXPECT_EQ(menu->getState(), MenuState::Waiting);
        EXPECT_EQ(menu->getSelectedItem(), nullptr);
    }
}

TEST_F(MenuControls, TouchMenuHighlightsTheItemWhileHeld)
{
    MenuItem* a = item("A", kA);
    MenuItem* b = item("B", kB);
    // Here the menu starts empty and gets its items through addChild, which must work as well as
    // passing them to create.
    CCTouchMenu* menu = atOrigin(CCTouchMenu::create());
    menu->addChild(a);
    menu->addChild(b);
    finger.press(kA);
    EXPECT_TRUE(a->isSelected());
    finger.move(kB);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    finger.release();
    EXPECT_FALSE(b->isSelected());
    // The highlight checks above come first; the journal then shows that the same slide also made
    // its four calls.
    EXPECT_EQ(takeLog(), "A A B B");
}

// Callbacks that change the menu during a press.
TEST_F(MenuControls, TouchMenuNeverCallsAnItemThatLeftTheMenu)
{
    struct Row {
        const char* what;
        std::function<void(MenuItem*)> onFirstCall;
        std::vector<Point> points;
        const char* fired;
    };
    // The second call for A is dropped once A is removed, hidden or disabled, hence a single "A".
    // B is unaffected and still gets its pair when the finger slides on. In the last row A is
    // still in its menu when the menu leaves the screen, so A gets its release call at once, and B
    // gets none because the menu no longer receives the touch.
    const std::vector<Row> rows = {
        {"the press removes its item", [](MenuItem* self) { self->removeFromParent(); }, {kA}, "A"},
        {"the press hides its item", [](MenuItem* self) { self->setVisible(false); }, {kA}, "A"},
        {"the press disables its item", [](MenuItem* self) { self->setEnabled(false); }, {kA}, "A"},
        {"the press removes its item, the finger slides on to B",
         [](MenuItem* self) { self->removeFromParent(); }, {kA, kB}, "A B B"},
        {"the press takes the whole menu off the screen: released at once, nothing after",
         [](MenuItem* self) { self->getParent()->removeFromParent(); }, {kA, kB}, "A A"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        MenuItem* a = item("A", kA);
        // Some rows take A out of the menu. This reference keeps it alive so that its highlight
        // can still be read after the gesture.
        plat::RefPtr<MenuItem> keepA(a);
        atOrigin(CCTouchMenu::create(a, item("B", kB), nullptr));
        bool first = true;
        also = [&](MenuItem* sender) {
            if (sender == a && first) {
                // Cleared before the action runs, because the action can fire A again from inside
                // itself: taking the menu off the screen releases A immediately. Without this
                // order the hook would start the removal a second time.
                first = false;
                row.onFirstCall(sender);
            }
        };
        touchAlong(row.points, false);
        // The hook refers to locals of this iteration, so it must not outlive them.
        also = nullptr;
        EXPECT_EQ(takeLog(), row.fired);
        EXPECT_FALSE(a->isSelected());
        scene->removeAllChildren();
    }
}

// A touch that goes away without an end still releases what it pressed,
// and leaves nothing current for the next touch.
TEST_F(MenuControls, TouchMenuReleasesWhenItsTouchIsDropped)
{
    MenuItem* a = item("A", kA);
    auto* menu = atOrigin(CCTouchMenu::create(a, item("B", kB), nullptr));
    finger.press(kA);
    // Turning touches off in mid-press counts as a release: A gets its second call and loses its
    // highlight here. The move and release that follow reach nothing.
    menu->setTouchEnabled(false);
    EXPECT_EQ(takeLog(), "A A");
    EXPECT_FALSE(a->isSelected());
    finger.move(kB);
    finger.release();
    EXPECT_EQ(takeLog(), "");

    menu->setTouchEnabled(true);
    // Had A stayed current from the dropped touch, it would show up in this journal next to B.
    touchAlong({kB, kNowhere}, false);
    EXPECT_EQ(takeLog(), "B B");

    // The extra reference keeps the menu alive after its removal, so the release call seen below
    // comes from leaving the scene and not from destruction.
    plat::RefPtr<CCTouchMenu> keep(menu);
    finger.press(kB);
    menu->removeFromParent();
    EXPECT_EQ(takeLog(), "B B");
    finger.release();
    EXPECT_EQ(takeLog(), "");
}

// --- CCRadioMenu --------------------------------------------------------------------

TEST_F(MenuControls, RadioMenuKeepsOneSelection)
{
    struct Row {
        const char* what;
        std::vector<Point> points;  // press at the first, moves through the others
        bool cancel;
        std::optional<Point> endAt;  // released here instead of at the last point
        const char* fired;
        const char* selected;  // the selection afterwards, the only highlighted tab
    };
    // Releasing confirms the last tab the finger was on, even if it has since slid off every tab.
    // A release directly on another tab, with no move reported there, confirms nothing and the
    // selection returns to A. Cancelling also returns to A. Tapping the selected tab fires it
    // again.
    const std::vector<Row> rows = {
        {"tap on B", {kB}, false, {}, "B", "B"},
        {"tap on the selected tab", {kA}, false, {}, "A", "A"},
        {"press B, release off every tab", {kB, kNowhere}, false, {}, "B", "B"},
        {"press B, slide to C", {kB, kC}, false, {}, "C", "C"},
        {"press B, slide to C and off", {kB, kC, kNowhere}, false, {}, "C", "C"},
        {"press B, released right on C", {kB}, false, kC, "", "A"},
        {"press B, cancelled", {kB}, true, {}, "", "A"},
        {"press the selected tab, cancelled", {kA}, true, {}, "", "A"},
        {"press B, slide to A, cancelled", {kB, kA}, true, {}, "", "A"},
        {"press the selected tab, released right on B", {kA}, false, kB, "", "A"},
        {"press between the tabs", {kNowhere}, false, {}, "", "A"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<std::string> names = {"A", "B", "C"};
        std::vector<MenuItem*> tabs = {item("A", kA), item("B", kB), item("C", kC)};
        auto* menu = atOrigin(CCRadioMenu::create(tabs[0], tabs[1], tabs[2], nullptr));
        // Setting the selection does not highlight the tab, so selected() is needed as well to
        // start with A both chosen and lit.
        menu->setSelectedItem(tabs[0]);
        tabs[0]->selected();

        if (row.endAt) {
            // The finger jumps from the press to the release without a move between, which
            // touchAlong cannot express for two different points.
            finger.press(row.points.front());
            finger.releaseAt(*row.endAt);
        } else {
            touchAlong(row.points, row.cancel);
        }
        EXPECT_EQ(takeLog(), row.fired);
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            const bool isSelection = names[i] == row.selected;
            // Checked for all three tabs, so a second highlighted tab or a leftover highlight on
            // the old one fails the row.
            EXPECT_EQ(tabs[i] == menu->getSelectedItem(), isSelection) << names[i];
            EXPECT_EQ(tabs[i]->isSelected(), isSelection) << names[i];
        }
        EXPECT_EQ(menu->getTouchedItem(), nullptr);
        EXPECT_EQ(menu->getState(), MenuState::Waiting);
        scene->removeAllChildren();
    }
}

TEST_F(MenuControls, RadioSelectionSetByCodeIsNotHighlighted)
{
    MenuItem* a = item("A", kA);
    MenuItem* b = item("B", kB);
    CCRadioMenu* menu = atOrigin(CCRadioMenu::create(a, b, nullptr));
    menu->setSelectedItem(a);
    a->selected();
    // Moving the selection takes the highlight off A but does not put it on B; the caller has to
    // do that.
    menu->setSelectedItem(b);
    EXPECT_FALSE(a->isSelected());
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), b);
    // Null clears the selection, and the tap that follows must work with no previous tab to switch
    // off.
    menu->setSelectedItem(nullptr);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    finger.tap(kA);
    EXPECT_EQ(takeLog(), "A");
    EXPECT_EQ(menu->getSelectedItem(), a);
}

TEST_F(MenuControls, RadioTabThatLeftTheMenuDuringTheTouchIsNotSelected)
{
    MenuItem* a = item("A", kA);
    MenuItem* b = item("B", kB);
    plat::RefPtr<MenuItem> keepB(b);
    CCRadioMenu* menu = atOrigin(CCRadioMenu::create(a, b, nullptr));
    menu->setSelectedItem(a);
    a->selected();
    finger.press(kB);
    // B is pressed but gone before the release, so there is nothing to confirm: no call is made,
    // and A gets its selection and highlight back.
    b->removeFromParent();
    finger.releaseAt(kNowhere);
    EXPECT_EQ(takeLog(), "");
    EXPECT_EQ(menu->getSelectedItem(), a);
    EXPECT_TRUE(a->isSelected());
    EXPECT_FALSE(b->isSelected());

    // Touches turned off mid-touch: the selection comes back, the next tap works.
    finger.press(kA);
    menu->setTouchEnabled(false);
    // The press on A was dropped when touches went off, so the release below fires nothing. The
    // one "A" in the journal comes from the new tap.
    menu->setTouchEnabled(true);
    EXPECT_TRUE(a->isSelected());
    finger.release();
    finger.tap(kA);
    EXPECT_EQ(takeLog(), "A");
}

// --- Priorities: CCButtonMenu and CellMenu ------------------------------------------

TEST_F(MenuControls, ButtonAndCellMenusAreAskedBeforeTheEngineMenu)
{
    // All three items lie on the same spot, so the journal shows which menu took the tap. They are
    // added in the reverse of the order in which they are asked, lowest number first.
    auto* plain = atOrigin(Menu::create({item("menu", kA)}));
    auto* button = atOrigin(CCButtonMenu::create(item("button", kA), nullptr));
    auto* cell = atOrigin(CellMenu::create(item("cell", kA), nullptr));
    plat::TouchDispatcher& dispatcher = plat::TouchDispatcher::getInstance();
    EXPECT_EQ(dispatcher.getPriority(plain), -128);
    EXPECT_EQ(dispatcher.getPriority(button), -129);
    EXPECT_EQ(dispatcher.getPriority(cell), -130);
    EXPECT_EQ(cell->getHandlerPriority(), -130);

    finger.tap(kA);
    EXPECT_EQ(takeLog(), "cell");
    // A hidden menu stays in the scene but refuses touches, which lets the next one in the order
    // answer.
    cell->setVisible(false);
    finger.tap(kA);
    EXPECT_EQ(takeLog(), "button");
    button->setVisible(false);
    finger.tap(kA);
    EXPECT_EQ(takeLog(), "menu");
}

TEST_F(MenuControls, ButtonMenuStaysOneStepAheadOfItsOwnPriority)
{
    auto* button = CCButtonMenu::create(item("button", kA), nullptr);
    button->setTouchPriority(-200);
    atOrigin(button);
    // The menu registers one below the priority it was given: -200 becomes -201, just as the
    // default case gives -129 beside the plain menu's -128.
    EXPECT_EQ(plat::TouchDispatcher::getInstance().getPriority(button), -201);
    finger.tap(kA);
    EXPECT_EQ(takeLog(), "button");
}

TEST_F(MenuControls, CellMenuRefusesTouchesOutsideItsVisibleRect)
{
    scene->addChild(ScreenBehind::create(&log));
    auto* cell = atOrigin(CellMenu::create(item("A", kA), item("B", kB), nullptr));
    struct Row {
        const char* what;
        Rect visible;
        Point at;
        const char* got;
    };
    // A rectangle without height does not restrict the menu. Otherwise the touch must lie inside
    // it, edges included: x 200 is the right edge of both the rectangle and item A. B at x 350 is
    // beyond 260, so the menu refuses the touch and the handler behind gets it.
    const std::vector<Row> rows = {
        {"no visible rect: an ordinary menu", Rect(), kB, "B"},
        {"zero height: an ordinary menu", Rect(0, 0, 640, 0), kB, "B"},
        {"inside the rect", Rect(0, 80, 260, 100), kA, "A"},
        {"on the rect's edge", Rect(0, 80, 200, 100), Point(200, 130), "A"},
        {"item outside the rect: the screen gets it", Rect(0, 80, 260, 100), kB, "screen"},
        {"between the items inside the rect", Rect(0, 0, 640, 960), kNowhere, "screen"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        cell->setVisibleRect(row.visible);
        CapturedLog captured;
        finger.tap(row.at);
        EXPECT_EQ(takeLog(), row.got);
    }
    cell->setStartPosition(Point(4, 5));
    EXPECT_EQ(cell->getStartPosition(), Point(4, 5));
    // Setting the start position leaves the visible rectangle of the last row as it was.
    EXPECT_EQ(cell->getVisibleRect(), Rect(0, 0, 640, 960));
}

TEST_F(MenuControls, FactoriesTakeNullTerminatedListsOrArrays)
{
    struct Row {
        const char* what;
        std::function<Menu*(MenuItem*, MenuItem*)> make;
    };
    // The lists end in nullptr because that is how the factories find the end. The pointers
    // returned convert to Menu*, so one loop can check the different types.
    const std::vector<Row> rows = {
        {"CCTouchMenu", [](MenuItem* a, MenuItem* b) { return CCTouchMenu::create(a, b, nullptr); }},
        {"CCRadioMenu", [](MenuItem* a, MenuItem* b) { return CCRadioMenu::create(a, b, nullptr); }},
        {"CCButtonMenu", [](MenuItem* a, MenuItem* b) { return CCButtonMenu::create(a, b, nullptr); }},
        {"CellMenu", [](MenuItem* a, MenuItem* b) { return CellMenu::create(a, b, nullptr); }},
        {"CCTouchMenu from an array",
         [](MenuItem* a, MenuItem* b) {
             plat::Array* items = plat::Array::create();
             items->addObject(a);
             items->addObject(b);
             return CCTouchMenu::createWithArray(items);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        MenuItem* a = item("A", kA);
        MenuItem* b = item("B", kB);
        Menu* menu = row.make(a, b);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->getChildrenCount(), 2u);
        // Children must be the very items passed in, in the same order.
        EXPECT_EQ(menu->getChildren()[0].get(), a);
        EXPECT_EQ(menu->getChildren()[1].get(), b);
    }
    // A list that starts with its terminator gives a valid empty menu, not null, and so does a
    // call without arguments.
    EXPECT_EQ(CCRadioMenu::create(nullptr)->getChildrenCount(), 0u);
    EXPECT_EQ(CellMenu::create()->getChildrenCount(), 0u);
}

}  // namespace
