/*
 * Creates tower level records; init prepares nothing and cannot fail.
 */
#include "data/TowerLevelInfo.h"

TowerLevelInfo* TowerLevelInfo::create()
{
    auto* record = new TowerLevelInfo;
    return plat::finishCreate(record, record->init());
}

bool TowerLevelInfo::init()
{
    return true;
}
