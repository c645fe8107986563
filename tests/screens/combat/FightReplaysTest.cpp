// Every fight kind replayed on the battle replay screen from the fight logs
// the local test server writes, as the returning player: every round plays,
// the HP at the end is the log's and the screen after it is asked for with
// the won card that sorts first.
#include "screens/combat/FightPlayerLayer.h"

#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "data/player/BattleInfoData.h"
#include "data/player/BehemothInfoData.h"
#include "data/player/BossTowerData.h"
#include "data/player/TowerBossProgressInfo.h"
#include "data/player/UserBattleData.h"
#include "data/player/UserBehemothData.h"
#include "data/player/UserData.h"
#include "data/player/UserFightData.h"
#include "data/player/UserStageData.h"
#include "net/GameNetConnect.h"
#include "net/LoadingService.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Integer.h"
#include "platform/base/String.h"
#include "platform/text/LabelTTF.h"
#include "support/LocalServerRun.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"
#include "tools/testserver/GameWorld.h"
#include "tools/testserver/Profiles.h"
#include "tools/testserver/WorldState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fixture that fetches its fights from a local test server, started afresh for each test, instead
// of building them by hand. Requests fill the user data and BattleMgr, and replay() then plays
// whatever fight is there.
class FightReplays : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "headicon.zip", "monpic.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        // The server has to be running before the next lines, since the game port is read from it
        // and the user ID is looked up in its world.
        run = testing_support::LocalServerRun::start(testserver::Profile::Returning);
        ASSERT_TRUE(run);
        net->setCipherKey(testing_support::LocalServerRun::kCipherKey);
        net->setServerPort(run->ports().game.at(0));
        // The world is reached through a callback and only the number is taken out of it, so no
        // pointer into the server's data is kept.
        UserData::sharedUserData()->setUserID(run->world().withWorld(
            [](testserver::World& world) { return world.findAccount(testserver::profiles::kReturningAccount)->uid; }));
        ScreenRegistry& registry = ScreenRegistry::shared();
        // The arguments are written into the entry so that a test can check which card is shown
        // and with which status, not just that the card screen was asked for.
        registry.cardInfo = [this](const char* uid, int status, int view) -> plat::Layer* {
            asked.push_back("cardInfo " + std::string(uid ? uid : "") + " " + std::to_string(status) + " "
                            + std::to_string(view));
            return nullptr;
        };
        registry.fightResult = [this]() -> plat::Layer* {
            asked.push_back("fightResult");
            return nullptr;
        };
    }

    // Sends one request and waits until it is settled, so that the next request can build on its
    // answer. The extra frame lets the screen act on what arrived.
    void answered(const std::function<void()>& request)
    {
        request();
        ASSERT_TRUE(settle());
        step();
    }

    // Plays the fight now in BattleMgr on the replay to its end (a tower
    // fight whose talk comes first opens the replay as the talk would).
    void replay(const char* kind)
    {
        SCOPED_TRACE(kind);
        // Some fights bring up the replay by themselves when their answer arrives. Opening it
        // again would start the fight over, so that is done only when another screen is showing.
        if (!currentScreenAs<FightPlayerLayer>())
            openScreen([] { SceneMgr::goFightPlayerUI(); });
        ASSERT_NE(currentScreenAs<FightPlayerLayer>(), nullptr) << dump();
        // Entries left from the fight before would end the frame loop at once.
        asked.clear();
        BattleMgr* fight = BattleMgr::shareBattleMgr();
        ASSERT_GT(fight->getArLog()->count(), 0u);
        // The limit is ten minutes of frames, because fights from the server can be much longer
        // than a hand-written one.
        for (int frame = 0; frame < 60 * 600 && asked.empty(); ++frame)
            step();
        ASSERT_EQ(asked.size(), 1u);
        // The won cards in byte order, the first one first; otherwise the result.
        BattleResultData* result = fight->getResult();
        // A fight without a result object is treated like one without won cards, so the result
        // screen is expected for it.
        std::vector<std::string> won = result ? result->getDtCards()->keys() : std::vector<std::string>();
        std::sort(won.begin(), won.end());
        if (won.empty()) {
            EXPECT_EQ(asked.front(), "fightResult");
        } else {
            const auto* status = result->getDtCards()->objectForKeyAs<plat::Integer>(won.front());
            // The entry must match as a whole. A won card "12" with status 1 would have to give
            // "cardInfo 12 1 3", where the closing 3 is the view the replay asks for.
            EXPECT_EQ(asked.front(), "cardInfo " + won.front() + " " + std::to_string(status->intValue()) + " 3");
        }
        for (int role : { 1, 2 }) {
            int damage = 0;
            int hp = 0;
            int max = 0;
            const int blocks = static_cast<int>(fight->getArLog()->count());
            // In block order: player 1's heal, its hit on player 2, player 2's
            // heal, its hit on player 1; each leaves the HP its log gives.
            int heal = 0;
            // The two players need separate walks because they heal at different points of a
            // block: player 1 before it is hit, player 2 after.
            if (role == 1) {
                fight->player1BeginHP(hp, max);
                for (int r = 0; r < blocks; ++r) {
                    fight->player1RestoreHP(heal, hp, max, r);
                    fight->player1BeAttacked(damage, hp, max, r);
                }
            } else {
                fight->player2BeginHP(hp, max);
                for (int r = 0; r < blocks; ++r) {
                    fight->player2BeAttacked(damage, hp, max, r);
                    fight->player2RestoreHP(heal, hp, max, r);
                }
            }
            auto* text = dynamic_cast<plat::LabelTTF*>(find("hpText" + std::to_string(role)));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->getString(), std::to_string(hp) + "/" + std::to_string(max)) << "role " << role;
        }
        EXPECT_EQ(missingPictures(), std::vector<std::string>());
        // The log is emptied so that lines from this fight are not counted against the next one in
        // the same test.
        clearLog();
    }

    // Owns the server; it stays up until the fixture is destroyed, so requests can be sent
    // throughout the test body.
    std::unique_ptr<testing_support::LocalServerRun> run;
    std::vector<std::string> asked;
};

