/*
 * Replays text fight logs through the shared BattleMgr and checks the answers it gives afterwards.
 * An init call picks the kind of fight, parseLog reads a log into it, and the queries then ask
 * about troops, cards and HP by block number, counted from 0. The init has to come first, because
 * it creates the troops, the result and the empty block list that parseLog fills. The fixture
 * supplies the card tables that turn ids in a log into names, elements and statistics. It also
 * empties the manager after each test, since one instance serves them all.
 */
#include "FightTables.h"

#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "data/fight/aniBlock.h"
#include "data/fight/bossTroop.h"
#include "data/fight/logData.h"
#include "data/fight/playerCardDetail.h"
#include "data/fight/playerTroop.h"
#include "support/CapturedLog.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// The destructor body runs before the members and the WorldTest base are torn down, so the manager
// drops its fight while the tables still exist.
class BattleMgrFixture : public WorldTest {
protected:
    BattleMgrFixture() { tables.addSampleSpirits(); }
    ~BattleMgrFixture() override { mgr->clearData(); }

    // Takes the init as a member pointer so that a table of cases can name the kind of fight as
    // data.
    void start(void (BattleMgr::*init)()) { (mgr->*init)(); }

    // Expects r to be inside the block list; the test that uses it checks the list's count first.
    aniBlock* block(int r) const { return mgr->getArLog()->objectAtIndexAs<aniBlock>(r); }

    // Flattens the troop's cards to their ids in slot order, so one vector comparison covers which
    // cards are there, their order and their number.
    std::vector<int> cardIds(const playerTroop* troop) const
    {
        std::vector<int> ids;
        for (const auto& object : *troop->getArCards())
            ids.push_back(static_cast<playerCardDetail*>(object.get())->getCid());
        return ids;
    }

    // A troop without combos has a null list. This helper turns that into an empty vector, so a
    // test that cares about the null has to read getArCombs itself.
    std::vector<std::string> combos(const playerTroop* troop) const
    {
        std::vector<std::string> ids;
        if (troop->getArCombs()) {
            for (const auto& object : *troop->getArCombs())
                ids.push_back(static_cast<plat::String*>(object.get())->getString());
        }
        return ids;
    }

    FightTables tables;
    BattleMgr* mgr = BattleMgr::shareBattleMgr();
};

using BattleMgrSampleFight = BattleMgrFixture;

// The alias gives the sample-log tests a suite name of their own while they keep sharing the
// fixture class.
TEST_F(BattleMgrSampleFight, ParsesIntoTwoTroopsAndThreeBlocks)
{
    // Opened before the parse so that a complaint about the sample log would be counted.
    CapturedLog log;
    mgr->initForPlayer();
    ASSERT_TRUE(mgr->parseLog(BattleMgr::sampleFightLog()));
    EXPECT_EQ(log.count(), 0u) << log.text();

    playerTroop* p1 = mgr->getPlayer1();
    playerTroop* p2 = mgr->getPlayer2();
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(mgr->getBoss(), nullptr);

    EXPECT_EQ(p1->getHpMax(), 5348);
    EXPECT_EQ(p1->getIconID(), 26);
    EXPECT_EQ(p1->getIconStatus(), 2);  // level 5 is type 26's first cap
    EXPECT_EQ(cardIds(p1), (std::vector<int> {26, 116, 9}));
    EXPECT_EQ(p1->getCardAtIndex(1)->getLevel(), 10);
    EXPECT_EQ(p1->getCardAtIndex(2)->getLevel(), 4);
    EXPECT_EQ(combos(p1), (std::vector<std::string> {"82"}));

    EXPECT_EQ(p2->getHpMax(), 4285);
    EXPECT_EQ(cardIds(p2), (std::vector<int> {26, 116}));
    EXPECT_EQ(combos(p2), (std::vector<std::string> {"82"}));

    // Records with the same index number form one block: log1 holds player 1's action and log2
    // player 2's. The last block has no log2, as player 2's HP reaches 0 in it.
    ASSERT_EQ(mgr->getArLog()->count(), 3u);
    // The assertion ends the test on a null, which the reads through getLog1 below could not
    // survive.
    for (int r = 0; r < 3; ++r)
        ASSERT_NE(block(r)->getLog1(), nullptr);
    EXPECT_NE(block(0)->getLog2(), nullptr);
    EXPECT_NE(block(1)->getLog2(), nullptr);
    EXPECT_EQ(block(2)->getLog2(), nullptr);
    EXPECT_EQ(block(1)->getLog1()->getCardID(), 116);
    // Even in player 2's action Hp1 is player 1's HP, here after the hit: 3024 - 794 = 2230.
    EXPECT_EQ(block(1)->getLog2()->getHp1(), 2230);
}

