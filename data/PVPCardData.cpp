/*
 * Creates PVP card records; init prepares nothing and cannot fail.
 */
#include "data/PVPCardData.h"

PVPCardData* PVPCardData::create()
{
    auto* record = new PVPCardData;
    return plat::finishCreate(record, record->init());
}

bool PVPCardData::init()
{
    return true;
}
