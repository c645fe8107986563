/*
 * Drives the combat exploration menu and the walking ground frame by frame and checks which owner
 * handlers run, and when. The fixture opens a screen and hangs a recording owner in the running
 * scene; the tests then add a menu or a ground under that owner. Taps and animation events arrive
 * at the owner, which appends a word to one shared list, and the tests compare that list with the
 * expected order. Times are counted in stepped frames, 60 to the second.
 */
#include "screens/combat/ExplorGroundLayer2.h"
#include "screens/combat/ExplorMenuLayer2.h"

#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/sprites/Sprite.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Stands in for the exploration screen: records which handler ran.
class MenuOwner : public plat::Layer, public ExploreMenuOwner, public ExploreGroundDelegate {
public:
    // autorelease() gives up the creator's own reference, so SetUp() adds the owner to the scene
    // at once, before another frame is stepped.
    static MenuOwner* create()
    {
        auto* owner = new MenuOwner;
        owner->Layer::init();
        owner->autorelease();
        return owner;
    }

    void onNextClick(plat::Object*) override { calls.push_back("next"); }
    void onTowerClick(plat::Object*) override { calls.push_back("tower"); }
    void onBossClick(plat::Object*) override { calls.push_back("boss"); }
    void onStaAddClick(plat::Object*) override { calls.push_back("apRecover"); }
    void onBCAddClick(plat::Object*) override { calls.push_back("bcRecover"); }
    // These four have no override: addMenu() hands them to the menu as member pointers, while the
    // overriding handlers are reached through the base classes.
    void onAnnexClick(plat::Object*) { calls.push_back("annex"); }
    void onCardClick(plat::Object*) { calls.push_back("troop"); }
    void onBackMainClick(plat::Object*) { calls.push_back("home"); }
    void onExploreClick(plat::Object*) { calls.push_back("explore"); }
    void canShowOtherAni() override { calls.push_back("canShowOtherAni"); }

    std::vector<std::string> calls;
};

class ExploreMenus : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A skip raised in the base SetUp() returns from that function alone, so without this
        // check the loading below would still run.
        if (IsSkipped())
            return;
        // A failed ASSERT leaves SetUp() and gtest then does not run the test body, so the tests
        // can use owner without a null check.
        ASSERT_TRUE(PackageFiles::copyData("sbg.zip"));
        plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
        for (const char* sheet : { "battle/explor2.plist", "battle/exploremenuani.plist" })
            ASSERT_TRUE(frames->addSpriteFramesWithFile(sheet)) << sheet;
        // The screen has to be opened before runningScene() is asked for, because the owner is
        // attached to whatever scene is running.
        openScreen([] { SceneMgr::goSettingUI(); });
        owner = MenuOwner::create();
        runningScene()->addChild(owner, 50);
    }

    // Returns null, with nothing added, when the menu cannot be built; callers assert on that. The
    // four handlers go in by position and share one signature, so a swapped pair would still
    // compile and show up as a wrong word in the call list.
    ExplorMenuLayer2* addMenu()
    {
        ExplorMenuLayer2* menu = ExplorMenuLayer2::initWithTarget(owner, &MenuOwner::onAnnexClick,
                                                                  &MenuOwner::onCardClick,
                                                                  &MenuOwner::onBackMainClick,
                                                                  &MenuOwner::onExploreClick);
        if (menu)
            owner->addChild(menu, 3);
        return menu;
    }

    // The ground gets z order 0 where the menu gets 3, so a menu in the same owner is drawn above
    // it. The delegate is set before the caller can start a walk, since the end of the walk is
    // reported through it.
    ExplorGroundLayer2* addGround(const std::string& picture)
    {
        ExplorGroundLayer2* ground = ExplorGroundLayer2::initWithColor(plat::Color4B(0, 0, 0, 255), 640.0f, 960.0f,
                                                                        picture, owner);
        if (ground) {
            ground->setDelegate(owner);
            ground->setPosition(plat::Point(0.0f, 74.0f));
            owner->addChild(ground, 0);
        }
        return ground;
    }

    // The calls after tapping each named control in turn.
    std::vector<std::string> tapEach(const std::vector<std::string>& names)
    {
        owner->calls.clear();
        for (const std::string& name : names) {
            // A true result does not mean that a handler ran: taps on disabled buttons are
            // expected to return true as well. The reaction shows in the call list.
            EXPECT_TRUE(tap(name)) << name;
            step();
        }
        return owner->calls;
    }

    // Gives false for a null node and for a node that is not a menu item, as well as for a
    // disabled one.
    static bool enabled(plat::Node* node)
    {
        auto* item = dynamic_cast<plat::MenuItem*>(node);
        return item && item->isEnabled();
    }

    MenuOwner* owner = nullptr;
};

