/*
 * Plays whole sequences of fight requests against a locally started test server and checks the
 * screens and records that the replies produce. Setup starts the server, then points the client's
 * connection and user at it. After that the tests go through answered, which sends one request,
 * waits for its reply and returns the screen now shown. Later steps take their ids from records
 * filled by earlier replies, so the order of requests within a test matters.
 */
#include "FightReplyFixture.h"

#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "data/fight/BattleMgr.h"
#include "data/player/BehemothInfoData.h"
#include "data/player/BigBattleInfoData.h"
#include "data/player/SubBattleInfoData.h"
#include "data/player/TowerBossProgressInfo.h"
#include "data/player/UserData.h"
#include "net/GameNetConnect.h"
#include "net/LoadingService.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "support/LocalServerRun.h"
#include "tools/testserver/GameWorld.h"
#include "tools/testserver/WorldState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The requests of the campaign, the tower, the bosses, PvP, the ranking and
// the stage modes sent through the transport to the whole local test server
// as the returning player, and their replies parsed into the records and
// screens.

namespace {

class FightRoads : public FightReplyFixture {
protected:
    void SetUp() override
    {
        FightReplyFixture::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so it
        // has to be tested for here before net and user are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        run = testing_support::LocalServerRun::start(testserver::Profile::Returning);
        ASSERT_TRUE(run);
        // Client and server must share one key, or neither could read the other's frames.
        net->setCipherKey(testing_support::LocalServerRun::kCipherKey);
        net->setServerPort(run->ports().game.at(0));
        // The uid is looked up in the server's own world, so the client's requests name an account
        // which that world holds.
        user->setUserID(run->world().withWorld(
            [](testserver::World& world) { return world.findAccount(testserver::profiles::kReturningAccount)->uid; }));
    }

    // Sends the request and handles its reply; the screen it opened.
    int answered(const std::function<void()>& request)
    {
        request();
        // Non-fatal checks are used because gtest's ASSERT macros need a function returning void.
        // The screen is read last, after the reply has been handled.
        EXPECT_TRUE(settle());
        expectNoPopBox();
        expectOverlayGone();
        return currentScreen();
    }

