// Card and equipment statistics derived from the static tables.
#include "data/tables/BaseData.h"
#include "data/player/CardData.h"
#include "data/player/EquipmentInfoData.h"

#include "Classes/utility/UnzipFile.h"
#include "platform/base/AutoreleasePool.h"
#include "support/JsonTable.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

plat::Dictionary* table(const std::string& json) { return testing_support::tableFromJson(json); }

// Type 26 grows in two bands split at level 30; type 9's first cap is 1;
// type 40 names a skill the skill table lacks.
const char* const kSpirits = R"({
    "26": {"name": "Ember Fox", "icon": 31, "cost": 4, "rare": 3, "element": 2, "description": "A fox.",
           "powerful": true, "atk": 100, "atk_up_1": 10, "atk_up_2": 5, "hp": 500, "hp_up_1": 20, "hp_up_2": 8,
           "level_max_1": 30, "level_max_2": 55, "skill": 3},
    "9":  {"atk": 50, "atk_up_1": 4, "atk_up_2": 2, "hp": 80, "hp_up_1": 1, "hp_up_2": 3,
           "level_max_1": 1, "level_max_2": 14, "skill": 0},
    "40": {"level_max_1": 10, "level_max_2": 20, "skill": 99}
})";
// Skill 3 has descriptions for skill levels 1 and 2 only, which leaves level 3 as the case without
// a text.
const char* const kSkills = R"({"3": {"name": "Flame", "description1": "Burns a little", "description2": "Burns more"}})";
// Cumulative experience by level; level 4 has no row, level 5 a row of 0.
const char* const kCardExp = R"({"1": {"exp": 100}, "2": {"exp": 250}, "3": {"exp": 250},
                                 "5": {"exp": 0}, "6": {"exp": 400}})";
const char* const kEquipment = R"({"20001": {"name": "Blade", "desc": "Sharp", "icon": "e1", "rare": 4, "type": 2,
                                             "element": 3, "atk": 50, "atk_up": 5, "def": 20, "def_up": 2,
                                             "hp": 300, "hp_up": 30}})";

// Fills the shared BaseData with the four small tables before each test. The tests then make
// records that carry only ids and levels and check what those derive from the tables.
class TableStats : public WorldTest {
protected:
    void SetUp() override
    {
        BaseData* data = BaseData::shareBaseData();
        data->setdtSpiritDatas(table(kSpirits));
        data->setdtSkillDatas(table(kSkills));
        data->setdtCardExpDatas(table(kCardExp));
        data->setdtEquipmentDatas(table(kEquipment));
        // After the drain the tables have no temporary references left, so the tests also rely on
        // BaseData keeping them alive.
        plat::AutoreleasePool::getInstance().drain();
    }
    // The maxLevel given here is the card's own current cap, separate from the two caps in the
    // spirit table; only the cap-raise checks depend on it.
    CardData* card(int type, int level, int exp = 0, int maxLevel = 0, int skillLevel = 1)
    {
        CardData* c = CardData::create();
        c->setTypeID(type);
        c->setLevel(level);
        c->setExp(exp);
        c->setMaxLevel(maxLevel);
        c->setSkillLevel(skillLevel);
        return c;
    }
};

// The status is the picture stage: 1 below the type's first cap, 2 exactly at it and 3 above it.
struct GrowthCase {
    const char* name;
    int type;
    int level;
    int atk;
    int hp;
    int status;
};

