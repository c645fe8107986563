/*
 * Builds flag records that start out neither visited nor rare.
 */
#include "data/player/CardFlagData.h"

CardFlagData* CardFlagData::create()
{
    auto* record = new CardFlagData;
    return plat::finishCreate(record, record->init());
}

bool CardFlagData::init()
{
    return true;
}
