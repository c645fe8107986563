/*
 * Copies a friend_detail_block into a new profile record, including the worn or owned equipment as
 * a nested dictionary of EquipmentInfoData when the reply has that part.
 */
#include "data/player/FriendDetailBlockData.h"

#include "data/player/EquipmentInfoData.h"
#include "game_block.pb.h"

FriendDetailBlockData* FriendDetailBlockData::create()
{
    auto* record = new FriendDetailBlockData;
    return plat::finishCreate(record, record->init());
}

bool FriendDetailBlockData::init()
{
    return true;
}

FriendDetailBlockData* FriendDetailBlockData::createWithBlock(const google::protobuf::friend_detail_block& block)
{
    FriendDetailBlockData* detail = create();
    // The plain fields are copied without presence checks; one that the block lacks reads as its
    // protobuf default.
    detail->setLevel(block.level());
    detail->setExpNow(block.exp_now());
    detail->setBodyNow(block.body_now());
    detail->setbodyMax(block.body_max());
    detail->setFightNow(block.fight_now());
    detail->setFightMax(block.fight_max());
    detail->setIconID(block.iconid());
    detail->setCoinToday(block.coin_today());
    detail->setFriendNum(block.friend_num());
    detail->setCardNow(block.card_now());
    detail->setCardMax(block.card_max());
    detail->setActivityPoint(block.activity_point());
    detail->setTitle1(block.title1());
    detail->setTitle2(block.title2());
    detail->setFriendMax(block.friend_max());
    detail->setVictoryNum(block.victory_num());
    detail->setLoseNum(block.lose_num());
    detail->setCodeID(block.code_id());
    detail->setHonor(plat::String::create(block.honor()));
    // Absent and empty differ: without the sub-message DtEquipments stays null, while a
    // sub-message that lists nothing gives an empty dictionary.
    if (block.has_mcard_equipment_block()) {
        plat::Dictionary* equipments = plat::Dictionary::create();
        // The key is widened to 64 bits so that a large uid stays positive: 3000000000 fits the
        // unsigned EquipUid but would not fit a 32-bit int.
        for (const google::protobuf::euipment_info_block& item : block.mcard_equipment_block().meuipment_info_block())
            equipments->setObject(EquipmentInfoData::createWithBlock(item), static_cast<std::int64_t>(item.equipment_uid()));
        detail->setDtEquipments(equipments);
    }
    return detail;
}
