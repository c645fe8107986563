/*
 * Checks the screen after a fight: how its reward rows count up, how the level-up pop-up comes
 * before them, and which request or screen follows when the player leaves. The tests fill the
 * shared BattleResultData and UserData first, since the screen reads them when it opens. Then they
 * step frames or tap, and look at the row counter, the labels, and the requests and screens asked
 * for. The prediction of new maxima and the size of a counting step are tested from tables,
 * without a fight.
 */
#include "screens/combat/FightResultLayer.h"
#include "screens/combat/PlayerLevelUpLayer.h"

#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "data/fight/bossTroop.h"
#include "data/player/BossTowerData.h"
#include "data/player/FriendsData.h"
#include "data/player/TowerBossInfo.h"
#include "data/player/TowerBossProgressInfo.h"
#include "data/player/UserBattleData.h"
#include "data/player/UserBehemothData.h"
#include "data/player/UserData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/scene/SceneInspector.h"
#include "platform/text/LabelTTF.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kMax = 2147483647;
// The lowest int is written as a subtraction because 2147483648 does not fit an int, so it cannot
// be written as a negated int literal.
constexpr int kMin = -kMax - 1;

// The pop-up works out the new maxima from the level and the values before it, and writes them
// into the user data. The table fixes that arithmetic, including its limits.
TEST(PlayerLevelUpRules, TheNewMaximaArePredictedByLevel)
{
    struct Row {
        int level;
        int ap, bc, cost, friends, friendsMax;
        // After the prediction: the before cost shown, the new maxima.
        int beforeCost, newAp, newBc, newCost, newFriendsMax;
    };
    // In the first row, level 11 raises 40, 20 and 34 to 41, 22 and 36, and the friend limit from
    // 10 to 11. At level 51 each of the three grows by 1 and the friend limit stays. The two rows
    // for level 12 with different costs show that 30 is kept as the before cost, while 20 is
    // replaced by 39, and the new cost of 41 is built on that.
    const std::vector<Row> rows = {
        { 11, 40, 20, 34, 0, 10, 34, 41, 22, 36, 11 },
        { 12, 40, 20, 30, 3, 10, 30, 41, 22, 32, 11 },
        { 12, 40, 20, 20, 3, 10, 39, 41, 22, 41, 11 },
        { 51, 70, 60, 110, 6, 30, 110, 71, 61, 111, 30 },
        { 51, 70, 60, 100, 6, 30, 120, 71, 61, 121, 30 },
        { 18, 40, 20, 50, 2, 20, 50, 41, 22, 52, 20 },
        { 5, 24, 14, 28, 0, 5, 28, 25, 15, 29, 6 },
        { 60, 80, 70, 123, 0, 40, 123, 81, 71, 124, 40 },
        // Numbers from the server at the ends of int: each maximum is the
        // nearest int.
        { kMax, kMax, kMax, kMax, kMax, kMax, kMax, kMax, kMax, kMax, kMax },
        { kMin, 0, 0, kMax, 0, kMax, kMin + 23, 1, 1, kMin + 24, kMax },
        { 60, 80, 70, 100, kMax, 40, kMax, 81, 71, kMax, 40 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        // A fresh user for each row keeps maxima predicted for one row from leaking into the next.
        UserData::resetSharedUserData();
        UserData* user = UserData::sharedUserData();
        user->setLevel(row.level);
        user->setBeforeMaxStamina(row.ap);
        user->setBeforeMaxPower(row.bc);
        user->setBeforeMaxCost(row.cost);
        user->setBeforeMaxFriendNum(row.friendsMax);
        user->getFriendData()->setFriendsNum(row.friends);
        user->getFriendData()->setFriendsMaxNum(row.friendsMax);
        // Creating the layer is enough to run the prediction, so the object itself is not needed
        // and no screen is opened.
        PlayerLevelUpLayer::create();
        EXPECT_EQ(user->getBeforeMaxCost(), row.beforeCost);
        EXPECT_EQ(user->getMaxStamina(), row.newAp);
        EXPECT_EQ(user->getMaxPower(), row.newBc);
        EXPECT_EQ(user->getMaxCost(), row.newCost);
        EXPECT_EQ(user->getFriendData()->getFriendsMaxNum(), row.newFriendsMax);
    }
    // The user data is shared by the whole process, so the extreme values of the last rows are
    // dropped before another test uses it.
    UserData::resetSharedUserData();
}

// Fixture for the result screen. It starts from an empty fight of a user outside the tutorial, and
// a test adds just the rewards and flags it is about.
class FightResult : public ScreenFixture, public PlayerLevelUpDelegate {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "headicon.zip", "itemicon.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        // The fight is initialised before its result is fetched, so that the pointer kept here
        // belongs to this test's fight.
        BattleMgr::shareBattleMgr()->initForPlayer();
        result = BattleMgr::shareBattleMgr()->getResult();
        // The tutorial changes what happens on leaving, so it is off by default; the last test
        // turns it on itself.
        UserData::sharedUserData()->setIsNewUser(false);
        ScreenRegistry& registry = ScreenRegistry::shared();
        // The screens that can follow are replaced by notes holding their arguments. Returning
        // null means that none of them is built.
        registry.wakenBoss = [this](const char* uid) -> plat::Layer* {
            asked.push_back("wakenBoss " + std::string(uid));
            return nullptr;
        };
        registry.towerTalk = [this](int talk, int mode) -> plat::Layer* {
            asked.push_back("towerTalk " + std::to_string(talk) + " " + std::to_string(mode));
            return nullptr;
        };
    }

    void afterLevelUp() override { ++afterLevelUps; }

    FightResultLayer* openResult()
    {
        // The screen pointer is looked up after opening, and is null if another screen is showing.
        // The tests that follow the counting frame by frame use openScreen and do their own
        // stepping.
        open([] { SceneMgr::goFightResultUI(); });
        return currentScreenAs<FightResultLayer>();
    }

    // Taps until every row has shown; the taps it took.
    int finish(FightResultLayer* screen)
    {
        int taps = 0;
        // A screen that is already finished takes no taps and gives 0. The limit of 20 ends the
        // loop if the rows never finish.
        while (!screen->getIsFinished() && taps < 20) {
            tapAt(plat::Point(320, 480));
            ++taps;
        }
        return taps;
    }

    // Borrowed from BattleMgr and not freed here. Changes made through it are what the next opened
    // result screen shows.
    BattleResultData* result = nullptr;
    std::vector<std::string> asked;
    int afterLevelUps = 0;
};

