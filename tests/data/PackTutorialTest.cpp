// The generated sample pack's tutorial table, loaded as the loading screen
// loads it, against the tutorial state and the fight-log model.

#include "data/tables/BaseData.h"

#include "BuildConfig.h"
#include "Classes/utility/PackageFiles.h"
#include "Classes/utility/UnzipFile.h"
#include "Classes/utility/ZipArchive.h"
#include "data/player/BattleInfoData.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "data/player/CardData.h"
#include "data/player/PVPPlayerData.h"
#include "data/player/UserData.h"
#include "data/fight/aniBlock.h"
#include "data/fight/bossTroop.h"
#include "data/fight/logData.h"
#include "data/fight/playerCardDetail.h"
#include "data/fight/playerTroop.h"
#include "platform/base/Array.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "platform/files/FileUtils.h"
#include "support/CapturedLog.h"
#include "support/PackTables.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The steps that the tutorial's screens move through, in order (the bottom
// bar's card button at step 13, which would set 14, lies outside the touch
// window).
std::vector<int> scriptedPath()
{
    std::vector<int> steps;
    // Yields 32 steps, 1 to 13 and 15 to 33, so back() is 33, which the tests take as the end of
    // the tutorial.
    for (int step = 1; step <= 33; ++step)
        if (step != 14)
            steps.push_back(step);
    return steps;
}

// The ids that the tutorial's screen dispatch opens, and the tutorial card
// manager, which its opening screens show themselves at steps 16, 18 and 25.
const std::set<int> kGuideScreens = {1001, 1003, 1004, 1023, 1025, 1027, 1040, 1041, 1042, 1043, 1046, 1048};
// Left out of kGuideScreens on purpose of the check below: an entry naming it passes only at the
// three steps listed above.
constexpr int kGuideCardManager = 1045;
// Also a member of kGuideScreens; it has a name of its own because the two fight steps must open
// exactly this screen.
constexpr int kGuideFightReplay = 1040;

class PackTutorial : public WorldTest {
protected:
    void SetUp() override
    {
        plat::FileUtils::getInstance().setPackageFolder(GW_RESPACK_DIR);
        std::string error;
        ASSERT_TRUE(m_tables.load(error)) << error;
        // The helpers below dereference tutorial() unchecked, so a missing table has to stop the
        // test here.
        ASSERT_NE(tutorial(), nullptr);
    }
    static BaseData* data() { return BaseData::shareBaseData(); }
    static plat::Dictionary* tutorial() { return data()->getdtTutorialData(); }
    static const plat::Dictionary* stepEntry(int step) { return tutorial()->objectForKeyAs<plat::Dictionary>(step); }
    // Reads without a null check: the entry must exist and hold the key.
    static int intField(const plat::Dictionary* entry, const char* key) { return entry->valueForKey(key)->intValue(); }
    static bool isSpirit(int id) { return data()->getdtSpiritDatas()->objectForKey(id) != nullptr; }

    // A new player as the player reply makes one, then the step.
    BattleMgr* playStep(int step)
    {
        // Assigning m_user lets go of the player of an earlier call, so pointers taken from that
        // player must not be used afterwards.
        m_user = UserData::create();
        m_user->initCardForNewUser();
        m_user->setNewStep(1);
        // Goes from step 1 to the wanted step in one call, without asking for the steps between.
        // The fight is then read from the shared BattleMgr and not from the user, so the next
        // playStep works on the same manager.
        m_user->updateStepForNewUser(step);
        return BattleMgr::shareBattleMgr();
    }
    std::set<int> ownedCardTypes() const
    {
        // A set of type ids, so two cards of one type count once and a lookup gives 0 or 1.
        std::set<int> types;
        for (const auto& entry : *m_user->getPicData()->getDtCards())
            types.insert(static_cast<CardData*>(entry.object.get())->getTypeID());
        return types;
    }

    testing_support::PackTables m_tables;
    // Keeps the player alive after playStep returns, for as long as a test reads from it.
    plat::RefPtr<UserData> m_user;
};

