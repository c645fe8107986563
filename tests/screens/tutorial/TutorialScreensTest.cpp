// The first-run tutorial's screens: the talk view's typing and its one way
// out, the scripted explore answers and the steps they set, the fixed lists
// and picks of the tutorial picker, the card info's hand-off by the screen
// below, the raffle row and the PvP fight; and the path table: each step
// opens its screen with the one touch window the table names.
#include "tutorial/GuideCardInfoLayer.h"
#include "tutorial/GuideCardManageLayer.h"
#include "tutorial/GuidePVPListLayer.h"
#include "tutorial/GuideRaffleMenuLayer.h"
#include "tutorial/GuideSubBattleLayer2.h"
#include "tutorial/GuideTalkView.h"

#include "Classes/Common/GuideCanTouchLayer.h"
#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "data/player/BattleInfoData.h"
#include "data/player/SubBattleInfoData.h"
#include "data/player/UserBattleData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "game_block.pb.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Integer.h"
#include "platform/base/String.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "screens/tutorial/TutorialFixture.h"
#include "support/ScreenReplies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace pb = google::protobuf;

// A plain TEST with no fixture: scriptedStep is static and builds its answer from the sub-step
// number alone, so no user, scene or table is set up here. The sub-steps 1 to 5 match the five
// taps of the explore test further down.
TEST(GuideExplore, EachTapsAnswerCarriesItsBonus)
{
    // type is read only when bonus is true. The rows for sub-steps 1 and 5 carry MSG_RES_CARD
    // merely to fill the field, and the loop leaves them before comparing it.
    struct Case {
        int subStep;
        bool bonus;
        pb::explore_subbattle_reward_plus::Type type;
    };
    for (const Case& c : { Case { 1, false, pb::explore_subbattle_reward_plus::MSG_RES_CARD },
                           Case { 2, true, pb::explore_subbattle_reward_plus::MSG_RES_CARD },
                           Case { 3, true, pb::explore_subbattle_reward_plus::MSG_RES_ACTIVITY },
                           Case { 4, true, pb::explore_subbattle_reward_plus::MSG_RES_BODY_ADD },
                           Case { 5, false, pb::explore_subbattle_reward_plus::MSG_RES_CARD } }) {
        SCOPED_TRACE(c.subStep);
        const auto answer = GuideSubBattleLayer2::scriptedStep(c.subStep);
        // IsInitialized is false when a required protobuf field is unset, and the error string
        // then names the missing fields.
        EXPECT_TRUE(answer.IsInitialized()) << answer.InitializationErrorString();
        // The answer reports progress 0 at each sub-step, so the 20 points a tap adds in the
        // explore test cannot be read from this field.
        EXPECT_EQ(answer.progress(), 0u);
        EXPECT_FALSE(answer.hasbehemoth());
        EXPECT_FALSE(answer.has_mfinish_subbattle_block());
        EXPECT_EQ(answer.mexplore_subbattle_reward().cash(), 1u);
        EXPECT_EQ(answer.mexplore_subbattle_reward().exp(), 1u);
        // Presence is checked before any content because a protobuf getter on an unset message
        // returns default values, which would make a missing bonus look like a present but empty
        // one.
        ASSERT_EQ(answer.has_mexplore_subbattle_reward_plus(), c.bonus);
        if (!c.bonus)
            continue;
        const auto& bonus = answer.mexplore_subbattle_reward_plus();
        EXPECT_EQ(bonus.type(), c.type);
        // The uid matters beyond this message: the explore test looks up card "1" in the user's
        // cards after its second tap.
        if (c.subStep == 2) {
            EXPECT_EQ(bonus.mcard_result_block().card_uid(), "1");
            EXPECT_EQ(bonus.mcard_result_block().mcard_info_block().cardtype(), 9u);
            EXPECT_EQ(bonus.mcard_result_block().mcard_info_block().level_max(), 14u);
        }
        if (c.subStep == 3) {
            EXPECT_EQ(bonus.point_activity(), 10u);
        }
        if (c.subStep == 4) {
            EXPECT_EQ(bonus.body_add(), 1u);
        }
    }
}

