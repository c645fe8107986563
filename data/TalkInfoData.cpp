/*
 * Creates talk records; init prepares nothing and cannot fail.
 */
#include "data/TalkInfoData.h"

TalkInfoData* TalkInfoData::create()
{
    auto* record = new TalkInfoData;
    return plat::finishCreate(record, record->init());
}

bool TalkInfoData::init()
{
    return true;
}
