/*
 * Feeds broken fight logs to the shared BattleMgr and checks that each is refused in the same way:
 * parseLog returns false, one message is logged, and the model is left empty but complete enough
 * to be read. Good pieces of a log are joined by troops and fight, and each case spoils one of
 * them or leaves it out. expectRejected runs the cycle of init, parse and check for a given kind
 * of fight. The result data set before the parse must outlive the refusal.
 */
#include "FightTables.h"

#include "data/fight/BattleMgr.h"
#include "data/fight/BattleResultData.h"
#include "data/fight/bossTroop.h"
#include "data/fight/playerCardDetail.h"
#include "data/fight/playerTroop.h"
#include "support/CapturedLog.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kSide1 = "1,50026,5348,5348";
// Twelve values are six slots of two values each. Slots that hold no card are filled with zeros.
const std::string kCards1 = "26,5,116,10,9,4,0,0,0,0,0,0";
const std::string kSide2 = "2,50026,4285,4285";
const std::string kCards2 = "26,5,116,10,0,0,0,0,0,0,0,0";
// An array and not a pointer, because of the zero byte inside: its length has to come from sizeof,
// as a string built from a plain pointer would stop after "1,5".
const char kBinary[] = "1,5\0\xff,3|\x01##\x7f";
// Three actions of eight values each. Two actions make a round, so the second round is only half
// filled.
const std::string kRounds = "1,1,26,26,0,2324,5348,1961|1,2,26,26,0,2324,1961,3024|2,1,116,0,0,794,3024,1167";

std::string troops(const std::string& cards1 = kCards1, const std::string& side2 = kSide2)
{
    // Six fields: a header, a card list and a combo list for each side. The parameters let a case
    // spoil the first side's cards or the second side's header and keep the rest well formed.
    return kSide1 + "|" + cards1 + "|82|" + side2 + "|" + kCards2 + "|82";
}

std::string fight(const std::string& troopsPart, const std::string& rounds = kRounds)
{
    return troopsPart + "##" + rounds;
}

struct Malformed {
    const char* name;
    std::string log;
};

class BattleMgrMalformedLog : public WorldTest {
protected:
    BattleMgrMalformedLog()
    {
        tables.addSampleSpirits();
        tables.addTowerBoss(26, "Ash Golem", 5, 4, "31");  // picture code without "_"
    }
    // The manager is shared with other tests, so the fight is cleared here. This body runs before
    // the members are destroyed, so the tables still exist at that point.
    ~BattleMgrMalformedLog() override { mgr->clearData(); }

    // The model that the replay would read is empty and still of its kind.
    void expectEmptyFight(bool boss)
    {
        // The log must be an empty array and not null, and the assertion guards the count read
        // from it.
        ASSERT_NE(mgr->getArLog(), nullptr);
        EXPECT_EQ(mgr->getArLog()->count(), 0u);
        ASSERT_NE(mgr->getPlayer1(), nullptr);
        expectEmptySide(mgr->getPlayer1());
        // Exactly one opponent exists, and its kind still follows the init call although the log
        // was refused.
        EXPECT_EQ(mgr->getBoss() != nullptr, boss);
        EXPECT_EQ(mgr->getPlayer2() != nullptr, !boss);
        if (mgr->getPlayer2()) {
            expectEmptySide(mgr->getPlayer2());
        }
        if (bossTroop* b = mgr->getBoss()) {
            EXPECT_EQ(b->getBossID(), 0);
            EXPECT_EQ(b->getMaxHP(), 0);
            ASSERT_NE(b->getBCard(), nullptr);
            EXPECT_EQ(b->getBCard()->getCid(), 0);
            // A blank card has no name at all, which is null and not an empty text.
            EXPECT_EQ(b->getBCard()->get_Name(), nullptr);
        }
        ASSERT_NE(mgr->getResult(), nullptr);
        // The 15 set before the parse is still there, so a refusal empties the fight but not the
        // result.
        EXPECT_EQ(mgr->getResult()->getExpAdd(), 15);
        // Round 0 does not exist in an empty fight; the queries must answer -1 and null and not
        // index into the empty log.
        EXPECT_EQ(mgr->getIndexOfPlayer1CardAtRound(0), -1);
        EXPECT_EQ(mgr->getPlayer2CardInfoAtRound(0), nullptr);
    }

    static void expectEmptySide(const playerTroop* troop)
    {
        EXPECT_EQ(troop->getArCards()->count(), 0u);
        EXPECT_EQ(troop->getHpMax(), 0);
        EXPECT_EQ(troop->getIconID(), 0);
        // The combos are null while the cards above are an empty array.
        EXPECT_EQ(troop->getArCombs(), nullptr);
    }

    void expectRejected(const Malformed& row, void (BattleMgr::*init)(), bool boss)
    {
        (mgr->*init)();
        // Set between init and parse, so that the later check speaks about the parse alone.
        mgr->getResult()->setExpAdd(15);
        // Starts after the init call, so the count of 1 covers only what parseLog writes.
        CapturedLog log;
        EXPECT_FALSE(mgr->parseLog(row.log));
        EXPECT_EQ(log.count(), 1u) << log.text();
        expectEmptyFight(boss);
    }

