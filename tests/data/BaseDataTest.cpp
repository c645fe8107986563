/*
 * Checks the lookups that BaseData makes in its tables of cards, bosses, items, equipment and name
 * parts. SetUp gives the shared object small JSON tables and then drains the autorelease pool, so
 * the tests read what the object itself has kept. Most tests are lists of ids with the expected
 * answers, and they pin how an absent id, a missing field and a missing table differ. Tests that
 * need other contents set their own table over the one from SetUp. The nickname tests also replace
 * the source of random numbers.
 */
#include "data/tables/BaseData.h"

#include "Classes/utility/UnzipFile.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "support/JsonTable.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

plat::Dictionary* table(const std::string& json) { return testing_support::tableFromJson(json); }

// The card table of the tests: type 7 has every field, type 8 almost none.
const char* const kSpirits = R"({
    "7": {"name": "Ember Fox", "icon": 31, "cost": 4, "rare": 3, "element": 2, "atk": 12, "hp": 400,
          "level_max_1": 40, "level_max_2": 60, "skill": 5, "description": "A fox.", "powerful": true},
    "8": {"level_max_1": 1},
    "-3": {"name": "Negative", "atk": 1}
})";

class BaseDataTest : public WorldTest {
protected:
    void SetUp() override
    {
        BaseData* data = BaseData::shareBaseData();
        data->setdtSpiritDatas(table(kSpirits));
        data->setdtBossDatas(table(R"({"2": {"name": "Ash Tyrant", "element": 3, "icon": "4_3"}})"));
        data->setdtItemDatas(table(R"({"5009": {"name": "Stamina Tonic"}})"));
        data->setdtEquipmentDatas(table(R"({"1": {"name": "Blade", "icon": "e1", "rare": 2}})"));
        // Drops what the pool still holds. A setter that did not keep its table would leave the
        // getters reading a destroyed one.
        plat::AutoreleasePool::getInstance().drain();
    }
    BaseData* data() { return BaseData::shareBaseData(); }
};

TEST_F(BaseDataTest, TablesSurviveTheFrameOnceSet)
{
    ASSERT_NE(data()->getdtSpiritDatas(), nullptr);
    EXPECT_EQ(data()->getdtSpiritDatas()->count(), 3u);
    // SetUp gives no tower table, and the getter must then answer null and not an empty table.
    EXPECT_EQ(data()->getdtTowerDatas(), nullptr) << "never set, stays absent";
    EXPECT_EQ(data()->getarComplexDatas(), nullptr);
    EXPECT_FALSE(data()->getIsConnect());
    data()->setIsConnect(true);
    EXPECT_TRUE(data()->getIsConnect());
    // The object is shared, so the flag goes back to the value the test found.
    data()->setIsConnect(false);
}

TEST_F(BaseDataTest, IntegerGettersReadJsonNumbersAndAnswerAbsentIds)
{
    // The getters share one signature, so a pointer to member lets one loop check them all against
    // types 7, 8 and 99.
    struct Row {
        const char* getter;
        int (BaseData::*read)(int) const;
        int present;  // of type 7 (or boss 2, equipment 1)
        int sparse;   // of type 8, whose entry lacks the field
        int absent;   // of an id the table lacks
    };
    // An absent id gives -1 from the first five getters and 0 from the rest, so for the latter it
    // looks the same as a missing field. Type 8 has only level_max_1, which is why its sole
    // non-zero answer is 1. The monster getter reads the same card table as the spirit getters.
    const std::vector<Row> rows = {
        {"getSpiritAtkByID", &BaseData::getSpiritAtkByID, 12, 0, -1},
        {"getSpiritHPByID", &BaseData::getSpiritHPByID, 400, 0, -1},
        {"getSpiritLevelMaxByID", &BaseData::getSpiritLevelMaxByID, 40, 1, -1},
        {"getSpiritLevelMaxUPByID", &BaseData::getSpiritLevelMaxUPByID, 60, 0, -1},
        {"getSpiritPicByID", &BaseData::getSpiritPicByID, 31, 0, -1},
        {"getSpiritCostByID", &BaseData::getSpiritCostByID, 4, 0, 0},
        {"getSpiritRareByID", &BaseData::getSpiritRareByID, 3, 0, 0},
        {"getSpiritElementByID", &BaseData::getSpiritElementByID, 2, 0, 0},
        {"getSpiritSkillByID", &BaseData::getSpiritSkillByID, 5, 0, 0},
        {"getMonsterElementByID", &BaseData::getMonsterElementByID, 2, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.getter);
        EXPECT_EQ((data()->*row.read)(7), row.present);
        EXPECT_EQ((data()->*row.read)(8), row.sparse);
        EXPECT_EQ((data()->*row.read)(99), row.absent);
    }
    EXPECT_EQ(data()->getSpiritAtkByID(-3), 1) << "negative ids are keyed as \"-3\"";
    EXPECT_EQ(data()->getTowerBossElementByID(2), 3);
    // The boss getter answers -1 for an absent id, whereas the monster getter above answers 0.
    EXPECT_EQ(data()->getTowerBossElementByID(1), -1);
    EXPECT_EQ(data()->getEquipmentRareByID(1), 2);
    EXPECT_EQ(data()->getEquipmentRareByID(2), 0);
}

