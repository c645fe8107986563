// Where the tutorial's screens are built apart from the normal ones, each
// opened at its step beside its normal twin: the talk's skip button, the
// lists' sheets and row order, the exploration's event points, cash, bars,
// timer, level-up, fragment hint and dead controls, the card info's reveal,
// the picker's missing equipment and bonus parts, picker, carousel,
// pictures and skill alert, and the PvP list's row, cost, menus and buttons.
#include "tutorial/GuideBattleMainLayer.h"
#include "tutorial/GuideCardInfoLayer.h"
#include "tutorial/GuideCardManageLayer.h"
#include "tutorial/GuidePVPListLayer.h"
#include "tutorial/GuideSubBattleLayer2.h"

#include "Classes/Common/CellMenu.h"
#include "Classes/Common/RVCustomAlert.h"
#include "Classes/utility/TextureCacheZip.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "data/explore/ExploreRecords.h"
#include "data/player/BattleInfoData.h"
#include "data/player/BigBattleInfoData.h"
#include "data/player/CardData.h"
#include "data/player/UserActivityData.h"
#include "data/player/UserBattleData.h"
#include "data/player/UserPictureData.h"
#include "data/player/UserProductData.h"
#include "data/tables/BaseData.h"
#include "game_block.pb.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/graphics/TextureCache.h"
#include "platform/input/Touch.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/scroll/TableView.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/LabelTTF.h"
#include "screens/cards/CardItemCell.h"
#include "screens/combat/PlayerLevelUpLayer.h"
#include "screens/common/ScreenKit.h"
#include "screens/tutorial/TutorialFixture.h"
#include "support/OwnedCards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using plat::Point;

// Asks the shared frame cache, which outlives a single screen. A test that wants to know whether a
// screen loads a sheet therefore has to remove that sheet before opening it.
bool hasFrame(const char* name)
{
    return plat::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name) != nullptr;
}

std::string labelText(plat::Node* node)
{
    auto* label = dynamic_cast<plat::LabelTTF*>(node);
    return label ? label->getString() : "<none>";
}

// Builds the text of a value label with its maximum: 7 and 20 give "7/20".
std::string fraction(int value, int maximum)
{
    return std::to_string(value) + "/" + std::to_string(maximum);
}

// A twin of the comparisons below: the normal screen or the tutorial's.
struct Twin {
    const char* name;
    // Chooses both the opener and the expected value, so the expectations below are often written
    // as guide or !guide.
    bool guide;
};
// The normal screen comes first and the tutorial's last. The PvP test relies on this order, as it
// goes on with the tutorial's screen after its loop.
constexpr Twin kTwins[] = { { "normal", false }, { "tutorial", true } };

TEST_F(Tutorial, TheTalksSkipButtonSitsWithItsLabels)
{
    struct Case {
        const char* kind;
        void (*entry)();
        // Expected z-order of the node that holds the skip button, not of the button itself.
        int z;
    };
    for (const Case& c : { Case { "tutorial", [] { SceneMgr::goGuideTalkView(999, 3); }, 4 },
                           Case { "tower", [] { SceneMgr::goTowerTalkUIWithTalkID(999, 2); }, 5 } }) {
        SCOPED_TRACE(c.kind);
        open(c.entry);
        plat::Node* skip = find("skipButton");
        ASSERT_NE(skip, nullptr) << dump();
        EXPECT_EQ(skip->getParent()->getZOrder(), c.z);
    }
}

// Ids arrive as strings but are compared as numbers: "2" comes before "10" and "9" before "10001",
// although text order would say the opposite. Equal ids give false, as a sort's strict ordering
// requires.
TEST(GuideLists, RowsGoByIdAscending)
{
    struct Case {
        const char* left;
        const char* right;
        bool before;
    };
    for (const Case& c : { Case { "2", "10", true }, Case { "10", "2", false }, Case { "10001", "10001", false },
                           Case { "10002", "10001", false }, Case { "9", "10001", true } }) {
        SCOPED_TRACE(std::string(c.left) + " < " + c.right);
        EXPECT_EQ(GuideBattleMainLayer::sortComparator(c.left, c.right), c.before);
    }
}

