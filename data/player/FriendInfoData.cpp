/*
 * Fills a friend record from a friend_info_block, the block type that FriendsData receives for
 * both friends and pending requests.
 */
#include "data/player/FriendInfoData.h"
#include "game_block.pb.h"

FriendInfoData* FriendInfoData::create()
{
    auto* record = new FriendInfoData;
    return plat::finishCreate(record, record->init());
}

bool FriendInfoData::init()
{
    return true;
}

FriendInfoData* FriendInfoData::createWithBlock(const google::protobuf::friend_info_block& block)
{
    FriendInfoData* info = create();
    // FriendsData later files the record under this int, so the uid must be set before the record
    // goes into a list.
    info->setUID(static_cast<int>(block.uid()));
    info->setName(plat::String::create(block.nickname()));
    info->setLevel(static_cast<int>(block.level()));
    info->setFriendNow(static_cast<int>(block.friend_now()));
    info->setFriendMax(static_cast<int>(block.friend_max()));
    info->setIconID(static_cast<int>(block.icon_id()));
    info->setLastTime(static_cast<int>(block.lasttime()));
    return info;
}