TEST_F(BaseDataTest, TextGettersGiveTableTextsOrNull)
{
    struct Row {
        const char* getter;
        const char* (BaseData::*read)(int) const;
        int id;
        const char* expected;  // null: absent
    };
    // An absent id gives null, but an entry without the field gives an empty text, so callers must
    // tell the two apart. The icon of type 7 is a JSON number, and its text comes back with a
    // newline at the end. The boss icon is a JSON string and comes back unchanged.
    const std::vector<Row> rows = {
        {"getSpiritNameByID", &BaseData::getSpiritNameByID, 7, "Ember Fox"},
        {"getSpiritNameByID absent", &BaseData::getSpiritNameByID, 99, nullptr},
        {"getSpiritNameByID field missing", &BaseData::getSpiritNameByID, 8, ""},
        {"getSpiritDescByID", &BaseData::getSpiritDescByID, 7, "A fox."},
        {"getSpiritDescByID absent", &BaseData::getSpiritDescByID, 99, nullptr},
        {"getMonsterNameByID", &BaseData::getMonsterNameByID, 7, "Ember Fox"},
        {"getMonsterPicByID is the icon text", &BaseData::getMonsterPicByID, 7, "31\n"},
        {"getMonsterPicByID absent", &BaseData::getMonsterPicByID, 99, nullptr},
        {"getTowerBossNameByID", &BaseData::getTowerBossNameByID, 2, "Ash Tyrant"},
        {"getTowerBossPicByID", &BaseData::getTowerBossPicByID, 2, "4_3"},
        {"getTowerBossPicByID absent", &BaseData::getTowerBossPicByID, 3, nullptr},
        {"getItemNameByID", &BaseData::getItemNameByID, 5009, "Stamina Tonic"},
        {"getItemNameByID absent", &BaseData::getItemNameByID, 5010, nullptr},
        {"getEquipmentIconByID", &BaseData::getEquipmentIconByID, 1, "e1"},
        {"getEquipmentNameByID", &BaseData::getEquipmentNameByID, 1, "Blade"},
        {"getEquipmentNameByID absent", &BaseData::getEquipmentNameByID, 2, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.getter);
        const char* text = (data()->*row.read)(row.id);
        if (!row.expected) {
            EXPECT_EQ(text, nullptr);
        } else {
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text, row.expected);
        }
    }
}

TEST_F(BaseDataTest, LookupsInAMissingTableFindNothing)
{
    // Without a table each getter falls back to its answer for an absent id.
    data()->setdtSpiritDatas(nullptr);
    EXPECT_EQ(data()->getSpiritAtkByID(7), -1);
    EXPECT_EQ(data()->getSpiritCostByID(7), 0);
    EXPECT_EQ(data()->getSpiritNameByID(7), nullptr);
    EXPECT_FALSE(data()->isSpiritPowerfulByID(7));
    // Level 50 lies above type 7's cap of 40 and would give 3 if the table were there. Without it
    // the status stays at 1.
    EXPECT_EQ(data()->getStatusByID(7, 50), 1);
}