TEST_F(TableStats, CardGrowthAndPictureStageByLevel)
{
    // Growth counts levels after the first, at the first rate up to the first cap and at the
    // second rate beyond it. For type 26 at level 31 that is 100 + 29 * 10 + 1 * 5 = 395 attack
    // and 500 + 29 * 20 + 1 * 8 = 1088 HP. With a first cap of 1, level 1 is already at the cap
    // yet stays at stage 1, and level 2 goes straight to stage 3. An absent type gives -1 for both
    // numbers but still stage 1.
    const std::vector<GrowthCase> cases = {
        {"level 1", 26, 1, 100, 500, 1},
        {"just below the first cap", 26, 29, 380, 1060, 1},
        {"at the first cap", 26, 30, 390, 1080, 2},
        {"one above the cap", 26, 31, 395, 1088, 3},
        {"level 40", 26, 40, 440, 1160, 3},
        {"first cap 1, level 1", 9, 1, 50, 80, 1},
        {"first cap 1, level 2", 9, 2, 52, 83, 3},
        {"first cap 1, level 5", 9, 5, 58, 92, 3},
        {"type not in the table", 777, 12, -1, -1, 1},
    };
    for (const GrowthCase& c : cases) {
        SCOPED_TRACE(c.name);
        CardData* subject = card(c.type, c.level);
        EXPECT_EQ(subject->getSpiritAtk(), c.atk);
        EXPECT_EQ(subject->getSpiritHP(), c.hp);
        EXPECT_EQ(subject->getSpiritStatus(), c.status);
    }
}

// The rate is a whole percentage of the way through the current level, while exp is the cumulative
// total.
struct RateCase {
    const char* name;
    int level;
    int exp;
    int rate;
};

TEST_F(TableStats, CardExperienceRateThroughTheLevel)
{
    // A level runs from the previous row's total to its own. Level 2 with 175 gives (175 - 100) *
    // 100 / (250 - 100) = 50, and with 50 it gives -5000 / 150, cut to -33. Level 3 spans 250 to
    // 250 and must give 0 instead of dividing by zero. Level 6 starts from the 0 in row 5, so 100
    // of 400 is 25. At the lowest int, taking level - 1 would overflow, so that level has to be
    // settled without it.
    const std::vector<RateCase> cases = {
        {"level 1 counts from 0 (no row 0)", 1, 30, 30},
        {"halfway through level 2", 2, 175, 50},
        {"start of level 2", 2, 100, 0},
        {"just before level 3", 2, 249, 99},
        {"below the level's start truncates toward zero", 2, 50, -33},
        {"a level spanning no experience", 3, 250, 0},
        {"a level without a row", 4, 300, 0},
        {"a row below 1", 5, 10, 0},
        {"after a level without a row, counts from 0", 6, 100, 25},
        {"a level from the server at the lowest int has no row", -2147483647 - 1, 100, 0},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(card(26, c.level, c.exp)->getSpiritExpRate(), c.rate);
    }
    // The same card gave 50 with the table in place, so the 0 comes from the missing table alone.
    BaseData::shareBaseData()->setdtCardExpDatas(nullptr);
    EXPECT_EQ(card(26, 2, 175)->getSpiritExpRate(), 0) << "no experience table";
}

TEST_F(TableStats, CardCapRaisesAndSkillTexts)
{
    // The results agree with one raise for each full ten levels between the card's cap and the
    // type's second cap of 55: 25 levels give 2, 10 give 1 and none give 0.
    EXPECT_EQ(card(26, 1, 0, 30)->getSpiritLevelUp(), 2);
    EXPECT_EQ(card(26, 1, 0, 45)->getSpiritLevelUp(), 1);
    EXPECT_EQ(card(26, 1, 0, 55)->getSpiritLevelUp(), 0);
    EXPECT_EQ(card(777, 1, 0, 30)->getSpiritLevelUp(), 0) << "type not in the table";

    CardData* fox = card(26, 1);
    EXPECT_STREQ(fox->getSpiritSkillName(), "Flame");
    EXPECT_STREQ(fox->getSpiritSkillDesc(), "Burns a little");
    EXPECT_STREQ(card(26, 1, 0, 0, 2)->getSpiritSkillDesc(), "Burns more");
    // The skill exists but this level's description doesn't, so the answer is an empty text; null
    // is for when no skill is found.
    EXPECT_STREQ(card(26, 1, 0, 0, 3)->getSpiritSkillDesc(), "") << "no text for that skill level";
    // Three different gaps lead to null: a type without a skill, a skill id that the skill table
    // lacks, and a type that the spirit table lacks.
    EXPECT_EQ(card(9, 1)->getSpiritSkillName(), nullptr) << "skill id 0";
    EXPECT_EQ(card(9, 1)->getSpiritSkillDesc(), nullptr);
    EXPECT_EQ(card(40, 1)->getSpiritSkillName(), nullptr) << "skill not in the skill table";
    EXPECT_EQ(card(777, 1)->getSpiritSkillName(), nullptr) << "type not in the table";

    EXPECT_EQ(fox->getSpiritPic(), 31);
    EXPECT_EQ(fox->getSpiritCost(), 4);
    EXPECT_EQ(fox->getSpiritRare(), 3);
    EXPECT_EQ(fox->getSpiritElement(), 2);
    EXPECT_STREQ(fox->getSpiritName(), "Ember Fox");
    EXPECT_STREQ(fox->getSpiritDesc(), "A fox.");
    EXPECT_TRUE(fox->isSpiritPowerful());
    EXPECT_EQ(card(777, 1)->getSpiritName(), nullptr);
}