TEST_F(BattleMgrSampleFight, AnswersTheReplayRoundByRound)
{
    mgr->initForPlayer();
    ASSERT_TRUE(mgr->parseLog(BattleMgr::sampleFightLog()));

    // Expected answers for one block. The indexes are positions in the side's card list, and the
    // same flags tell whether the side uses the card it used in the block before, so block 0 has
    // them false.
    struct Round {
        int index1;
        bool same1;
        int index2;
        bool same2;
        int element1;
        int element2;
        int skill1;
        int skill2;
        int card2;
    };
    // Elements: 26 -> 1, 116 -> 3, 9 -> 2.
    const Round rounds[] = {
        {0, false, 0, false, 1, 1, 26, 26, 26},
        {1, false, 1, false, 3, 3, 0, 0, 116},
        {2, false, 0, false, 2, 1, 9, 0, 26},  // no second action: the card after 116 wraps to 26
    };
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE("block " + std::to_string(r));
        const Round& round = rounds[r];
        EXPECT_EQ(mgr->getIndexOfPlayer1CardAtRound(r), round.index1);
        EXPECT_EQ(mgr->player1SameWithPrevious(r), round.same1);
        EXPECT_EQ(mgr->getIndexOfPlayer2CardAtRound(r), round.index2);
        EXPECT_EQ(mgr->player2SameWithPrevious(r), round.same2);
        // Elements come from the card that the index leads to, skills from the action itself. In
        // block 2 player 2 therefore still has element 1, through card 26, but skill 0.
        EXPECT_EQ(mgr->getElementOfPlayer1CardAtRound(r), round.element1);
        EXPECT_EQ(mgr->getElementOfPlayer2CardAtRound(r), round.element2);
        EXPECT_EQ(mgr->getSkillOfPlayer1CardAtRound(r), round.skill1);
        EXPECT_EQ(mgr->getSkillOfPlayer2CardAtRound(r), round.skill2);
        ASSERT_NE(mgr->getPlayer2CardInfoAtRound(r), nullptr);
        EXPECT_EQ(mgr->getPlayer2CardInfoAtRound(r)->getCid(), round.card2);
        // Compares pointers: the manager hands out the troop's own card object, not a copy.
        EXPECT_EQ(mgr->getPlayer1CardInfoAtRound(r), mgr->getPlayer1()->getCardAtIndex(round.index1));
    }
}

