/*
 * Drives menus with a simulated finger and checks which item fires, which one is highlighted and
 * who gets a touch that the menu declines. Items and helper layers write their names into the
 * fixture's log, and takeLog returns and empties it, so a check covers what happened since the
 * last one. Handlers with a lower priority number are asked first, and among equals the one
 * registered later. Later tests cover toggles, picture items, layers that block touches and scene
 * changes.
 */
#include "platform/input/Touch.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItem.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/menu/MenuItemToggle.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TransitionFade.h"
#include "support/CapturedLog.h"
#include "support/ScratchPackage.h"
#include "support/TouchSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::Menu;
using plat::MenuItem;
using plat::MenuItemSprite;
using plat::MenuItemToggle;
using plat::Object;
using plat::Point;
using plat::Size;
using plat::Touch;

// A full-screen layer that claims every touch and journals "name".
class ClaimAllLayer : public plat::Layer {
public:
    static ClaimAllLayer* create(const std::string& name, std::vector<std::string>* log, int priority)
    {
        auto* layer = new ClaimAllLayer;
        layer->m_name = name;
        layer->m_log = log;
        // Until autorelease the layer belongs to this function, so after a failed init it has to
        // be deleted here.
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->setTouchPriority(priority);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    // Returning true claims the touch. At priority 0 this layer is asked after the menus, so its
    // name in the log means that no menu took the touch.
    bool onTouchBegan(Touch*) override
    {
        m_log->push_back(m_name);
        return true;
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

// A screen with a handler member, as the system's screens have.
class Screen : public plat::Layer {
public:
    static Screen* create()
    {
        auto* screen = new Screen;
        return plat::finishCreate(screen, screen->init());
    }
    // The tag tells the items apart, so one method can serve several of them. The cast requires a
    // sender that is a node.
    void onButton(Object* sender) { pressed.push_back(static_cast<plat::Node*>(sender)->getTag()); }
    std::vector<int> pressed;
};

class MenuTest : public TouchSceneFixture {
protected:
    // An item of 100 x 60 centred at the point, journalling its name when it fires.
    MenuItem* item(const std::string& name, const Point& centre)
    {
        // The callback captures the fixture, so items and layers share one log and their order can
        // be compared.
        MenuItem* made = MenuItem::create([this, name](Object*) { log.push_back(name); });
        made->setContentSize(Size(100, 60));
        made->setPosition(centre);
        return made;
    }
    Menu* menuAtOrigin(std::initializer_list<MenuItem*> items)
    {
        Menu* menu = Menu::create(items);
        // With the menu at the origin an item's position is also the point to touch.
        menu->setPosition(Point(0, 0));
        return menu;
    }
};

struct TouchPath {
    const char* what;
    std::vector<Point> points;  // press at the first, move through the rest, release at the last
    // Ends the path with a cancel in place of the release.
    bool cancel;
    // Compared with the whole log, so a second item firing would fail the row too.
    const char* fired;
};

TEST_F(MenuTest, ItemFiresOnlyWhenTheTouchEndsOnIt)
{
    // A at (100..200, 100..160), B at (300..400, 100..160).
    Menu* menu = menuAtOrigin({ item("A", { 150, 130 }), item("B", { 350, 130 }) });
    scene->addChild(menu);
    const std::vector<TouchPath> paths = {
        { "tap on A", { { 150, 130 } }, false, "A" },
        { "tap on the edge of A", { { 100, 100 } }, false, "A" },
        { "press on A, release off every item", { { 150, 130 }, { 250, 130 } }, false, "" },
        { "press on A, slide off and back, release on A", { { 150, 130 }, { 250, 130 }, { 160, 140 } }, false,
            "A" },
        { "press on A, slide to B: the highlight moves, B fires", { { 150, 130 }, { 350, 130 } }, false, "B" },
        { "press between the items: not taken", { { 250, 130 } }, false, "" },
        { "press on A, cancelled", { { 150, 130 } }, true, "" },
    };
    for (const TouchPath& path : paths) {
        SCOPED_TRACE(path.what);
        // A path of one point is a plain tap: the loop below starts at the second point and does
        // nothing, and the finger is lifted where it went down.
        finger.press(path.points.front());
        for (std::size_t i = 1; i < path.points.size(); ++i)
            finger.move(path.points[i]);
        if (path.cancel)
            finger.cancel();
        else
            finger.releaseAt(path.points.back());
        EXPECT_EQ(takeLog(), path.fired);
        // The rows share one menu, so a state or a highlight left over from one path would spoil
        // the next.
        EXPECT_EQ(menu->getState(), plat::MenuState::Waiting);
        EXPECT_EQ(menu->getSelectedItem(), nullptr);
    }
}

TEST_F(MenuTest, PressHighlightsTheItemUntilTheTouchEnds)
{
    MenuItem* a = item("A", { 150, 130 });
    MenuItem* b = item("B", { 350, 130 });
    Menu* menu = menuAtOrigin({ a, b });
    scene->addChild(menu);

    finger.press({ 150, 130 });
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), a);
    EXPECT_EQ(menu->getState(), plat::MenuState::TrackingTouch);
    finger.move({ 350, 130 });
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    // This point lies off both items. The highlight goes, and with no item selected the release
    // below fires nothing.
    finger.move({ 250, 300 });
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    finger.release();
    EXPECT_EQ(takeLog(), "");
}

// One change that should keep an item from firing. A plain function pointer is enough because the
// lambdas in the tables capture nothing; each gets the item, its menu and the menu's parent and
// uses the one it needs. One test applies the change before a touch, the other in the middle of
// it.
struct HiddenCase {
    const char* what;
    void (*change)(Menu* menu, MenuItem* item, plat::Node* holder);
};

TEST_F(MenuTest, DisabledAndInvisibleItemsAreNeverHitAndTheTouchGoesBehind)
{
    const std::vector<HiddenCase> cases = {
        { "item disabled", [](Menu*, MenuItem* item, plat::Node*) { item->setEnabled(false); } },
        { "item hidden", [](Menu*, MenuItem* item, plat::Node*) { item->setVisible(false); } },
        { "menu hidden", [](Menu* menu, MenuItem*, plat::Node*) { menu->setVisible(false); } },
        { "ancestor of the menu hidden", [](Menu*, MenuItem*, plat::Node* holder) { holder->setVisible(false); } },
        { "menu disabled", [](Menu* menu, MenuItem*, plat::Node*) { menu->setEnabled(false); } },
    };
    for (const HiddenCase& row : cases) {
        SCOPED_TRACE(row.what);
        // Stands behind the menu and takes what it declines, which tells a touch that was passed
        // on from one that was swallowed without firing.
        scene->addChild(ClaimAllLayer::create("screen", &log, 0));
        // The extra parent lets a row hide something above the menu: the menu's own visible flag
        // stays set, yet its items must not be hit.
        plat::Node* holder = plat::Node::create();
        MenuItem* a = item("A", { 150, 130 });
        Menu* menu = menuAtOrigin({ a });
        holder->addChild(menu);
        scene->addChild(holder);

        // The first tap proves that the item works, so the result of the second one is due to the
        // change.
        finger.tap({ 150, 130 });
        EXPECT_EQ(takeLog(), "A");
        row.change(menu, a, holder);
        finger.tap({ 150, 130 });
        EXPECT_EQ(takeLog(), "screen");  // the menu did not take it
        // The next row builds everything anew; leftovers would put a second screen layer and a
        // changed menu into the scene.
        scene->removeAllChildren();
    }
}

TEST_F(MenuTest, ItemDisabledOrHiddenDuringThePressDoesNotFire)
{
    const std::vector<HiddenCase> cases = {
        { "disabled", [](Menu*, MenuItem* item, plat::Node*) { item->setEnabled(false); } },
        { "hidden", [](Menu*, MenuItem* item, plat::Node*) { item->setVisible(false); } },
        { "menu's parent hidden", [](Menu*, MenuItem*, plat::Node* holder) { holder->setVisible(false); } },
        { "removed from the menu", [](Menu*, MenuItem* item, plat::Node*) { item->removeFromParent(); } },
    };
    for (const HiddenCase& row : cases) {
        SCOPED_TRACE(row.what);
        plat::Node* holder = plat::Node::create();
        MenuItem* a = item("A", { 150, 130 });
        // One row removes the item from its menu, and its highlight is still read after that.
        plat::RefPtr<MenuItem> keep(a);
        Menu* menu = menuAtOrigin({ a });
        holder->addChild(menu);
        scene->addChild(holder);
        finger.press({ 150, 130 });
        // The item is already highlighted here, so checking it at the press is not enough: the
        // release has to look again, and the highlight has to go as well.
        row.change(menu, a, holder);
        finger.release();
        EXPECT_EQ(takeLog(), "");
        EXPECT_FALSE(a->isSelected());
        scene->removeAllChildren();
    }
}

TEST_F(MenuTest, CallbacksAsMemberFunctionOrCallableGetTheItem)
{
    Screen* screen = Screen::create();
    scene->addChild(screen);
    // The method can be given as it is or, as for the next item, wrapped in menu_selector. Tags 7
    // and 8 show that both forms reach the same method with the right sender.
    MenuItem* member = MenuItem::create(screen, &Screen::onButton);
    member->setContentSize(Size(100, 60));
    member->setPosition(Point(150, 130));
    member->setTag(7);
    MenuItem* cast = MenuItem::create(screen, plat::menu_selector(&Screen::onButton));
    cast->setContentSize(Size(100, 60));
    cast->setPosition(Point(350, 130));
    cast->setTag(8);
    // Filled in by the callable, to check that it is handed the item itself.
    Object* sender = nullptr;
    MenuItem* callable = MenuItem::create([&sender](Object* item) { sender = item; });
    callable->setContentSize(Size(100, 60));
    callable->setPosition(Point(150, 330));
    screen->addChild(menuAtOrigin({ member, cast, callable }));

    finger.tap({ 150, 130 });
    finger.tap({ 350, 130 });
    finger.tap({ 150, 330 });
    EXPECT_EQ(screen->pressed, std::vector<int>({ 7, 8 }));
    EXPECT_EQ(sender, callable);
}

TEST_F(MenuTest, CallbackMayRemoveItsOwnMenu)
{
    Menu* menu = nullptr;
    // The item has to exist before the menu that holds it, so the menu variable is captured by
    // reference and gets its value before the tap.
    MenuItem* close = MenuItem::create([&menu, this](Object*) {
        // Runs while the menu is still handling the release, so the menu is taken out of the scene
        // in the middle of its own touch.
        menu->removeFromParent();
        log.push_back("closed");
    });
    close->setContentSize(Size(100, 60));
    close->setPosition(Point(150, 130));
    menu = menuAtOrigin({ close });
    scene->addChild(menu);
    finger.tap({ 150, 130 });
    EXPECT_EQ(takeLog(), "closed");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tick(kFrame);  // the pool lets the menu go
    finger.tap({ 150, 130 });
    EXPECT_EQ(takeLog(), "");
}

TEST_F(MenuTest, ToggleAdvancesBeforeItsCallback)
{
    struct Row {
        const char* what;
        int subItems;
        int taps;
        std::vector<unsigned> seen;  // the index the callback reads on each tap
    };
    // The index starts at 0, goes up by one for each tap and wraps at the number of sub-items:
    // with three of them four taps read 1, 2, 0, 1. A callback that ran before the step would read
    // 0 first.
    const std::vector<Row> rows = {
        { "switch of two", 2, 3, { 1, 0, 1 } },
        { "three states", 3, 4, { 1, 2, 0, 1 } },
        { "a single item stays", 1, 2, { 0, 0 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<unsigned> seen;
        MenuItemToggle* toggle = MenuItemToggle::createWithCallback(
            [&seen](Object* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); },
            {});
        for (int i = 0; i < row.subItems; ++i) {
            MenuItem* sub = MenuItem::create();
            // The widths 80, 90 and 100 tell the sub-items apart, so the width check below shows
            // whose size the toggle took.
            sub->setContentSize(Size(80 + 10 * i, 40));
            toggle->addSubItem(sub);
        }
        // The toggle was created empty, and adding sub-items leaves the first one selected.
        EXPECT_EQ(toggle->getSelectedIndex(), 0u);
        toggle->setPosition(Point(150, 130));
        scene->addChild(menuAtOrigin({ toggle }));
        for (int i = 0; i < row.taps; ++i)
            finger.tap({ 150, 130 });
        EXPECT_EQ(seen, row.seen);
        // The toggle shows the selected sub-item and takes its size.
        EXPECT_EQ(toggle->getChildByTag(MenuItemToggle::kCurrentItemTag), toggle->selectedItem());
        EXPECT_EQ(toggle->getContentSize().width, toggle->selectedItem()->getContentSize().width);
        // Otherwise the next row's toggle would share its place with this one.
        scene->removeAllChildren();
    }
}

TEST_F(MenuTest, DisabledToggleKeepsItsIndexAndDisablesItsSubItems)
{
    MenuItem* off = MenuItem::create();
    MenuItem* on = MenuItem::create();
    off->setContentSize(Size(100, 60));
    on->setContentSize(Size(100, 60));
    int calls = 0;
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback([&calls](Object*) { ++calls; }, { off, on });
    // The index is moved off 0 first, so that a wrong step would show as 0. Setting it this way
    // does not run the callback, since calls is still 0 at the end.
    toggle->setSelectedIndex(1);
    toggle->setEnabled(false);
    EXPECT_FALSE(off->isEnabled());
    EXPECT_FALSE(on->isEnabled());
    // Called directly, without a touch, so the toggle itself has to refuse and not just the menu
    // around it.
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    EXPECT_EQ(calls, 0);
    toggle->setSelectedIndex(5);  // out of range: unchanged
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
}

TEST_F(MenuTest, SpriteItemShowsTheImageOfItsState)
{
    auto image = [](const char* name) {
        plat::Node* node = plat::Node::create();
        node->setName(name);
        node->setContentSize(Size(120, 50));
        return node;
    };
    plat::Node* normal = image("normal");
    plat::Node* pressed = image("pressed");
    plat::Node* disabled = image("disabled");
    MenuItemSprite* button = MenuItemSprite::create(normal, pressed, disabled);
    EXPECT_EQ(button->getContentSize().width, 120);
    // Joins the names of all visible images, so two shown at once would give a text such as
    // "normalpressed" and fail the check.
    auto shown = [&]() {
        std::string names;
        for (plat::Node* node : { normal, pressed, disabled }) {
            if (node->isVisible())
                names += node->getName();
        }
        return names;
    };
    EXPECT_EQ(shown(), "normal");
    button->selected();
    EXPECT_EQ(shown(), "pressed");
    button->unselected();
    // The highlight was dropped just before, so the disabled image takes over from the normal one.
    button->setEnabled(false);
    EXPECT_EQ(shown(), "disabled");

    MenuItemSprite* plain = MenuItemSprite::create(image("only"), nullptr);
    plain->selected();
    EXPECT_TRUE(plain->getNormalImage()->isVisible());  // no pressed image: the normal one stays
    // No disabled image was given either, so the normal one has to serve for this state too.
    plain->setEnabled(false);
    EXPECT_TRUE(plain->getNormalImage()->isVisible());
    // The normal image stands in for the others and gives the item its size, so without it no item
    // is made.
    EXPECT_EQ(MenuItemSprite::create(nullptr, nullptr), nullptr);
}

TEST_F(MenuTest, BlockerBoxAndMenuPrioritiesDecideWhoGetsATouch)
{
    // The screen's own menu (engine default -128) has a button at the same
    // place as the box's OK button; the box (-129) takes every touch; its
    // menu is registered after it at the same priority, so it is asked first.
    scene->addChild(ClaimAllLayer::create("screen", &log, 0));
    Menu* screenMenu = menuAtOrigin({ item("screen-button", { 320, 450 }) });
    EXPECT_EQ(screenMenu->getTouchPriority(), Menu::kDefaultHandlerPriority);
    scene->addChild(screenMenu);

    struct Step {
        const char* what;
        bool boxShown;
        bool blockerShown;
        Point tap;
        const char* got;
    };
    // The order of asking is -1000, -129, -128, 0. With the box shown, a tap at (20, 20) misses
    // the OK button, the box claims it, and neither the screen's menu nor the screen hears of it.
    const std::vector<Step> steps = {
        { "no overlays: the screen's button", false, false, { 320, 450 }, "screen-button" },
        { "no overlays, off the button: the screen", false, false, { 20, 20 }, "screen" },
        { "box shown: its OK button wins", true, false, { 320, 450 }, "ok" },
        { "box shown, off its button: the box swallows", true, false, { 20, 20 }, "box" },
        { "blocker over the box: nothing below gets it", true, true, { 320, 450 }, "blocker" },
        { "blocker alone", false, true, { 320, 450 }, "blocker" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        plat::Layer* box = nullptr;
        if (step.boxShown) {
            box = ClaimAllLayer::create("box", &log, -129);
            Menu* boxMenu = menuAtOrigin({ item("ok", { 320, 450 }) });
            // At its default of -128 the menu would be asked after its own box, which claims every
            // touch, and OK could not be pressed.
            boxMenu->setTouchPriority(-129);
            box->addChild(boxMenu, 2);
            scene->addChild(box);
        }
        plat::Layer* blocker = nullptr;
        if (step.blockerShown) {
            blocker = ClaimAllLayer::create("blocker", &log, -1000);
            scene->addChild(blocker);
        }
        finger.tap(step.tap);
        EXPECT_EQ(takeLog(), step.got);
        // The screen and its menu serve all the steps; the overlays are taken away so that the
        // next step starts without them.
        if (box)
            box->removeFromParent();
        if (blocker)
            blocker->removeFromParent();
    }
}

TEST_F(MenuTest, HandlerPriorityMovesTheRegisteredMenuInPlace)
{
    // Both items lie at the same place, so which one fires depends on the order of the two menus
    // alone.
    Menu* low = menuAtOrigin({ item("low", { 150, 130 }) });
    Menu* high = menuAtOrigin({ item("high", { 150, 130 }) });
    scene->addChild(low);
    scene->addChild(high);
    finger.tap({ 150, 130 });
    EXPECT_EQ(takeLog(), "high");  // equal priority: the later registration
    // The menu is running, so the new number has to reach the dispatcher at once: -200 is asked
    // before the -128 of the other menu.
    low->setHandlerPriority(-200);
    EXPECT_EQ(plat::TouchDispatcher::getInstance().getPriority(low), -200);
    EXPECT_EQ(low->getHandlerPriority(), -200);
    finger.tap({ 150, 130 });
    EXPECT_EQ(takeLog(), "low");
}

TEST_F(MenuTest, LeavingTheSceneWhileTrackingDropsTheHighlight)
{
    MenuItem* a = item("A", { 150, 130 });
    Menu* menu = menuAtOrigin({ a });
    // Keeps the menu alive while it is out of the scene, for the checks and for adding it again.
    plat::RefPtr<Menu> keep(menu);
    scene->addChild(menu);
    finger.press({ 150, 130 });
    ASSERT_TRUE(a->isSelected());
    // The finger is still down. The menu gets no end of this touch, so it has to drop the
    // highlight and go back to waiting as it leaves.
    menu->removeFromParent();
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->getState(), plat::MenuState::Waiting);
    finger.release();
    EXPECT_EQ(takeLog(), "");

    scene->addChild(menu);  // usable again
    finger.tap({ 150, 130 });
    EXPECT_EQ(takeLog(), "A");
}

// Turning a menu's touches off drops the touch it tracks without telling it
// (the dispatcher forgets the claim); the menu must not stay stuck on it.
TEST_F(MenuTest, TurningTouchesOffWhileTrackingDropsTheHighlight)
{
    MenuItem* a = item("A", { 150, 130 });
    MenuItem* b = item("B", { 350, 130 });
    Menu* menu = menuAtOrigin({ a, b });
    scene->addChild(menu);
    finger.press({ 150, 130 });
    ASSERT_TRUE(a->isSelected());
    menu->setTouchEnabled(false);
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->getState(), plat::MenuState::Waiting);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    // The log is not read here, so the lone "B" below also shows that this release fired nothing.
    finger.release();

    menu->setTouchEnabled(true);
    // The tap goes to the other item: a menu still stuck on A could not answer with B.
    finger.tap({ 350, 130 });
    EXPECT_EQ(takeLog(), "B");
}

TEST_F(MenuTest, EventsWhileWaitingLogTheEngineLine)
{
    CapturedLog captured;
    Menu* menu = menuAtOrigin({ item("A", { 150, 130 }) });
    scene->addChild(menu);
    plat::RefPtr<Touch> touch(plat::adopt, new Touch(0, Point(150, 130)));
    // No press came before, so the menu is waiting. Called out of turn, each hook logs its line
    // and fires nothing.
    menu->onTouchEnded(touch.get());
    menu->onTouchMoved(touch.get());
    menu->onTouchCancelled(touch.get());
    EXPECT_TRUE(captured.text().find("[Menu ccTouchEnded] -- invalid state") != std::string::npos);
    EXPECT_TRUE(captured.text().find("[Menu ccTouchMoved] -- invalid state") != std::string::npos);
    EXPECT_TRUE(captured.text().find("[Menu ccTouchCancelled] -- invalid state") != std::string::npos);
    EXPECT_EQ(takeLog(), "");
}

TEST_F(MenuTest, MenuRefusesChildrenThatAreNotItems)
{
    CapturedLog captured;
    Menu* menu = Menu::create();
    // A plain node is not an item. The menu stays empty and says so in the log.
    menu->addChild(plat::Node::create());
    EXPECT_EQ(menu->getChildrenCount(), 0u);
    EXPECT_TRUE(captured.text().find("Menu only supports MenuItem objects as children") != std::string::npos);
    // A null array gives an empty menu and not a null one, so the result can be used without a
    // check.
    EXPECT_EQ(Menu::createWithArray(nullptr)->getChildrenCount(), 0u);
}

}  // namespace