TEST_F(Tutorial, TheTutorialChapterListLoadsNoEquipmentIconsAndSortsItsRows)
{
    reach(6);
    BattleInfoData* campaign = user->getBattleData()->getBattleInfo();
    // Stored out of order after the tutorial's chapter.
    for (int id : { 10003, 10002 }) {
        // The id is stored in the record and also used as its dictionary key, so both have to be
        // the same number.
        BigBattleInfoData* chapter = BigBattleInfoData::create();
        chapter->set_BigBattleID(id);
        chapter->set_type(1);
        chapter->set_name(plat::String::create("chapter"));
        campaign->getDtBigBattle()->setObject(chapter, id);
    }
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        // Removed in each pass, otherwise a sheet loaded by the normal screen would still be
        // cached when the tutorial's turn comes.
        plat::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile("equip/equipicon.plist");
        // The unary plus turns each lambda into a plain function pointer, so both arms of the
        // choice have one type.
        open(twin.guide ? +[] { SceneMgr::goGuideBattleMainUI(); } : +[] { SceneMgr::goBattleMainUI(); });
        EXPECT_EQ(hasFrame("ei_0_1.png"), !twin.guide) << "the equipment icons' sheet";
        std::vector<plat::Node*> rows = plat::SceneInspector::findAllOfType(runningScene(), "BigBattleItemLayer");
        // Orders the rows by where they stand on screen, so the result does not depend on the
        // order in which the search finds them.
        std::sort(rows.begin(), rows.end(),
                  [](const plat::Node* a, const plat::Node* b) { return a->getPosition().y < b->getPosition().y; });
        std::vector<int> ids;
        // A row's tag is its chapter id plus 100, so a row tagged 10101 stands for chapter 10001.
        for (const plat::Node* row : rows)
            ids.push_back(row->getTag() - 100);
        // Bottom row first: the record's order, or ascending ids.
        EXPECT_EQ(ids, twin.guide ? (std::vector<int> { 10001, 10002, 10003 }) : (std::vector<int> { 10001, 10003, 10002 }));
    }
}

// --- The exploration -------------------------------------------------------------------------

class TutorialExplore : public Tutorial {
protected:
    void SetUp() override
    {
        Tutorial::SetUp();
        // A skip raised in the base SetUp returns only from that function, so this one has to stop
        // by itself before it touches the user.
        if (IsSkipped())
            return;
        reach(8);
    }

    // Callers check the result for null before using it.
    GuideSubBattleLayer2* openExplore()
    {
        open([] { SceneMgr::goGuideSubBattleUIWithBigID(10001, 1); });
        return currentScreenAs<GuideSubBattleLayer2>();
    }

    // A tap that reaches the sub-step after `subStep`, run until its reward
    // pop-up shows.
    GuideSubBattleLayer2* tapAfter(int subStep)
    {
        // The value is the number of taps already done: 3 here makes the tap below the fourth.
        user->setSubStep(subStep);
        GuideSubBattleLayer2* screen = openExplore();
        if (!screen)
            return nullptr;
        screen->onExploreClick(nullptr);
        // The reward pop-up is still up when this returns, so a caller can look at the labels
        // during it and then wait for the exploration to end.
        if (!stepUntil([&] { return screen->getChildByTag(SubBattleLayer2::kRewardTag) != nullptr; }))
            return nullptr;
        return screen;
    }
};

