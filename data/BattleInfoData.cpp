/*
 * Keeps the chapters in a dictionary under their big battle ids and finds a stage in two steps,
 * first the chapter, then the stage inside it. Protobuf blocks are turned into chapter records,
 * which then replace the whole former set.
 */
#include "data/BattleInfoData.h"

BattleInfoData* BattleInfoData::create()
{
    auto* record = new BattleInfoData;
    return plat::finishCreate(record, record->init());
}

bool BattleInfoData::init()
{
    m_DtBigBattle = plat::Dictionary::create();
    return true;
}

void BattleInfoData::replaceBigBattles(plat::Array* chapters)
{
    if (!m_DtBigBattle)
        m_DtBigBattle = plat::Dictionary::create();
    // Emptied before the null test, so a null array leaves no chapters at all.
    m_DtBigBattle->removeAllObjects();
    if (!chapters)
        return;
    for (const plat::RefPtr<plat::Object>& object : *chapters) {
        // Objects of another type are skipped; the key is the chapter's own id, not its place in
        // the array.
        if (auto* chapter = dynamic_cast<BigBattleInfoData*>(object.get()))
            m_DtBigBattle->setObject(chapter, chapter->get_BigBattleID());
    }
}

BigBattleInfoData* BattleInfoData::getBigBattle(int bigBattleId) const
{
    return m_DtBigBattle ? m_DtBigBattle->objectForKeyAs<BigBattleInfoData>(bigBattleId) : nullptr;
}

SubBattleInfoData* BattleInfoData::getSubBattle(int bigBattleId, int subBattleId) const
{
    BigBattleInfoData* chapter = getBigBattle(bigBattleId);
    // An unknown chapter gives null, just as an unknown stage does.
    return chapter ? chapter->getSubBattle(subBattleId) : nullptr;
}

SubBattleInfoData* BattleInfoData::getCurrentSubBattle() const
{
    return getSubBattle(m_CurBigID, m_CurSubID);
}

void BattleInfoData::replaceBigBattlesWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::battle_detail_block>& blocks)
{
    plat::Array* chapters = plat::Array::createWithCapacity(static_cast<std::size_t>(blocks.size()));
    for (const google::protobuf::battle_detail_block& block : blocks)
        chapters->addObject(BigBattleInfoData::createWithBlock(block));
    replaceBigBattles(chapters);
}
