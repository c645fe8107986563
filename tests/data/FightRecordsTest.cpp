/*
 * Checks the building blocks of a fight one at a time: the card, troop, action, boss and result
 * records, and the FightLogText reader for numbers and lists. The card tests fill a FightTables
 * first, because a card looks up its row when it is initialised; the troop tests set ids by hand
 * and need no tables. The reader tests run tables of good and bad text, and pay as much attention
 * to what a failed read leaves in its outputs as to what a good one returns.
 */
#include "FightTables.h"

#include "data/fight/BattleResultData.h"
#include "data/fight/FightLogText.h"
#include "data/fight/bossTroop.h"
#include "data/fight/logData.h"
#include "data/fight/playerCardDetail.h"
#include "data/fight/playerTroop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// atk, def and hp are the values a fight log would give, with 0 for none; the expect fields are
// the card's final statistics. The row is held by value, so a case can use a changed copy.
struct CardCase {
    const char* name;
    SpiritRow row;
    int level;
    int atk;
    int def;
    int hp;
    bool isStage;
    int status;
    int expectAtk;
    int expectHp;
};

TEST(playerCardDetail, StatisticsFollowTheLevelCapsAndTheLoggedValues)
{
    // A copy of card 26 whose first cap is level 1. It is expected to have status 1 there,
    // although reaching a cap otherwise gives status 2.
    SpiritRow capOne = FightTables::kCard26;
    capOne.levelMax1 = 1;
    const SpiritRow& c26 = FightTables::kCard26;    // atk 300 +20/+30, hp 1000 +50/+70, cap 5
    const SpiritRow& c116 = FightTables::kCard116;  // atk 500 +25/+35, hp 1500 +60/+80, cap 10

    // Level 1 has the base value and each further level adds a step, with a larger step past the
    // cap. Card 26 at level 3 has 300 + 2 * 20 = 340 attack. Card 116 at level 12 takes nine steps
    // to its cap and two beyond it: 500 + 9 * 25 + 2 * 35 = 795. Results outside int are held at
    // INT_MAX or INT_MIN instead of wrapping round.
    const CardCase cases[] = {
        {"below the cap", c26, 3, 0, 0, 0, false, 1, 340, 1100},
        {"at the cap", c26, 5, 0, 0, 0, false, 2, 380, 1200},
        {"cap of one at level one", capOne, 1, 0, 0, 0, false, 1, 300, 1000},
        {"past the cap", c116, 12, 0, 0, 0, false, 3, 795, 2200},
        {"logged values are added", c26, 5, 100, 40, 1000, false, 2, 480, 2200},
        {"stage values replace", c26, 5, 100, 40, 1000, true, 2, 100, 1000},
        {"growth beyond int stops at the top", c26, INT_MAX, 0, 0, 0, false, 3, INT_MAX, INT_MAX},
        {"growth beyond int stops at the bottom", c26, INT_MIN, 0, 0, 0, false, 1, INT_MIN, INT_MIN},
        {"logged sum beyond int stops at the top", c26, 5, INT_MAX, 0, INT_MAX, false, 2, INT_MAX, INT_MAX},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because capOne and card 26 share an id but differ in their
        // cap.
        FightTables tables;
        tables.addSpirit(c.row);

        playerCardDetail* card = playerCardDetail::create();
        card->initWithCardID(c.row.id, c.level, c.atk, c.def, c.hp, c.isStage);

        EXPECT_EQ(card->getCid(), c.row.id);
        EXPECT_EQ(card->getLevel(), c.level);
        EXPECT_EQ(card->getStatus(), c.status);
        EXPECT_EQ(card->getAtk(), c.expectAtk);
        EXPECT_EQ(card->getHp(), c.expectHp);
        // Defence is the logged value as it stands; the table adds nothing to it.
        EXPECT_EQ(card->getDef(), c.def);
        EXPECT_EQ(card->getCost(), c.row.cost);
        EXPECT_EQ(card->getElement(), c.row.element);
        EXPECT_EQ(card->getRare(), c.row.rare);
        EXPECT_EQ(card->getPid(), c.row.icon);
        ASSERT_NE(card->get_Name(), nullptr);
        EXPECT_EQ(card->get_Name()->getString(), c.row.name);
    }
}

