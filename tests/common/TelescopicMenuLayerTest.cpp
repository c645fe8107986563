/*
 * Drives a menu that folds its buttons onto the first one's place and hides them, then spreads
 * them out again. The fixture builds it from three buttons, and expectClosed and expectOpen
 * describe its two resting states in full. The tests call popUp, which toggles, or popDown, which
 * only closes, let time pass with tickSeconds, and compare positions, visibility and running
 * actions. Some read the menu in mid-move, others only once it has come to rest.
 */
#include "Classes/Common/TelescopicMenuLayer.h"

#include "Classes/Common/ButtonItem.h"
#include "ControlFixture.h"
#include "platform/base/Array.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/sprites/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::MenuItem;
using plat::Point;

// Relative moves add up with float rounding.
void expectAt(const Point& actual, const Point& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

// The home screen's store menu: three buttons given at (-6, 96), (-6, 192)
// and (-6, 288), the layer at (222, 102).
class StoreMenu : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        // The sprite sheet is loaded before the buttons are made, since they name their frames.
        plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("mainui/mainui.plist");
        plat::Array* items = plat::Array::create();
        const char* frames[] = {"main_storebt1.png", "main_storebt2.png", "main_storebtlock3.png"};
        for (int k = 0; k < 3; ++k) {
            MenuItem* item = ButtonItem::itemWithbgSpriteFrameName(frames[k], Point(0, 0), given(k), nullptr, nullptr);
            items->addObject(item);
            // Kept in the order given, so buttons[k] belongs to given(k) and folded(k).
            buttons.push_back(item);
        }
        store = TelescopicMenuLayer::create(items);
        store->setPosition(Point(222, 102));
        scene->addChild(store, 3);
    }
    static Point given(int k) { return Point(-6, 96.0f * static_cast<float>(k + 1)); }
    // Each button drops by 96 for every place above the first, so all three fold to y = 96: for k
    // = 2 that is 288 - 192.
    static Point folded(int k) { return given(k) - Point(0, 96.0f * static_cast<float>(k)); }

    void expectClosed()
    {
        EXPECT_FALSE(store->isShown());
        expectAt(store->getBackground()->getPosition(), Point(0, -300));
        EXPECT_FALSE(store->getBackground()->isVisible());
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            expectAt(buttons[k]->getPosition(), folded(k));
            EXPECT_FALSE(buttons[k]->isVisible());
        }
    }
    void expectOpen()
    {
        EXPECT_TRUE(store->isShown());
        expectAt(store->getBackground()->getPosition(), Point(0, 0));
        EXPECT_TRUE(store->getBackground()->isVisible());
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            expectAt(buttons[k]->getPosition(), given(k));
            EXPECT_TRUE(buttons[k]->isVisible());
        }
    }

    TelescopicMenuLayer* store = nullptr;
    std::vector<MenuItem*> buttons;
};

TEST_F(StoreMenu, ItemsWaitFoldedAtTheFirstItemsPlace)
{
    expectClosed();
    EXPECT_EQ(pictureOf(store->getBackground()), "main_storebg.png");
    EXPECT_EQ(store->getBackground()->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(store->getMenu()->getPosition(), Point(0, 0));
    EXPECT_EQ(store->getMenu()->getChildrenCount(), 3u);
}

TEST_F(StoreMenu, PopUpOpensAndClosesByTurns)
{
    // The background shows at once, while the buttons stay hidden for the first 0.1 s.
    store->popUp();
    EXPECT_TRUE(store->getBackground()->isVisible());
    tickSeconds(0.05);
    EXPECT_FALSE(buttons[1]->isVisible()) << "the items wait 0.1 s";
    tickSeconds(0.1);
    EXPECT_TRUE(buttons[1]->isVisible());
    tickSeconds(0.05);
    // At 0.2 s the second item has risen its 100 points and starts settling.
    expectAt(buttons[1]->getPosition(), folded(1) + Point(0, 100));
    // The second button is now at y = 196, 4 points above its given 192. It must have settled by
    // 0.35 s.
    tickSeconds(0.15);
    expectOpen();

    store->popUp();
    // The background has to stay visible while it slides down, or the closing move would not be
    // seen.
    tickSeconds(0.05);
    EXPECT_TRUE(store->getBackground()->isVisible()) << "hidden once it is down";
    tickSeconds(0.25);
    expectClosed();
}

TEST_F(StoreMenu, PopDownClosesOnlyAnOpenMenu)
{
    store->popDown();
    // With the menu closed, popDown must not start even an action that would end in the same
    // place.
    EXPECT_TRUE(plat::SceneInspector::listRunningActions(store).empty());
    expectClosed();

    store->popUp();
    tickSeconds(0.5);
    store->popDown();
    tickSeconds(0.5);
    expectClosed();
    store->popDown();
    EXPECT_TRUE(plat::SceneInspector::listRunningActions(store).empty());
}

TEST_F(StoreMenu, TogglingBeforeAMoveEndsStillEndsInPlace)
{
    store->popUp();
    // The buttons are on their way up here, short of their places. A closing move that merely took
    // back the full distance from this point would end below the fold.
    tickSeconds(0.15);
    store->popUp();
    tickSeconds(0.5);
    expectClosed();

    // Three calls within 0.07 s: only the last one decides the resting state, and no leftover of
    // the earlier moves may shift it.
    store->popUp();
    tickSeconds(0.05);
    store->popDown();
    tickSeconds(0.02);
    store->popUp();
    tickSeconds(0.5);
    expectOpen();
}

TEST_F(StoreMenu, OpenButtonsTakeTaps)
{
    int taps = 0;
    buttons[2]->setCallback([&](plat::Object*) { ++taps; });
    // This is (42, 336) in the layer's space, measured from the open place of the third button.
    // The same point is tapped twice: while folded the button is hidden at y = 96, and once open
    // it lies under the finger.
    const Point third = store->convertToWorldSpace(given(2) + Point(48, 48));
    finger.tap(third);
    EXPECT_EQ(taps, 0) << "folded and hidden";
    store->popUp();
    tickSeconds(0.5);
    finger.tap(third);
    EXPECT_EQ(taps, 1);
}

}  // namespace
