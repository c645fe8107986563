#include "net/GameParseNavigation.h"

#include "platform/base/Log.h"

// Replies of the stage modes.
// A parser not built yet writes one line naming itself.

void GameParseNavigation::ParseGameStageBlock(const google::protobuf::game_stage_block&)
{
    plat::log("GameParseNavigation::ParseGameStageBlock: not built yet");
}

void GameParseNavigation::ParseStageEnterBlock(const google::protobuf::stage_enter_block&)
{
    plat::log("GameParseNavigation::ParseStageEnterBlock: not built yet");
}

void GameParseNavigation::ParseStageEnterSuccess(const google::protobuf::stage_enter_block::stage_enter_success&)
{
    plat::log("GameParseNavigation::ParseStageEnterSuccess: not built yet");
}

void GameParseNavigation::ParseStageBattleBlock(const google::protobuf::stage_battle_block&)
{
    plat::log("GameParseNavigation::ParseStageBattleBlock: not built yet");
}

void GameParseNavigation::ParseStageBattleSuccess(const google::protobuf::stage_battle_block::stage_battle_success&)
{
    plat::log("GameParseNavigation::ParseStageBattleSuccess: not built yet");
}

void GameParseNavigation::ParseStageFightBlock(const google::protobuf::stage_fight_block&)
{
    plat::log("GameParseNavigation::ParseStageFightBlock: not built yet");
}

void GameParseNavigation::ParseStageFightSuccess(const google::protobuf::stage_fight_block::stage_fight_success&)
{
    plat::log("GameParseNavigation::ParseStageFightSuccess: not built yet");
}

void GameParseNavigation::ParseStageFightReward(const google::protobuf::stage_fight_reward_block&)
{
    plat::log("GameParseNavigation::ParseStageFightReward: not built yet");
}

void GameParseNavigation::ParseGameStageErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseGameStageErrorCode: not built yet");
}
