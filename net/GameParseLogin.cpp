#include "net/GameParseNavigation.h"

#include "data/player/UserData.h"
#include "platform/base/Log.h"

// Replies of the login and the player state.
// A parser not built yet writes one line naming itself.

void GameParseNavigation::ParseGatewayBlock(const google::protobuf::gateway_block&)
{
    plat::log("GameParseNavigation::ParseGatewayBlock: not built yet");
}

void GameParseNavigation::ParseLoginBlock(const google::protobuf::login_block&)
{
    plat::log("GameParseNavigation::ParseLoginBlock: not built yet");
}

void GameParseNavigation::parseLoginErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::parseLoginErrorCode: not built yet");
}

void GameParseNavigation::ParseServerList(const google::protobuf::RepeatedPtrField<google::protobuf::server_address>&)
{
    plat::log("GameParseNavigation::ParseServerList: not built yet");
}

void GameParseNavigation::ParseNewPlayerBlock(const google::protobuf::new_player_block&)
{
    plat::log("GameParseNavigation::ParseNewPlayerBlock: not built yet");
}

void GameParseNavigation::ParseNewPlayerErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseNewPlayerErrorCode: not built yet");
}

void GameParseNavigation::ParsePlayerBlock(const google::protobuf::player_block&)
{
    plat::log("GameParseNavigation::ParsePlayerBlock: not built yet");
}

void GameParseNavigation::ParsePlayerInfoBlock(const google::protobuf::player_info_block&)
{
    plat::log("GameParseNavigation::ParsePlayerInfoBlock: not built yet");
}

void GameParseNavigation::ParsePlayerResBlock(const google::protobuf::player_res_block& block)
{
    UserData::sharedUserData()->getProductData()->fillWithResBlock(block);
}

void GameParseNavigation::ParsePlayerPropsBlock(const google::protobuf::player_props_block& block)
{
    UserData::sharedUserData()->getProductData()->fillWithPropsBlock(block);
}

void GameParseNavigation::ParsePlayerCardlistBlock(const google::protobuf::player_cardlist_block&)
{
    plat::log("GameParseNavigation::ParsePlayerCardlistBlock: not built yet");
}

void GameParseNavigation::ParseGameMainUIBlock(const google::protobuf::game_mainui_block&)
{
    plat::log("GameParseNavigation::ParseGameMainUIBlock: not built yet");
}
