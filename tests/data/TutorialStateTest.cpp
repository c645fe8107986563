/*
 * Checks the data that the tutorial makes on the device: the first cards, the scripted fights, the
 * exploration stage, the raffle, the rival and the scripted annex. Entering a step through
 * updateStepForNewUser creates what that step needs, on UserData or in the shared BattleMgr, and
 * repeating the current step leaves it alone. Step 6 makes the stage that updateForNewUser then
 * advances during step 8, so tests that explore run step 6 first. The fixture supplies the texts,
 * the tables and a clock that the tests move by hand.
 */
#include "FightTables.h"

#include "data/player/BattleInfoData.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "data/player/CardData.h"
#include "data/player/CardFlagData.h"
#include "data/player/CardGachaData.h"
#include "data/player/PVPPlayerData.h"
#include "data/player/UserData.h"
#include "data/fight/bossTroop.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Clock.h"
#include "platform/files/FileUtils.h"
#include "platform/settings/SettingsStore.h"
#include "support/CapturedLog.h"
#include "support/ScratchFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The 1200 that ends the third part is the boss's maximum HP checked at step 2. The three records
// after the ## begin with 1, 1 and 2, and the test expects two log blocks from them.
const char* const kTowerFight =
    "1,10026,3000,3000|26,1,0,0,0,0,0,0,0,0,0,0|2,20026,900,1200|0,0,0,0,0,0,0,0,0,0,0,0"
    "##1,1,26,0,0,500,3000,400|1,2,26,0,0,100,400,2900|2,1,26,0,0,400,2900,0";