namespace {

TEST_F(MenuTest, ImageItemsShowPackagePictures)
{
    testing_support::ScratchPackage package;
    package.writePng("tips/tv_ok.png", 90, 40);
    package.writePng("tips/tv_ok_s.png", 90, 40, 0xA6A6A6FF);

    Screen* screen = Screen::create();
    scene->addChild(screen);
    plat::MenuItemImage* ok = plat::MenuItemImage::create("tips/tv_ok.png", "tips/tv_ok_s.png", screen,
                                                          &Screen::onButton);
    ASSERT_NE(ok, nullptr);
    // The size comes from the picture, so this item needs no setContentSize before it can be hit.
    EXPECT_EQ(ok->getContentSize(), Size(90, 40));
    EXPECT_NE(ok->getNormalImage()->describe().find("texture=\"tips/tv_ok.png\""), std::string::npos);
    ok->setTag(0);
    ok->setPosition(Point(320, 450));
    screen->addChild(menuAtOrigin({ ok }));
    // The centre of the item, which reaches from 275 to 365 across and from 430 to 470 up.
    finger.press({ 320, 450 });
    // The pressed picture takes the place of the normal one and is not drawn over it.
    EXPECT_TRUE(ok->getSelectedImage()->isVisible());
    EXPECT_FALSE(ok->getNormalImage()->isVisible());
    finger.release();
    EXPECT_EQ(screen->pressed, std::vector<int>({ 0 }));

    CapturedLog captured;
    // The normal picture is required and the pressed one is not: without the first there is no
    // item, without the second there is an item that has no pressed image.
    EXPECT_EQ(plat::MenuItemImage::create("tips/missing.png", "tips/tv_ok_s.png"), nullptr);
    plat::MenuItemImage* noPressed = plat::MenuItemImage::create("tips/tv_ok.png", "tips/missing.png");
    ASSERT_NE(noPressed, nullptr);
    EXPECT_EQ(noPressed->getSelectedImage(), nullptr);
}

}  // namespace