struct EquipmentCase {
    const char* name;
    int equipId;
    int level;
    int atk, def, hp;
};

TEST_F(TableStats, EquipmentStatisticsAtLevels)
{
    // Equipment grows in a single band, base + (level - 1) * growth: level 10 gives 50 + 9 * 5 =
    // 95 attack. Level 0 isn't raised to 1, so it falls one step below the base, 50 - 5 = 45.
    const std::vector<EquipmentCase> cases = {
        {"level 1", 20001, 1, 50, 20, 300},
        {"level 10", 20001, 10, 95, 38, 570},
        {"level 0 reads the formula as it is", 20001, 0, 45, 18, 270},
        {"id not in the table", 29999, 10, 0, 0, 0},
    };
    for (const EquipmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        plat::RefPtr<EquipmentInfoData> piece = EquipmentInfoData::create();
        piece->setEquipId(c.equipId);
        piece->setLevel(c.level);
        EXPECT_EQ(piece->getAtk(), c.atk);
        EXPECT_EQ(piece->getDef(), c.def);
        EXPECT_EQ(piece->getHP(), c.hp);
    }

    plat::RefPtr<EquipmentInfoData> blade = EquipmentInfoData::create();
    blade->setEquipId(20001);
    blade->setLevel(10);
    // The argument is the level to work out, not a number of levels to add, and the result is the
    // full value there: 50 + 10 * 5 = 100. The blade's own level stays out of it.
    EXPECT_EQ(blade->getLevelUpAtk(11), 100);
    EXPECT_EQ(blade->getLevelUpDef(11), 40);
    EXPECT_EQ(blade->getLevelUpHP(11), 600);
    EXPECT_EQ(blade->getElement(), 3);
    EXPECT_EQ(blade->getRare(), 4);
    EXPECT_EQ(blade->getType(), 2);
    EXPECT_STREQ(blade->getName(), "Blade");
    EXPECT_STREQ(blade->getDesc(), "Sharp");
    EXPECT_STREQ(blade->getIcon(), "e1");

    // An unknown id gives 0 for every number and null for every text, so callers have to check the
    // texts before using them.
    plat::RefPtr<EquipmentInfoData> unknown = EquipmentInfoData::create();
    unknown->setEquipId(29999);
    EXPECT_EQ(unknown->getLevelUpAtk(11), 0);
    EXPECT_EQ(unknown->getElement(), 0);
    EXPECT_EQ(unknown->getRare(), 0);
    EXPECT_EQ(unknown->getType(), 0);
    EXPECT_EQ(unknown->getName(), nullptr);
    EXPECT_EQ(unknown->getDesc(), nullptr);
    EXPECT_EQ(unknown->getIcon(), nullptr);
}

}  // namespace
