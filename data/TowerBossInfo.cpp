/*
 * Creates tower boss records; init prepares nothing and cannot fail.
 */
#include "data/TowerBossInfo.h"

TowerBossInfo* TowerBossInfo::create()
{
    auto* record = new TowerBossInfo;
    return plat::finishCreate(record, record->init());
}

bool TowerBossInfo::init()
{
    return true;
}