// The order of the uids is part of the contract. The picker test selects with a null sender and
// gets the first entry: "3" at step 16, "1" at step 18 and "3" at step 25. A step without a list,
// such as 17, gives an empty vector.
TEST(GuidePicker, EachStepHasItsFixedList)
{
    EXPECT_EQ(GuideCardManageLayer::cardsForStep(16), (std::vector<std::string> { "3", "1", "2", "4" }));
    EXPECT_EQ(GuideCardManageLayer::cardsForStep(18), (std::vector<std::string> { "1", "2" }));
    EXPECT_EQ(GuideCardManageLayer::cardsForStep(25), (std::vector<std::string> { "3", "2" }));
    EXPECT_TRUE(GuideCardManageLayer::cardsForStep(17).empty());
}

TEST_F(Tutorial, TheTalkTypesWholeCharactersAndEndsOnceInTheNextStep)
{
    // The test writes its own talk into the shared table under the key "901", the text form of the
    // id that goGuideTalkView receives, so the entry must be in place before the screen opens.
    plat::Dictionary* talks = BaseData::shareBaseData()->getdtTalkData();
    ASSERT_NE(talks, nullptr);
    plat::Dictionary* entry = plat::Dictionary::create();
    entry->setObject(plat::String::create("talkbg1.png"), "bg");
    plat::Array* lines = plat::Array::create();
    // The bytes are written as UTF-8 escapes so that the source encoding does not matter. A hex
    // escape takes in all hex digits that follow it; the "!" ends the last one.
    for (const char* text : { "A\xC3\xA9\xE6\x97\xA5!", "Go" }) {
        plat::Dictionary* line = plat::Dictionary::create();
        line->setObject(plat::String::create("Hero"), "name");
        line->setObject(plat::String::create(text), "content");
        line->setObject(plat::String::create(""), "icon");
        line->setObject(plat::Integer::create(0), "type");
        lines->addObject(line);
    }
    entry->setObject(lines, "talk");
    talks->setObject(entry, "901");
    user->setNewStep(3);

    openScreen([] { SceneMgr::goGuideTalkView(901, 3); });
    auto* talk = currentScreenAs<GuideTalkView>();
    ASSERT_NE(talk, nullptr) << dump();
    // Stepping stops as soon as the units exist, so the text is caught while it still shows its
    // first character.
    ASSERT_TRUE(stepUntil([&] { return talk->getUnitCount() > 0; }));
    // "A", "é" (2 bytes), "日" (3 bytes), "!": four characters, one a tick.
    EXPECT_EQ(talk->getUnitCount(), 4u);
    EXPECT_EQ(talk->getShownText(), "A");
    // Seven steps bring one more character, not two: "A" becomes "A" plus the two-byte letter. A
    // cut between those two bytes would leave invalid UTF-8 and fail the comparison.
    step(7);
    EXPECT_EQ(talk->getShownText(), "A\xC3\xA9");
    tapAt(plat::Point(320.0f, 480.0f));
    EXPECT_EQ(talk->getLineIndex(), 0) << "the tap finishes the typing first";
    step(7);
    EXPECT_EQ(talk->getShownText(), "A\xC3\xA9\xE6\x97\xA5!") << "a tap ends the typing at the next tick";
    tapAt(plat::Point(320.0f, 480.0f));
    EXPECT_EQ(talk->getLineIndex(), 1);
    EXPECT_EQ(talk->getShownText(), "G");
    // Lets "Go" finish typing; otherwise the next tap would complete the line instead of leaving
    // the talk.
    step(7);
    tapAt(plat::Point(320.0f, 480.0f));
    EXPECT_EQ(user->getNewStep(), 4) << "the last line's tap moves on";
    // Calls the handler directly after the talk has ended. A second advance would show as step 5.
    talk->onOKClick(nullptr);
    EXPECT_EQ(user->getNewStep(), 4) << "once";
}

// Id 999 stands for a talk with no entry. There are no lines to tap through, so the skip button
// has to carry the user from step 3 to 4, or the tutorial would be stuck.
TEST_F(Tutorial, AMissingTalkStillHasItsSkipButton)
{
    user->setNewStep(3);
    open([] { SceneMgr::goGuideTalkView(999, 3); });
    ASSERT_NE(currentScreenAs<GuideTalkView>(), nullptr);
    tapAt(plat::Point(320.0f, 480.0f));
    EXPECT_EQ(user->getNewStep(), 3) << "taps do nothing";
    ASSERT_TRUE(tap("skipButton"));
    EXPECT_EQ(user->getNewStep(), 4);
}

