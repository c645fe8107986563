/*
 * Fills a search result from the same friend_info_block as a friend record, but also takes over
 * the optional invite code.
 */
#include "data/player/FriendSearchInfoData.h"
#include "game_block.pb.h"

FriendSearchInfoData* FriendSearchInfoData::create()
{
    auto* record = new FriendSearchInfoData;
    return plat::finishCreate(record, record->init());
}

bool FriendSearchInfoData::init()
{
    return true;
}

FriendSearchInfoData* FriendSearchInfoData::createWithBlock(const google::protobuf::friend_info_block& block)
{
    FriendSearchInfoData* info = create();
    info->setSearchUID(static_cast<int>(block.uid()));
    info->setSearchname(plat::String::create(block.nickname()));
    info->setSearchLevel(static_cast<int>(block.level()));
    info->setFriendNow(static_cast<int>(block.friend_now()));
    info->setfriendMax(static_cast<int>(block.friend_max()));
    info->setIconID(static_cast<int>(block.icon_id()));
    info->setLastTime(static_cast<int>(block.lasttime()));
    // The flag and the code are set together so that a code of 0 can be told from none: a sent 0
    // gives HasInviteCode true, a missing one leaves it false, and InviteCode is 0 in both cases.
    if (block.has_invite_code()) {
        info->setHasInviteCode(true);
        info->setInviteCode(static_cast<int>(block.invite_code()));
    }
    return info;
}
