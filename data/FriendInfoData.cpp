/*
 * Creates friend records; init prepares nothing and cannot fail.
 */
#include "data/FriendInfoData.h"

FriendInfoData* FriendInfoData::create()
{
    auto* record = new FriendInfoData;
    return plat::finishCreate(record, record->init());
}

bool FriendInfoData::init()
{
    return true;
}
