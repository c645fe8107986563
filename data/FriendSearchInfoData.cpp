/*
 * Creates friend search records; init prepares nothing and cannot fail.
 */
#include "data/FriendSearchInfoData.h"

FriendSearchInfoData* FriendSearchInfoData::create()
{
    auto* record = new FriendSearchInfoData;
    return plat::finishCreate(record, record->init());
}

bool FriendSearchInfoData::init()
{
    return true;
}