    // Owned by the test object, so the server keeps running through the test body and stops when
    // the fixture is destroyed.
    std::unique_ptr<testing_support::LocalServerRun> run;
};

TEST_F(FightRoads, ExploringAStageOfAnOpenChapter)
{
    ASSERT_EQ(answered([] { LoadingService::RequestForEnterBattleMainUI(); }), ScreenId::kBattleMain);
    BattleInfoData* campaign = user->getBattleData()->getBattleInfo();
    int chapterId = 0;
    // The loop does not stop at the first match, so with several chapters of type 0 the last key
    // wins. If none matches, chapterId stays 0 and the assertion below ends the test.
    for (const std::string& key : campaign->getDtBigBattle()->keys()) {
        BigBattleInfoData* chapter = campaign->getDtBigBattle()->objectForKeyAs<BigBattleInfoData>(key);
        if (chapter->get_type() == 0)
            chapterId = chapter->get_BigBattleID();
    }
    ASSERT_NE(chapterId, 0) << "a chapter being explored";

    // The stages are read after this reply, from the same campaign object that the first reply
    // filled.
    ASSERT_EQ(answered([chapterId] { LoadingService::RequestForEnterBigBattleUIWithBigBattleID(chapterId); }),
              ScreenId::kBigBattle);
    SubBattleInfoData* stage = nullptr;
    for (const std::string& key : campaign->getBigBattle(chapterId)->getDtSubBattle()->keys()) {
        SubBattleInfoData* candidate = campaign->getSubBattle(chapterId, std::stoi(key));
        // A stage qualifies if its status is set and its progress is below 100: one at 99 is
        // taken, one at 100 is passed over.
        if (candidate->get_status() && candidate->get_progress() < 100)
            stage = candidate;
    }
    ASSERT_NE(stage, nullptr) << "a stage still to explore";
    // Copied as a number, because the explore reply is expected to change this same stage object.
    const int before = stage->get_progress();

    // The stage's screen is opened directly, without a request, so that it is there to receive the
    // explore result which the journal check looks for.
    onScreen([chapterId, stage] { SceneMgr::goSubBattleUIWithBigID(chapterId, stage->getBattleID()); });
    const int staminaBefore = user->getStamina();
    EXPECT_EQ(answered([chapterId, stage] {
                  LoadingService::RequestForEnterSubBattleUIWithBigBattleID(chapterId, stage->getBattleID());
              }),
              ScreenId::kSubBattle);
    EXPECT_EQ(takeJournal().front(), "subBattle: subBattleExploreResultWithSuccess(object)");
    EXPECT_GT(stage->get_progress(), before);
    // Checks for a change in either direction, not specifically for a fall.
    EXPECT_NE(user->getStamina(), staminaBefore) << "the step's AP";
}

TEST_F(FightRoads, FightingATowerBossAndABoss)
{
    ASSERT_EQ(answered([] { LoadingService::RequestForEnterTowerMainUI(); }), ScreenId::kTowerMain);
    BossTowerData* tower = user->getBattleData()->getBossTowerInfo();
    int bossId = 0;
    for (const std::string& key : tower->getDtBoss()->keys()) {
        TowerBossProgressInfo* boss = tower->getDtBoss()->objectForKeyAs<TowerBossProgressInfo>(key);
        // Takes an unbeaten boss whose level has been reached: on floor 5, level 5 qualifies and
        // level 6 does not. The last match is kept.
        if (!boss->getIsWin() && boss->getTower_lv() <= tower->getFloor())
            bossId = boss->getBossId();
    }
    ASSERT_NE(bossId, 0) << "a floor boss still to beat";
    ASSERT_EQ(answered([bossId] { LoadingService::RequestForTowerBossInfo(bossId); }), ScreenId::kTowerBossInfo);
    const int screen = answered([bossId] { LoadingService::RequestForFightTowerBossWithBossID(bossId); });
    // A tower fight may open with a talk or go straight to the fight, so both screens count as
    // success.
    EXPECT_TRUE(screen == ScreenId::kTowerTalk || screen == ScreenId::kFightPlayer) << screen;
    BattleMgr* fight = BattleMgr::shareBattleMgr();
    EXPECT_NE(fight->getPlayer2(), nullptr);
    EXPECT_GT(fight->getArLog()->count(), 0u);

    ASSERT_EQ(answered([] { LoadingService::RequestForBossList(); }), ScreenId::kBossList);
    std::string fought;
    for (const std::string& uid : user->getBehemothData()->getDtBehemothList()->keys()) {
        // The uid is copied into a string of its own, so it stays valid while later replies update
        // the list.
        if (user->getBehemothData()->getBehemoth(uid)->getStatus() == BehemothInfoData::kStatusFighting)
            fought = uid;
    }
    ASSERT_FALSE(fought.empty()) << "a boss still fought";
    ASSERT_EQ(answered([&fought] { LoadingService::RequestForBossInfoWithBossID(plat::String::create(fought)); }),
              ScreenId::kBehemothInfo);
    ASSERT_EQ(answered([&fought] { LoadingService::RequestForFightBossWithBossID(fought.c_str(), 1); }),
              ScreenId::kFightPlayer);
    // A boss fight is checked through getBoss, whereas the tower fight above left its opponent in
    // getPlayer2.
    EXPECT_NE(fight->getBoss(), nullptr);
    EXPECT_GT(fight->getArLog()->count(), 0u);
}

TEST_F(FightRoads, DuelsTheRecordTheRankingAndAStageFight)
{
    ASSERT_EQ(answered([] { LoadingService::RequestForEnterPVP(); }), ScreenId::kPVPInfo);
    ASSERT_EQ(answered([] { LoadingService::RequestForPVPList(); }), ScreenId::kPVPList);
    std::vector<std::string> opponents = user->getFightData()->getDtPVPList()->keys();
    ASSERT_FALSE(opponents.empty());
    const int opponent = std::stoi(opponents.front());
    // The duel has to come before the record request, because the record is expected to hold at
    // least this fight.
    ASSERT_EQ(answered([opponent] { LoadingService::RequestForPVPFightWithPlayer(opponent); }), ScreenId::kFightPlayer);
    EXPECT_NE(BattleMgr::shareBattleMgr()->getPlayer2(), nullptr);

    ASSERT_EQ(answered([] { LoadingService::RequestForGrade(); }), ScreenId::kPVPGrade);
    ASSERT_NE(user->getFightData()->getArGrade(), nullptr);
    EXPECT_GT(user->getFightData()->getArGrade()->count(), 0u) << "the duel just fought";
    EXPECT_EQ(answered([opponent] { LoadingService::RequestForGetPVPPlayerInfoWithUID(opponent); }),
              ScreenId::kUserInfo);
    EXPECT_EQ(answered([] { LoadingService::requestForRankListNum(1); }), ScreenId::kRankList);
    EXPECT_NE(user->getFightData()->getArRank(), nullptr);

    ASSERT_EQ(answered([] { LoadingService::RequestForStageEnter(); }), ScreenId::kStageMain);
    // The stage type is client state set by hand here, to the same 0 that the two following
    // requests carry.
    user->getStageData()->setStageType(0);
    ASSERT_EQ(answered([] { LoadingService::RequestForStageBattle(0); }), ScreenId::kStageSub);
    ASSERT_EQ(answered([] { LoadingService::RequestForStageFight(0); }), ScreenId::kFightPlayer);
    // The duel also ended on the fight screen, so this flag is what tells a stage fight from it.
    EXPECT_TRUE(BattleMgr::shareBattleMgr()->getIsStage());
}

}  // namespace