// Three states of the activity data must lead to the same start: no record at all, a record
// without an event dictionary, and 7 points already stored for event 5. In each the screen shows
// "0" and stores "0" under key "5", so old points are overwritten and missing containers are
// created.
TEST_F(TutorialExplore, EventPointsShowInTheTutorialChapterFromZeroToTheThirdTapsTen)
{
    struct Case {
        const char* record;
        std::function<void(UserData*)> prepare;
    };
    const std::vector<Case> cases = {
        { "no activity record", [](UserData* u) { u->setActivityData(nullptr); } },
        { "no events", [](UserData* u) {
             u->setActivityData(UserActivityData::create());
             u->getActivityData()->setDtEvent(nullptr);
         } },
        { "points of an earlier visit", [](UserData* u) {
             u->setActivityData(UserActivityData::create());
             u->getActivityData()->setEventPoints(5, 7);
         } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        c.prepare(user);
        // Two taps count as done, so the single tap below is the third, the one that brings ten
        // points.
        user->setSubStep(2);
        GuideSubBattleLayer2* screen = openExplore();
        ASSERT_NE(screen, nullptr);
        EXPECT_NE(find("pointButton"), nullptr);
        EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());
        expectLabel("eventLabel", "0");
        ASSERT_NE(user->getActivityData(), nullptr);
        // The dictionary is keyed by the event id as text and holds the points as a string, too.
        const auto* points = user->getActivityData()->getDtEvent()->objectForKeyAs<plat::String>("5");
        ASSERT_NE(points, nullptr);
        EXPECT_EQ(points->getString(), "0");
        screen->onExploreClick(nullptr);
        // The label is read only once the exploration has ended, when the new total is due.
        ASSERT_TRUE(stepUntil([&] { return !screen->getIsExploring(); }));
        expectLabel("eventLabel", "10");
    }
    // Checked once for all three cases: neither entering nor tapping sends a request, since the
    // tutorial's answers are scripted.
    EXPECT_TRUE(takeSent().empty());
}

TEST_F(TutorialExplore, CashShowsPlainAndTheBarsKeepToTheirRefreshDuringThePopUp)
{
    // Seven digits, so that a shortened figure and a plain one look different. The fourth tap adds
    // one, hence 1234568 below.
    user->getProductData()->setCash(1234567);
    // The fourth tap brings one AP, shown only: the label keeps the player's AP.
    GuideSubBattleLayer2* screen = tapAfter(3);
    ASSERT_NE(screen, nullptr) << dump();
    // Read while the reward pop-up is still open; the scripted AP gain must not have reached the
    // label.
    expectLabel("apLabel", fraction(user->getStamina(), user->getMaxStamina()));
    ASSERT_TRUE(stepUntil([&] { return !screen->getIsExploring(); }));
    expectLabel("cashLabel", "1234568");
    EXPECT_NE(SubBattleLayer2::getCurCashString(), "1234568") << "the normal screen shortens it";

    // The restore timer never stops here, so the end of a step does not
    // start it again.
    EXPECT_TRUE(screen->isScheduled(&SubBattleLayer2::updateRestore));
    // Stopped by hand, because a timer that is already running could not reveal whether
    // canContinueExplore starts it. If it is still off after the call, nothing restarted it.
    screen->unschedule(&SubBattleLayer2::updateRestore);
    screen->canContinueExplore();
    EXPECT_FALSE(screen->isScheduled(&SubBattleLayer2::updateRestore));
}

TEST_F(TutorialExplore, ALevelUpOnEnteringContinuesNowhereAndNoFragmentHintIsDue)
{
    // The stored flag is cleared and the user is marked as needing the hint, so its absence below
    // is down to the tutorial's screen and not to a hint already given.
    plat::SettingsStore::getInstance().setBool(SubBattleLayer2::kFragmentKey, false);
    user->setIsNeedFragmentTutorial(true);
    user->setSubStep(1);
    // Entering the screen uses this flag up: it is set here and has to read false once the
    // level-up layer is showing.
    user->setIsLevelUp(true);
    GuideSubBattleLayer2* screen = openExplore();
    ASSERT_NE(screen, nullptr);
    auto* levelUp = dynamic_cast<PlayerLevelUpLayer*>(find("levelUp"));
    ASSERT_NE(levelUp, nullptr) << dump();
    // Without a delegate the level-up layer has nobody to call back when it closes, so no
    // follow-up starts from it.
    EXPECT_EQ(levelUp->getDelegate(), nullptr);
    EXPECT_FALSE(user->getIsLevelUp());

    // The question must be answered with no and must also leave the stored flag alone, which the
    // next line confirms.
    EXPECT_FALSE(screen->isNeedGotoFragmentTutorial());
    EXPECT_FALSE(plat::SettingsStore::getInstance().getBool(SubBattleLayer2::kFragmentKey, false));
    screen = openExplore();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(popBoxes().empty()) << "no hint on entering";
}