TEST_F(BattleMgrSampleFight, HpQueriesReadEachSidesPool)
{
    mgr->initForPlayer();
    ASSERT_TRUE(mgr->parseLog(BattleMgr::sampleFightLog()));

    // One row per block. heal1 and hp1Heal belong to player 1's own action, damageTo2 and hp2After
    // to what that action did to player 2; the other two pairs are the same with the sides
    // swapped. In block 0, 4285 - 2324 leaves 1961 and 5348 - 2324 leaves 3024.
    struct Hp {
        int heal1, hp1Heal;
        int heal2, hp2Heal;
        int damageTo2, hp2After;
        int damageTo1, hp1After;
    };
    // No heal, damage or HP in the sample is -7, so finding it after a call proves that the output
    // was left alone. Block 2 has no action by player 2, which leaves that side's heal and the
    // damage to player 1 unwritten.
    const int untouched = -7;
    const Hp rounds[] = {
        {0, 5348, 0, 1961, 2324, 1961, 2324, 3024},
        {0, 3024, 0, 1167, 794, 1167, 794, 2230},
        {0, 2230, untouched, untouched, 2301, 0, untouched, untouched},
    };
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE("block " + std::to_string(r));
        const Hp& want = rounds[r];
        int a = untouched, b = untouched, max = untouched;

        mgr->player1RestoreHP(a, b, max, r);
        EXPECT_EQ(a, want.heal1);
        EXPECT_EQ(b, want.hp1Heal);
        EXPECT_EQ(max, 5348);

        // Reset before the next query, or a value left by the previous call could pass for a fresh
        // one.
        a = b = max = untouched;
        mgr->player2RestoreHP(a, b, max, r);
        EXPECT_EQ(a, want.heal2);
        EXPECT_EQ(b, want.hp2Heal);
        // The maximum is written in block 2 as well, where the other two outputs stay untouched.
        EXPECT_EQ(max, 4285);

        a = b = max = untouched;
        mgr->player2BeAttacked(a, b, max, r);
        EXPECT_EQ(a, want.damageTo2);
        EXPECT_EQ(b, want.hp2After);
        EXPECT_EQ(max, 4285);

        a = b = max = untouched;
        mgr->player1BeAttacked(a, b, max, r);
        EXPECT_EQ(a, want.damageTo1);
        EXPECT_EQ(b, want.hp1After);
        EXPECT_EQ(max, 5348);
    }

    // Begin HP belongs to the whole fight and not to an action, so these queries take no block
    // number.
    int begin = 0, max = 0;
    mgr->player1BeginHP(begin, max);
    EXPECT_EQ(begin, 5348);
    EXPECT_EQ(max, 5348);
    mgr->player2BeginHP(begin, max);
    EXPECT_EQ(begin, 4285);
    EXPECT_EQ(max, 4285);
}

