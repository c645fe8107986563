/*
 * Creates behemoth records; init has nothing to prepare and cannot fail.
 */
#include "data/BehemothInfoData.h"

BehemothInfoData* BehemothInfoData::create()
{
    auto* record = new BehemothInfoData;
    return plat::finishCreate(record, record->init());
}

bool BehemothInfoData::init()
{
    return true;
}
