/*
 * Creates tower boss progress records; init prepares nothing and cannot fail.
 */
#include "data/TowerBossProgressInfo.h"

TowerBossProgressInfo* TowerBossProgressInfo::create()
{
    auto* record = new TowerBossProgressInfo;
    return plat::finishCreate(record, record->init());
}

bool TowerBossProgressInfo::init()
{
    return true;
}