TEST_F(TutorialExplore, OnlyTheExploreButtonActsEvenOutsideTheTutorial)
{
    using Handler = void (SubBattleLayer2::*)(plat::Object*);
    // Handlers are called directly through member pointers of the base class, without looking for
    // a button. A call through a pointer to a virtual method still reaches the derived class's
    // override.
    struct Control {
        const char* name;
        Handler handler;
    };
    const std::vector<Control> controls = {
        { "back", &SubBattleLayer2::onBackClick },         { "card", &SubBattleLayer2::onCardClick },
        { "annex", &SubBattleLayer2::onAnnexClick },       { "home", &SubBattleLayer2::onBackMainClick },
        { "next", &SubBattleLayer2::onNextClick },         { "tower", &SubBattleLayer2::onTowerClick },
        { "boss", &SubBattleLayer2::onBossClick },         { "AP add", &SubBattleLayer2::onStaAddClick },
        { "BC add", &SubBattleLayer2::onBCAddClick },      { "points", &SubBattleLayer2::onPointClick },
    };
    user->setSubStep(1);
    // The user no longer counts as new here, so the controls have to stay dead because of the
    // screen and not because of the user's state.
    user->setIsNewUser(false);
    for (const Control& control : controls) {
        SCOPED_TRACE(control.name);
        // Opened afresh for each control, so that what one handler does cannot hide or cause the
        // result of the next.
        GuideSubBattleLayer2* screen = openExplore();
        ASSERT_NE(screen, nullptr);
        (screen->*control.handler)(nullptr);
        step();
        // A handler could act by sending a request, opening a box, blocking touches, showing a
        // detail layer or changing the screen; each of these is ruled out in turn.
        EXPECT_TRUE(takeSent().empty());
        EXPECT_TRUE(popBoxes().empty());
        EXPECT_FALSE(touchBlocked());
        EXPECT_TRUE(plat::SceneInspector::findAllOfType(runningScene(), "DescribleDetailLayer").empty());
        EXPECT_EQ(currentScreen(), ScreenId::kGuideSubBattle);
        endOutstanding();
    }
}

TEST_F(TutorialExplore, BothExplorationsTurnAnAnswerIntoTheirResult)
{
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        open(twin.guide ? +[] { SceneMgr::goGuideSubBattleUIWithBigID(10001, 1); }
                        : +[] { SceneMgr::goSubBattleUIWithBigID(10001, 1); });
        // The base type fits both twins, as the tutorial's exploration derives from the normal
        // one.
        auto* screen = currentScreenAs<SubBattleLayer2>();
        ASSERT_NE(screen, nullptr);
        // Both screens get the same scripted answer, so a difference in the result could come only
        // from how they read it. Step 2 yields a card with uid "1", step 3 an activity reward and
        // no finish.
        ASSERT_TRUE(screen->setEnterSuccessData(GuideSubBattleLayer2::scriptedStep(2)));
        const SubBattleEnterData* result = screen->getCurrentResult();
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(result->getHasRewardPlus());
        const CardResultData* card = result->getSubBattleRewardPlus()->getCardResult();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getCardUid()->getString(), "1");
        // The next answer takes its place.
        ASSERT_TRUE(screen->setEnterSuccessData(GuideSubBattleLayer2::scriptedStep(3)));
        // Only the address of the earlier result is compared. It must not be dereferenced after
        // the second answer, which may have released it.
        EXPECT_NE(screen->getCurrentResult(), result);
        EXPECT_EQ(screen->getCurrentResult()->getSubBattleRewardPlus()->getTypePlus(), SubBattleRewardPlusData::kActivity);
        EXPECT_FALSE(screen->getCurrentResult()->getHasFinish());
    }
}