TEST(playerCardDetail, CardMissingFromTheTableKeepsOnlyTypeAndLevel)
{
    FightTables tables;
    playerCardDetail* card = playerCardDetail::create();
    // The logged 100, 40 and 1000 are dropped along with the missing table row, so the card does
    // not end up with partial statistics.
    card->initWithCardID(777, 9, 100, 40, 1000, false);

    EXPECT_EQ(card->getCid(), 777);
    EXPECT_EQ(card->getLevel(), 9);
    EXPECT_EQ(card->getAtk(), 0);
    EXPECT_EQ(card->getDef(), 0);
    EXPECT_EQ(card->getHp(), 0);
    EXPECT_EQ(card->getStatus(), 0);
    EXPECT_EQ(card->get_Name(), nullptr);
}

// Gives the cards an id and nothing else, which is all that the lookups compare.
playerTroop* troopOf(std::initializer_list<int> cids)
{
    playerTroop* troop = playerTroop::create();
    for (int cid : cids) {
        playerCardDetail* card = playerCardDetail::create();
        card->setCid(cid);
        troop->getArCards()->addObject(card);
    }
    return troop;
}

TEST(playerTroop, LookupsByCardIdFindTheFirstAndWrapAfterTheLast)
{
    // Card 116 is in the troop twice, and lookups stop at the first, index 1. The card after it is
    // therefore index 2, and the card after 9 is the second 116 at index 3.
    playerTroop* troop = troopOf({26, 116, 9, 116});

    EXPECT_EQ(troop->getCardIndex(116), 1);
    EXPECT_EQ(troop->getCardByID(116), troop->getCardAtIndex(1));
    EXPECT_EQ(troop->getNextCardIndex(116), 2);
    EXPECT_EQ(troop->getNextCardIndex(9), 3);

    playerTroop* three = troopOf({26, 116, 9});
    // Card 9 is last here, so the next card wraps round to index 0.
    EXPECT_EQ(three->getNextCardIndex(9), 0);
    EXPECT_EQ(three->getNextCardByID(9), three->getCardAtIndex(0));

    EXPECT_EQ(three->getCardIndex(5), -1);
    EXPECT_EQ(three->getCardByID(5), nullptr);
    // An unknown id must stay -1. Adding 1 to the failed lookup would give 0 and wrongly name the
    // first card.
    EXPECT_EQ(three->getNextCardIndex(5), -1);
    EXPECT_EQ(three->getNextCardByID(5), nullptr);
    EXPECT_EQ(three->getCardAtIndex(3), nullptr);
    EXPECT_EQ(three->getCardAtIndex(-1), nullptr);
}

TEST(playerTroop, EmptyTroopFindsNothing)
{
    playerTroop* troop = playerTroop::create();
    ASSERT_NE(troop->getArCards(), nullptr);
    EXPECT_EQ(troop->getArCards()->count(), 0u);
    // With no cards there is nothing to wrap to, and a remainder by the count would divide by
    // zero.
    EXPECT_EQ(troop->getNextCardIndex(0), -1);
    // The card list exists from the start, while the combo list is null until there are combos.
    EXPECT_EQ(troop->getArCombs(), nullptr);
    EXPECT_EQ(troop->get_Name(), nullptr);
}

TEST(logData, RecordKeepsEachSidesHpWhicheverSideActed)
{
    logData* second = logData::create();
    // The last two values are the acting side's HP and then the other side's. Player 2 acts here,
    // so 1961 goes to Hp2 and 3024 to Hp1; in the record further down player 1 acts and the order
    // is the opposite.
    ASSERT_TRUE(second->initWithLog("1,2,26,26,0,2324,1961,3024"));
    EXPECT_EQ(second->getIndex(), 1);
    EXPECT_EQ(second->getPlayer(), 2);
    EXPECT_EQ(second->getCardID(), 26);
    EXPECT_EQ(second->getSkillID(), 26);
    EXPECT_EQ(second->getAddHP(), 0);
    EXPECT_EQ(second->getDamage(), 2324);
    EXPECT_EQ(second->getHp2(), 1961);
    EXPECT_EQ(second->getHp1(), 3024);

    logData* first = logData::create();
    ASSERT_TRUE(first->initWithLog("3,1,9,9,15,2301,2230,0"));
    EXPECT_EQ(first->getAddHP(), 15);
    EXPECT_EQ(first->getHp1(), 2230);
    EXPECT_EQ(first->getHp2(), 0);
}

