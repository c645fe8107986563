/*
 * Creates PVP player records; init prepares nothing and cannot fail.
 */
#include "data/PVPPlayerData.h"

PVPPlayerData* PVPPlayerData::create()
{
    auto* record = new PVPPlayerData;
    return plat::finishCreate(record, record->init());
}

bool PVPPlayerData::init()
{
    return true;
}