TEST_F(BaseDataTest, PowerfulFlagIsFalseForEveryFalseSpelling)
{
    struct Row {
        const char* json;  // the "powerful" member as written in the table
        bool expected;
    };
    const std::vector<Row> rows = {
        {"false", false}, {"true", true},   {"0", false},    {"1", true},   {"\"false\"", false},
        {"\"0\"", false}, {"\"\"", false},  {"\"yes\"", true}, {"null", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        // The member is pasted in as raw JSON, so 0 arrives as a number and "\"0\"" as a string.
        // Both must read as false, although the string is not empty.
        data()->setdtSpiritDatas(table(std::string("{\"1\": {\"powerful\": ") + row.json + "}}"));
        EXPECT_EQ(data()->isSpiritPowerfulByID(1), row.expected);
    }
    data()->setdtSpiritDatas(table(R"({"1": {"name": "no flag"}})"));
    EXPECT_FALSE(data()->isSpiritPowerfulByID(1));
    EXPECT_FALSE(data()->isSpiritPowerfulByID(2));
}

TEST_F(BaseDataTest, PictureStatusAroundTheFirstLevelCap)
{
    struct Row {
        int id;
        int level;
        int status;
    };
    // Below the cap the status is 1, at the cap 2 and above it 3; the second cap of 60 plays no
    // part. Level 1 gives 1 even where it equals the cap, so type 8 goes from 1 straight to 3. An
    // absent type gives 1 at whatever level is asked here.
    const std::vector<Row> rows = {
        {7, 1, 1}, {7, 39, 1}, {7, 40, 2}, {7, 41, 3}, {7, 60, 3},  // cap 40
        {8, 1, 1}, {8, 2, 3},                                      // cap 1
        {99, 40, 1},                                               // absent type
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "type " << row.id << " level " << row.level);
        EXPECT_EQ(data()->getStatusByID(row.id, row.level), row.status);
    }
}

TEST_F(BaseDataTest, NicknameJoinsOnePartOfEachList)
{
    data()->setdtRandomName(table(R"({"name1": ["Bright", "Swift", "Quiet"], "name2": ["Wolf", "Rook"]})"));
    // The order of the draws matters: the first picks from name1 and the second from name2. The
    // other way round, 4 % 2 = 0 and 3 % 3 = 0 would give "BrightWolf".
    std::vector<long> draws = {4, 3};  // 4 % 3 = 1, 3 % 2 = 1
    std::size_t next = 0;
    data()->setRandomSource([&] { return draws[next++ % draws.size()]; });
    EXPECT_EQ(data()->getName(), "SwiftRook");

    data()->setdtRandomName(table(R"({"name1": ["Solo"], "name2": ["Part"]})"));
    // Takes out the lambda, which refers to locals of this test and must not outlive them. With no
    // source set, names must still come out, and lists of one entry make the result the same for
    // each draw.
    data()->setRandomSource(nullptr);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(data()->getName(), "SoloPart");
}

TEST_F(BaseDataTest, NicknameOfMissingOrEmptyListsIsEmpty)
{
    // Has to come before the loop, which sets a name table.
    EXPECT_EQ(data()->getName(), "") << "no name table";
    // Each list is empty in turn, then absent in turn, and last both are plain texts where lists
    // are expected. One usable list is not enough for a name.
    for (const char* json : {R"({"name1": [], "name2": ["Wolf"]})", R"({"name1": ["Bright"], "name2": []})",
                             R"({"name1": ["Bright"]})", R"({"name2": ["Wolf"]})", R"({"name1": "Bright", "name2": "Wolf"})"}) {
        SCOPED_TRACE(json);
        data()->setdtRandomName(table(json));
        EXPECT_EQ(data()->getName(), "");
    }
}

}  // namespace