TEST_F(PackTutorial, EveryStepOfTheScriptedPathHasAnEntryItsDispatcherCanRun)
{
    const std::vector<int> path = scriptedPath();
    for (int step : path) {
        SCOPED_TRACE("step " + std::to_string(step));
        const plat::Dictionary* entry = stepEntry(step);
        ASSERT_NE(entry, nullptr);
        for (const char* key : {"type", "content_id", "remark_content", "tip_content"})
            EXPECT_NE(entry->objectForKey(key), nullptr) << key;
        const int type = intField(entry, "type");
        const int content = intField(entry, "content_id");
        // The type decides what content_id means: a talk for 1, a screen for 2. For 3 and 4 only
        // the step at which the type may occur is checked.
        switch (type) {
        case 1: {
            const auto* talk = data()->getdtTalkData()->objectForKeyAs<plat::Dictionary>(content);
            ASSERT_NE(talk, nullptr) << "talk " << content;
            const auto* lines = talk->objectForKeyAs<plat::Array>("talk");
            ASSERT_NE(lines, nullptr);
            EXPECT_GT(lines->count(), 0u);
            std::vector<unsigned char> background;
            // The background is an entry of a second archive, read straight from the package
            // folder. A picture that is absent, or that does not open with the archive password,
            // fails here and not first on the screen.
            EXPECT_TRUE(ZipArchive::readEntryAt(std::string(GW_RESPACK_DIR) + "/sbg.zip",
                talk->valueForKey("bg")->getCString(), BuildConfig::kArchivePassword, background));
            break;
        }
        case 2:
            // Example: 1045 at step 16 passes, while 1045 at step 17 fails, since the set does not
            // hold it. In the same way 1040 would fail at step 16.
            if (step == 16 || step == 18 || step == 25)
                EXPECT_EQ(content, kGuideCardManager);
            else
                EXPECT_EQ(kGuideScreens.count(content), 1u) << "screen " << content;
            break;
        case 3:
            EXPECT_EQ(step, 19) << "only the material pick moves the card manager's touch window";
            break;
        case 4:
            EXPECT_EQ(step, path.back()) << "the tutorial ends only at its last step";
            break;
        default:
            ADD_FAILURE() << "type " << type;
        }
    }
    // The loop only bars type 4 from the earlier steps. This line demands it of step 33, so
    // together they leave exactly one ending on the path.
    EXPECT_EQ(intField(stepEntry(path.back()), "type"), 4);
    EXPECT_FALSE(stepEntry(8)->valueForKey("tip_content")->empty()) << "the exploration shows it";
    // The loop above would accept any guide screen at these steps. They are the two steps whose
    // fights are played through further down, so they must open the replay.
    for (int step : {2, 31}) {
        SCOPED_TRACE("step " + std::to_string(step));
        EXPECT_EQ(intField(stepEntry(step), "type"), 2);
        EXPECT_EQ(intField(stepEntry(step), "content_id"), kGuideFightReplay);
    }
}

TEST_F(PackTutorial, TutorialCardsAreCardsOfTheSpiritTable)
{
    // The two starting cards, the explored card and the drawn card.
    for (int type : {26, 116, 9, 1}) {
        SCOPED_TRACE("card type " + std::to_string(type));
        // Neither check is fatal, so one run reports every card that lacks a row or a name.
        EXPECT_TRUE(isSpirit(type));
        EXPECT_NE(data()->getSpiritNameByID(type), nullptr);
    }
}

TEST_F(PackTutorial, TutorialChapterAndOpponentHaveTheirNames)
{
    playStep(6);
    BattleInfoData* campaign = m_user->getBattleData()->getBattleInfo();
    // 10001 is the id of the big battle, and together with 1 it addresses a sub-battle inside it.
    // Each pointer is asserted before the next line reads through it.
    ASSERT_NE(campaign->getBigBattle(10001), nullptr);
    ASSERT_NE(campaign->getBigBattle(10001)->get_name(), nullptr);
    EXPECT_FALSE(campaign->getBigBattle(10001)->get_name()->empty());
    ASSERT_NE(campaign->getSubBattle(10001, 1), nullptr);
    ASSERT_NE(campaign->getSubBattle(10001, 1)->get_name(), nullptr);
    EXPECT_FALSE(campaign->getSubBattle(10001, 1)->get_name()->empty());

    // This replaces m_user, so campaign, which came from the former player, is not to be used from
    // here on.
    playStep(29);
    // The list is a dictionary keyed by text, hence "0" for the opponent and not a numeric index.
    auto* opponent = m_user->getFightData()->getDtPVPList()->objectForKeyAs<PVPPlayerData>("0");
    ASSERT_NE(opponent, nullptr);
    ASSERT_NE(opponent->getNickname(), nullptr);
    EXPECT_FALSE(opponent->getNickname()->empty());
}

// The expected outcome of one scripted fight. towerBoss selects which kind of opponent is checked,
// and blocks is the exact length of the fight log.
struct ScriptedFight {
    int step;
    bool towerBoss;
    int expAdd;
    int soulLampAdd;
    int coinAdd;
    std::size_t blocks;
};