TEST_F(FightResult, RowsCountUpInAboutTenTicksAndShowTheirExactValue)
{
    // The rewards are set before the screen opens, because its rows are made from them.
    result->setIsVictory(true);
    result->setCashAdd(25);
    result->setExpAdd(7);
    FightResultLayer* screen = nullptr;
    openScreen([] { SceneMgr::goFightResultUI(); });
    screen = currentScreenAs<FightResultLayer>();
    ASSERT_NE(screen, nullptr) << dump();
    // Cash, experience, the level row.
    ASSERT_EQ(screen->getRowCount(), 3);
    struct Row {
        int row;
        std::vector<std::string> counts;
        std::string last;
    };
    // The counts are the values seen on the way. For 25 the step is 3, so it counts 3 to 24 in
    // eight ticks, and the next tick shows 25 itself instead of 27. For 7 the step is 1, and it
    // reaches the target by counting.
    const std::vector<Row> rows = {
        { 0, { "3", "6", "9", "12", "15", "18", "21", "24" }, "25" },
        { 1, { "1", "2", "3", "4", "5", "6", "7" }, "7" },
    };
    // Past the entrance: each tick of 0.06 s counts one step.
    for (int frame = 0; frame < 120 && screen->getCurrentRow() == 0; ++frame)
        step();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.row);
        // The current row is counted from 1 while it runs, and 0 means that none has started. Row
        // index 0 is therefore counting when the value is 1.
        ASSERT_EQ(screen->getCurrentRow(), row.row + 1);
        std::vector<std::string> seen;
        plat::LabelTTF* value = screen->valueOfRow(row.row);
        ASSERT_NE(value, nullptr);
        std::string last = value->getString();
        for (int frame = 0; frame < 600 && screen->getCurrentRow() == row.row + 1; ++frame) {
            step();
            // A change is recorded only while the row is still running. The jump to the exact
            // value comes together with the move to the next row, so 25 is missing from the list
            // and is checked separately.
            if (value->getString() != last && screen->getCurrentRow() == row.row + 1)
                seen.push_back(value->getString());
            last = value->getString();
        }
        EXPECT_EQ(seen, row.counts);
        EXPECT_EQ(value->getString(), row.last);
    }
    // The level row has nothing to count, so the screen is finished as soon as the experience row
    // is done.
    EXPECT_TRUE(screen->getIsFinished());
}