TEST_F(ExploreMenus, EveryButtonCallsItsHandlerOnceTheEntranceHasEnded)
{
    ExplorMenuLayer2* menu = addMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(missingPictures(), std::vector<std::string>());
    menu->onEnterAni();
    // Both buttons are tapped while the bar is still sliding in, so the list has to stay empty.
    EXPECT_EQ(tapEach({ "exploreButton", "apRecoverButton" }), std::vector<std::string>());
    EXPECT_FALSE(find("bcRecoverButton")->isVisible());

    // The bar slides in from (0,-200) over 0.5 s, then the explore controls come back.
    plat::Node* bar = find("bottomBar");
    step(13);
    EXPECT_GT(bar->getPosition().y, ExplorMenuLayer2::kBarHidden);
    EXPECT_LT(bar->getPosition().y, 0.0f);
    EXPECT_FALSE(enabled(find("exploreButton")));
    // With a frame after each of the two taps, 2 + 13 + 16 makes at least 31 frames, just past the
    // 30 that 0.5 s takes.
    step(16);
    EXPECT_EQ(bar->getPosition().y, 0.0f);
    EXPECT_TRUE(enabled(find("exploreButton")));
    EXPECT_TRUE(find("exploreCaption")->isVisible());
    EXPECT_FALSE(find("exploreGreyCaption")->isVisible());

    // The next and tower buttons share a place: the screen shows one of them.
    menu->TowerHidden(false);
    // Nine taps give nine words, and "explore" comes twice because the tap hint runs the same
    // handler as the button. The argument of TowerHidden() and NextHidden() works as a visible
    // flag: false takes the button away, true brings it back.
    EXPECT_EQ(tapEach({ "nextButton", "exploreButton", "exploreTapHint", "bossButton", "apRecoverButton",
                        "bcRecoverButton", "annexButton", "troopButton", "homeButton" }),
              (std::vector<std::string> { "next", "explore", "explore", "boss", "apRecover", "bcRecover", "annex",
                                          "troop", "home" }));
    menu->NextHidden(false);
    menu->TowerHidden(true);
    EXPECT_EQ(tapEach({ "towerButton" }), std::vector<std::string> { "tower" });
    // rfind() with position 0 can match at the very start only, so this is a prefix test that
    // accepts whatever follows in the picture's name.
    EXPECT_EQ(pictureOf(find("exploreSparkle")).rfind("baoshixingxing00", 0), 0u);
}

TEST_F(ExploreMenus, DuringAStepTheBCRecoverGoesAndTheAPRecoverStaysButDoesNotReact)
{
    ExplorMenuLayer2* menu = addMenu();
    ASSERT_NE(menu, nullptr);
    menu->TowerHidden(false);
    menu->afterEnterAni();
    plat::Node* bar = find("bottomBar");
    // The entrance was not played, so the bar is put by hand where it would have ended.
    bar->setPosition(plat::Point(0.0f, 0.0f));

    // Here too false takes the explore controls away and true brings them back. The bar has
    // reached its half position within 13 frames.
    menu->ExploreHidden(false);
    step(13);
    EXPECT_EQ(bar->getPosition().y, ExplorMenuLayer2::kBarHalf);
    EXPECT_TRUE(find("apRecoverButton")->isVisible());
    EXPECT_FALSE(find("bcRecoverButton")->isVisible());
    EXPECT_FALSE(find("exploreCaption")->isVisible());
    EXPECT_FALSE(find("exploreSparkle")->isVisible());
    EXPECT_TRUE(find("exploreGreyCaption")->isVisible());
    EXPECT_EQ(tapEach({ "apRecoverButton", "exploreButton", "exploreTapHint" }), std::vector<std::string>());
    // The other buttons stay live.
    EXPECT_EQ(tapEach({ "nextButton" }), std::vector<std::string> { "next" });

    menu->ExploreHidden(true);
    // Six frames into the return the button is still disabled; after 14 frames the bar is home and
    // both buttons react again.
    step(6);
    EXPECT_FALSE(enabled(find("exploreButton")));
    step(8);
    EXPECT_EQ(bar->getPosition().y, 0.0f);
    EXPECT_TRUE(find("bcRecoverButton")->isVisible());
    EXPECT_EQ(tapEach({ "apRecoverButton", "exploreButton" }), (std::vector<std::string> { "apRecover", "explore" }));
}