TEST_F(PackTutorial, ScriptedFightsHoldAWonFightOfThePlayersCards)
{
    // Step 2 is won against a boss in three blocks for 15 experience and 30 coins, with no soul
    // lamp. Step 31 is won against a player's troop in two blocks for 20 experience, 40 coins and
    // one soul lamp.
    const std::vector<ScriptedFight> fights = {
        {2, true, 15, 0, 30, 3},
        {31, false, 20, 1, 40, 2},
    };
    for (const ScriptedFight& row : fights) {
        SCOPED_TRACE("step " + std::to_string(row.step));
        // Made anew for each row and before the step is played, so it holds what this fight logs
        // and nothing from the row before.
        CapturedLog log;
        BattleMgr* fight = playStep(row.step);
        // A line that mentions BattleMgr fails the row, even if the fight itself comes out as
        // expected.
        EXPECT_EQ(log.text().find("BattleMgr"), std::string::npos) << log.text();

        BattleResultData* result = fight->getResult();
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(result->getIsVictory());
        EXPECT_EQ(result->getExpAdd(), row.expAdd);
        EXPECT_EQ(result->getSoulLampAdd(), row.soulLampAdd);
        EXPECT_EQ(result->getCoinAdd(), row.coinAdd);

        // Player 1 fights with cards the new player owns, pictured by one of them.
        playerTroop* player = fight->getPlayer1();
        ASSERT_NE(player, nullptr);
        ASSERT_GT(player->getArCards()->count(), 0u);
        const std::set<int> owned = ownedCardTypes();
        for (const auto& object : *player->getArCards()) {
            auto* card = static_cast<playerCardDetail*>(object.get());
            EXPECT_EQ(owned.count(card->getCid()), 1u) << "card " << card->getCid();
            EXPECT_NE(card->get_Name(), nullptr);
        }
        EXPECT_EQ(owned.count(player->getIconID()), 1u);
        EXPECT_GT(player->getHpMax(), 0);

        // Both are filled through references. Starting at 0 means that a call which leaves them
        // untouched fails the check for a positive health.
        int opponentBegin = 0;
        int opponentMax = 0;
        fight->player2BeginHP(opponentBegin, opponentMax);
        EXPECT_GT(opponentBegin, 0);
        EXPECT_LE(opponentBegin, opponentMax);
        // A fight has either a boss or a second player, and the getter of the other must give
        // null.
        if (row.towerBoss) {
            ASSERT_NE(fight->getBoss(), nullptr);
            EXPECT_EQ(fight->getPlayer2(), nullptr);
            bossTroop* boss = fight->getBoss();
            EXPECT_EQ(boss->getBossType(), 1);
            EXPECT_NE(data()->getdtBossDatas()->objectForKey(boss->getBossID()), nullptr);
            playerCardDetail* bossCard = boss->getBCard();
            ASSERT_NE(bossCard->get_Name(), nullptr) << "the boss is a row of the tower boss table";
            EXPECT_FALSE(bossCard->get_Name()->empty());
            EXPECT_TRUE(isSpirit(bossCard->getPid())) << "the boss is pictured by a card picture";
            // The status has to lie in 1 to 3, both ends included.
            EXPECT_GE(bossCard->getStatus(), 1);
            EXPECT_LE(bossCard->getStatus(), 3);
        } else {
            ASSERT_NE(fight->getPlayer2(), nullptr);
            EXPECT_EQ(fight->getBoss(), nullptr);
            playerTroop* opponent = fight->getPlayer2();
            ASSERT_GT(opponent->getArCards()->count(), 0u);
            for (const auto& object : *opponent->getArCards())
                EXPECT_TRUE(isSpirit(static_cast<playerCardDetail*>(object.get())->getCid()));
            EXPECT_TRUE(isSpirit(opponent->getIconID()));
        }

        // Every action is of a card of its side; the last one ends the opponent.
        plat::Array* blocks = fight->getArLog();
        ASSERT_EQ(blocks->count(), row.blocks);
        for (std::size_t r = 0; r < blocks->count(); ++r) {
            SCOPED_TRACE("block " + std::to_string(r));
            // The block index serves as the round number, so rounds count from 0: a fight of three
            // blocks asks for rounds 0, 1 and 2.
            const int round = static_cast<int>(r);
            auto* block = static_cast<aniBlock*>(blocks->objectAtIndex(r));
            ASSERT_NE(block->getLog1(), nullptr);
            EXPECT_EQ(block->getLog1()->getPlayer(), 1);
            EXPECT_GE(fight->getIndexOfPlayer1CardAtRound(round), 0);
            // The second action is optional: a block may hold player 1's action alone. Where there
            // is one, it must belong to player 2 and leave player 1 with health.
            if (block->getLog2()) {
                EXPECT_EQ(block->getLog2()->getPlayer(), 2);
                EXPECT_GE(fight->getIndexOfPlayer2CardAtRound(round), 0);
                EXPECT_GT(block->getLog2()->getHp1(), 0) << "player 1 survives every attack";
            }
        }
        // count() - 1 is in range, since the assert above fixed the count at 3 or 2. The fight
        // must end on player 1's action, with the opponent at exactly 0.
        logData* last = static_cast<aniBlock*>(blocks->objectAtIndex(blocks->count() - 1))->getLog1();
        EXPECT_EQ(last->getHp2(), 0);
        EXPECT_GT(last->getHp1(), 0);
        // The manager is shared, so without this clean-up the next row could read the fight of
        // this one. The drain comes last, so that it also frees what the two lines before it let
        // go. The raw pointers taken above are dead afterwards.
        m_user = nullptr;
        BattleMgr::shareBattleMgr()->clearData();
        plat::AutoreleasePool::getInstance().drain();
    }
}

}  // namespace
