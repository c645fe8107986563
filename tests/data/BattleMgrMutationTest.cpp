/*
 * Runs 4000 randomly edited fight logs through the shared BattleMgr and checks that each ends in
 * one of two clean outcomes: a model that matches the text, or an empty one with a single logged
 * message. Mutator applies a few small edits to a good seed log, checkModel compares the model
 * with the text, and the fight queries are then asked in either case. The generator has a fixed
 * seed, so a failing text comes up again at the same run.
 */
#include "FightTables.h"

#include "data/fight/BattleMgr.h"
#include "data/fight/FightLogText.h"
#include "data/fight/aniBlock.h"
#include "data/fight/bossTroop.h"
#include "data/fight/playerTroop.h"
#include "platform/base/AutoreleasePool.h"
#include "support/CapturedLog.h"
#include "support/FightQueries.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Mostly characters that a log is made of, so many edits still look like a log. The picks use
// sizeof - 1 to leave out the closing zero.
const char kAlphabet[] = "0123456789,|#_-+ x";
const char* const kExtremes[] = {"2147483647", "-2147483648", "2147483648", "99999999999999999999", "0", "-1"};

const char* const kSeeds[] = {
    BattleMgr::sampleFightLog(),
    "1,50026,5348,5348|26,5,116,10,0,0,0,0,0,0,0,0|2,50026,1167,4285|0,0,0,0,0,0,0,0,0,0,0,0"
    "##1,1,26,0,0,100,5348,1067|1,2,26,0,0,200,1067,5148|2,1,116,0,0,300,5148,767",
    "1,50026,5000,5000|26,5,100,40,1000,116,12,200,60,2000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"
    "|2,10009,3000,3000|9,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"
    "##1,1,26,0,0,10,5000,2990|1,2,9,0,0,10,2990,4990",
};

class Mutator {
public:
    explicit Mutator(unsigned seed)
        : m_random(seed)
    {
    }

    std::string mutate(std::string text)
    {
        const int edits = 1 + pick(4);
        for (int i = 0; i < edits; ++i)
            edit(text);
        return text;
    }

    // Plain modulo keeps the sequence the same with each standard library, which a standard
    // distribution would not promise. A bound of 0 gives 0 and avoids a division by zero.
    std::size_t pick(std::size_t bound) { return bound ? m_random() % bound : 0; }

private:
    void edit(std::string& text)
    {
        // The position may equal the length. Inserting, erasing a range and resizing allow that,
        // but cases 0 and 1 touch an existing character and so test for it first.
        const std::size_t at = pick(text.size() + 1);
        switch (pick(7)) {
        case 0:
            if (at < text.size())
                text[at] = kAlphabet[pick(sizeof kAlphabet - 1)];
            break;
        case 1:
            if (at < text.size())
                text.erase(at, 1);
            break;
        case 2:
            text.insert(at, 1, kAlphabet[pick(sizeof kAlphabet - 1)]);
            break;
        case 3:
            text.erase(at, pick(12));
            break;
        case 4:
            // substr makes a copy first, so the text can be inserted into itself. The copy may be
            // empty when it starts at the end.
            text.insert(at, text.substr(pick(text.size() + 1), pick(24)));
            break;
        case 5:
            text.insert(at, kExtremes[pick(std::size(kExtremes))]);
            break;
        default:
            text.resize(at);
            break;
        }
    }

    std::mt19937 m_random;
};

// Block count the rounds part of a well-formed log gives.
std::size_t expectedBlocks(const std::string& text)
{
    // Index 1 is the rounds part, so split must give no empty piece between the two '#' signs.
    auto halves = FightLogText::split(text, '#');
    // Two actions fill one block and an odd one takes a block of its own: three actions give (3 +
    // 1) / 2 = 2.
    return (FightLogText::split(halves.at(1), '|').size() + 1) / 2;
}

void checkModel(BattleMgr* mgr, bool parsed, const std::string& text)
{
    ASSERT_NE(mgr->getArLog(), nullptr);
    ASSERT_NE(mgr->getPlayer1(), nullptr);
    // Compares two truth values that must differ, so exactly one of the second player and the boss
    // exists.
    ASSERT_NE(mgr->getPlayer2() == nullptr, mgr->getBoss() == nullptr);

    const std::size_t count = mgr->getArLog()->count();
    if (!parsed) {
        ASSERT_EQ(count, 0u);
        ASSERT_EQ(mgr->getPlayer1()->getArCards()->count(), 0u);
        return;
    }
    ASSERT_EQ(count, expectedBlocks(text));
    for (std::size_t r = 0; r < count; ++r) {
        auto* block = mgr->getArLog()->objectAtIndexAs<aniBlock>(r);
        ASSERT_NE(block, nullptr);
        ASSERT_NE(block->getLog1(), nullptr);
        // Only the last block may lack its second action, which happens when the number of actions
        // is odd.
        if (r + 1 < count) {
            ASSERT_NE(block->getLog2(), nullptr);
        }
    }
}

TEST(BattleMgr, SeededMutationsOfGoodLogsNeverBreakTheModel)
{
    FightTables tables;
    tables.addSampleSpirits();
    tables.addTowerBoss(26, "Ash Golem", 5, 4, "31_3");
    // A picture code without "_", so that a tower fight whose boss turns into 116 can also be
    // refused by the table.
    tables.addTowerBoss(116, "Bad Picture", 2, 1, "31");

    void (BattleMgr::*const inits[])() = {
        &BattleMgr::initForPlayer, &BattleMgr::initForStage, &BattleMgr::initForBehemoth, &BattleMgr::initForTowerBoss};
    BattleMgr* mgr = BattleMgr::shareBattleMgr();
    Mutator mutator(20140618);
    CapturedLog log;
    int parsed = 0;
    const int runs = 4000;

    for (int run = 0; run < runs; ++run) {
        const std::string text = mutator.mutate(kSeeds[mutator.pick(std::size(kSeeds))]);
        SCOPED_TRACE(text);
        (mgr->*inits[run % std::size(inits)])();
        // Drops what the init call may have logged, so the count below belongs to parseLog.
        log.clear();
        const bool ok = mgr->parseLog(text);
        ASSERT_EQ(log.count(), ok ? 0u : 1u) << log.text();
        checkModel(mgr, ok, text);
        // Asked after refused logs too, since the queries must cope with an empty fight.
        testing_support::askEveryFightQuery(mgr);
        parsed += ok;
        // Frees the objects of this run, which would otherwise pile up over all the runs.
        plat::AutoreleasePool::getInstance().drain();
    }
    mgr->clearData();
    // Both roads were taken: mutations that keep the shape and ones that break it.
    EXPECT_GT(parsed, runs / 20);
    // With 4000 runs the bounds are 200 and 3800. A parser that refused or accepted nearly
    // everything would make the checks above say little.
    EXPECT_LT(parsed, runs - runs / 20);
}

}  // namespace
