// The typed rows of the card, equipment and card-exp tables: each number is
// what a read of its text gives, garbled texts included; only entries found
// by id have rows; a table changed after it was set is read again.
#include "data/tables/BaseData.h"
#include "data/tables/TableRows.h"

#include "data/player/CardData.h"
#include "data/player/EquipmentInfoData.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "support/JsonTable.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

plat::Dictionary* table(const std::string& json) { return testing_support::tableFromJson(json); }

// Builds one table entry whose fields are all texts, whatever they spell, so that number parsing
// is left to the code under test.
plat::Dictionary* entry(std::initializer_list<std::pair<const char*, const char*>> fields)
{
    plat::Dictionary* made = plat::Dictionary::create();
    for (const auto& [key, value] : fields)
        made->setObject(plat::String::create(value), key);
    return made;
}

// What a read of the text gives.
int textNumber(const plat::Dictionary* table, int id, const char* field)
{
    // An id without an entry gives -1, which keeps it apart from a field that reads as 0.
    const auto* row = table->objectForKeyAs<plat::Dictionary>(id);
    return row ? row->valueForKey(field)->intValue() : -1;
}

// The tables are set on the shared BaseData, so each test sets those it reads before asking for a
// row.
class TableRows : public WorldTest {
protected:
    BaseData* data() { return BaseData::shareBaseData(); }
};

// Every case puts one text into all numeric fields of the three tables and expects the same number
// from each row member, from a direct read of the text and from the getters.
TEST_F(TableRows, NumbersAreWhatTheirTextsRead)
{
    struct Case {
        const char* what;
        const char* text;
        int number;
    };
    // Parsing stops at the first character that can't continue the number, so "12abc" gives 12 and
    // "3.9" gives 3 without rounding. Values outside int are held at its nearest limit instead of
    // wrapping.
    const std::vector<Case> cases = {
        { "a number", "12", 12 },
        { "the JSON rendering's newline", "12\n", 12 },
        { "a negative number", "-7", -7 },
        { "digits then letters", "12abc", 12 },
        { "letters", "abc", 0 },
        { "empty", "", 0 },
        { "a real", "3.9", 3 },
        { "above int", "99999999999", INT_MAX },
        { "below int", "-99999999999", INT_MIN },
        { "spaces first", "  5", 5 },
    };
    // These fifteen keys match the fifteen row members compared below; a numeric field added to
    // the row belongs in both lists.
    const char* const spiritFields[] = { "icon",     "cost",    "rare",    "element",     "skill",
                                         "atk",      "hp",      "atk_up_1", "atk_up_2",   "hp_up_1",
                                         "hp_up_2",  "level_max_1", "level_max_2", "sale_price", "sort" };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New dictionaries are built for each case and set in place of the previous ones, so a row
        // kept from the case before would show the wrong number.
        plat::Dictionary* spirits = plat::Dictionary::create();
        plat::Dictionary* spirit = plat::Dictionary::create();
        for (const char* field : spiritFields)
            spirit->setObject(plat::String::create(c.text), field);
        spirits->setObject(spirit, 5);
        data()->setdtSpiritDatas(spirits);
        plat::Dictionary* equipment = plat::Dictionary::create();
        equipment->setObject(entry({ { "type", c.text }, { "rare", c.text }, { "element", c.text },
                                     { "atk", c.text }, { "atk_up", c.text }, { "def", c.text },
                                     { "def_up", c.text }, { "hp", c.text }, { "hp_up", c.text } }),
                             20001);
        data()->setdtEquipmentDatas(equipment);
        plat::Dictionary* levels = plat::Dictionary::create();
        levels->setObject(entry({ { "exp", c.text }, { "cost", c.text }, { "sold", c.text } }), 3);
        data()->setdtCardExpDatas(levels);

        const table_rows::Spirit* row = data()->getSpiritRow(5);
        ASSERT_NE(row, nullptr);
        for (int value : { row->icon, row->cost, row->rare, row->element, row->skill, row->atk, row->hp, row->atkUp1,
                           row->atkUp2, row->hpUp1, row->hpUp2, row->levelMax1, row->levelMax2, row->salePrice,
                           row->sort })
            EXPECT_EQ(value, c.number);
        // Reading the dictionary directly ties the expected number to the text's own conversion,
        // so the row and a plain look-up can't drift apart.
        for (const char* field : spiritFields)
            EXPECT_EQ(textNumber(spirits, 5, field), c.number) << field << ": the text reads the same";
        const table_rows::Equipment* piece = data()->getEquipmentRow(20001);
        ASSERT_NE(piece, nullptr);
        for (int value : { piece->type, piece->rare, piece->element, piece->atk, piece->atkUp, piece->def, piece->defUp,
                           piece->hp, piece->hpUp })
            EXPECT_EQ(value, c.number);
        const table_rows::CardExp* level = data()->getCardExpRow(3);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->exp, c.number);
        EXPECT_EQ(level->cost, c.number);
        EXPECT_EQ(level->sold, c.number);
        // The getters on top of the rows answer as before.
        EXPECT_EQ(data()->getSpiritCostByID(5), c.number);
        EXPECT_EQ(data()->getEquipmentRareByID(20001), c.number);
    }
}