TEST_F(Tutorial, FiveTapsExploreTheStageAndTheCardComesBack)
{
    reach(8);
    open([] { SceneMgr::goGuideSubBattleUIWithBigID(10001, 1); });
    auto* screen = currentScreenAs<GuideSubBattleLayer2>();
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_EQ(popBoxes().size(), 1u) << "the step's tip at sub-step 0";
    step(30);
    tapAt(plat::Point(320.0f, 480.0f));
    step(2);
    EXPECT_TRUE(popBoxes().empty());
    // Looks the stage up anew on each call, so the value comes from the user's stored battle data
    // and not from the screen.
    const auto progress = [] {
        BattleInfoData* campaign = UserData::sharedUserData()->getBattleData()->getBattleInfo();
        return campaign->getSubBattle(10001, 1)->get_progress();
    };
    // Read before the first tap. Two accepted taps later it must be lower by 2, which also shows
    // that the ignored tap in between cost nothing.
    const int stamina = user->getStamina();
    screen->onExploreClick(nullptr);
    EXPECT_TRUE(screen->getIsExploring());
    // No step runs between the two calls, so the first exploration is still under way and the
    // second must leave sub-step and progress alone.
    screen->onExploreClick(nullptr);
    EXPECT_EQ(user->getSubStep(), 1) << "a tap while a step runs is ignored";
    EXPECT_EQ(progress(), 20);
    EXPECT_TRUE(takeSent().empty()) << "no request";
    // The next tap counts only once the running step is over; without this wait it would be
    // ignored and progress would stay at 20.
    ASSERT_TRUE(stepUntil([&] { return !screen->getIsExploring(); }));
    screen->onExploreClick(nullptr);
    EXPECT_EQ(progress(), 40);
    ASSERT_NE(user->getPicData()->getDtCards()->objectForKey("1"), nullptr) << "card 1 handed out";
    EXPECT_EQ(user->getStamina(), stamina - 2);
    // The card's pop-up (its fight button is the road's to tap); its card
    // goes to the tutorial card info, whose end leads back.
    ASSERT_TRUE(stepUntil([&] { return find("fightButton") != nullptr; }));
    screen->afterRewardCard(nullptr, 0);
    ASSERT_TRUE(stepUntil([&] { return currentScreen() == ScreenId::kGuideCardInfo; }));
    auto* info = currentScreenAs<GuideCardInfoLayer>();
    ASSERT_NE(info, nullptr);
    // Called twice without a step in between: the second call must not disturb the return that the
    // first has started.
    info->onBackClick(nullptr);
    info->onBackClick(nullptr);
    step(2);
    EXPECT_EQ(currentScreen(), ScreenId::kGuideSubBattle);
    EXPECT_EQ(screenStack().back(), ScreenId::kGuideSubBattle);
    // The pointer is fetched again after the trip through the card info, because the earlier one
    // may refer to a screen that no longer exists.
    screen = currentScreenAs<GuideSubBattleLayer2>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(popBoxes().empty()) << "no tip after sub-step 0";
    // Taps 3, 4 and 5 bring progress to 60, 80 and 100. The wait also accepts the finish node.
    for (int tapNumber = 3; tapNumber <= 5; ++tapNumber) {
        ASSERT_TRUE(stepUntil([&] { return !screen->getIsExploring() || find("exploreFinish"); }));
        screen->onExploreClick(nullptr);
        EXPECT_EQ(progress(), tapNumber * 20);
    }
    EXPECT_EQ(user->getSubStep(), 5);
    ASSERT_TRUE(stepUntil([&] { return find("exploreFinish") != nullptr; }));
    screen->onExploreClick(nullptr);
    EXPECT_EQ(user->getSubStep(), 5) << "a sixth tap is refused";
    // Reaching sub-step 5 does not complete the stage by itself; afterFinish moves the tutorial
    // from step 8 to 9.
    screen->afterFinish();
    EXPECT_EQ(user->getNewStep(), 9);
}