// --- The card info ---------------------------------------------------------------------------

class TutorialCardInfo : public Tutorial {
protected:
    void SetUp() override
    {
        Tutorial::SetUp();
        if (IsSkipped())
            return;
        cards = user->getPicData();
        // Each test begins with an empty array of cards as they were before improvement.
        cards->setArCardAnnexBeforeForGacha(plat::Array::create());
    }

    CardData* addCard(const std::string& uid, int type, int level)
    {
        return testing_support::addOwnedCard(cards, uid, type, level, 50);
    }

    // Gives the earlier state of a card just added; the caller then lowers its level to create the
    // improvement that the screen reveals.
    CardData* before(const CardData* after) { return testing_support::addCardBefore(cards, after); }

    // The uid is captured by value, so the lambda owns the string whose c_str() it hands on.
    CardInfoLayer* openImproved(const Twin& twin, const std::string& uid)
    {
        if (twin.guide)
            open([uid] { SceneMgr::goGuideCardInfoUIWhiteScene(uid.c_str(), 2, 1); });
        else
            open([uid] { SceneMgr::goCardInfoUI(uid.c_str(), 2, 1); });
        return currentScreenAs<CardInfoLayer>();
    }

    // Runs frames until the screen's own reveal counter gets there, with no other limit, so ask
    // only for a step that the reveal does reach. A step already passed returns at once.
    void stepTo(CardInfoLayer* screen, int revealStep)
    {
        while (screen->getStep() < revealStep)
            step();
    }

    // Set in SetUp after the skip check; it stays null when the test is skipped.
    UserPictureData* cards = nullptr;
};

TEST_F(TutorialCardInfo, TheAtkBonusMarkNeverComesBackAfterAStatusChange)
{
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        // The improved card is at its highest level and the earlier one at level 1, which puts
        // them in different statuses. The assertion below guards this, since without a status
        // change the mark would have nothing to come back from.
        CardData* after = addCard("x", 1, BaseData::shareBaseData()->getSpiritLevelMaxByID(1));
        after->setMulti_Num(130);
        CardData* old = before(after);
        old->setLevel(1);
        ASSERT_LT(old->getSpiritStatus(), after->getSpiritStatus());
        CardInfoLayer* screen = openImproved(twin, "x");
        ASSERT_NE(screen, nullptr) << dump();
        ASSERT_NE(find("atkMark"), nullptr);
        // Goes twelve steps past the status change and one frame more, by which point the normal
        // screen shows the mark again and the tutorial's still hides it.
        stepTo(screen, screen->statusStep() + 12);
        step();
        EXPECT_EQ(find("atkMark")->isVisible(), !twin.guide);
    }
}

TEST_F(TutorialCardInfo, GainedLevelsAreCountedByARepeatedAction)
{
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        // From level 21 to 24 there are three levels to count, enough to see a single tick and
        // also the stop at the end.
        CardData* after = addCard("y", 1, 24);
        before(after)->setLevel(21);
        CardInfoLayer* screen = openImproved(twin, "y");
        ASSERT_NE(screen, nullptr) << dump();
        stepTo(screen, 2);
        EXPECT_EQ(labelText(find("levelLabel")), "21/50");
        // Same count, two mechanisms: the normal screen schedules a method, the tutorial's runs a
        // tagged action. Exactly one of them is active in each pass.
        EXPECT_EQ(screen->isScheduled(&CardInfoLayer::updateLevelLb), !twin.guide);
        EXPECT_EQ(screen->getActionByTag(GuideCardInfoLayer::kLevelCountTag) != nullptr, twin.guide);
        // After these 31 frames just one tick has passed, so 21 has become 22 and not yet 23.
        step(31);
        EXPECT_EQ(labelText(find("levelLabel")), "22/50") << "one level a tick";
        stepTo(screen, 10);
        EXPECT_EQ(labelText(find("levelLabel")), "24/50") << "and no further";
        // Whichever mechanism did the counting must have ended by itself, so both checks are the
        // same for both twins.
        EXPECT_FALSE(screen->isScheduled(&CardInfoLayer::updateLevelLb));
        EXPECT_EQ(screen->getActionByTag(GuideCardInfoLayer::kLevelCountTag), nullptr);
    }
}