TEST_F(TableRows, FieldsThatAreNotTextsReadAsZero)
{
    // A nested object, a list and a missing field.
    data()->setdtSpiritDatas(table(R"({"5": {"cost": {"a": 1}, "rare": [3], "powerful": {"x": true}}})"));
    // The entry itself is a dictionary and so has a row; only its unusable fields fall back to 0
    // or false.
    const table_rows::Spirit* row = data()->getSpiritRow(5);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->cost, 0);
    EXPECT_EQ(row->rare, 0);
    EXPECT_EQ(row->atk, 0);
    EXPECT_FALSE(row->powerful);
    EXPECT_EQ(data()->getSpiritAtkByID(5), 0) << "present, so not the absent value";
}

TEST_F(TableRows, OnlyEntriesFoundByIdHaveRows)
{
    // A key counts only if it is spelled as the id would be written. Id 12 finds "12" with cost 1,
    // not "012" with cost 2, and id 4 doesn't find "4x". Neither "abc" nor the empty key answers
    // for id 0, though both would convert to 0. Key "7" is spelled right but holds a text instead
    // of an entry.
    data()->setdtSpiritDatas(table(R"({
        "12": {"cost": 1}, "012": {"cost": 2}, "-3": {"cost": 3}, "abc": {"cost": 4}, "4x": {"cost": 5},
        "2147483647": {"cost": 6}, "7": "not an entry", "": {"cost": 8}
    })"));
    struct Case {
        int id;
        int cost;  // -1: no row
    };
    const std::vector<Case> cases = { { 12, 1 }, { -3, 3 }, { INT_MAX, 6 }, { 7, -1 }, { 4, -1 }, { 0, -1 },
                                      { 13, -1 }, { INT_MIN, -1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const table_rows::Spirit* row = data()->getSpiritRow(c.id);
        EXPECT_EQ(row ? row->cost : -1, c.cost);
        // The live dictionary serves as the reference here, so the rows must accept exactly the
        // ids that it accepts.
        EXPECT_EQ(row != nullptr, data()->getdtSpiritDatas()->objectForKeyAs<plat::Dictionary>(c.id) != nullptr)
            << "a row exactly when a look-up by id finds an entry";
    }
    // For a type without a row the getters give -1, whether the key holds the wrong kind of value
    // (7) or is misspelled (4).
    EXPECT_EQ(data()->getSpiritAtkByID(7), -1);
    EXPECT_EQ(data()->getSpiritPicByID(4), -1);
}

TEST_F(TableRows, IdsFarApartAreFound)
{
    // Both ends of the id range, and a crowd of close ones.
    plat::Dictionary* spirits = table(R"({"-2000000000": {"cost": 1}, "2000000000": {"cost": 2}})");
    // Ids run from 1000 to 300000 in steps of 1000 with cost id + 10, so step 150 gives id 150000
    // a cost of 160. The temporary string behind c_str() lives until the whole statement ends,
    // long enough for entry() to copy nothing later than that.
    for (int id = 1; id <= 300; ++id)
        spirits->setObject(entry({ { "cost", std::to_string(id + 10).c_str() } }), id * 1000);
    data()->setdtSpiritDatas(spirits);
    EXPECT_EQ(data()->getSpiritCostByID(-2000000000), 1);
    EXPECT_EQ(data()->getSpiritCostByID(2000000000), 2);
    EXPECT_EQ(data()->getSpiritCostByID(150000), 160);
    // Both misses lie between existing ids, one of them right next to a hit, so a search that
    // settles for the nearest id would fail.
    EXPECT_EQ(data()->getSpiritRow(150001), nullptr);
    EXPECT_EQ(data()->getSpiritRow(0), nullptr);
}

TEST_F(TableRows, ATableChangedAfterItWasSetIsReadAgain)
{
    // The steps change this same dictionary after it was handed over, mostly without another call
    // to the setter, so the rows have to notice the change by themselves.
    plat::RefPtr<plat::Dictionary> spirits = plat::Dictionary::create();
    data()->setdtSpiritDatas(spirits);
    // Reading once while the table is empty matters: whatever was worked out from the empty table
    // must be given up when the first entry arrives.
    EXPECT_EQ(data()->getSpiritRow(1), nullptr);
    struct Step {
        const char* what;
        std::function<void()> change;
        int cost;  // of type 1; -1: absent
    };
    // The steps build on each other and must run in this order. Replacing entry 1 leaves the table
    // at two entries, so a comparison of the entry count alone would miss it and still answer 4
    // instead of 6.
    const std::vector<Step> steps = {
        { "an entry added", [&] { spirits->setObject(entry({ { "cost", "4" } }), 1); }, 4 },
        { "another added", [&] { spirits->setObject(entry({ { "cost", "9" } }), 2); }, 4 },
        { "the entry replaced", [&] { spirits->setObject(entry({ { "cost", "6" } }), 1); }, 6 },
        { "the entry removed", [&] { spirits->removeObjectForKey(1); }, -1 },
        { "added again", [&] { spirits->setObject(entry({ { "cost", "2" } }), 1); }, 2 },
        { "all removed", [&] { spirits->removeAllObjects(); }, -1 },
        { "a new table set", [&] { data()->setdtSpiritDatas(table(R"({"1": {"cost": 8}})")); }, 8 },
        { "no table", [&] { data()->setdtSpiritDatas(nullptr); }, -1 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const table_rows::Spirit* row = data()->getSpiritRow(1);
        EXPECT_EQ(row ? row->cost : -1, step.cost);
    }
    // The last step left no table, so one is set again; otherwise the reset would have nothing to
    // forget.
    data()->setdtSpiritDatas(table(R"({"1": {"cost": 8}})"));
    data()->reset();
    EXPECT_EQ(data()->getSpiritRow(1), nullptr) << "the reset forgets the rows with the tables";
}

// The records' statistics read the rows; their absent values stay.
TEST_F(TableRows, RecordsOfAbsentTypesKeepTheirAbsentValues)
{
    data()->setdtSpiritDatas(table(R"({"1": {"atk": 10, "atk_up_1": 2, "level_max_1": 5, "level_max_2": 60}})"));
    data()->setdtEquipmentDatas(table(R"({"20001": {"atk": 40, "atk_up": 4, "type": 1, "rare": 2}})"));
    data()->setdtCardExpDatas(table(R"({"1": {"exp": 0}, "2": {"exp": 100}})"));
    // Draining the pool drops the temporary references, so from here on the tables live only if
    // BaseData holds them.
    plat::AutoreleasePool::getInstance().drain();
    struct Case {
        int type;
        int level;
        int atk;
        int levelUp;
    };
    // Attack at level 3 is 10 + 2 * 2 = 14. At level 9 the first band ends at level 5, giving 10 +
    // 4 * 2 = 18, and the missing second growth adds 0. Type 2 is absent: its attack is -1, but
    // its count of cap raises is 0.
    for (const Case& c : std::vector<Case> { { 1, 3, 14, 4 }, { 2, 3, -1, 0 }, { 1, 9, 18, 4 } }) {
        SCOPED_TRACE(c.type * 100 + c.level);
        CardData* card = CardData::create();
        card->setTypeID(c.type);
        card->setLevel(c.level);
        card->setMaxLevel(20);
        EXPECT_EQ(card->getSpiritAtk(), c.atk);
        EXPECT_EQ(card->getSpiritLevelUp(), c.levelUp);
    }
    EquipmentInfoData* piece = EquipmentInfoData::create();
    piece->setEquipId(20001);
    piece->setLevel(3);
    // Level 1 is the base, so level 3 adds two steps: 40 + 2 * 4 = 48.
    EXPECT_EQ(piece->getAtk(), 48);
    EXPECT_EQ(piece->getType(), 1);
    // Pointing the same piece at an unknown id must drop the earlier answers. Equipment gives 0
    // for absent numbers where cards give -1, and null for the name.
    piece->setEquipId(20002);
    EXPECT_EQ(piece->getAtk(), 0);
    EXPECT_EQ(piece->getRare(), 0);
    EXPECT_EQ(piece->getName(), nullptr);
}

TEST_F(TableRows, NamesAreTheTablesTextsAndMissingOnesEmpty)
{
    // A missing name and a name that isn't a text both read as empty; null is kept for a type that
    // has no entry at all.
    data()->setdtSpiritDatas(table(R"({"1": {"name": "Ember Fox"}, "2": {"cost": 3}, "3": {"name": {"x": 1}}})"));
    struct Case {
        int id;
        const char* name;  // null: the type is absent
    };
    for (const Case& c : std::vector<Case> { { 1, "Ember Fox" }, { 2, "" }, { 3, "" }, { 4, nullptr } }) {
        SCOPED_TRACE(c.id);
        const char* name = data()->getSpiritNameByID(c.id);
        if (!c.name) {
            EXPECT_EQ(name, nullptr);
            // An absent type has no text to compare, so the remaining checks are left out for it.
            continue;
        }
        ASSERT_NE(name, nullptr);
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(data()->getMonsterNameByID(c.id), c.name);
    }
    // Comparing addresses, not characters, is the point: an equal copy would pass a text
    // comparison.
    const auto* entry = data()->getdtSpiritDatas()->objectForKeyAs<plat::Dictionary>(1);
    EXPECT_EQ(data()->getSpiritRow(1)->name.get(), entry->objectForKeyAs<plat::String>("name"))
        << "the table's own text, not a copy";
}

}  // namespace
