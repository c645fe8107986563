#include "net/GameParseNavigation.h"

#include "platform/base/Log.h"

// Replies of the bosses, PvP and the top-10 ranking.
// A parser not built yet writes one line naming itself.

void GameParseNavigation::ParseGameBossBlock(const google::protobuf::game_boss_block&)
{
    plat::log("GameParseNavigation::ParseGameBossBlock: not built yet");
}

void GameParseNavigation::ParseBossEnterBlock(const google::protobuf::boss_enter_block&)
{
    plat::log("GameParseNavigation::ParseBossEnterBlock: not built yet");
}

void GameParseNavigation::ParseBossEnterErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseBossEnterErrorCode: not built yet");
}

void GameParseNavigation::ParseBossInfoBlock(const google::protobuf::boss_info_block&)
{
    plat::log("GameParseNavigation::ParseBossInfoBlock: not built yet");
}

void GameParseNavigation::ParseBossInfoErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseBossInfoErrorCode: not built yet");
}

void GameParseNavigation::ParseBossFightBlock(const google::protobuf::boss_fight_block&)
{
    plat::log("GameParseNavigation::ParseBossFightBlock: not built yet");
}

void GameParseNavigation::ParseBossFightErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseBossFightErrorCode: not built yet");
}

void GameParseNavigation::ParseBossSearchBlock(const google::protobuf::boss_search_block&)
{
    plat::log("GameParseNavigation::ParseBossSearchBlock: not built yet");
}

void GameParseNavigation::ParseBossSearchErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseBossSearchErrorCode: not built yet");
}

void GameParseNavigation::ParseBossGetBlock(const google::protobuf::boss_get_block&)
{
    plat::log("GameParseNavigation::ParseBossGetBlock: not built yet");
}

void GameParseNavigation::ParseBossGetErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseBossGetErrorCode: not built yet");
}

void GameParseNavigation::ParseBossFightReward(const google::protobuf::boss_fight_reward_block&)
{
    plat::log("GameParseNavigation::ParseBossFightReward: not built yet");
}

void GameParseNavigation::ParseCardResultForFight(const google::protobuf::RepeatedPtrField<google::protobuf::card_result_block>&)
{
    plat::log("GameParseNavigation::ParseCardResultForFight: not built yet");
}

void GameParseNavigation::ParseWakenSubbattleBehemoth(const google::protobuf::explore_subbattle_behemoth&)
{
    plat::log("GameParseNavigation::ParseWakenSubbattleBehemoth: not built yet");
}

void GameParseNavigation::ParseGamePVPBlock(const google::protobuf::game_pvp_block&)
{
    plat::log("GameParseNavigation::ParseGamePVPBlock: not built yet");
}

void GameParseNavigation::ParsePVPEnterBlock(const google::protobuf::pvp_enter_block&)
{
    plat::log("GameParseNavigation::ParsePVPEnterBlock: not built yet");
}

void GameParseNavigation::ParsePVPEnterSuccess(const google::protobuf::pvp_enter_block::pvp_enter_success&)
{
    plat::log("GameParseNavigation::ParsePVPEnterSuccess: not built yet");
}

void GameParseNavigation::ParsePVPEnterErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParsePVPEnterErrorCode: not built yet");
}

void GameParseNavigation::ParsePVPListBlock(const google::protobuf::pvp_list_block&)
{
    plat::log("GameParseNavigation::ParsePVPListBlock: not built yet");
}

void GameParseNavigation::ParsePVPListErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParsePVPListErrorCode: not built yet");
}

void GameParseNavigation::ParsePVPFightBlock(const google::protobuf::pvp_fight_block&)
{
    plat::log("GameParseNavigation::ParsePVPFightBlock: not built yet");
}

void GameParseNavigation::ParsePVPFightErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParsePVPFightErrorCode: not built yet");
}

void GameParseNavigation::ParsePVPFightReward(const google::protobuf::pvp_fight_reward_block&)
{
    plat::log("GameParseNavigation::ParsePVPFightReward: not built yet");
}

void GameParseNavigation::ParsePVPGradeBlock(const google::protobuf::pvp_grade_block&)
{
    plat::log("GameParseNavigation::ParsePVPGradeBlock: not built yet");
}

void GameParseNavigation::ParsePvpGradeErrorCode(unsigned int, unsigned int)
{
    plat::log("GameParseNavigation::ParsePvpGradeErrorCode: not built yet");
}

void GameParseNavigation::ParsePVPGetInfoBlock(const google::protobuf::pvp_get_info_block&)
{
    plat::log("GameParseNavigation::ParsePVPGetInfoBlock: not built yet");
}

void GameParseNavigation::ParsePVPGetInfoSuccess(const google::protobuf::pvp_get_info_block::pvp_get_info_success&, unsigned int)
{
    plat::log("GameParseNavigation::ParsePVPGetInfoSuccess: not built yet");
}

void GameParseNavigation::ParsePVPGetInfoErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParsePVPGetInfoErrorCode: not built yet");
}

void GameParseNavigation::ParseGameTop10Block(const google::protobuf::game_top10_block&)
{
    plat::log("GameParseNavigation::ParseGameTop10Block: not built yet");
}

void GameParseNavigation::ParseGameTop10ErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseGameTop10ErrorCode: not built yet");
}
