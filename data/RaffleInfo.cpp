/*
 * Creates raffle records; init prepares nothing and cannot fail.
 */
#include "data/RaffleInfo.h"

RaffleInfo* RaffleInfo::create()
{
    auto* record = new RaffleInfo;
    return plat::finishCreate(record, record->init());
}

bool RaffleInfo::init()
{
    return true;
}