TEST_F(TutorialCardInfo, ItsSheetsStayForTheNextTutorialCardInfo)
{
    reach(11);
    open([] { SceneMgr::goGuideCardInfoUIWhiteScene("2", 1, 1); });
    ASSERT_NE(currentScreenAs<GuideCardInfoLayer>(), nullptr);
    // Opened while the first card info is still current, so the old screen leaves as the new one
    // comes. If it took its sheets along, the new one would lose the frames of its animations.
    open([] { SceneMgr::goGuideCardInfoUIWhiteScene("2", 1, 1); });
    ASSERT_NE(currentScreenAs<GuideCardInfoLayer>(), nullptr);
    // Lets the change of screens finish before the frames are looked up, so that a late removal
    // would be noticed.
    step(2);
    EXPECT_TRUE(hasFrame("starani_1.png"));
    EXPECT_TRUE(hasFrame("zhuanguang1.png"));
}

// --- The picker ------------------------------------------------------------------------------

class TutorialPicker : public Tutorial {
protected:
    void SetUp() override
    {
        Tutorial::SetUp();
        if (IsSkipped())
            return;
        reach(16);
        // Card "3" leads the tutorial's list; an ATK bonus would mark it.
        auto* card = user->getPicData()->getDtCards()->objectForKeyAs<CardData>("3");
        ASSERT_NE(card, nullptr);
        card->setMulti_Num(130);
    }

    // Both openers take the same type, 2, so the twins differ only in the screen class and its
    // setup.
    CardMangerLayer* openPicker(const Twin& twin)
    {
        open(twin.guide ? +[] { SceneMgr::goGuideCardMangerUIWithType(2); } : +[] { SceneMgr::goCardMangerUIWithType(2); });
        return currentScreenAs<CardMangerLayer>();
    }

};

TEST_F(TutorialPicker, HasNoEquipmentNorBonusPartsAndItsOwnPickerAndCarousel)
{
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        // Both sheets are taken out before opening, so a frame found afterwards was loaded by this
        // very screen.
        plat::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile("equip/equipview.plist");
        plat::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile("equip/equipicon.plist");
        CardMangerLayer* screen = openPicker(twin);
        ASSERT_NE(screen, nullptr) << dump();
        EXPECT_EQ(hasFrame("ev_bg.png"), !twin.guide);
        EXPECT_EQ(hasFrame("ei_0_1.png"), !twin.guide);
        if (twin.guide) {
            // Not even with the panel's sheet left by another screen.
            plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("equip/equipview.plist");
            // Opened again with the sheet present: a panel that was missing only for want of its
            // pictures would appear now.
            screen = openPicker(twin);
            ASSERT_NE(screen, nullptr);
        }
        EXPECT_EQ(find("equipPanel") != nullptr, !twin.guide);
        EXPECT_EQ(find("slot1") != nullptr, !twin.guide);
        EXPECT_EQ(find("atkUp") != nullptr, !twin.guide);
        // Turns true as soon as one cell carries a badge. The search goes by type name, which is
        // what lets the cast's result be used without a null check.
        bool badge = false;
        for (plat::Node* node : plat::SceneInspector::findAllOfType(screen->getCarousel(), "CardItemCell"))
            badge = badge || dynamic_cast<CardItemCell*>(node)->getBadge();
        EXPECT_EQ(badge, !twin.guide) << "card 3's ATK bonus on its cell";
        // The tutorial's carousel has a view 960 high against 122, though both stand at the same
        // position.
        EXPECT_EQ(screen->getCarousel()->getViewSize(), plat::Size(640.0f, twin.guide ? 960.0f : 122.0f));
        EXPECT_EQ(screen->getCarousel()->getPosition(), Point(0.0f, 98.0f));

        // The sort picker covers (0,238,640,242) here, (0,116,640,484) there.
        screen->onSortClick(nullptr);
        ASSERT_TRUE(screen->isPickerShown());
        // Each probe is a touch at x 320 and some height, with the answer expected from either
        // twin: the touch is taken outside the picker and let through inside it.
        struct Probe {
            float y;
            bool takenInTutorial;
            bool takenNormally;
        };
        // The tutorial's picker reaches from y 238 to 480 (238 + 242), the normal one from 116 to
        // 600 (116 + 484). So 200 and 550 are outside the first but inside the second, 300 is
        // inside both, and 700 is above both.
        for (const Probe& probe : { Probe { 200.0f, true, false }, Probe { 300.0f, false, false },
                                    Probe { 550.0f, true, false }, Probe { 700.0f, true, true } }) {
            SCOPED_TRACE(probe.y);
            plat::Touch touch(0, Point(320.0f, probe.y));
            EXPECT_EQ(screen->onTouchBegan(&touch), twin.guide ? probe.takenInTutorial : probe.takenNormally);
        }
    }
}

