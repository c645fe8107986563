#include "net/GameParseNavigation.h"

#include "platform/base/Log.h"

// Replies of the raffle, props, user info, tasks, fragments and the item
// purchase.
// A parser not built yet writes one line naming itself.

void GameParseNavigation::ParseGameRaffleBlock(const google::protobuf::game_raffle_block&)
{
    plat::log("GameParseNavigation::ParseGameRaffleBlock: not built yet");
}

void GameParseNavigation::ParseRaffleEnterBlock(const google::protobuf::raffle_enter_block&)
{
    plat::log("GameParseNavigation::ParseRaffleEnterBlock: not built yet");
}

void GameParseNavigation::ParseRaffleEnterSuccess(const google::protobuf::raffle_enter_block::raffle_enter_success&)
{
    plat::log("GameParseNavigation::ParseRaffleEnterSuccess: not built yet");
}

void GameParseNavigation::ParseRaffleEnterErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseRaffleEnterErrorCode: not built yet");
}

void GameParseNavigation::ParseRaffleGachaBlock(const google::protobuf::raffle_gacha_block&)
{
    plat::log("GameParseNavigation::ParseRaffleGachaBlock: not built yet");
}

void GameParseNavigation::ParseRaffleGachaSuccess(const google::protobuf::raffle_gacha_block::raffle_gacha_success&, unsigned int)
{
    plat::log("GameParseNavigation::ParseRaffleGachaSuccess: not built yet");
}

void GameParseNavigation::ParseRaffleGachaErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseRaffleGachaErrorCode: not built yet");
}

void GameParseNavigation::ParseCardResultForGacha(const google::protobuf::RepeatedPtrField<google::protobuf::card_result_block>&, unsigned int)
{
    plat::log("GameParseNavigation::ParseCardResultForGacha: not built yet");
}

void GameParseNavigation::ParseGamePropsBlock(const google::protobuf::game_props_block&)
{
    plat::log("GameParseNavigation::ParseGamePropsBlock: not built yet");
}

void GameParseNavigation::ParsePropsBodyBlock(const google::protobuf::props_body_med_block&)
{
    plat::log("GameParseNavigation::ParsePropsBodyBlock: not built yet");
}

void GameParseNavigation::ParsePropsBodyMedSuccess(const google::protobuf::props_body_med_block::props_body_med_success&)
{
    plat::log("GameParseNavigation::ParsePropsBodyMedSuccess: not built yet");
}

void GameParseNavigation::ParsePropsBodyMedErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParsePropsBodyMedErrorCode: not built yet");
}

void GameParseNavigation::ParsePropsFightBlock(const google::protobuf::props_fight_med_block&)
{
    plat::log("GameParseNavigation::ParsePropsFightBlock: not built yet");
}

void GameParseNavigation::ParsePropsFightMedSuccess(const google::protobuf::props_fight_med_block::props_fight_med_success&)
{
    plat::log("GameParseNavigation::ParsePropsFightMedSuccess: not built yet");
}

void GameParseNavigation::ParsePropsFightMedErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParsePropsFightMedErrorCode: not built yet");
}

void GameParseNavigation::ParsePropsUseBlock(const google::protobuf::props_use_block&)
{
    plat::log("GameParseNavigation::ParsePropsUseBlock: not built yet");
}

void GameParseNavigation::ParsePropsUseSuccess(const google::protobuf::props_use_block::props_use_success&, unsigned int)
{
    plat::log("GameParseNavigation::ParsePropsUseSuccess: not built yet");
}

void GameParseNavigation::ParsePropsUseErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParsePropsUseErrorCode: not built yet");
}

void GameParseNavigation::ParseGameUserInfoBlock(const google::protobuf::game_user_info_block&)
{
    plat::log("GameParseNavigation::ParseGameUserInfoBlock: not built yet");
}

void GameParseNavigation::ParseGameUserInfoSuccess(const google::protobuf::game_user_info_block::game_user_info_success&)
{
    plat::log("GameParseNavigation::ParseGameUserInfoSuccess: not built yet");
}

void GameParseNavigation::ParseGameUserInfoErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseGameUserInfoErrorCode: not built yet");
}

void GameParseNavigation::ParseGameTaskBlock(const google::protobuf::game_task_block&)
{
    plat::log("GameParseNavigation::ParseGameTaskBlock: not built yet");
}

void GameParseNavigation::ParseTaskStatusBlock(const google::protobuf::task_status_block&)
{
    plat::log("GameParseNavigation::ParseTaskStatusBlock: not built yet");
}

void GameParseNavigation::ParseTaskAchieveBlock(const google::protobuf::task_achieve_block&)
{
    plat::log("GameParseNavigation::ParseTaskAchieveBlock: not built yet");
}

void GameParseNavigation::ParseGameFragmentBlock(const google::protobuf::game_fragment_block&)
{
    plat::log("GameParseNavigation::ParseGameFragmentBlock: not built yet");
}

void GameParseNavigation::ParseFragmentOverall(const google::protobuf::game_fragment_overall_block&)
{
    plat::log("GameParseNavigation::ParseFragmentOverall: not built yet");
}

void GameParseNavigation::ParseFragmentCompose(const google::protobuf::game_fragment_compose_block&)
{
    plat::log("GameParseNavigation::ParseFragmentCompose: not built yet");
}

void GameParseNavigation::ParseMallBuyBlock(const google::protobuf::mall_buy_block&)
{
    plat::log("GameParseNavigation::ParseMallBuyBlock: not built yet");
}

void GameParseNavigation::ParseMallBuyErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseMallBuyErrorCode: not built yet");
}

void GameParseNavigation::ParseMallEnterErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseMallEnterErrorCode: not built yet");
}
