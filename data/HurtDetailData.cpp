/*
 * Creates hurt detail records; init prepares nothing and cannot fail.
 */
#include "data/HurtDetailData.h"

HurtDetailData* HurtDetailData::create()
{
    auto* record = new HurtDetailData;
    return plat::finishCreate(record, record->init());
}

bool HurtDetailData::init()
{
    return true;
}