TEST(logData, MalformedRecordChangesNothing)
{
    // Three of these go wrong only in the eighth value, so a reader that stored fields as it went
    // would leave player 2 and card 26 behind.
    const char* records[] = {
        "1,2,26,26,0,2324,1961",       // seven values
        "1,2,26,26,0,2324,1961,x",     // not a number
        "1,2,26,26,0,2324,1961,3024abc",
        "1,2,26,26,0,2324,1961,99999999999",
        "",
    };
    for (const char* record : records) {
        SCOPED_TRACE(record);
        logData* log = logData::create();
        EXPECT_FALSE(logData::isValidRecord(record));
        EXPECT_FALSE(log->initWithLog(record));
        EXPECT_EQ(log->getPlayer(), 0);
        EXPECT_EQ(log->getCardID(), 0);
        EXPECT_EQ(log->getHp1(), 0);
    }
    // Values after the eighth are ignored, so a longer record is still valid.
    EXPECT_TRUE(logData::isValidRecord("1,1,26,0,0,5,6,7,99"));
}

TEST(FightLogText, SplitDropsEmptyPieces)
{
    // The "|" stays in its piece, as the split looks at the given separator alone.
    auto pieces = FightLogText::split("a##b|#c#", '#');
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], "a");
    EXPECT_EQ(pieces[1], "b|");
    EXPECT_EQ(pieces[2], "c");
    EXPECT_TRUE(FightLogText::split("", ',').empty());
    EXPECT_TRUE(FightLogText::split(",,,", ',').empty());
}

