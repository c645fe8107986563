/*
 * Swaps the three tables of the shared BaseData object for new, empty dictionaries and swaps the
 * earlier ones back on destruction. The constructor takes hold of the old tables before it
 * installs the new ones, and the add methods then fill the new ones entry by entry. Because
 * BaseData is shared, two instances that overlap must be destroyed in reverse order of creation,
 * or the wrong tables end up installed.
 */
#include "FightTables.h"

#include "data/tables/BaseData.h"
#include "platform/base/String.h"

namespace {

// The newline is part of the stored text: 126 becomes "126\n", which does not equal "126".
void setNumber(plat::Dictionary* entry, const char* key, int value)
{
    entry->setObject(plat::String::createWithFormat("%d\n", value), key);
}

}  // namespace

// id, name, icon, cost, rare, element, atk, hp, atk_up_1, atk_up_2, hp_up_1, hp_up_2, level_max_1
const SpiritRow FightTables::kCard26 {26, "Ember Fox", 126, 8, 3, 1, 300, 1000, 20, 30, 50, 70, 5};
// The values match the fields of SpiritRow by position, so reordering that struct would shift them
// silently. Here 12 lands in cost and 4 in rare.
const SpiritRow FightTables::kCard116 {116, "Tide Warden", 216, 12, 4, 3, 500, 1500, 25, 35, 60, 80, 10};
const SpiritRow FightTables::kCard9 {9, "Moss Imp", 109, 4, 1, 2, 120, 400, 10, 15, 20, 30, 14};

FightTables::FightTables()
    : m_previousSpirits(BaseData::shareBaseData()->getdtSpiritDatas())
    , m_previousBosses(BaseData::shareBaseData()->getdtBossDatas())
    , m_previousTutorial(BaseData::shareBaseData()->getdtTutorialData())
    , m_spirits(plat::Dictionary::create())
    , m_bosses(plat::Dictionary::create())
    , m_tutorial(plat::Dictionary::create())
{
    BaseData::shareBaseData()->setdtSpiritDatas(m_spirits);
    BaseData::shareBaseData()->setdtBossDatas(m_bosses);
    BaseData::shareBaseData()->setdtTutorialData(m_tutorial);
}

FightTables::~FightTables()
{
    BaseData::shareBaseData()->setdtSpiritDatas(m_previousSpirits);
    BaseData::shareBaseData()->setdtBossDatas(m_previousBosses);
    BaseData::shareBaseData()->setdtTutorialData(m_previousTutorial);
}

void FightTables::addSpirit(const SpiritRow& row)
{
    plat::Dictionary* entry = plat::Dictionary::create();
    entry->setObject(plat::String::create(row.name), "name");
    setNumber(entry, "icon", row.icon);
    setNumber(entry, "cost", row.cost);
    setNumber(entry, "rare", row.rare);
    setNumber(entry, "element", row.element);
    setNumber(entry, "atk", row.atk);
    setNumber(entry, "hp", row.hp);
    setNumber(entry, "atk_up_1", row.atkUp1);
    setNumber(entry, "atk_up_2", row.atkUp2);
    setNumber(entry, "hp_up_1", row.hpUp1);
    setNumber(entry, "hp_up_2", row.hpUp2);
    setNumber(entry, "level_max_1", row.levelMax1);
    m_spirits->setObject(entry, row.id);
}

void FightTables::addTowerBoss(int id, const char* name, int element, int rare, const char* icon)
{
    plat::Dictionary* entry = plat::Dictionary::create();
    entry->setObject(plat::String::create(name), "name");
    setNumber(entry, "element", element);
    setNumber(entry, "rare", rare);
    // The icon is stored as given, with no newline added, whereas the icon of a spirit is a number
    // and goes through setNumber.
    entry->setObject(plat::String::create(icon), "icon");
    m_bosses->setObject(entry, id);
}

void FightTables::addTutorialFight(int step, const char* fightLog)
{
    plat::Dictionary* entry = plat::Dictionary::create();
    setNumber(entry, "type", 4);
    entry->setObject(plat::String::create(fightLog), "remark_content");
    m_tutorial->setObject(entry, step);
}

void FightTables::addSampleSpirits()
{
    addSpirit(kCard26);
    addSpirit(kCard116);
    addSpirit(kCard9);
}