// The step 6 checks expect title1 as the chapter's name and title2 as the stage's.
const char kGuideStrings[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\"><dict>"
    "<key>title1</key><string>Trial Valley</string>"
    "<key>title2</key><string>Valley Gate</string>"
    "</dict></plist>\n";
const char kPvpStrings[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\"><dict><key>user</key><string>Sparring Rival</string></dict></plist>\n";

// Gives every test a new user with known amounts, tables for both scripted fights, and folders of
// its own.
class TutorialState : public WorldTest {
protected:
    void SetUp() override
    {
        scratch.write("package/font/guide_strings.xml", kGuideStrings);
        scratch.write("package/font/pvp_strings.xml", kPvpStrings);
        // The package, writable and settings folders all point into the scratch folder, so texts
        // come from the files just written and saved state stays there.
        plat::FileUtils::getInstance().setPackageFolder(scratch.file("package/"));
        plat::FileUtils::getInstance().setWritableFolder(scratch.file("writable/"));
        plat::SettingsStore::getInstance().setFolder(scratch.file("writable/"));
        // The source reads the member at each call, so a test moves time simply by changing
        // deviceNow.
        plat::Clock::setTimeSource([this] { return deviceNow; });

        tables.addSampleSpirits();
        tables.addTowerBoss(26, "Ash Golem", 5, 4, "31_3");
        // The two tutorial fights are filed under the steps that play them, 2 and 31.
        tables.addTutorialFight(2, kTowerFight);
        tables.addTutorialFight(31, BattleMgr::sampleFightLog());

        user = UserData::create();
        // These starting amounts, 10, 10 and 5, are the baseline that the exploration tests count
        // from.
        user->setExp(10);
        user->setStamina(10);
        user->getProductData()->setCash(5);
    }
    void TearDown() override
    {
        // The user is let go first, while the world it was made in is still standing; the base
        // class clears up after that.
        user = nullptr;
        WorldTest::TearDown();
    }

    UserPictureData* pictures() const { return user->getPicData(); }
    // Gives null both when there is no card dictionary yet and when the uid isn't in it, so tests
    // can ask before any card exists.
    CardData* card(const char* uid) const
    {
        plat::Dictionary* cards = pictures()->getDtCards();
        return cards ? cards->objectForKeyAs<CardData>(uid) : nullptr;
    }
    SubBattleInfoData* tutorialStage() const
    {
        return user->getBattleData()->getBattleInfo()->getSubBattle(10001, 1);
    }
    // The cast isn't checked, so this may be used only on arrays that hold nothing but texts.
    static std::vector<std::string> texts(const plat::Array* array)
    {
        std::vector<std::string> result;
        for (const auto& object : *array)
            result.push_back(static_cast<plat::String*>(object.get())->getString());
        return result;
    }
    // Level 1, no experience and skill level 1 are fixed here because every scripted card starts
    // that way. A failed null check leaves only this helper; the calling test goes on.
    static void expectCard(const CardData* card, const char* uid, int type, int maxLevel, std::int32_t findTime)
    {
        ASSERT_NE(card, nullptr) << uid;
        EXPECT_EQ(card->getUiD()->getString(), uid);
        EXPECT_EQ(card->getTypeID(), type);
        EXPECT_EQ(card->getLevel(), 1);
        EXPECT_EQ(card->getExp(), 0);
        EXPECT_EQ(card->getSkillLevel(), 1);
        EXPECT_EQ(card->getMaxLevel(), maxLevel);
        EXPECT_EQ(card->getFindTime(), findTime);
    }

    testing_support::ScratchFolder scratch;
    FightTables tables;
    // Card find times are 32-bit while this clock is 64-bit, hence the casts where the two are
    // compared.
    std::int64_t deviceNow = 1700000000;
    plat::RefPtr<UserData> user;
};

TEST_F(TutorialState, NewPlayerHasOnlyTheTwoTutorialCards)
{
    // A card and a troop from before are put in place to show that the setup replaces them instead
    // of adding to them.
    plat::Dictionary* owned = plat::Dictionary::create();
    owned->setObject(CardData::create(), "77");
    pictures()->setDtCards(owned);
    pictures()->replaceTroop({"77", "5"});

    user->initCardForNewUser();

    // The comparison covers order too: card 4 has to be listed before card 3.
    EXPECT_EQ(pictures()->getDtCards()->keys(), (std::vector<std::string> {"4", "3"}));
    expectCard(card("4"), "4", 26, 30, static_cast<std::int32_t>(deviceNow));
    expectCard(card("3"), "3", 116, 16, static_cast<std::int32_t>(deviceNow));
    EXPECT_EQ(texts(pictures()->getArTroop()), (std::vector<std::string> {"4"}));
    EXPECT_EQ(user->getIconID()->getString(), "4");
}

TEST_F(TutorialState, EachStepMakesItsOwnData)
{
    // The check holds what is particular to one step; the loop below tests what all steps have in
    // common.
    struct Step {
        int step;
        std::function<void()> check;
    };
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    // The checks look up the user when they run, not when the list is built, so each sees the user
    // made for its own row.
    const std::vector<Step> steps = {
        {2, [&] {
             ASSERT_NE(fight->getBoss(), nullptr);
             EXPECT_EQ(fight->getBoss()->getBossType(), 1);
             EXPECT_EQ(fight->getBoss()->getMaxHP(), 1200);
             EXPECT_EQ(fight->getArLog()->count(), 2u);
             BattleResultData* result = fight->getResult();
             EXPECT_EQ(result->getExpAdd(), 15);
             EXPECT_EQ(result->getCoinAdd(), 30);
             EXPECT_EQ(result->getCashAdd(), 0);
             EXPECT_EQ(result->getSoulLampAdd(), 0);
             EXPECT_TRUE(result->getIsVictory());
             EXPECT_FALSE(result->getIsLevelUp());
         }},
        {6, [&] {
             BigBattleInfoData* chapter = user->getBattleData()->getBattleInfo()->getBigBattle(10001);
             ASSERT_NE(chapter, nullptr);
             EXPECT_EQ(chapter->get_name()->getString(), "Trial Valley");
             EXPECT_EQ(chapter->get_type(), 0);
             EXPECT_FALSE(chapter->getActivity());
             SubBattleInfoData* stage = tutorialStage();
             ASSERT_NE(stage, nullptr);
             EXPECT_EQ(stage->get_name()->getString(), "Valley Gate");
             EXPECT_TRUE(stage->get_status());
             EXPECT_EQ(stage->get_progress(), 0);
             EXPECT_EQ(stage->get_cost(), 1);
             EXPECT_EQ(stage->get_scene()->getString(), "stage1.png");
             EXPECT_TRUE(stage->get_isEnd());
             // The flag for type 9 starts unvisited; finding that card during step 8 is what turns
             // it on.
             auto* flag = stage->getDtCardFlag()->objectForKeyAs<CardFlagData>("9");
             ASSERT_NE(flag, nullptr);
             EXPECT_FALSE(flag->getVisit());
             EXPECT_FALSE(flag->getRarity());
         }},
        {11, [&] {
             ASSERT_NE(user->getRaffleData(), nullptr);
             EXPECT_EQ(texts(user->getRaffleData()->getArRaffles()), (std::vector<std::string> {"1"}));
             ASSERT_EQ(pictures()->getArCardGacha()->count(), 1u);
             auto* gained = pictures()->getArCardGacha()->objectAtIndexAs<CardGachaData>(0);
             EXPECT_EQ(gained->getCardID()->getString(), "2");
             EXPECT_EQ(gained->getCardStatus(), 1);
             // The list must exist and be empty, not null, since its count is read directly.
             ASSERT_NE(pictures()->getArCardAnnexBeforeForGacha(), nullptr);
             EXPECT_EQ(pictures()->getArCardAnnexBeforeForGacha()->count(), 0u);
             expectCard(card("2"), "2", 1, 5, static_cast<std::int32_t>(deviceNow));
         }},
        {29, [&] {
             UserFightData* pvp = user->getFightData();
             EXPECT_EQ(pvp->getBcCost(), 20);
             // The end time starts from the device time plus 28800 seconds, with the season's
             // length added on top.
             EXPECT_EQ(pvp->getEndTime(), deviceNow + 28800 + UserFightData::kTutorialSeasonSeconds);
             ASSERT_EQ(pvp->getDtPVPList()->keys(), (std::vector<std::string> {"0"}));
             auto* rival = pvp->getDtPVPList()->objectForKeyAs<PVPPlayerData>("0");
             EXPECT_EQ(rival->getUid(), 0u);
             EXPECT_EQ(rival->getNickname()->getString(), "Sparring Rival");
             EXPECT_EQ(rival->getlevel(), 1);
             EXPECT_EQ(rival->getIconID(), 10026);
             EXPECT_EQ(rival->getFriendMax(), 20);
             EXPECT_EQ(rival->getCardMax(), 20);
             EXPECT_EQ(rival->getCardNow(), 1);
         }},
        {31, [&] {
             // This fight is against a player, so a boss must not be set alongside the opponent.
             ASSERT_NE(fight->getPlayer2(), nullptr);
             EXPECT_EQ(fight->getBoss(), nullptr);
             EXPECT_EQ(fight->getArLog()->count(), 3u);
             BattleResultData* result = fight->getResult();
             EXPECT_EQ(result->getExpAdd(), 20);
             EXPECT_EQ(result->getCoinAdd(), 40);
             EXPECT_EQ(result->getSoulLampAdd(), 1);
             EXPECT_TRUE(result->getIsVictory());
         }},
        {3, [] { }},
        {7, [] { }},
    };
    // Steps 3 and 7 have empty checks because they make no data; for them the shared checks below
    // carry the whole test.
    for (const Step& row : steps) {
        SCOPED_TRACE("step " + std::to_string(row.step));
        user = UserData::create();
        // A sub-step other than 0 is set first, so that the return to 0 on entering a step can be
        // seen.
        user->setSubStep(4);
        // BattleMgr is shared and outlives the user, so without this the log of an earlier fight
        // step would still be there in the next row.
        fight->clearData();
        // Every user already has fight data, so a null check would prove nothing; only a changed
        // address shows that step 29 made its own.
        UserFightData* pvpBefore = user->getFightData();

        user->updateStepForNewUser(row.step);

        EXPECT_EQ(user->getNewStep(), row.step);
        EXPECT_EQ(user->getSubStep(), 0);
        row.check();
        // Each kind of data must appear at its own step and at no other in the list, which catches
        // a step that makes too much.
        const bool fightStep = row.step == 2 || row.step == 31;
        EXPECT_EQ(fight->getArLog() != nullptr, fightStep);
        EXPECT_EQ(user->getRaffleData() != nullptr, row.step == 11);
        EXPECT_EQ(user->getFightData() != pvpBefore, row.step == 29);
        if (row.step != 6) {
            EXPECT_EQ(user->getBattleData()->getBattleInfo()->getBigBattle(10001), nullptr);
        }
    }
}

TEST_F(TutorialState, TheSameStepAgainChangesNothing)
{
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    user->updateStepForNewUser(2);
    // The address is kept for comparison: a fight built again would have an equal log in a
    // different array.
    plat::Array* blocks = fight->getArLog();
    // Only entering a different step sets the sub-step back to 0, so the 3 has to survive the
    // repeated call.
    user->setSubStep(3);
    user->updateStepForNewUser(2);
    EXPECT_EQ(fight->getArLog(), blocks);
    EXPECT_EQ(user->getSubStep(), 3);

    user->updateStepForNewUser(11);
    UserRaffleData* raffle = user->getRaffleData();
    user->setSubStep(2);
    user->updateStepForNewUser(11);
    EXPECT_EQ(user->getRaffleData(), raffle);
    // A second run of step 11 would show here as a second gained card.
    EXPECT_EQ(pictures()->getArCardGacha()->count(), 1u);
    EXPECT_EQ(user->getSubStep(), 2);
}

TEST_F(TutorialState, ScriptedFightWithoutItsLogIsEmpty)
{
    // Set up after the fixture's tables, so step 31 finds no log text to play.
    FightTables noTutorial;  // a tutorial table without entries
    CapturedLog log;
    user->updateStepForNewUser(31);
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    // The log is present with no blocks, not null, and the fixed reward is still given; the gap is
    // reported exactly once.
    ASSERT_NE(fight->getArLog(), nullptr);
    EXPECT_EQ(fight->getArLog()->count(), 0u);
    EXPECT_EQ(fight->getResult()->getExpAdd(), 20);
    EXPECT_EQ(log.count(), 1u);
}

TEST_F(TutorialState, StepEightExploresFiveTimes)
{
    // The order matters: step 6 creates the stage, and step 8 only explores it.
    user->updateStepForNewUser(6);
    user->updateStepForNewUser(8);
    // A leftover card and an index of 3 give the finding tap something to clear, so the change at
    // tap 2 is visible.
    pictures()->resetAnnexBefore();
    pictures()->getArCardAnnexBeforeForGacha()->addObject(CardData::create());
    pictures()->setTempCardIndex(3);

    for (int tap = 1; tap <= 5; ++tap) {
        SCOPED_TRACE("tap " + std::to_string(tap));
        // Moving the clock before every tap shows that the stamina time is set anew each time and
        // not just at the first.
        deviceNow += 30;
        user->updateForNewUser();

        EXPECT_EQ(user->getSubStep(), tap);
        // Five taps of 20 bring the progress to 100, while experience and stamina go from 10 to 5
        // and cash from 5 to 10.
        EXPECT_EQ(tutorialStage()->get_progress(), tap * 20);
        EXPECT_EQ(user->getExp(), 10 - tap);
        EXPECT_EQ(user->getStamina(), 10 - tap);
        EXPECT_EQ(user->getProductData()->getCash(), 5 + tap);
        EXPECT_EQ(user->getStaminaTime(), deviceNow + 28800);

        // The card turns up at the second tap; the visited flag, the cleared index and the emptied
        // list all change together with it.
        const bool cardFound = tap >= 2;
        EXPECT_EQ(card("1") != nullptr, cardFound);
        EXPECT_EQ(tutorialStage()->getDtCardFlag()->objectForKeyAs<CardFlagData>("9")->getVisit(), cardFound);
        EXPECT_EQ(pictures()->getTempCardIndex(), cardFound ? -1 : 3);
        EXPECT_EQ(pictures()->getArCardAnnexBeforeForGacha()->count(), cardFound ? 0u : 1u);
        plat::Dictionary* events = user->getActivityData()->getDtEvent();
        // There may be no event dictionary at all before the third tap, so it is tested before the
        // look-up.
        EXPECT_EQ(events && events->objectForKey("5"), tap >= 3);
    }
    // Five taps moved the clock by 150 seconds and the card was found after 60, hence 90 seconds
    // before now. Later taps must not renew its time.
    expectCard(card("1"), "1", 9, 14, static_cast<std::int32_t>(deviceNow - 90));
    EXPECT_EQ(user->getActivityData()->getDtEvent()->valueForKey("5")->getString(), "10");
}

TEST_F(TutorialState, ExplorationOutsideStepEightChangesNothing)
{
    user->updateStepForNewUser(6);
    // Steps 7 and 9 sit on either side of the exploring step. The step is set directly, so none of
    // the data that entering it would make gets in the way.
    for (int step : {1, 7, 9}) {
        SCOPED_TRACE(step);
        user->setNewStep(step);
        user->updateForNewUser();
        EXPECT_EQ(user->getSubStep(), 0);
        EXPECT_EQ(user->getExp(), 10);
        EXPECT_EQ(user->getStamina(), 10);
        EXPECT_EQ(user->getProductData()->getCash(), 5);
        EXPECT_EQ(tutorialStage()->get_progress(), 0);
    }
}

TEST_F(TutorialState, ScriptedAnnexKeepsTheCardAsItWas)
{
    user->initCardForNewUser();
    // Experience of 7 tells the two states apart: the kept copy must show 7, and the live card 0
    // after its level-up.
    card("4")->setExp(7);
    pictures()->setMainUID(plat::String::create("4"));
    // Both selections are filled in beforehand, since a null afterwards proves nothing if they
    // were null already.
    pictures()->setArAnnexSub(plat::Array::create());
    pictures()->setArAnnexSale(plat::Array::create());

    user->updateAnnexInfoForNewUser();

    ASSERT_EQ(pictures()->getArCardAnnexBeforeForGacha()->count(), 1u);
    auto* before = pictures()->getArCardAnnexBeforeForGacha()->objectAtIndexAs<CardData>(0);
    // The kept card must be a separate object; the same one would show the new level 2 instead of
    // the old 1.
    EXPECT_NE(before, card("4"));
    EXPECT_EQ(before->getUiD()->getString(), "4");
    EXPECT_EQ(before->getTypeID(), 26);
    EXPECT_EQ(before->getLevel(), 1);
    EXPECT_EQ(before->getExp(), 7);
    EXPECT_EQ(before->getMaxLevel(), 30);
    EXPECT_EQ(card("4")->getLevel(), 2);
    EXPECT_EQ(card("4")->getExp(), 0);
    EXPECT_EQ(pictures()->getArAnnexSub(), nullptr);
    EXPECT_EQ(pictures()->getArAnnexSale(), nullptr);
}

TEST_F(TutorialState, ScriptedAnnexWithoutAMainCardStillEndsTheSelections)
{
    user->initCardForNewUser();
    // No card has uid 99, so there is nothing to level up or to copy.
    pictures()->setMainUID(plat::String::create("99"));
    pictures()->resetAnnexBefore();
    // A card left from an earlier annex must be cleared even when no new one takes its place.
    pictures()->getArCardAnnexBeforeForGacha()->addObject(CardData::create());
    pictures()->setArAnnexSub(plat::Array::create());
    pictures()->setArAnnexSale(plat::Array::create());

    user->updateAnnexInfoForNewUser();

    EXPECT_EQ(pictures()->getArCardAnnexBeforeForGacha()->count(), 0u);
    EXPECT_EQ(pictures()->getArAnnexSub(), nullptr);
    EXPECT_EQ(pictures()->getArAnnexSale(), nullptr);
    // The player's real card must stay untouched when the chosen uid matches nothing.
    EXPECT_EQ(card("4")->getLevel(), 1);
}

}  // namespace