TEST_F(Tutorial, TheCardInfoHandsOnByTheScreenBelowIt)
{
    // below opens the screen that will lie under the card info, and lambdas without captures
    // convert to this function pointer. step and screen are the state expected after leaving.
    struct Case {
        void (*below)();
        int step;
        int screen;
    };
    reach(11);
    // Over the raffle menu the step goes from 11 to 12, over the annex it is set straight to 21.
    // The main menu is no hand-off point, so there step and screen stay as they were.
    for (const Case& c : { Case { [] { SceneMgr::goGuideRaffleMenuUI(); }, 12, ScreenId::kGuideTalk },
                           Case { [] { SceneMgr::goCardAnnexUI(); }, 21, ScreenId::kGuideTalk },
                           Case { [] { SceneMgr::goMainMenuUI(); }, 11, ScreenId::kGuideCardInfo } }) {
        // Needed in each round, since the round before may have left the step at 12 or 21.
        user->setNewStep(11);
        open(c.below);
        const int below = currentScreen();
        SCOPED_TRACE(below);
        open([] { SceneMgr::goGuideCardInfoUIWhiteScene("2", 1, 1); });
        auto* info = currentScreenAs<GuideCardInfoLayer>();
        ASSERT_NE(info, nullptr);
        info->onBackClick(nullptr);
        if (c.screen != ScreenId::kGuideCardInfo) {
            EXPECT_TRUE(touchBlocked()) << "input is blocked on the way";
        }
        // The second call falls while input is blocked. A double hand-off would show as a wrong
        // step, for example 13 in the first row.
        info->onBackClick(nullptr);
        step(30);
        EXPECT_EQ(user->getNewStep(), c.step);
        EXPECT_EQ(currentScreen(), c.screen);
        endOutstanding();
    }
}

TEST_F(Tutorial, ThePickerPicksTheMainCardTheMaterialAndTheTroopSlot)
{
    reach(16);
    // The type passed in goes with the step: 2 with 16, 3 with 18 and 5 with 25. The list itself
    // is looked up by step.
    open([] { SceneMgr::goGuideCardMangerUIWithType(2); });
    auto* picker = currentScreenAs<GuideCardManageLayer>();
    ASSERT_NE(picker, nullptr) << dump();
    EXPECT_EQ(picker->getCardList(), GuideCardManageLayer::cardsForStep(16));
    EXPECT_EQ(windows(), std::vector<std::string> { "(394,332,100,100) tag 1000" });
    picker->onSpriteSelClick(nullptr);
    EXPECT_EQ(user->getPicData()->getMainUID()->getString(), "3");
    EXPECT_EQ(user->getNewStep(), 17);

    user->setNewStep(18);
    open([] { SceneMgr::goGuideCardMangerUIWithType(3); });
    picker = currentScreenAs<GuideCardManageLayer>();
    ASSERT_NE(picker, nullptr);
    picker->onSpriteSelClick(nullptr);
    EXPECT_EQ(picker->getSelection(), std::vector<std::string> { "1" });
    EXPECT_EQ(user->getNewStep(), 19);
    // After the pick the touch window moves from x 394 to x 542, and the test steps twice before
    // reading it.
    step(2);
    EXPECT_EQ(windows(), std::vector<std::string> { "(542,332,100,100) tag 1000" }) << "over OK now";
    picker->onOKClick(nullptr);
    ASSERT_NE(user->getPicData()->getArAnnexSub(), nullptr);
    EXPECT_EQ(user->getPicData()->getArAnnexSub()->count(), 1u);
    EXPECT_EQ(user->getNewStep(), 20);

    user->setNewStep(25);
    plat::Array* troop = plat::Array::create();
    // Slot 0 already holds "4"; slot 1, chosen by setTroopIndex, starts as "-1" and is the one the
    // pick must fill.
    for (const char* uid : { "4", "-1", "-1", "-1", "-1", "-1" })
        troop->addObject(plat::String::create(uid));
    user->getPicData()->setArTempTroop(troop);
    user->getPicData()->setTroopIndex(1);
    open([] { SceneMgr::goGuideCardMangerUIWithType(5); });
    picker = currentScreenAs<GuideCardManageLayer>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getCardList(), GuideCardManageLayer::cardsForStep(25));
    picker->onSpriteSelClick(nullptr);
    // Read through the test's own array, so the pick has to change the array handed to
    // setArTempTroop and not a copy of it.
    EXPECT_EQ(dynamic_cast<plat::String*>(troop->objectAtIndex(1))->getString(), "3");
    EXPECT_EQ(user->getNewStep(), 26);
}