TEST_F(ExploreMenus, MenuStatusFollowsTheTowerThenTheNextButton)
{
    ExplorMenuLayer2* menu = addMenu();
    ASSERT_NE(menu, nullptr);
    struct Row {
        bool next;
        bool tower;
        int status;
    };
    // The rows share one menu, so each sets both flags and leaves nothing over from the row
    // before. With both buttons shown the tower decides: the status is 2, not 1.
    for (const Row& row : { Row { false, false, 0 }, Row { true, false, 1 }, Row { false, true, 2 },
                            Row { true, true, 2 } }) {
        menu->NextHidden(row.next);
        menu->TowerHidden(row.tower);
        EXPECT_EQ(menu->getMenuStatus(), row.status) << row.next << row.tower;
    }
    menu->BossHidden(false);
    EXPECT_FALSE(find("bossButton")->isVisible());
    EXPECT_FALSE(find("bossOverlay")->isVisible());
}

TEST_F(ExploreMenus, TheWalkEndsAtACycleEndAndTellsTheDelegateOnce)
{
    struct Row {
        const char* picture;
        float stopAt;
        float heardAt;
    };
    // A picture that is not there, or not a plain name, still walks its cycles.
    for (const Row& row : { Row { "stage1.png", 0.1f, 1.2f }, Row { "stage1.png", 2.0f, 2.4f },
                            Row { "stage1.png", 2.4f, 3.6f }, Row { "../stage1.png", 0.1f, 1.2f } }) {
        SCOPED_TRACE(std::string(row.picture) + " stopped at " + std::to_string(row.stopAt));
        ExplorGroundLayer2* ground = addGround(row.picture);
        ASSERT_NE(ground, nullptr);
        owner->calls.clear();
        ground->runForExplore();
        int heard = -1;
        // Runs on to frame 300 after the call was heard, so that a second call would spoil the
        // list compared below. The latest expected call, at 3.6 s, is frame 216.
        for (int frame = 1; frame <= 300; ++frame) {
            step();
            // Rounded, so that a product just under a whole number does not stop the walk a frame
            // early. A cycle lasts 1.2 s, or 72 frames: a stop at frame 6 is heard at 72, one at
            // 120 is heard at 144, and one at 144, just as a cycle ends, is heard at 216.
            if (frame == static_cast<int>(std::lround(row.stopAt * 60.0f)))
                ground->stopRun();
            if (heard < 0 && !owner->calls.empty())
                heard = frame;
        }
        EXPECT_EQ(owner->calls, std::vector<std::string> { "canShowOtherAni" });
        EXPECT_LE(std::abs(static_cast<float>(heard) - row.heardAt * 60.0f), 2.0f) << heard;
        ground->removeFromParent();
    }
}

TEST_F(ExploreMenus, TheGroundCopiesRestAfterEachCycleAndDimForABonus)
{
    ExplorGroundLayer2* ground = addGround("stage1.png");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(missingPictures(), std::vector<std::string>());
    plat::Sprite* front = ground->getGround1();
    plat::Sprite* back = ground->getGround2();
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    // Its lower-left corner at the layer's origin, the front one drawn over the back one.
    EXPECT_EQ(back->getPosition(), plat::Point(back->getContentSize().width / 2.0f, back->getContentSize().height / 2.0f));
    EXPECT_EQ(front->getScale(), ExplorGroundLayer2::kFrontScale);
    const plat::Point start = front->getPosition();

    ground->runForExplore();
    // 45 frames lie inside the first cycle of 72, where the front copy is enlarged and partly
    // faded. The 30 after the stop make 75, just past the cycle's end, when both copies must be
    // back at rest.
    step(45);
    EXPECT_GT(front->getScale(), 1.2f);
    EXPECT_LT(front->getOpacity(), 255);
    ground->stopRun();
    step(30);
    EXPECT_EQ(owner->calls, std::vector<std::string> { "canShowOtherAni" });
    EXPECT_EQ(front->getScale(), ExplorGroundLayer2::kFrontScale);
    EXPECT_EQ(front->getOpacity(), 255);
    EXPECT_EQ(front->getPosition(), start);
    EXPECT_EQ(back->getScale(), ExplorGroundLayer2::kBackScale);
    EXPECT_EQ(back->getPosition(), plat::Point(back->getContentSize().width / 2.0f, back->getContentSize().height / 2.0f));

    ground->groundGary();
    // Dimming starts late: the front copy is still opaque after 55 frames and has settled at 120
    // after 80, with the back copy gone. groundNormal() restores both at once, without a step in
    // between.
    step(55);
    EXPECT_EQ(front->getOpacity(), 255);
    step(25);
    EXPECT_EQ(front->getOpacity(), 120);
    EXPECT_EQ(back->getOpacity(), 0);
    ground->groundNormal();
    EXPECT_EQ(front->getOpacity(), 255);
    EXPECT_EQ(back->getOpacity(), 255);
}

}  // namespace
