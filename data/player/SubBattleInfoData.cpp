/*
 * Builds chapter stages and keeps their card flags in a dictionary keyed by int. A block goes
 * through createWithBlock, which for an open stage passes the nested card entries to
 * addCardFlagsWithBlock and from there to setCardFlag. Later finds are recorded with
 * markCardFound, which changes a stored flag in place.
 */
#include "data/player/SubBattleInfoData.h"

#include "data/player/CardFlagData.h"
#include "game_block.pb.h"

SubBattleInfoData* SubBattleInfoData::create()
{
    auto* record = new SubBattleInfoData;
    return plat::finishCreate(record, record->init());
}

bool SubBattleInfoData::init()
{
    // Gives even a closed stage a dictionary, so lookups on it simply find nothing.
    m_DtCardFlag = plat::Dictionary::create();
    return true;
}

void SubBattleInfoData::setCardFlag(int key, CardFlagData* flag)
{
    // setDtCardFlag can replace the dictionary with null, so it is created again here before
    // storing.
    if (!m_DtCardFlag)
        m_DtCardFlag = plat::Dictionary::create();
    m_DtCardFlag->setObject(flag, key);
}

bool SubBattleInfoData::markCardFound(int key)
{
    CardFlagData* flag = m_DtCardFlag ? m_DtCardFlag->objectForKeyAs<CardFlagData>(key) : nullptr;
    if (!flag)
        return false;
    flag->setVisit(true);
    return true;
}

SubBattleInfoData* SubBattleInfoData::createWithBlock(const google::protobuf::subbattle_detail_block& block)
{
    SubBattleInfoData* stage = create();
    stage->setBattleID(static_cast<int>(block.subid()));
    // For a closed block with subid 7 the result has battle id 7, status false, progress 0 and no
    // card flags.
    if (block.type() != google::protobuf::subbattle_detail_block::MSG_BIGBATTLE_DETAIL_YES) {
        stage->set_status(false);
        return stage;
    }
    stage->set_status(true);
    stage->set_progress(static_cast<int>(block.progress()));
    stage->set_name(plat::String::create(block.name()));
    stage->set_BigBattleID(static_cast<int>(block.big_id()));
    stage->set_num(static_cast<int>(block.num()));
    stage->set_cost(static_cast<int>(block.cost()));
    stage->set_scene(plat::String::create(block.scene()));
    stage->set_isEnd(block.is_end());
    stage->addCardFlagsWithBlock(block.msubbattle_card_visit_block());
    return stage;
}

void SubBattleInfoData::addCardFlagsWithBlock(const google::protobuf::subbattle_card_visit_block& block)
{
    for (const google::protobuf::subbattle_card_flag_block& entry : block.msubbattle_card_flag_block()) {
        CardFlagData* flag = CardFlagData::create();
        flag->setVisit(entry.status());
        flag->setRarity(entry.rarity());
        // Existing flags are not cleared first: if card type 5 occurs twice, the later entry wins,
        // and keys that the block lacks keep their flags.
        setCardFlag(static_cast<int>(entry.cardtype()), flag);
    }
}