TEST_F(Tutorial, TheRaffleRowPlaysThePotAndAnEmptyResultListOnlyDropsTheWindow)
{
    reach(11);
    open([] { SceneMgr::goGuideRaffleMenuUI(); });
    auto* raffle = currentScreenAs<GuideRaffleMenuLayer>();
    ASSERT_NE(raffle, nullptr) << dump();
    EXPECT_EQ(windows(), std::vector<std::string> { "(0,504,640,400) tag 1000" });
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());
    plat::Array* drawn = user->getPicData()->getArCardGacha();
    // Holds a reference of its own, because replacing the array in the picture data could release
    // the last one and destroy the drawn cards before they are put back.
    plat::RefPtr<plat::Array> kept(drawn);
    user->getPicData()->setArCardGacha(plat::Array::create());
    // With an empty result the window goes but the list stays, so the same handler can run again
    // below once the cards are restored.
    raffle->onItemSelected(nullptr);
    EXPECT_TRUE(windows().empty());
    EXPECT_NE(raffle->getList(), nullptr) << "nothing drawn: the rows stay";
    user->getPicData()->setArCardGacha(kept.get());
    raffle->onItemSelected(nullptr);
    EXPECT_EQ(raffle->getList(), nullptr);
    EXPECT_TRUE(takeSent().empty());
    // 400 steps in all, enough for the pot to play out and the card info to follow.
    step(60 * 6 + 40);
    EXPECT_EQ(currentScreen(), ScreenId::kGuideCardInfo);
}

TEST_F(Tutorial, ThePvpListFightsOnlyWithItsOpponentAndOnlyByTheFightButton)
{
    reach(29);
    open([] { SceneMgr::goGuidePVPListUI(); });
    auto* list = currentScreenAs<GuidePVPListLayer>();
    ASSERT_NE(list, nullptr) << dump();
    EXPECT_EQ(windows(), std::vector<std::string> { "(532,-10,100,100) tag 1000" });
    // The list was opened at step 29; the fight belongs to step 30 and moves on to 31.
    user->setNewStep(30);
    // Keeps the opponents alive while an empty array takes their place, as with the drawn cards in
    // the raffle test.
    plat::RefPtr<plat::Array> opponents(list->getarPVP());
    list->setarPVP(plat::Array::create());
    list->onFightClick(nullptr);
    EXPECT_EQ(user->getNewStep(), 30) << "no opponent: only the sound";
    list->setarPVP(opponents.get());
    list->onFightClick(nullptr);
    EXPECT_EQ(user->getNewStep(), 31);
    EXPECT_TRUE(takeSent().empty());
}

TEST_F(Tutorial, EachStepOfThePathOpensItsScreenWithItsOneWindow)
{
    // window is the exact text that windows() yields, including the tag where there is one.
    struct Row {
        int step;
        int screen;
        const char* window;
    };
    // The path table's steps whose screen the table opens (the others are
    // talks, fights or set by a screen itself).
    for (const Row& r : { Row { 5, ScreenId::kMainMenu, "(40,488,200,200)" }, Row { 6, ScreenId::kGuideBattleMain, "(68,722,502,112)" },
                          Row { 7, ScreenId::kGuideBigBattle, "(68,722,502,112)" },
                          Row { 10, ScreenId::kMainMenu, "(332,12,88,80)" },
                          Row { 11, ScreenId::kGuideRaffleMenu, "(0,504,640,400) tag 1000" },
                          Row { 13, ScreenId::kMainMenu, "(112,12,88,80)" },
                          Row { 15, ScreenId::kCardAnnex, "(12,800,184,70)" },
                          Row { 22, ScreenId::kMainMenu, "(20,12,88,80)" },
                          Row { 28, ScreenId::kMainMenu, "(386,330,230,170)" },
                          Row { 29, ScreenId::kPVPInfo, "(232,8,176,76)" },
                          Row { 30, ScreenId::kGuidePVPList, "(532,-10,100,100) tag 1000" } }) {
        SCOPED_TRACE(r.step);
        // The rows must stay in rising order: reach only counts upwards, so going from 7 to 10
        // runs the updates for 8, 9 and 10, while a lower step would change nothing.
        reach(r.step);
        // Takes no argument: the screen follows from the user's current step, set just above.
        openScreen([] { SceneMgr::goSceneForGuide(); });
        ASSERT_TRUE(stepUntil([&] { return currentScreen() == r.screen; })) << currentScreen();
        step(40);
        // Comparing against a list of one also fails when a second window is open or one from the
        // previous row is left over.
        EXPECT_EQ(windows(), std::vector<std::string> { r.window }) << dump();
        endOutstanding();
    }
}

}  // namespace