    FightTables tables;
    BattleMgr* mgr = BattleMgr::shareBattleMgr();
};

TEST_F(BattleMgrMalformedLog, EveryMalformedPartLeavesAnEmptyFight)
{
    // The card lists probe a width got by dividing the number of values by six slots. 5 / 6 gives
    // 0, 11 and 13 do not divide evenly, and 18 and 24 do but give widths 3 and 4, which are
    // refused too. The numbers beyond int include those just one past either end, 2147483648 and
    // -2147483649.
    const Malformed rows[] = {
        {"empty text", ""},
        {"separators only", "##||,,##"},
        {"no rounds part", troops()},
        {"no rounds part after the separator", troops() + "##"},
        {"rounds part only", "##" + kRounds},
        {"rounds part of separators", fight(troops(), "|||")},
        {"three troop fields", fight(kSide1 + "|" + kCards1 + "|" + kSide2)},
        {"five troop fields", fight(kSide1 + "|" + kCards1 + "|82|" + kSide2 + "|" + kCards2)},
        {"seven troop fields", fight(troops() + "|82")},
        {"header of three values", fight(troops(kCards1, "2,50026,4285"))},
        {"player header of one value", fight("1|" + kCards1 + "|" + kSide2 + "|" + kCards2)},
        {"card list of five values (width 0)", fight(troops("26,5,116,10,9"))},
        {"card list of eleven values", fight(troops("26,5,116,10,9,4,0,0,0,0,0"))},
        {"card list of thirteen values", fight(troops("26,5,116,10,9,4,0,0,0,0,0,0,0"))},
        {"card list of eighteen values (width 3)", fight(troops("26,5,1,116,10,1,9,4,1,0,0,0,0,0,0,0,0,0"))},
        {"card list of 24 values (width 4)", fight(troops(std::string("26,5,1,1,") + "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"))},
        {"card list of one value", fight(troops("26"))},
        {"action of seven values", fight(troops(), "1,1,26,26,0,2324,5348")},
        {"last action of seven values", fight(troops(), kRounds + "|2,2,116,0,0,794,1167")},
        {"letters in a card list", fight(troops("26,5,abc,10,9,4,0,0,0,0,0,0"))},
        {"trailing letters in an action", fight(troops(), "1,1,26,26,0,2324,5348,1961x")},
        {"number beyond int in a header", fight(troops(kCards1, "2,50026,4285,2147483648"))},
        {"number beyond int in an action", fight(troops(), "1,1,26,26,0,99999999999999999999,5348,1961")},
        {"number below int in a card list", fight(troops("26,-2147483649,116,10,9,4,0,0,0,0,0,0"))},
        {"letters in a combo list", fight(kSide1 + "|" + kCards1 + "|8x|" + kSide2 + "|" + kCards2 + "|82")},
        {"binary bytes", std::string(kBinary, sizeof kBinary - 1)},
    };
    for (const Malformed& row : rows) {
        SCOPED_TRACE(row.name);
        // Both kinds run on the same manager one after the other, so each init also has to recover
        // from the refusal before it.
        expectRejected(row, &BattleMgr::initForPlayer, false);
        expectRejected(row, &BattleMgr::initForStage, false);
    }
}

TEST_F(BattleMgrMalformedLog, BossFightsRejectTheirOwnMalformedParts)
{
    const std::string bossHeaderShort = kSide1 + "|" + kCards1 + "|2,50026,1167|0";
    // The list of 29 values is one short of 30, which would be six slots of five.
    const Malformed bothKinds[] = {
        {"boss header of three values", fight(bossHeaderShort)},
        {"no rounds part", kSide1 + "|" + kCards1 + "|2,50026,1167,4285|0"},
        {"player card list of 29 values", fight(kSide1 + "|1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1|" + kSide2 + "|0")},
    };
    for (const Malformed& row : bothKinds) {
        SCOPED_TRACE(row.name);
        expectRejected(row, &BattleMgr::initForBehemoth, true);
        expectRejected(row, &BattleMgr::initForTowerBoss, true);
    }

    // The tower table's picture code of boss 26 lacks the "_" between picture
    // and status; a behemoth reads the spirit table and is unaffected.
    const Malformed towerPicture {"tower boss picture without \"_\"", fight(troops())};
    expectRejected(towerPicture, &BattleMgr::initForTowerBoss, true);
    // The same text parses once the fight is of the other kind, which shows that the refusal came
    // from the table lookup and not from the shape of the log.
    mgr->initForBehemoth();
    EXPECT_TRUE(mgr->parseLog(towerPicture.log));
}

TEST_F(BattleMgrMalformedLog, RejectedLogAfterAGoodOneEmptiesTheFight)
{
    mgr->initForPlayer();
    mgr->getResult()->setExpAdd(15);
    ASSERT_TRUE(mgr->parseLog(BattleMgr::sampleFightLog()));
    // Makes sure that there is something to empty before the broken log arrives.
    ASSERT_EQ(mgr->getArLog()->count(), 3u);

    // Created after the good parse, so only the refused one is counted.
    CapturedLog log;
    EXPECT_FALSE(mgr->parseLog(fight(troops(), "1,1,26")));
    EXPECT_EQ(log.count(), 1u);
    expectEmptyFight(false);
}

}  // namespace
