/*
 * Creates blank fragment records; the setters supply the name and the number afterwards.
 */
#include "data/player/RaffleFragData.h"

RaffleFragData* RaffleFragData::create()
{
    auto* record = new RaffleFragData;
    return plat::finishCreate(record, record->init());
}

bool RaffleFragData::init()
{
    return true;
}
