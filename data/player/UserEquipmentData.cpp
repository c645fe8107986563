/*
 * Keeps equipment records in one dictionary that server blocks change in three ways. Adding stores
 * a newly built record, replacing empties the dictionary and refills it through the same add, and
 * upgrading overwrites a listed record in place. All of them use the uid widened to a signed
 * 64-bit key, so lookups and stores must keep the same conversion.
 */
#include "data/player/UserEquipmentData.h"

#include "data/player/EquipmentInfoData.h"
#include "platform/base/String.h"
#include "game_block.pb.h"

UserEquipmentData* UserEquipmentData::create()
{
    auto* record = new UserEquipmentData;
    return plat::finishCreate(record, record->init());
}

bool UserEquipmentData::init()
{
    m_DtEquipData = plat::Dictionary::create();
    return true;
}

EquipmentInfoData* UserEquipmentData::getEquipment(std::uint32_t uid) const
{
    // Widening keeps large uids positive: 4294967295 stays that number instead of turning into -1.
    return m_DtEquipData ? m_DtEquipData->objectForKeyAs<EquipmentInfoData>(static_cast<std::int64_t>(uid)) : nullptr;
}

EquipmentInfoData* UserEquipmentData::addEquipmentWithBlock(const google::protobuf::euipment_info_block& block)
{
    if (!m_DtEquipData)
        m_DtEquipData = plat::Dictionary::create();
    EquipmentInfoData* equipment = EquipmentInfoData::createWithBlock(block);
    m_DtEquipData->setObject(equipment, static_cast<std::int64_t>(block.equipment_uid()));
    return equipment;
}

void UserEquipmentData::replaceEquipmentsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::euipment_info_block>& blocks)
{
    if (m_DtEquipData)
        m_DtEquipData->removeAllObjects();
    for (const google::protobuf::euipment_info_block& block : blocks)
        addEquipmentWithBlock(block);
}

void UserEquipmentData::upgradeEquipmentWithBlock(const google::protobuf::euipment_info_block& block)
{
    if (!m_DtEquipData)
        return;
    // A listed piece keeps its object, so holders of the pointer see the new values;
    // addEquipmentWithBlock would put another object in its place.
    EquipmentInfoData* equipment = getEquipment(block.equipment_uid());
    if (!equipment) {
        equipment = EquipmentInfoData::create();
        m_DtEquipData->setObject(equipment, static_cast<std::int64_t>(block.equipment_uid()));
    }
    equipment->fillWithBlock(block);
    // The card that wears it now; a piece no card wears has none, not an empty uid.
    equipment->setCardUid(block.has_card_uid() ? plat::String::create(block.card_uid()) : nullptr);
}
