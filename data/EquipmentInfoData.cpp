/*
 * Makes equipment records, either blank or filled from a protobuf block; createWithBlock is create
 * followed by fillWithBlock.
 */
#include "data/EquipmentInfoData.h"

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
    // The card uid is optional in the block; on a newly made record an absent one leaves the field
    // at its initial value.
    if (block.has_card_uid())
        setCardUid(plat::String::create(block.card_uid()));
}
