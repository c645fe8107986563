/*
 * Creates stage reward records; init prepares nothing and cannot fail.
 */
#include "data/StageRewardData.h"

StageRewardData* StageRewardData::create()
{
    auto* record = new StageRewardData;
    return plat::finishCreate(record, record->init());
}

bool StageRewardData::init()
{
    return true;
}
