/*
 * Translates a rank_info_block into a ranking entry: create gives an initialised blank record, and
 * createWithBlock copies the player's details, the two scores and the place into it.
 */
#include "data/player/RankInfoData.h"
#include "game_block.pb.h"

RankInfoData* RankInfoData::create()
{
    auto* record = new RankInfoData;
    return plat::finishCreate(record, record->init());
}

bool RankInfoData::init()
{
    return true;
}

RankInfoData* RankInfoData::createWithBlock(const google::protobuf::rank_info_block& block)
{
    RankInfoData* rank = create();
    rank->setUid(block.player_uid());
    rank->setNickname(plat::String::create(block.nickname()));
    rank->setlevel(static_cast<int>(block.level()));
    rank->setIconID(static_cast<int>(block.icon_id()));
    rank->setFriendNum(static_cast<int>(block.friend_now()));
    rank->setFriendMax(static_cast<int>(block.friend_max()));
    rank->setVictoryNum(static_cast<int>(block.victory_num()));
    // The names differ between the two sides: activity_point is kept as the activity number, just
    // as rank_num becomes the rank below.
    rank->setActivityNum(static_cast<int>(block.activity_point()));
    rank->setRank(static_cast<int>(block.rank_num()));
    return rank;
}
