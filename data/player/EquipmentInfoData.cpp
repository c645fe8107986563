/*
 * Holds one piece of equipment and derives its statistics and texts from the shared tables. A fill
 * stores just the piece's own state; derived values are looked up by equipment id on every call,
 * so they follow a change of id or level at once. Numbers come from typed rows and texts from
 * dictionary entries, and an unknown id gives 0 for the numbers but null for the texts.
 */
#include "data/player/EquipmentInfoData.h"

#include "data/tables/BaseData.h"
#include "platform/base/Dictionary.h"
#include "game_block.pb.h"

#include <climits>

EquipmentInfoData* EquipmentInfoData::create()
{
    auto* record = new EquipmentInfoData;
    return plat::finishCreate(record, record->init());
}

bool EquipmentInfoData::init()
{
    return true;
}

EquipmentInfoData* EquipmentInfoData::createWithBlock(const google::protobuf::euipment_info_block& block)
{
    EquipmentInfoData* equipment = create();
    equipment->fillWithBlock(block);
    return equipment;
}

void EquipmentInfoData::fillWithBlock(const google::protobuf::euipment_info_block& block)
{
    setEquipUid(block.equipment_uid());
    setEquipId(static_cast<int>(block.equipment_id()));
    setLevel(static_cast<int>(block.equipment_lv()));
    setFindTime(block.equipment_time());
    // A block without a card uid leaves the stored one as it was; in a new record that is the
    // default.
    if (block.has_card_uid())
        setCardUid(plat::String::create(block.card_uid()));
}
namespace {

using Row = table_rows::Equipment;

plat::Dictionary* equipmentEntry(int equipId)
{
    plat::Dictionary* table = BaseData::shareBaseData()->getdtEquipmentDatas();
    return table ? table->objectForKeyAs<plat::Dictionary>(equipId) : nullptr;
}

const Row* rowOf(int equipId)
{
    return BaseData::shareBaseData()->getEquipmentRow(equipId);
}

const char* tableText(const plat::Dictionary* entry, const char* field)
{
    if (!entry)
        return nullptr;
    auto* text = entry->objectForKeyAs<plat::String>(field);
    // Null means that the equipment has no entry, "" that its entry lacks this field; callers must
    // be ready for null.
    return text ? text->getCString() : "";
}

// The member pointers pick the base and growth columns of the row, so attack, defence and hit
// points share one formula.
int statAtLevel(int equipId, int Row::*base, int Row::*growth, int level)
{
    const Row* row = rowOf(equipId);
    if (!row)
        return 0;
    // Growth starts after level 1: base 50 and growth 4 give 50 at level 1 and 50 + 4 * 9 = 86 at
    // level 10. The sum is taken in 64 bits so that the clamp below sees the true value.
    const long long value = static_cast<long long>(row->*base)
        + static_cast<long long>(row->*growth) * (static_cast<long long>(level) - 1);
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

int numberOf(int equipId, int Row::*field)
{
    const Row* row = rowOf(equipId);
    return row ? row->*field : 0;
}

}  // namespace

// Present statistics are the level-up values at the present level, so the two cannot drift apart.
int EquipmentInfoData::getAtk() const { return getLevelUpAtk(m_Level); }
int EquipmentInfoData::getDef() const { return getLevelUpDef(m_Level); }
int EquipmentInfoData::getHP() const { return getLevelUpHP(m_Level); }
// Works for a level the piece does not have yet, so a caller can preview an upgrade without
// changing the record.
int EquipmentInfoData::getLevelUpAtk(int level) const
{
    return statAtLevel(m_EquipId, &Row::atk, &Row::atkUp, level);
}
int EquipmentInfoData::getLevelUpDef(int level) const
{
    return statAtLevel(m_EquipId, &Row::def, &Row::defUp, level);
}
int EquipmentInfoData::getLevelUpHP(int level) const
{
    return statAtLevel(m_EquipId, &Row::hp, &Row::hpUp, level);
}
int EquipmentInfoData::getElement() const { return numberOf(m_EquipId, &Row::element); }
int EquipmentInfoData::getRare() const { return numberOf(m_EquipId, &Row::rare); }
int EquipmentInfoData::getType() const { return numberOf(m_EquipId, &Row::type); }
const char* EquipmentInfoData::getName() const { return tableText(equipmentEntry(m_EquipId), "name"); }
const char* EquipmentInfoData::getDesc() const { return tableText(equipmentEntry(m_EquipId), "desc"); }
const char* EquipmentInfoData::getIcon() const { return tableText(equipmentEntry(m_EquipId), "icon"); }
