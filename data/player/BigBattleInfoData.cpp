/*
 * Fills a chapter record and keeps its stages in a dictionary keyed by stage id. Stage blocks
 * become records in a temporary array, which replaceSubBattles stores one by one through
 * setSubBattle after emptying the dictionary. The public setter can put null in place of the
 * dictionary, so the writers create a new one when needed and the lookup checks for it.
 */
#include "data/player/BigBattleInfoData.h"
#include "game_block.pb.h"

BigBattleInfoData* BigBattleInfoData::create()
{
    auto* record = new BigBattleInfoData;
    return plat::finishCreate(record, record->init());
}

bool BigBattleInfoData::init()
{
    m_DtSubBattle = plat::Dictionary::create();
    return true;
}

void BigBattleInfoData::replaceSubBattles(plat::Array* stages)
{
    if (!m_DtSubBattle)
        m_DtSubBattle = plat::Dictionary::create();
    // Emptying comes before the null check, so a null list leaves the chapter with no stages
    // instead of the old ones.
    m_DtSubBattle->removeAllObjects();
    if (!stages)
        return;
    for (const plat::RefPtr<plat::Object>& object : *stages) {
        // Entries of another type, or null, are skipped. If two stages share an id, the later one
        // stays.
        if (auto* stage = dynamic_cast<SubBattleInfoData*>(object.get()))
            setSubBattle(stage);
    }
}

void BigBattleInfoData::setSubBattle(SubBattleInfoData* stage)
{
    if (!stage)
        return;
    if (!m_DtSubBattle)
        m_DtSubBattle = plat::Dictionary::create();
    m_DtSubBattle->setObject(stage, stage->getBattleID());
}

SubBattleInfoData* BigBattleInfoData::getSubBattle(int battleId) const
{
    return m_DtSubBattle ? m_DtSubBattle->objectForKeyAs<SubBattleInfoData>(battleId) : nullptr;
}

BigBattleInfoData* BigBattleInfoData::createWithBlock(const google::protobuf::battle_detail_block& block)
{
    BigBattleInfoData* chapter = create();
    chapter->set_BigBattleID(static_cast<int>(block.bigid()));
    chapter->set_type(static_cast<int>(block.status()));
    chapter->set_name(plat::String::create(block.name()));
    chapter->setItemID(static_cast<int>(block.item_id()));
    chapter->setItemNum(static_cast<int>(block.item_num()));
    chapter->setActivity(block.activity());
    // Without a tower name in the block the pointer stays null, which differs from a name that is
    // present but empty.
    if (block.has_tower_name())
        chapter->setTowerName(plat::String::create(block.tower_name()));
    return chapter;
}

void BigBattleInfoData::replaceSubBattlesWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::subbattle_detail_block>& blocks)
{
    plat::Array* stages = plat::Array::createWithCapacity(static_cast<std::size_t>(blocks.size()));
    for (const google::protobuf::subbattle_detail_block& block : blocks)
        stages->addObject(SubBattleInfoData::createWithBlock(block));
    replaceSubBattles(stages);
}