TEST_F(TutorialPicker, KeepsItsPicturesCachedAndShowsTheSkillInAnAlert)
{
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        CardMangerLayer* screen = openPicker(twin);
        ASSERT_NE(screen, nullptr);
        step(30);
        // The card's picture arrives only when the test delivers it, so neither the picture node
        // nor the cache can be judged before this.
        ASSERT_TRUE(deliverPictures());
        step();
        ASSERT_NE(find("picture"), nullptr);
        const std::string picture = screen->getCurCardPicName();
        EXPECT_EQ(plat::TextureCache::sharedTextureCache()->textureForKey(picture) != nullptr, twin.guide);
        // Dropped by hand, since the tutorial's screen keeps the texture and it would otherwise
        // stay in the shared cache.
        plat::TextureCache::sharedTextureCache()->removeTextureForKey(picture);

        screen->onSkillInfoClick(nullptr);
        const CardData* card = screen->getCurCardData();
        ASSERT_NE(card, nullptr);
        // Skill name, then level out of five and a word from the strings file in brackets: level 3
        // gives the name followed by "(3/5", that word and ")".
        const std::string title = std::string(card->getSpiritSkillName()) + "(" + std::to_string(card->getSkillLevel())
            + "/5" + textOf(CardMangerLayer::kStrings, "ji") + ")";
        auto* alert = dynamic_cast<RVCustomAlert*>(find("skillAlert"));
        EXPECT_EQ(alert != nullptr, twin.guide);
        // The skill is shown in one form only: an alert and no pop box in the tutorial, one pop
        // box and no alert otherwise.
        EXPECT_EQ(popBoxes().size(), twin.guide ? 0u : 1u);
        // The normal pass ends here; what follows concerns the tutorial's alert alone.
        if (!alert)
            continue;
        EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());
        EXPECT_EQ(alert->getZOrder(), 10);
        EXPECT_EQ(alert->getParent(), screen);
        EXPECT_EQ(labelText(plat::SceneInspector::findByName(alert, "title")), title);
        EXPECT_EQ(labelText(plat::SceneInspector::findByName(alert, "message")), card->getSpiritSkillDesc());
        // The alert is gone right after this call, without a frame in between, so the pointer must
        // not be used afterwards.
        alert->onOK(nullptr);
        EXPECT_EQ(find("skillAlert"), nullptr);
    }
}