TEST(FightLogText, NumbersAreWholeDecimalIntsInRange)
{
    struct Row {
        const char* text;
        bool valid;
        int value;
    };
    // White space around a number is allowed, but not inside it. Leading zeros do not count
    // towards the range, so a long text can still be INT_MAX. 4294967297 is 2^32 + 1 and would
    // come out as 1 if the reader let it wrap.
    const Row rows[] = {
        {"0", true, 0},
        {"2324", true, 2324},
        {"-17", true, -17},
        {"+5", true, 5},
        {" 42\r\n", true, 42},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999999", false, 0},
        {"000000000002147483647", true, INT_MAX},
        {"4294967297", false, 0},
        {"12x", false, 0},
        {"x12", false, 0},
        {"1 2", false, 0},
        {"-", false, 0},
        {"", false, 0},
        {"0x10", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        int value = -99;
        EXPECT_EQ(FightLogText::readInt(row.text, value), row.valid);
        // A failed read leaves the output as it was, at -99.
        EXPECT_EQ(value, row.valid ? row.value : -99);
    }
}

TEST(FightLogText, ListsReadEveryPieceAsANumber)
{
    struct Row {
        std::string text;
        bool valid;
        std::vector<int> values;
    };
    // The text with a zero byte is given its length, 6, or the string would end at that byte. The
    // byte 0xb0 is the character '0' with its top bit set, so it must not be taken for a digit;
    // its literal is split so that the zeros after it are not read as part of the escape.
    const std::vector<Row> rows = {
        {"1,2,3", true, {1, 2, 3}},
        {",,4,, -5 ,\t6\n,", true, {4, -5, 6}},
        {"", true, {}},
        {",,,", true, {}},
        {"1,,2147483647,-2147483648", true, {1, 2147483647, INT_MIN}},
        {"1, ,2", false, {}},  // a piece of white space only
        {"1,+,2", false, {}},
        {"1,2 3", false, {}},
        {"1,2|3", false, {}},  // another separator is part of the piece
        {std::string("1,2\0,3", 6), false, {}},
        {"1,2,3,4,5,6,7,8,9,10,x", false, {}},  // the bad piece is past the capacity
        {"1,2,3,4,5,6,7,8,9,10,11", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        // Eight characters at a time where the text is long enough: pieces
        // of every length up to and past eight digits, and the characters
        // on either side of the digits' codes inside a word.
        {"12345678,87654321,1", true, {12345678, 87654321, 1}},
        {"123456789,1234567,0000000012,2147483647,7", true, {123456789, 1234567, 12, INT_MAX, 7}},
        {"1234:678,1,2,3,4", false, {}},
        {"123/5678,1,2,3,4", false, {}},
        {"7\xb0" "000000,1,2,3,4", false, {}},
        {"-12345678,+87654321,1", true, {-12345678, 87654321, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Starts with a stale 99 to show that old content is discarded, on failure as well as on
        // success.
        std::vector<int> list = {99};
        EXPECT_EQ(FightLogText::readInts(row.text, ',', list), row.valid);
        EXPECT_EQ(list, row.valid ? row.values : std::vector<int>());

        // The array overload stores no more than four values but reads the whole text. Eleven
        // numbers give a count of 11, and a bad piece after the fourth still makes the read fail.
        int firstFour[4] = {};
        std::size_t count = 0;
        ASSERT_EQ(FightLogText::readInts(row.text, ',', firstFour, 4, count), row.valid);
        // After a failure the array and the count have no expected content.
        if (!row.valid)
            continue;
        EXPECT_EQ(count, row.values.size());
        for (std::size_t i = 0; i < std::min<std::size_t>(count, 4); ++i)
            EXPECT_EQ(firstFour[i], row.values[i]);
    }
}

// The one-pass record reader must agree with splitting at "|" and reading
// every record on its own.
TEST(FightLogText, RecordsReadLikeSplitRecords)
{
    const std::vector<std::string> texts = {
        "1,2,3|4,5,6",
        "||1,2,3,99|4,5,6||",
        "1 ,\t2, 3|4,5,6",
        "1,2,3|4,5",        // a short record
        "1,2,3| |4,5,6",    // white space only
        "1,2,3|,|4,5,6",    // no value
        "1,2,3|4,5,x",
        "1,2,3|4,5,6 7",
        "1,2,2147483648",
        "1,2,-2147483648|0,0,0",
        "",
        "|||",
    };
    // Each record contributes exactly three values. A fourth one, such as the 99 in "1,2,3,99", is
    // read but not kept.
    constexpr std::size_t kWidth = 3;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Works out the answer the slow way. One bad or short record fails the whole text, so the
        // loop stops there; a text without records is valid and has no values.
        bool expected = true;
        std::vector<int> expectedValues;
        for (std::string_view record : FightLogText::split(text, '|')) {
            std::vector<int> values;
            // A record of "," is not an empty piece, so it survives the split, but it holds no
            // numbers and fails on the width.
            if (!FightLogText::readInts(record, ',', values) || values.size() < kWidth) {
                expected = false;
                break;
            }
            expectedValues.insert(expectedValues.end(), values.begin(), values.begin() + kWidth);
        }
        std::vector<int> values;
        ASSERT_EQ(FightLogText::readRecords(text, '|', ',', kWidth, values), expected);
        // What readRecords leaves in the vector after a failure is not fixed here.
        if (expected) {
            EXPECT_EQ(values, expectedValues);
        }
    }
}

TEST(bossTroop, CreateGivesAFreshEmptyBossCard)
{
    bossTroop* boss = bossTroop::create();
    // The boss card exists before any header is read, so code that fills it in need not create it.
    ASSERT_NE(boss->getBCard(), nullptr);
    EXPECT_EQ(boss->getBCard()->getCid(), 0);
    EXPECT_EQ(boss->getBossType(), 0);
    EXPECT_FALSE(boss->getIsHigh());
}

TEST(BattleResultData, CreateGivesZerosAndThreeEmptyDictionaries)
{
    BattleResultData* result = BattleResultData::create();
    EXPECT_EQ(result->getExpAdd(), 0);
    EXPECT_EQ(result->getCoinAdd(), 0);
    EXPECT_FALSE(result->getCoinFull());
    EXPECT_FALSE(result->getIsVictory());
    EXPECT_FALSE(result->getIsLevelUp());
    EXPECT_EQ(result->getCardShowIndex(), 0);
    EXPECT_EQ(result->getBossWakeUID(), nullptr);
    for (plat::Dictionary* dictionary : {result->getDtCards(), result->getDtFragLists(), result->getDtItemLists()}) {
        ASSERT_NE(dictionary, nullptr);
        EXPECT_EQ(dictionary->count(), 0u);
    }
    // The dictionaries must be separate objects, or cards and items would end up in the same one.
    EXPECT_NE(result->getDtCards(), result->getDtItemLists());
}

}  // namespace
