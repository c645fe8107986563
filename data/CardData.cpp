/*
 * Makes card records blank, from a protobuf block or from another card, and orders uid strings for
 * sorting. fillWithBlock can also refresh an existing card, as it sets every field it covers
 * whether or not the block carries the optional ones.
 */
#include "data/CardData.h"

CardData* CardData::create()
{
    auto* record = new CardData;
    return plat::finishCreate(record, record->init());
}

bool CardData::init()
{
    return true;
}

CardData* CardData::createWithBlock(const google::protobuf::card_info_block& block)
{
    CardData* card = create();
    card->fillWithBlock(block);
    return card;
}

CardData* CardData::createCopy(const CardData* card)
{
    CardData* copy = create();
    // A null source gives a blank card, not null.
    if (!card)
        return copy;
    copy->setUiD(card->getUiD());
    copy->setTypeID(card->getTypeID());
    copy->setLevel(card->getLevel());
    copy->setExp(card->getExp());
    copy->setSkillLevel(card->getSkillLevel());
    copy->setMaxLevel(card->getMaxLevel());
    copy->setFindTime(card->getFindTime());
    copy->setMulti_Num(card->getMulti_Num());
    copy->setStartTime(card->getStartTime());
    copy->setEndTime(card->getEndTime());
    copy->setArEquipments(card->getArEquipments() ? plat::Array::createWithArray(card->getArEquipments()) : nullptr);
    return copy;
}

bool CardData::CIDless(plat::Object* first, plat::Object* second)
{
    auto* a = dynamic_cast<plat::String*>(first);
    auto* b = dynamic_cast<plat::String*>(second);
    static const std::string empty;
    // Compares as text, not as numbers: "10" comes before "9". Null or an object that is no String
    // counts as empty text and so sorts first. Equal texts give false, as a sort's ordering
    // requires.
    return (a ? a->getString() : empty).compare(b ? b->getString() : empty) < 0;
}

void CardData::fillWithBlock(const google::protobuf::card_info_block& block)
{
    setUiD(plat::String::create(block.cardid()));
    setTypeID(static_cast<int>(block.cardtype()));
    setLevel(static_cast<int>(block.level_now()));
    setExp(static_cast<int>(block.cardexp()));
    setSkillLevel(static_cast<int>(block.skill_level()));
    setMaxLevel(static_cast<int>(block.level_max()));
    setFindTime(static_cast<std::int32_t>(block.find_time()));
    // The multi fields are optional. Writing zero for an absent one clears what an earlier block
    // left in the card.
    setMulti_Num(block.has_multi_num() ? static_cast<int>(block.multi_num()) : 0);
    setStartTime(block.has_multi_start_time() ? static_cast<std::int32_t>(block.multi_start_time()) : 0);
    setEndTime(block.has_multi_end_time() ? static_cast<std::int32_t>(block.multi_end_time()) : 0);
    // No equipment is stored as null, not as an empty array, so readers have to test for it.
    if (block.equipment_uid_size() == 0) {
        setArEquipments(nullptr);
        return;
    }
    plat::Array* equipments = plat::Array::createWithCapacity(static_cast<std::size_t>(block.equipment_uid_size()));
    // The uids arrive as unsigned numbers and are kept as decimal text; %u prints 4294967295 in
    // full where a signed format would show -1.
    for (std::uint32_t uid : block.equipment_uid())
        equipments->addObject(plat::String::createWithFormat("%u", uid));
    setArEquipments(equipments);
}
