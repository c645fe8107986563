/*
 * Answers lookups by id from the game's data tables. The spirit, equipment and card experience
 * tables are held as a dictionary and also as rows built from it, and their setters update both
 * forms together. Some getters read a row and others go to the dictionary through the helpers
 * below. The result for an unknown id differs between getters, so a caller has to know which
 * fallback applies.
 */
#include "data/tables/BaseData.h"

#include "platform/base/Random.h"
#include "platform/base/String.h"

namespace {

// The entry of `id` in `table`, null when the table or the entry is absent.
plat::Dictionary* entryOf(const plat::Dictionary* table, int id)
{
    if (!table)
        return nullptr;
    return table->objectForKeyAs<plat::Dictionary>(id);
}

// Field values are held as texts, numbers included, so intField converts on each call.
const plat::String* fieldOf(const plat::Dictionary* entry, const char* field)
{
    return entry ? entry->objectForKeyAs<plat::String>(field) : nullptr;
}

// `absent` covers only a missing table or entry; an entry without the field gives 0.
int intField(const plat::Dictionary* table, int id, const char* field, int absent)
{
    const plat::Dictionary* entry = entryOf(table, id);
    if (!entry)
        return absent;
    const plat::String* value = fieldOf(entry, field);
    return value ? value->intValue() : 0;
}

// Null means that there is no such entry and an empty text that the entry lacks the field, so
// check for null before building a string from the result. The pointer belongs to a string held by
// the table and should not be kept past a table change.
const char* textField(const plat::Dictionary* table, int id, const char* field)
{
    const plat::Dictionary* entry = entryOf(table, id);
    if (!entry)
        return nullptr;
    const plat::String* value = fieldOf(entry, field);
    return value ? value->getCString() : "";
}

}  // namespace

BaseData::BaseData() { reset(); }

void BaseData::reset()
{
    // A table member left out of this list would keep its old data through a reset.
    for (plat::RefPtr<plat::Dictionary>* table :
         { &m_dtSpiritDatas, &m_dtBossDatas, &m_dtTowerDatas, &m_dtSkillDatas, &m_dtMonsterDatas,
           &m_dtUpgradeExpDatas, &m_dtCardExpDatas, &m_dtItemDatas, &m_dtSpiritSpecialDatas, &m_dtGachaData,
           &m_dtTalkData, &m_dtTutorialData, &m_dtComposeData, &m_dtComboDatas, &m_dtUserinsign,
           &m_dtRandomName, &m_dtEquipmentDatas, &m_dtEquipmentSaleDatas })
        table->reset();
    m_arComplexDatas.reset();
    // The rows come from the tables released above, so they are rebuilt from null with them;
    // otherwise row getters could go on answering from old data.
    m_spiritRows.build(nullptr);
    m_equipmentRows.build(nullptr);
    m_cardExpRows.build(nullptr);
    m_IsConnect = false;
    // A reset also drops a random source set through setRandomSource.
    m_random = [] { return plat::lrand48(); };
}

void BaseData::setdtSpiritDatas(plat::Dictionary* table)
{
    // Both forms must change together, because getSpiritDescByID reads the dictionary while
    // getSpiritNameByID reads the row.
    m_dtSpiritDatas = table;
    m_spiritRows.build(table);
}

void BaseData::setdtEquipmentDatas(plat::Dictionary* table)
{
    m_dtEquipmentDatas = table;
    m_equipmentRows.build(table);
}

void BaseData::setdtCardExpDatas(plat::Dictionary* table)
{
    m_dtCardExpDatas = table;
    m_cardExpRows.build(table);
}

int BaseData::getSpiritAtkByID(int id) const
{
    // Attack, health, level caps and picture give -1 for an unknown id. Cost, rarity, element and
    // skill give 0, which a caller cannot tell from a stored 0.
    const table_rows::Spirit* row = getSpiritRow(id);
    return row ? row->atk : -1;
}

int BaseData::getSpiritHPByID(int id) const
{
    const table_rows::Spirit* row = getSpiritRow(id);
    return row ? row->hp : -1;
}

const char* BaseData::getSpiritNameByID(int id) const
{
    const table_rows::Spirit* row = getSpiritRow(id);
    // Like textField, this keeps an unknown id (null) apart from a row without a name (empty
    // text).
    if (!row)
        return nullptr;
    return row->name ? row->name->getCString() : "";
}

int BaseData::getSpiritLevelMaxByID(int id) const
{
    const table_rows::Spirit* row = getSpiritRow(id);
    return row ? row->levelMax1 : -1;
}

