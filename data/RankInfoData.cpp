/*
 * Creates rank records; init prepares nothing and cannot fail.
 */
#include "data/RankInfoData.h"

RankInfoData* RankInfoData::create()
{
    auto* record = new RankInfoData;
    return plat::finishCreate(record, record->init());
}

bool RankInfoData::init()
{
    return true;
}