// The four kinds run one after another on the same account and the same BattleMgr, so each fight
// also has to replace what the one before it left there.
TEST_F(FightReplays, EveryFightKindPlaysToItsEnd)
{
    UserData* user = UserData::sharedUserData();
    // A duel.
    answered([] { LoadingService::RequestForEnterPVP(); });
    answered([] { LoadingService::RequestForPVPList(); });
    std::vector<std::string> opponents = user->getFightData()->getDtPVPList()->keys();
    ASSERT_FALSE(opponents.empty());
    // The keys of the opponent list are user IDs written as text, while the fight request takes a
    // number.
    const int opponent = std::stoi(opponents.front());
    answered([opponent] { LoadingService::RequestForPVPFightWithPlayer(opponent); });
    replay("a duel");

    // A tower floor's boss.
    answered([] { LoadingService::RequestForEnterTowerMainUI(); });
    BossTowerData* tower = user->getBattleData()->getBossTowerInfo();
    int bossId = 0;
    for (const std::string& key : tower->getDtBoss()->keys()) {
        auto* boss = tower->getDtBoss()->objectForKeyAs<TowerBossProgressInfo>(key);
        // A boss qualifies if it is not beaten yet and its level is not above the current floor.
        // The loop does not stop at a match, so the last one in key order is taken; 0 means that
        // none was found.
        if (!boss->getIsWin() && boss->getTower_lv() <= tower->getFloor())
            bossId = boss->getBossId();
    }
    ASSERT_NE(bossId, 0);
    // The boss's info is requested before the fight, in the order in which a player passes through
    // the screens.
    answered([bossId] { LoadingService::RequestForTowerBossInfo(bossId); });
    answered([bossId] { LoadingService::RequestForFightTowerBossWithBossID(bossId); });
    replay("a tower boss");

    // A behemoth: a boss side without player 2.
    answered([] { LoadingService::RequestForBossList(); });
    std::string fought;
    for (const std::string& uid : user->getBehemothData()->getDtBehemothList()->keys()) {
        // Only a behemoth in the fighting state is picked, and the last match wins. An empty
        // string afterwards means the server's world offers none.
        if (user->getBehemothData()->getBehemoth(uid)->getStatus() == BehemothInfoData::kStatusFighting)
            fought = uid;
    }
    ASSERT_FALSE(fought.empty());
    answered([&fought] { LoadingService::RequestForBossInfoWithBossID(plat::String::create(fought)); });
    answered([&fought] { LoadingService::RequestForFightBossWithBossID(fought.c_str(), 1); });
    // The boss object marks this kind of fight, so the test makes sure it arrived before playing
    // the replay.
    ASSERT_NE(BattleMgr::shareBattleMgr()->getBoss(), nullptr);
    replay("a behemoth");

    // A stage-challenge fight.
    answered([] { LoadingService::RequestForStageEnter(); });
    // The stage type is set after the enter answer and before the battle request, so that this
    // answer cannot replace it.
    user->getStageData()->setStageType(0);
    answered([] { LoadingService::RequestForStageBattle(0); });
    answered([] { LoadingService::RequestForStageFight(0); });
    // Confirms that the answer really set up a stage fight; otherwise the replay below could pass
    // on another kind of fight.
    ASSERT_TRUE(BattleMgr::shareBattleMgr()->getIsStage());
    replay("a stage fight");
}

TEST_F(FightReplays, TheTutorialsScriptedFightsPlayToTheirResult)
{
    UserData* user = UserData::sharedUserData();
    // These two tutorial steps have a scripted fight. No request is sent here, so the fights do
    // not depend on the server's answers.
    for (int step : { 2, 31 }) {
        SCOPED_TRACE(step);
        user->setIsNewUser(true);
        // The user is put one step back and then moved on, for example from 1 to 2, so the step is
        // entered through the same update call as a normal advance.
        user->setNewStep(step - 1);
        user->updateStepForNewUser(step);
        openScreen([] { SceneMgr::goGuideFightPlayerUI(); });
        EXPECT_EQ(currentScreen(), ScreenId::kGuideFightPlayer);
        replay(step == 2 ? "the scripted tower-boss fight" : "the scripted arena fight");
    }
}

}  // namespace