int BaseData::getSpiritLevelMaxUPByID(int id) const
{
    const table_rows::Spirit* row = getSpiritRow(id);
    return row ? row->levelMax2 : -1;
}

int BaseData::getSpiritPicByID(int id) const
{
    const table_rows::Spirit* row = getSpiritRow(id);
    return row ? row->icon : -1;
}

int BaseData::getSpiritCostByID(int id) const
{
    const table_rows::Spirit* row = getSpiritRow(id);
    return row ? row->cost : 0;
}

int BaseData::getSpiritRareByID(int id) const
{
    const table_rows::Spirit* row = getSpiritRow(id);
    return row ? row->rare : 0;
}

int BaseData::getSpiritElementByID(int id) const
{
    const table_rows::Spirit* row = getSpiritRow(id);
    return row ? row->element : 0;
}

const char* BaseData::getSpiritDescByID(int id) const
{
    return textField(m_dtSpiritDatas, id, "description");
}

bool BaseData::isSpiritPowerfulByID(int id) const
{
    const table_rows::Spirit* row = getSpiritRow(id);
    return row && row->powerful;
}

int BaseData::getSpiritSkillByID(int id) const
{
    const table_rows::Spirit* row = getSpiritRow(id);
    return row ? row->skill : 0;
}

int BaseData::getStatusByID(int id, int level) const
{
    const table_rows::Spirit* row = getSpiritRow(id);
    if (!row)
        return 1;
    // With a first cap of 40, level 39 gives 1, level 40 gives 2 and level 41 gives 3. With a
    // first cap of 1, level 1 gives 1 and level 2 gives 3, so 2 does not occur.
    const int firstCap = row->levelMax1;
    if (level == firstCap)
        return firstCap == 1 ? 1 : 2;
    if (level > firstCap)
        return 3;
    return 1;
}

const char* BaseData::getMonsterNameByID(int id) const
{
    // Monster ids are looked up among the spirits, so both kinds share one id range.
    return getSpiritNameByID(id);
}

const char* BaseData::getMonsterPicByID(int id) const
{
    return textField(m_dtSpiritDatas, id, "icon");
}

int BaseData::getMonsterElementByID(int id) const
{
    return getSpiritElementByID(id);
}

const char* BaseData::getTowerBossNameByID(int id) const
{
    return textField(m_dtBossDatas, id, "name");
}

const char* BaseData::getTowerBossPicByID(int id) const
{
    return textField(m_dtBossDatas, id, "icon");
}

int BaseData::getTowerBossElementByID(int id) const
{
    // An unknown boss gives -1 here, unlike the 0 of getSpiritElementByID.
    return intField(m_dtBossDatas, id, "element", -1);
}

const char* BaseData::getItemNameByID(int id) const
{
    return textField(m_dtItemDatas, id, "name");
}

const char* BaseData::getEquipmentIconByID(int id) const
{
    return textField(m_dtEquipmentDatas, id, "icon");
}

const char* BaseData::getEquipmentNameByID(int id) const
{
    return textField(m_dtEquipmentDatas, id, "name");
}

int BaseData::getEquipmentRareByID(int id) const
{
    const table_rows::Equipment* row = getEquipmentRow(id);
    return row ? row->rare : 0;
}

std::string BaseData::getName() const
{
    if (!m_dtRandomName)
        return std::string();
    const plat::Array* first = m_dtRandomName->objectForKeyAs<plat::Array>("name1");
    const plat::Array* second = m_dtRandomName->objectForKeyAs<plat::Array>("name2");
    // Both lists must have entries, since pick divides by their count.
    if (!first || !second || first->empty() || second->empty())
        return std::string();
    auto pick = [this](const plat::Array* parts) -> std::string {
        // The cast to unsigned keeps a negative draw from giving a negative index. A draw of 12
        // with 5 parts picks index 2.
        auto index = static_cast<unsigned long>(m_random()) % parts->count();
        const auto* part = parts->objectAtIndexAs<plat::String>(index);
        return part ? part->getString() : std::string();
    };
    // The first part is drawn in its own statement because C++ does not fix the order of the two
    // calls within one sum, and a given random sequence must yield the same name.
    std::string name = pick(first);
    return name + pick(second);
}

void BaseData::setRandomSource(RandomSource source)
{
    // An empty source brings back the default, so getName can call m_random without a check.
    if (source)
        m_random = std::move(source);
    else
        m_random = [] { return plat::lrand48(); };
}