TEST(FightResultRules, TheCounterStepIsATenthRoundedUp)
{
    struct Row {
        int target;
        int step;
    };
    // 10 gives 1 but 11 already gives 2, and 25 gives 3. Zero and negative targets still give 1,
    // so a counter never stands still. The highest int gives 214748365, which must be reached
    // without an overflow in the rounding.
    const std::vector<Row> rows = {
        { 1, 1 }, { 7, 1 }, { 10, 1 }, { 11, 2 }, { 25, 3 }, { 0, 1 }, { -2, 1 }, { kMax, 214748365 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        EXPECT_EQ(FightResultLayer::stepFor(row.target), row.step);
    }
}

TEST_F(FightResult, ARowAtTheHighestIntCountsUpToIt)
{
    result->setIsVictory(true);
    // Without cash the experience row is the first one, so it is row 0 below.
    result->setExpAdd(kMax);
    openScreen([] { SceneMgr::goFightResultUI(); });
    FightResultLayer* screen = currentScreenAs<FightResultLayer>();
    ASSERT_NE(screen, nullptr) << dump();
    for (int frame = 0; frame < 120 && screen->getCurrentRow() == 0; ++frame)
        step();
    ASSERT_EQ(screen->getCurrentRow(), 1);
    plat::LabelTTF* value = screen->valueOfRow(0);
    ASSERT_NE(value, nullptr);
    std::vector<std::string> seen;
    std::string last = value->getString();
    for (int frame = 0; frame < 600 && screen->getCurrentRow() == 1; ++frame) {
        step();
        if (value->getString() != last && screen->getCurrentRow() == 1)
            seen.push_back(value->getString());
        last = value->getString();
    }
    std::vector<std::string> counts;
    // Nine steps reach 1932735285. A tenth would be 2147483650, three above the highest int, so
    // the counter has to go straight to the target instead of adding first and comparing
    // afterwards.
    for (long long k = 1; k <= 9; ++k)
        counts.push_back(std::to_string(k * 214748365));
    EXPECT_EQ(seen, counts);
    EXPECT_EQ(value->getString(), "2147483647");
}

TEST_F(FightResult, ACoinLimitTextStaysAndALostFightWithoutRewardsIsFinishedAtOnce)
{
    result->setIsVictory(false);
    FightResultLayer* screen = openResult();
    ASSERT_NE(screen, nullptr);
    // With no rewards only one row is left, and it does not count, so the screen is finished
    // without a tap.
    EXPECT_EQ(screen->getRowCount(), 1);
    EXPECT_TRUE(screen->getIsFinished());

    // A coin reward of -1 is a marker, not an amount: the row shows the daily limit text in place
    // of a number.
    result->setCoinAdd(-1);
    result->setIsVictory(true);
    screen = openResult();
    ASSERT_NE(screen, nullptr);
    finish(screen);
    ASSERT_NE(screen->valueOfRow(0), nullptr);
    // Finishing the rows writes their end values. The text must survive that and not be replaced
    // by "-1".
    EXPECT_EQ(screen->valueOfRow(0)->getString(), text(FightResultLayer::kStrings, "coinDayMax"));
}

TEST_F(FightResult, ALevelUpShowsFirstAndItsTapAfterTheRevealStartsTheRows)
{
    result->setIsVictory(true);
    result->setExpAdd(30);
    // This flag makes the result screen open the pop-up first; the rows wait until it is closed.
    UserData::sharedUserData()->setIsLevelUp(true);
    UserData::sharedUserData()->setLevel(12);
    openScreen([] { SceneMgr::goFightResultUI(); });
    FightResultLayer* screen = currentScreenAs<FightResultLayer>();
    ASSERT_NE(screen, nullptr);
    step();
    auto* popUp = dynamic_cast<PlayerLevelUpLayer*>(plat::SceneInspector::findByName(screen, "levelUp"));
    ASSERT_NE(popUp, nullptr) << dump();
    // Opening the pop-up uses up the flag, so a later result screen does not show the same
    // level-up again.
    EXPECT_FALSE(UserData::sharedUserData()->getIsLevelUp());
    // 2.9 s: the reveal is not over, the tap does nothing.
    step(int(2.9f * 60) - 1);
    tapAt(plat::Point(320, 480));
    EXPECT_NE(plat::SceneInspector::findByName(screen, "levelUp"), nullptr);
    // The row counter is still 0, so the early tap did not reach the rows behind the pop-up
    // either.
    EXPECT_EQ(screen->getCurrentRow(), 0);
    // Twelve more frames, or 0.2 s, bring the time past the end of the reveal, and the tick count
    // has then reached its full value.
    step(12);
    EXPECT_EQ(popUp->getTicks(), PlayerLevelUpLayer::kTicks);
    tapAt(plat::Point(320, 480));
    // The pop-up is searched for by name again, because the pointer taken earlier may no longer be
    // valid once the tap has closed it.
    EXPECT_EQ(plat::SceneInspector::findByName(screen, "levelUp"), nullptr);
    // The same tap that closes the pop-up starts the first row, so no second tap is needed.
    EXPECT_EQ(screen->getCurrentRow(), 1);
}

TEST_F(FightResult, LeavingByFightKind)
{
    UserData* user = UserData::sharedUserData();
    UserBehemothData* behemoths = user->getBehemothData();
    // The behemoth being fought is kept in the user data; going back to its info screen needs to
    // know which one it was.
    behemoths->setCurFightUID(plat::String::create("b7"));
    holdUnanswered();
    struct Row {
        const char* what;
        bool behemoth;
        bool victory;
        const char* wake;
        std::vector<int> stack;  // before the result
        std::vector<std::string> sent;
        std::vector<std::string> asked;
    };
    // Each row gives the fight's kind and outcome, the screens opened before it, and then the
    // requests and screens expected on leaving. A woken boss takes the place of the return to the
    // info screen, so that row expects a screen and no request.
    const std::vector<Row> rows = {
        { "a lost behemoth fight back to its info", true, false, nullptr,
          { ScreenId::kBossList, ScreenId::kBehemothInfo, ScreenId::kFightPlayer },
          { "RequestForBossInfoWithBossID" }, {} },
        { "a won behemoth fight that woke one", true, true, "b9",
          { ScreenId::kBossList, ScreenId::kBehemothInfo, ScreenId::kFightPlayer }, {}, { "wakenBoss b9" } },
        { "a won behemoth fight back to its info", true, true, nullptr,
          { ScreenId::kBossList, ScreenId::kBehemothInfo, ScreenId::kFightPlayer },
          { "RequestForBossInfoWithBossID" }, {} },
        { "a duel", false, true, nullptr, { ScreenId::kPVPInfo, ScreenId::kPVPList, ScreenId::kFightPlayer },
          { "RequestForPVPList" }, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        asked.clear();
        endOutstanding();
        // The presence of a boss object tells a behemoth fight from a duel, so it has to be
        // cleared for the duel or the boss of the row before would still count.
        if (row.behemoth) {
            bossTroop* boss = bossTroop::create();
            boss->setBossType(2);
            BattleMgr::shareBattleMgr()->setBoss(boss);
        } else {
            BattleMgr::shareBattleMgr()->setBoss(nullptr);
        }
        result->setIsVictory(row.victory);
        // Set to null where no boss woke, so that nothing carries over from an earlier row.
        result->setBossWakeUID(row.wake ? plat::String::create(row.wake) : nullptr);
        // The way back depends on the screens below the result, so they are stacked in the order
        // in which a player would have opened them, beginning with the fight menu.
        scenes->swapUIto(ScreenId::kFightMenu, nullptr);
        for (int id : row.stack)
            scenes->swapUIto(id, nullptr);
        FightResultLayer* screen = openResult();
        ASSERT_NE(screen, nullptr);
        // A lost behemoth fight says so first; a touch closes the notice.
        if (row.behemoth && !row.victory) {
            expectPopBox(std::nullopt, text(FightResultLayer::kStrings, "pushDesc3"), -5);
            tapAt(plat::Point(320, 480));
            step();
        }
        // The notice has to be gone before the rows are finished, since it would take the taps
        // meant for the screen. The other kinds of fight must not show one at all.
        expectNoPopBox();
        finish(screen);
        // Throws away what was sent while opening and counting, so that the comparison below sees
        // only what the leaving tap caused.
        takeSent();
        tapAt(plat::Point(320, 480));
        step(2);
        EXPECT_EQ(takeSent(), row.sent);
        EXPECT_EQ(asked, row.asked);
        // The awakening is used up on leaving: its ID is cleared from the result, which the screen
        // would otherwise read again.
        if (row.wake) {
            EXPECT_EQ(result->getBossWakeUID(), nullptr) << "the awakening plays once";
        }
    }
}

TEST_F(FightResult, AFirstTowerWinWithAStoryOpensTheTalkAndTheTutorialMovesOn)
{
    UserData* user = UserData::sharedUserData();
    BossTowerData* tower = user->getBattleData()->getBossTowerInfo();
    ASSERT_NE(tower, nullptr);
    // The boss ID has to match the key "3" in the dictionary below, because the progress of the
    // current boss is found through it.
    tower->setCurBossID(3);
    TowerBossProgressInfo* progress = TowerBossProgressInfo::create();
    // Not won before means that this victory is the first one, which is the condition for the
    // story after the fight.
    progress->setIsWin(false);
    plat::Dictionary* bosses = plat::Dictionary::create();
    bosses->setObject(progress, "3");
    tower->setDtBoss(bosses);
    TowerBossInfo* boss = TowerBossInfo::create();
    // This number names the talk to open; it comes back as the first number in "towerTalk 12 2".
    boss->setStoryOut(12);
    tower->setTowerBosinfo(boss);
    result->setIsVictory(true);
    scenes->swapUIto(ScreenId::kFightMenu, nullptr);
    for (int id : { ScreenId::kTowerMain, ScreenId::kTowerBossInfo, ScreenId::kFightPlayer })
        scenes->swapUIto(id, nullptr);
    FightResultLayer* screen = openResult();
    ASSERT_NE(screen, nullptr);
    finish(screen);
    tapAt(plat::Point(320, 480));
    step(2);
    // The whole list is compared, so the talk must be asked for exactly once and nothing else with
    // it.
    EXPECT_EQ(asked, std::vector<std::string> { "towerTalk 12 2" });

    struct Row {
        int step;
        int next;
    };
    // Steps 2 and 31 are the tutorial's fights, and leaving their result moves the user on by one.
    // Step 20 is not one of them and has to stay, which shows that the advance is tied to the step
    // and not to the screen.
    for (const Row& row : { Row { 2, 3 }, Row { 31, 32 }, Row { 20, 20 } }) {
        SCOPED_TRACE(row.step);
        user->setIsNewUser(true);
        // The step is set before the screen opens and read after the leaving tap, so the change is
        // caused by one pass through the result screen.
        user->setNewStep(row.step);
        screen = openResult();
        ASSERT_NE(screen, nullptr);
        finish(screen);
        tapAt(plat::Point(320, 480));
        EXPECT_EQ(user->getNewStep(), row.next);
    }
}

}  // namespace
