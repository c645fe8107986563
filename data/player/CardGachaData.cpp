/*
 * Builds empty records: null card uid and status 0, none of the named statuses.
 */
#include "data/player/CardGachaData.h"

CardGachaData* CardGachaData::create()
{
    auto* record = new CardGachaData;
    return plat::finishCreate(record, record->init());
}

bool CardGachaData::init()
{
    return true;
}