TEST_F(BattleMgrSampleFight, BlocksOutsideTheFightAnswerNothing)
{
    mgr->initForPlayer();
    ASSERT_TRUE(mgr->parseLog(BattleMgr::sampleFightLog()));
    // Opened after the parse, so it counts just what the queries below would log.
    CapturedLog log;

    // The sample's blocks run from 0 to 2, so -1 and 3 lie right outside the edges. INT_MIN and
    // INT_MAX would overflow in a query that computed r - 1 or r + 1 before checking the range.
    for (int r : {-1, 3, 100, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(mgr->getIndexOfPlayer1CardAtRound(r), -1);
        EXPECT_EQ(mgr->getIndexOfPlayer2CardAtRound(r), -1);
        EXPECT_EQ(mgr->getPlayer1CardInfoAtRound(r), nullptr);
        EXPECT_EQ(mgr->getPlayer2CardInfoAtRound(r), nullptr);
        EXPECT_EQ(mgr->getElementOfPlayer1CardAtRound(r), 0);
        EXPECT_EQ(mgr->getElementOfPlayer2CardAtRound(r), 0);
        EXPECT_EQ(mgr->getSkillOfPlayer1CardAtRound(r), 0);
        EXPECT_EQ(mgr->getSkillOfPlayer2CardAtRound(r), 0);
        // Damage and HP belong to a block and keep their -7, while the maximum belongs to the
        // troop and is still filled in. The same-as-previous calls that follow have no expected
        // answer; they have to return without logging anything.
        int damage = -7, hp = -7, max = 0;
        mgr->player2BeAttacked(damage, hp, max, r);
        EXPECT_EQ(damage, -7);
        EXPECT_EQ(hp, -7);
        EXPECT_EQ(max, 4285);
        (void)mgr->player1SameWithPrevious(r);
        (void)mgr->player2SameWithPrevious(r);
    }
    EXPECT_EQ(log.count(), 0u) << log.text();
}

TEST_F(BattleMgrSampleFight, InitForTestPlaysTheSampleWithAFixedResult)
{
    // This init parses the sample itself, so three blocks are there without a parseLog call. It
    // also sets the names and the result.
    mgr->initForTest();
    ASSERT_EQ(mgr->getArLog()->count(), 3u);
    EXPECT_EQ(mgr->getPlayer1()->get_Name()->getString(), "aaa");
    EXPECT_EQ(mgr->getPlayer2()->get_Name()->getString(), "bbb");
    BattleResultData* result = mgr->getResult();
    EXPECT_EQ(result->getExpAdd(), 20);
    EXPECT_EQ(result->getCoinAdd(), 40);
    EXPECT_EQ(result->getSoulLampAdd(), 1);
    EXPECT_TRUE(result->getIsVictory());
    EXPECT_FALSE(result->getIsLevelUp());
}

// Goes from a stage fight with a changed result into each kind in turn, to show that nothing of
// the earlier fight is carried over.
TEST_F(BattleMgrFixture, EachInitStartsAFreshFightOfItsKind)
{
    struct Kind {
        const char* name;
        void (BattleMgr::*init)();
        bool player2;
        int bossType;  // 0: no boss
        bool stage;
    };
    const Kind kinds[] = {
        {"player", &BattleMgr::initForPlayer, true, 0, false},
        {"behemoth", &BattleMgr::initForBehemoth, false, 2, false},
        {"tower boss", &BattleMgr::initForTowerBoss, false, 1, false},
        {"stage", &BattleMgr::initForStage, true, 0, true},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        mgr->initForStage();
        mgr->getResult()->setExpAdd(99);
        BattleResultData* oldResult = mgr->getResult();
        // Keeps the old result alive across the init. If it were freed, the new result could land
        // at the same address and the pointer comparison below would fail for no reason.
        oldResult->retain();

        start(kind.init);
        EXPECT_NE(mgr->getResult(), oldResult);
        EXPECT_EQ(mgr->getResult()->getExpAdd(), 0);
        oldResult->release();
        ASSERT_NE(mgr->getPlayer1(), nullptr);
        ASSERT_NE(mgr->getArLog(), nullptr);
        EXPECT_EQ(mgr->getArLog()->count(), 0u);
        // In each of these kinds exactly one opponent exists, a second troop or a boss.
        EXPECT_EQ(mgr->getPlayer2() != nullptr, kind.player2);
        EXPECT_EQ(mgr->getBoss() != nullptr, kind.bossType != 0);
        if (mgr->getBoss()) {
            EXPECT_EQ(mgr->getBoss()->getBossType(), kind.bossType);
        }
        EXPECT_EQ(mgr->getIsStage(), kind.stage);
    }
}

// Sides of 12 or 30 values for the card-list tests; slot values follow the
// type id and level.
const char* const kFullWidthLog =
    "1,50026,5000,5000|26,5,100,40,1000,116,12,200,60,2000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"
    "|2,10009,3000,3000|9,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"
    "##1,1,26,0,0,10,5000,2990|1,2,9,0,0,10,2990,4990";
// Twelve values are six slots of card id and level. Thirty values are six slots of id, level,
// attack, defence and HP, so "26,5,100,40,1000" is one card there.
const char* const kShortWidthLog =
    "1,50026,5000,5000|26,5,116,12,0,0,0,0,0,0,0,0"
    "|2,10009,3000,3000|9,1,0,0,0,0,0,0,0,0,0,0"
    "##1,1,26,0,0,10,5000,2990";

TEST_F(BattleMgrFixture, CardListsOfTwelveAndThirtyValues)
{
    // Table: 26 at level 5 -> atk 380, hp 1200; 116 at level 12 -> atk 795, hp 2200.
    struct Case {
        // Logged values add to the table's in an ordinary fight, 380 + 100 = 480 attack and 1200 +
        // 1000 = 2200 HP, but stand alone in a stage fight. Defence has no table part and is 40 in
        // both. A 12-value list logs no statistics, so even a stage fight falls back on the table.
        const char* name;
        const char* log;
        void (BattleMgr::*init)();
        int atk26, def26, hp26;
        int atk116, def116, hp116;
    };
    const Case cases[] = {
        {"30 values, other fight: added", kFullWidthLog, &BattleMgr::initForPlayer, 480, 40, 2200, 995, 60, 4200},
        {"30 values, stage fight: replaced", kFullWidthLog, &BattleMgr::initForStage, 100, 40, 1000, 200, 60, 2000},
        {"12 values, other fight", kShortWidthLog, &BattleMgr::initForPlayer, 380, 0, 1200, 795, 0, 2200},
        {"12 values, stage fight", kShortWidthLog, &BattleMgr::initForStage, 380, 0, 1200, 795, 0, 2200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.init);
        ASSERT_TRUE(mgr->parseLog(c.log));
        playerTroop* p1 = mgr->getPlayer1();
        ASSERT_EQ(cardIds(p1), (std::vector<int> {26, 116}));
        const playerCardDetail* card26 = p1->getCardAtIndex(0);
        const playerCardDetail* card116 = p1->getCardAtIndex(1);
        EXPECT_EQ(card26->getAtk(), c.atk26);
        EXPECT_EQ(card26->getDef(), c.def26);
        EXPECT_EQ(card26->getHp(), c.hp26);
        EXPECT_EQ(card116->getAtk(), c.atk116);
        EXPECT_EQ(card116->getDef(), c.def116);
        EXPECT_EQ(card116->getHp(), c.hp116);
        // Level 12 is past the first cap of card 116, which gives status 3.
        EXPECT_EQ(card116->getStatus(), 3);
        EXPECT_EQ(cardIds(mgr->getPlayer2()), (std::vector<int> {9}));
        // The header value 10009 is the level times 10000 plus the card id: card 9 at level 1.
        EXPECT_EQ(mgr->getPlayer2()->getIconStatus(), 1);
    }
}

TEST_F(BattleMgrFixture, CombosOnlyWhenTheListStartsAboveZero)
{
    const std::string rounds = "##1,1,26,0,0,10,5000,2990";
    const std::string side1 = "1,50026,5000,5000|26,5,0,0,0,0,0,0,0,0,0,0";
    const std::string side2 = "2,10009,3000,3000|9,1,0,0,0,0,0,0,0,0,0,0";
    struct Case {
        std::string log;
        std::vector<std::string> combos1;
        std::vector<std::string> combos2;
    };
    // The first value decides for the whole list, so "0,82" gives no combos although 82 follows.
    // Ids are read as numbers and turned back into text, which makes "+15" come out as "15".
    const Case cases[] = {
        {side1 + "|82,7,+15|" + side2 + "|0" + rounds, {"82", "7", "15"}, {}},
        {side1 + "|0|" + side2 + "|3" + rounds, {}, {"3"}},
        {side1 + "|0,82|" + side2 + "|-1,5" + rounds, {}, {}},
        {side1 + "|" + side2 + rounds, {}, {}},  // four parts: no combo lists
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        mgr->initForPlayer();
        ASSERT_TRUE(mgr->parseLog(c.log));
        EXPECT_EQ(combos(mgr->getPlayer1()), c.combos1);
        EXPECT_EQ(combos(mgr->getPlayer2()), c.combos2);
        if (c.combos1.empty()) {
            EXPECT_EQ(mgr->getPlayer1()->getArCombs(), nullptr);
        }
        // Player 2's cards are the fifth of six parts but the fourth of four, so finding card 9
        // shows that the layout was recognised.
        EXPECT_EQ(cardIds(mgr->getPlayer2()), (std::vector<int> {9}));
    }
}

TEST_F(BattleMgrFixture, EmptyPiecesVanishAndSlotsEndAtTheFirstEmptyOne)
{
    mgr->initForPlayer();
    // The two literals join in the middle of the "##" that separates the sides from the records.
    ASSERT_TRUE(mgr->parseLog(
        "#1,50026,,5000,5000||26,5,0,0,116,12,9,4,0,0,0,0|2,10009,3000,3000|9,1,0,0,0,0,0,0,0,0,0,0#"
        "#||1,1,26,0,0,10,5000,2990||"));
    EXPECT_EQ(mgr->getPlayer1()->getHpMax(), 5000);
    // The second slot is 0,0 and ends the list, so cards 116 and 9 behind it are not taken.
    EXPECT_EQ(cardIds(mgr->getPlayer1()), (std::vector<int> {26}));
    EXPECT_EQ(mgr->getArLog()->count(), 1u);
}

// Player 2's header describes a boss here: id 26 at level 5, with 1167 of 4285 HP left, and its
// card list is all zeros. The two records with index 1 form block 0; the one with index 2 forms
// block 1, where the boss does not act.
const char* const kBossLog =
    "1,50026,5348,5348|26,5,116,10,0,0,0,0,0,0,0,0|2,50026,1167,4285|0,0,0,0,0,0,0,0,0,0,0,0"
    "##1,1,26,0,0,100,5348,1067|1,2,26,0,0,200,1067,5148|2,1,116,0,0,300,5148,767";

TEST_F(BattleMgrFixture, BossHeaderGivesTheBossAndItsCard)
{
    // Id 26 is now in both tables with different data, so the name on the card shows which table
    // was read. The text "31_3" supplies two fields, pid 31 and status 3.
    tables.addTowerBoss(26, "Ash Golem", 5, 4, "31_3");
    struct Case {
        const char* name;
        void (BattleMgr::*init)();
        const char* bossName;
        int element, rare, pid, status;
    };
    const Case cases[] = {
        {"behemoth reads the spirit table", &BattleMgr::initForBehemoth, "Ember Fox", 1, 3, 126, 2},
        {"tower boss reads the tower table", &BattleMgr::initForTowerBoss, "Ash Golem", 5, 4, 31, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.init);
        ASSERT_TRUE(mgr->parseLog(kBossLog));
        bossTroop* boss = mgr->getBoss();
        EXPECT_EQ(boss->getBossID(), 26);
        EXPECT_EQ(boss->getBossLevel(), 5);
        EXPECT_EQ(boss->getBeginHP(), 1167);
        EXPECT_EQ(boss->getMaxHP(), 4285);
        playerCardDetail* card = boss->getBCard();
        EXPECT_EQ(card->getLevel(), 5);
        // The boss card takes the header's maximum as its HP, not the 1167 it starts with.
        EXPECT_EQ(card->getHp(), 4285);
        EXPECT_EQ(card->getCid(), 26);
        EXPECT_EQ(card->get_Name()->getString(), c.bossName);
        EXPECT_EQ(card->getElement(), c.element);
        EXPECT_EQ(card->getRare(), c.rare);
        EXPECT_EQ(card->getPid(), c.pid);
        EXPECT_EQ(card->getStatus(), c.status);

        int begin = 0, max = 0;
        mgr->player2BeginHP(begin, max);
        EXPECT_EQ(begin, 1167);
        EXPECT_EQ(max, 4285);

        ASSERT_EQ(mgr->getArLog()->count(), 2u);
        for (int r = 0; r < 2; ++r) {
            SCOPED_TRACE("block " + std::to_string(r));
            // The boss counts as a single card at index 0, the same one from the second block on,
            // even where it does not act. Card info covers troop cards and stays null; the boss
            // card is reached through getBoss.
            EXPECT_EQ(mgr->getIndexOfPlayer2CardAtRound(r), 0);
            EXPECT_EQ(mgr->player2SameWithPrevious(r), r > 0);
            EXPECT_EQ(mgr->getPlayer2CardInfoAtRound(r), nullptr);
            EXPECT_EQ(mgr->getElementOfPlayer2CardAtRound(r), c.element);
        }
        int damage = 0, hp = 0;
        mgr->player2BeAttacked(damage, hp, max, 1);
        // The player 2 queries read the boss's HP too: 1067 - 300 leaves 767.
        EXPECT_EQ(damage, 300);
        EXPECT_EQ(hp, 767);
        EXPECT_EQ(max, 4285);
    }
}

TEST_F(BattleMgrFixture, BossMissingFromTheTablesKeepsAnEmptyCard)
{
    mgr->initForTowerBoss();
    ASSERT_TRUE(mgr->parseLog(
        "1,50026,5348,5348|26,5,0,0,0,0,0,0,0,0,0,0|2,30444,900,1000|0,0,0,0,0,0,0,0,0,0,0,0"
        "##1,1,26,0,0,100,5348,800"));
    // 30444 splits into level 3 and id 444, and no tower boss was added under that id. The parse
    // still succeeds; what the header supplies is kept, and what the table would supply stays 0 or
    // null.
    playerCardDetail* card = mgr->getBoss()->getBCard();
    EXPECT_EQ(card->getCid(), 444);
    EXPECT_EQ(card->getLevel(), 3);
    EXPECT_EQ(card->getHp(), 1000);
    EXPECT_EQ(card->getElement(), 0);
    EXPECT_EQ(card->get_Name(), nullptr);
}

TEST_F(BattleMgrFixture, RoundCardMissingFromTheTroopGivesNoCard)
{
    // Cards 55 and 66 act in block 0 but belong to neither troop. The parse accepts such records,
    // and it is the queries that answer -1, null or 0.
    mgr->initForPlayer();
    ASSERT_TRUE(mgr->parseLog(
        "1,50026,5000,5000|26,5,0,0,0,0,0,0,0,0,0,0|2,10009,3000,3000|9,1,0,0,0,0,0,0,0,0,0,0"
        "##1,1,55,0,0,10,5000,2990|1,2,66,0,0,10,2990,4990|2,1,26,0,0,10,4990,2980"));
    EXPECT_EQ(mgr->getIndexOfPlayer1CardAtRound(0), -1);
    EXPECT_EQ(mgr->getPlayer1CardInfoAtRound(0), nullptr);
    EXPECT_EQ(mgr->getElementOfPlayer1CardAtRound(0), 0);
    EXPECT_EQ(mgr->getIndexOfPlayer2CardAtRound(0), -1);
    EXPECT_EQ(mgr->getPlayer2CardInfoAtRound(0), nullptr);
    EXPECT_EQ(mgr->getElementOfPlayer2CardAtRound(0), 0);
    // Block 1 has no second action and follows a card the troop lacks.
    EXPECT_EQ(mgr->getIndexOfPlayer2CardAtRound(1), -1);
    EXPECT_EQ(mgr->getPlayer2CardInfoAtRound(1), nullptr);
}

TEST_F(BattleMgrFixture, QueriesBeforeAnyFightAnswerNothing)
{
    mgr->clearData();
    int a = 1, b = 2, max = 3;
    // With no fight the maximum is overwritten with 0, while the HP output of the restore query
    // keeps its 2.
    mgr->player1BeginHP(a, max);
    EXPECT_EQ(max, 0);
    mgr->player2RestoreHP(a, b, max, 0);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(mgr->getIndexOfPlayer1CardAtRound(0), -1);
    EXPECT_EQ(mgr->getPlayer2CardInfoAtRound(0), nullptr);

    CapturedLog log;
    // Without an init parseLog returns false, logs one message and makes no block list.
    EXPECT_FALSE(mgr->parseLog(BattleMgr::sampleFightLog()));
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(mgr->getArLog(), nullptr);
}

}  // namespace
