/*
 * Copies a pvp_player_info_block into an opponent record, with create supplying the initialised
 * object and createWithBlock filling it through the virtual setters.
 */
#include "data/player/PVPPlayerData.h"
#include "game_block.pb.h"

PVPPlayerData* PVPPlayerData::create()
{
    auto* record = new PVPPlayerData;
    return plat::finishCreate(record, record->init());
}

bool PVPPlayerData::init()
{
    return true;
}

PVPPlayerData* PVPPlayerData::createWithBlock(const google::protobuf::pvp_player_info_block& block)
{
    PVPPlayerData* player = create();
    // The uid is passed without a cast because its setter takes std::uint32_t; the other numbers
    // below are narrowed to int.
    player->setUid(block.player_uid());
    player->setNickname(plat::String::create(block.nickname()));
    player->setlevel(static_cast<int>(block.level()));
    player->setIconID(static_cast<int>(block.icon_id()));
    player->setFriendNum(static_cast<int>(block.friend_now()));
    player->setFriendMax(static_cast<int>(block.friend_max()));
    player->setCardNow(static_cast<int>(block.card_now()));
    player->setCardMax(static_cast<int>(block.card_max()));
    return player;
}
