#include "net/GameParseNavigation.h"

#include "platform/base/Log.h"

// Replies of the tower and the exploration.
// A parser not built yet writes one line naming itself.

void GameParseNavigation::ParseBossTowerBlcok(const google::protobuf::boss_tower_block&)
{
    plat::log("GameParseNavigation::ParseBossTowerBlcok: not built yet");
}

void GameParseNavigation::ParseTowerEnterBlock(const google::protobuf::tower_enter_block&)
{
    plat::log("GameParseNavigation::ParseTowerEnterBlock: not built yet");
}

void GameParseNavigation::ParseTowerEnterBlockSuccess(const google::protobuf::tower_enter_block::tower_enter_success&)
{
    plat::log("GameParseNavigation::ParseTowerEnterBlockSuccess: not built yet");
}

void GameParseNavigation::ParseTowerEnterBlockErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseTowerEnterBlockErrorCode: not built yet");
}

void GameParseNavigation::ParseTowerFightBlock(const google::protobuf::tower_fight_block&)
{
    plat::log("GameParseNavigation::ParseTowerFightBlock: not built yet");
}

void GameParseNavigation::ParseTowerFightBlockSuccess(const google::protobuf::tower_fight_block::tower_fight_success&, unsigned int)
{
    plat::log("GameParseNavigation::ParseTowerFightBlockSuccess: not built yet");
}

void GameParseNavigation::ParseTowerFightBlockErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseTowerFightBlockErrorCode: not built yet");
}

void GameParseNavigation::ParseFightRewardForTower(const google::protobuf::tower_fight_reward_block&)
{
    plat::log("GameParseNavigation::ParseFightRewardForTower: not built yet");
}

void GameParseNavigation::ParseTowerInfoBlock(const google::protobuf::tower_boss_info_block&)
{
    plat::log("GameParseNavigation::ParseTowerInfoBlock: not built yet");
}

void GameParseNavigation::ParseTowerInfoBlockSuccess(const google::protobuf::tower_boss_info_block::tower_boss_info_success&)
{
    plat::log("GameParseNavigation::ParseTowerInfoBlockSuccess: not built yet");
}

void GameParseNavigation::ParseTowerInfoBlockErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseTowerInfoBlockErrorCode: not built yet");
}

void GameParseNavigation::ParseBattleBlock(const google::protobuf::player_battle_block&)
{
    plat::log("GameParseNavigation::ParseBattleBlock: not built yet");
}

void GameParseNavigation::ParseBattleInfoBlock(const google::protobuf::battle_info_block&)
{
    plat::log("GameParseNavigation::ParseBattleInfoBlock: not built yet");
}

void GameParseNavigation::ParseBigBattleInfoBlock(const google::protobuf::bigbattle_info_block&)
{
    plat::log("GameParseNavigation::ParseBigBattleInfoBlock: not built yet");
}

void GameParseNavigation::ParseBigBattleEnterSuccess(const google::protobuf::bigbattle_info_block::bigbattle_enter_success&, unsigned int)
{
    plat::log("GameParseNavigation::ParseBigBattleEnterSuccess: not built yet");
}

void GameParseNavigation::ParseBigBattleInfoBlockErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseBigBattleInfoBlockErrorCode: not built yet");
}

void GameParseNavigation::ParseSubBattleInfoBlock(const google::protobuf::subbattle_info_block&)
{
    plat::log("GameParseNavigation::ParseSubBattleInfoBlock: not built yet");
}

void GameParseNavigation::ParseSubBattleEnterSuccess(const google::protobuf::subbattle_info_block::subbattle_enter_success&, unsigned int, unsigned int)
{
    plat::log("GameParseNavigation::ParseSubBattleEnterSuccess: not built yet");
}

void GameParseNavigation::ParseSubBattleInfoBlockErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseSubBattleInfoBlockErrorCode: not built yet");
}

void GameParseNavigation::ParseExploreReward(const google::protobuf::explore_subbattle_reward&)
{
    plat::log("GameParseNavigation::ParseExploreReward: not built yet");
}

void GameParseNavigation::ParseExploreRewardPlus(const google::protobuf::explore_subbattle_reward_plus&)
{
    plat::log("GameParseNavigation::ParseExploreRewardPlus: not built yet");
}

void GameParseNavigation::ParseSubBattleNextBlock(const google::protobuf::subbattle_next_block&)
{
    plat::log("GameParseNavigation::ParseSubBattleNextBlock: not built yet");
}

void GameParseNavigation::ParseSubBattleNextSuccess(const google::protobuf::subbattle_next_block::subbattle_next_success&)
{
    plat::log("GameParseNavigation::ParseSubBattleNextSuccess: not built yet");
}

void GameParseNavigation::ParseSubBattleNextBlockErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseSubBattleNextBlockErrorCode: not built yet");
}

void GameParseNavigation::ParseSubBattleCardVisitBlock(const google::protobuf::subbattle_card_visit_block&, SubBattleInfoData*)
{
    plat::log("GameParseNavigation::ParseSubBattleCardVisitBlock: not built yet");
}