TEST_F(TutorialPicker, LeavesTheEquipmentSheetsAndStartsNoEquipmentTutorial)
{
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        // Loaded by hand, because the tutorial's picker does not load it. The question here is
        // which screen removes the sheet on leaving.
        plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("equip/equipview.plist");
        // Sets up the state in which the normal picker starts the equipment tutorial: its step
        // then moves from 0 to 5, while in the tutorial's picker it stays at 0.
        user->setIsOtherTutorial(true);
        user->setEquipTutorialStep(0);
        ASSERT_NE(openPicker(twin), nullptr);
        const std::vector<std::string> shown = windows();
        // Looks for one exact entry in the list of windows, position, size and tag included, and
        // expects it once or not at all.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "(12,762,68,68) tag 501"), twin.guide ? 0 : 1);
        EXPECT_EQ(user->getEquipTutorialStep(), twin.guide ? 0 : 5);
        user->setIsOtherTutorial(false);
        openHome();
        // The picture loader holds a screen left until its picture comes.
        ASSERT_TRUE(deliverPictures());
        // The screen left behind has to be gone before its effect on the sheet can be seen, hence
        // the extra frames.
        step(2);
        EXPECT_EQ(hasFrame("ev_bg.png"), twin.guide) << "the equipment panel's sheet";
        endOutstanding();
    }
}

// --- The PvP list ----------------------------------------------------------------------------

TEST_F(Tutorial, ThePvpListHasItsOwnRowCostMenusTroopAndBack)
{
    reach(30);
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        open(twin.guide ? +[] { SceneMgr::goGuidePVPListUI(); } : +[] { SceneMgr::goPVPListUI(); });
        auto* screen = currentScreenAs<PVPListLayer>();
        ASSERT_NE(screen, nullptr) << dump();
        // Only the normal list shows what a fight costs.
        EXPECT_EQ(find("fightCost") != nullptr, !twin.guide);
        plat::TableView* list = listOf(screen_kit::kListTag);
        ASSERT_NE(list, nullptr);
        plat::Node* nickname = plat::SceneInspector::findByName(list, "nickname");
        plat::Node* level = plat::SceneInspector::findByName(list, "level");
        ASSERT_NE(nickname, nullptr);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(nickname->getPosition(), twin.guide ? Point(222.0f, 116.0f) : Point(222.0f, 114.0f));
        EXPECT_EQ(level->getPosition(), twin.guide ? Point(396.0f, 116.0f) : Point(428.0f, 114.0f));
        // The anchor changes what the x above means: 396 is the left edge of the tutorial's level
        // text, 428 the right edge of the normal one. A longer level therefore grows to the right
        // in one and to the left in the other.
        EXPECT_EQ(level->getAnchorPoint(), twin.guide ? Point(0.0f, 0.0f) : Point(1.0f, 0.0f));
        plat::Node* challenge = plat::SceneInspector::findByName(list, "challenge");
        ASSERT_NE(challenge, nullptr);
        // In the normal list the button's parent is a CellMenu, in the tutorial's it is some other
        // node; the cast gives null for the latter.
        EXPECT_EQ(dynamic_cast<CellMenu*>(challenge->getParent()) == nullptr, twin.guide)
            << "limited to the list's window";

        // Both twins send the same request, but only the normal one blocks touches while waiting
        // for the answer.
        screen->onTroopClick(nullptr);
        EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForEnterTroopCard" });
        EXPECT_EQ(touchBlocked(), !twin.guide);
        endOutstanding();
    }
    // The loop ended on the tutorial's twin, so its list is still the current screen here.
    auto* screen = currentScreenAs<GuidePVPListLayer>();
    ASSERT_NE(screen, nullptr);
    screen->onBackClick(nullptr);
    // Gives a change of screen time to happen, so that finding the same screen afterwards means
    // something.
    step(2);
    EXPECT_EQ(currentScreen(), ScreenId::kGuidePVPList) << "back does nothing";
    EXPECT_FALSE(touchBlocked());
    EXPECT_TRUE(takeSent().empty());
}

}  // namespace