namespace {

// A full-screen layer at -129 that swallows every touch outside its window
// and leaves the touches inside it to the handlers behind.
class TouchWindow : public plat::Layer {
public:
    static TouchWindow* create(const plat::Rect& window, std::vector<std::string>* log)
    {
        auto* layer = new TouchWindow;
        layer->m_window = window;
        layer->m_log = log;
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        // Must lie before the menus at -128, or they would take a touch before the window could
        // block it.
        layer->setTouchPriority(-129);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(Touch* touch) override
    {
        // The window is given in the layer's own coordinates, so the touch is converted first.
        // Returning false declines the touch, and the next handler is asked.
        if (m_window.containsPoint(convertToNodeSpace(touch->getLocation())))
            return false;
        m_log->push_back("blocked");
        return true;
    }

private:
    plat::Rect m_window;
    std::vector<std::string>* m_log = nullptr;
};

TEST_F(MenuTest, TouchWindowLetsOnlyTouchesInsideItReachTheMenuBelow)
{
    // The first item reaches from 90 to 190 across and from 558 to 618 up, inside the window of 40
    // to 240 and 488 to 688 added next. The second lies to the right of it and below.
    scene->addChild(menuAtOrigin({ item("battle", { 140, 588 }), item("pvp", { 500, 400 }) }));
    scene->addChild(TouchWindow::create(plat::Rect(40, 488, 200, 200), &log), 1000);
    finger.tap({ 140, 588 });
    EXPECT_EQ(takeLog(), "battle");
    finger.tap({ 500, 400 });
    EXPECT_EQ(takeLog(), "blocked");

    // With a second window the touch must lie inside both.
    scene->addChild(TouchWindow::create(plat::Rect(100, 500, 300, 300), &log), 1000);
    // Both windows contain this point. Each declines the touch in turn, and it gets through to the
    // menu.
    finger.tap({ 140, 588 });
    EXPECT_EQ(takeLog(), "battle");
    // Inside the first window, which starts at x 40, but left of the second, which starts at 100.
    // One window that claims the touch is enough, and the other adds no second entry.
    finger.tap({ 60, 588 });
    EXPECT_EQ(takeLog(), "blocked");
}

TEST_F(MenuTest, NoTouchReachesAMenuWhileTheSceneChanges)
{
    MenuItem* a = item("A", { 150, 130 });
    scene->addChild(menuAtOrigin({ a }));
    plat::Scene* next = plat::Scene::create();
    // B lies at the same place as A, so a touch that slips through to either scene shows up in the
    // log.
    next->addChild(menuAtOrigin({ item("B", { 150, 130 }) }));

    // A press on A as the fade starts: it is cancelled, A never fires.
    finger.press({ 150, 130 });
    EXPECT_TRUE(a->isSelected());
    director.replaceScene(plat::TransitionFade::create(0.5f, next, plat::Color3B::white()));
    // The fade is running after this frame, and the press from before it must be gone by then.
    tick(kFrame);
    ASSERT_NE(director.getTransition(), nullptr);
    EXPECT_FALSE(a->isSelected());
    finger.releaseAt({ 150, 130 });
    EXPECT_EQ(takeLog(), "");

    // Taps during the fade reach neither scene; a press held across its end
    // stays ignored.
    finger.tap({ 150, 130 });
    tick(kFrame, 10);
    finger.tap({ 150, 130 });
    // Goes down during the fade and comes up after it, so the new scene sees a release whose press
    // it never got.
    finger.press({ 150, 130 });
    // Part of the fade has already passed, so another half second is enough to reach its end.
    tickSeconds(0.5);
    ASSERT_EQ(director.getTransition(), nullptr);
    // Right on B, which still must not fire: it takes a press and a release, and B got just the
    // second.
    finger.releaseAt({ 150, 130 });
    EXPECT_EQ(takeLog(), "");

    finger.tap({ 150, 130 });
    EXPECT_EQ(takeLog(), "B");
}

TEST_F(MenuTest, NoTouchReachesTheLeavingSceneOnceItsSuccessorIsBooked)
{
    MenuItem* a = item("A", { 150, 130 });
    scene->addChild(menuAtOrigin({ a }));
    plat::Scene* next = plat::Scene::create();
    next->addChild(menuAtOrigin({ item("B", { 150, 130 }) }));

    // A press held as the change is booked is cancelled; taps before the
    // change reach nobody.
    finger.press({ 150, 130 });
    // The highlight goes here and not on the next tick: booking the change is enough to cut the
    // old scene off from touches.
    director.replaceScene(next);
    EXPECT_FALSE(a->isSelected());
    finger.releaseAt({ 150, 130 });
    finger.tap({ 150, 130 });
    EXPECT_EQ(takeLog(), "");
    // Without a transition the new scene is running after this one frame and gets touches at once.
    tick(kFrame);
    finger.tap({ 150, 130 });
    EXPECT_EQ(takeLog(), "B");

    // Booking the running scene again cancels the change and gives the
    // touches back.
    director.replaceScene(plat::Scene::create());
    // The scene named here is the running one, so this second booking undoes the first.
    director.replaceScene(next);
    // Still nobody gets this tap: the touches come back with the tick that settles the booking,
    // not with the call.
    finger.tap({ 150, 130 });
    EXPECT_EQ(takeLog(), "");
    tick(kFrame);
    // The scene never left, so its menu answers the next tap without having been added again.
    EXPECT_EQ(director.getRunningScene(), next);
    finger.tap({ 150, 130 });
    EXPECT_EQ(takeLog(), "B");
}

}  // namespace
