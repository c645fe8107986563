/*
 * Keeps the tower's bosses and level texts in two dictionaries that grow one entry at a time, and
 * looks up the chosen boss. init creates both, and the adders create them again if a setter put
 * null there. Adding a boss does not choose it: the lookup follows m_CurBossID, which must be set
 * separately.
 */
#include "data/player/BossTowerData.h"

BossTowerData* BossTowerData::create()
{
    auto* record = new BossTowerData;
    return plat::finishCreate(record, record->init());
}

bool BossTowerData::init()
{
    m_DtBoss = plat::Dictionary::create();
    m_DtTowerLevelList = plat::Dictionary::create();
    m_TowerBosinfo = TowerBossInfo::create();
    return true;
}

void BossTowerData::setBossProgress(TowerBossProgressInfo* boss)
{
    if (!boss)
        return;
    if (!m_DtBoss)
        m_DtBoss = plat::Dictionary::create();
    m_DtBoss->setObject(boss, boss->getBossId());
}

void BossTowerData::setTowerLevel(TowerLevelInfo* level)
{
    if (!level)
        return;
    if (!m_DtTowerLevelList)
        m_DtTowerLevelList = plat::Dictionary::create();
    m_DtTowerLevelList->setObject(level, level->getTower_lv());
}

TowerBossProgressInfo* BossTowerData::getCurrentBossProgress() const
{
    return m_DtBoss ? m_DtBoss->objectForKeyAs<TowerBossProgressInfo>(m_CurBossID) : nullptr;
}
