/*
 * Makes the battle record with its campaign and tower parts already in place.
 */
#include "data/player/UserBattleData.h"

UserBattleData* UserBattleData::create()
{
    auto* record = new UserBattleData;
    return plat::finishCreate(record, record->init());
}

bool UserBattleData::init()
{
    m_BattleInfo = BattleInfoData::create();
    m_BossTowerInfo = BossTowerData::create();
    return true;
}
