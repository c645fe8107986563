/*
 * Holds the stages of one chapter in a dictionary under their battle ids. Both the bulk
 * replacement and single updates store through setSubBattle, so the key is chosen in one place.
 */
#include "data/BigBattleInfoData.h"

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
    // Clearing comes before the null test: a null array empties the chapter.
    m_DtSubBattle->removeAllObjects();
    if (!stages)
        return;
    for (const plat::RefPtr<plat::Object>& object : *stages) {
        if (auto* stage = dynamic_cast<SubBattleInfoData*>(object.get()))
            setSubBattle(stage);
    }
}

void BigBattleInfoData::setSubBattle(SubBattleInfoData* stage)
{
    if (!stage)
        return;
    // Made on demand, so a stage can be stored even when the dictionary is missing.
    if (!m_DtSubBattle)
        m_DtSubBattle = plat::Dictionary::create();
    m_DtSubBattle->setObject(stage, stage->getBattleID());
}

SubBattleInfoData* BigBattleInfoData::getSubBattle(int battleId) const
{
    return m_DtSubBattle ? m_DtSubBattle->objectForKeyAs<SubBattleInfoData>(battleId) : nullptr;
}
