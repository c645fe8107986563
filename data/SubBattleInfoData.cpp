/*
 * Holds the card flags of one stage by key, and marks a flag as visited when its card is found.
 */
#include "data/SubBattleInfoData.h"

#include "data/CardFlagData.h"

SubBattleInfoData* SubBattleInfoData::create()
{
    auto* record = new SubBattleInfoData;
    return plat::finishCreate(record, record->init());
}

bool SubBattleInfoData::init()
{
    m_DtCardFlag = plat::Dictionary::create();
    return true;
}

void SubBattleInfoData::setCardFlag(int key, CardFlagData* flag)
{
    if (!m_DtCardFlag)
        m_DtCardFlag = plat::Dictionary::create();
    m_DtCardFlag->setObject(flag, key);
}

bool SubBattleInfoData::markCardFound(int key)
{
    CardFlagData* flag = m_DtCardFlag ? m_DtCardFlag->objectForKeyAs<CardFlagData>(key) : nullptr;
    // An unknown key is reported with false and adds no flag.
    if (!flag)
        return false;
    flag->setVisit(true);
    return true;
}
