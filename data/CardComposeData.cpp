/*
 * Creates card compose records; init sets nothing and cannot fail.
 */
#include "data/CardComposeData.h"

CardComposeData* CardComposeData::create()
{
    auto* record = new CardComposeData;
    return plat::finishCreate(record, record->init());
}

bool CardComposeData::init()
{
    return true;
}
