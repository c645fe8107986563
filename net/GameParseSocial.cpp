#include "net/GameParseNavigation.h"

#include "platform/base/Log.h"

// Replies of friends, talk, exchange codes and mail.
// A parser not built yet writes one line naming itself.

void GameParseNavigation::ParseFriendsBlock(const google::protobuf::game_friend_block&)
{
    plat::log("GameParseNavigation::ParseFriendsBlock: not built yet");
}

void GameParseNavigation::ParseFriendListBlock(const google::protobuf::friend_list_block&)
{
    plat::log("GameParseNavigation::ParseFriendListBlock: not built yet");
}

void GameParseNavigation::ParseFriendListBlockErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseFriendListBlockErrorCode: not built yet");
}

void GameParseNavigation::ParseFriendRequisitionBlock(const google::protobuf::friend_requisition_block&)
{
    plat::log("GameParseNavigation::ParseFriendRequisitionBlock: not built yet");
}

void GameParseNavigation::ParseRequListBlock(const google::protobuf::friend_requ_list_block&)
{
    plat::log("GameParseNavigation::ParseRequListBlock: not built yet");
}

void GameParseNavigation::ParseRequListBlockErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseRequListBlockErrorCode: not built yet");
}

void GameParseNavigation::ParseRequAcceptBlock(const google::protobuf::friend_requ_accept_block&)
{
    plat::log("GameParseNavigation::ParseRequAcceptBlock: not built yet");
}

void GameParseNavigation::ParseRequAcceptBlockErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseRequAcceptBlockErrorCode: not built yet");
}

void GameParseNavigation::ParseRequRejectBlock(const google::protobuf::friend_requ_reject_block&)
{
    plat::log("GameParseNavigation::ParseRequRejectBlock: not built yet");
}

void GameParseNavigation::ParseFriendResultBlock(const google::protobuf::friend_result_block&)
{
    plat::log("GameParseNavigation::ParseFriendResultBlock: not built yet");
}

void GameParseNavigation::ParseFriendResultListBlock(const google::protobuf::friend_result_list_block&)
{
    plat::log("GameParseNavigation::ParseFriendResultListBlock: not built yet");
}

void GameParseNavigation::ParseResultListSuccess(const google::protobuf::friend_result_list_block::friend_result_list_success&)
{
    plat::log("GameParseNavigation::ParseResultListSuccess: not built yet");
}

void GameParseNavigation::ParseResultListBlockErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseResultListBlockErrorCode: not built yet");
}

void GameParseNavigation::ParseFriendDetailInfoBlock(const google::protobuf::friend_detail_info_block&)
{
    plat::log("GameParseNavigation::ParseFriendDetailInfoBlock: not built yet");
}

void GameParseNavigation::ParseFriendDetailErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseFriendDetailErrorCode: not built yet");
}

void GameParseNavigation::ParseFriendAddBlock(const google::protobuf::friend_add_block&)
{
    plat::log("GameParseNavigation::ParseFriendAddBlock: not built yet");
}

void GameParseNavigation::ParseFriendAddBlockErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseFriendAddBlockErrorCode: not built yet");
}

void GameParseNavigation::ParseFriendDelBlock(const google::protobuf::friend_del_block&)
{
    plat::log("GameParseNavigation::ParseFriendDelBlock: not built yet");
}

void GameParseNavigation::ParseFriendDelBlockErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseFriendDelBlockErrorCode: not built yet");
}

void GameParseNavigation::ParseFriendSearchListBlock(const google::protobuf::friend_list_block&)
{
    plat::log("GameParseNavigation::ParseFriendSearchListBlock: not built yet");
}

void GameParseNavigation::ParseGameTalkBlock(const google::protobuf::game_talk_block&)
{
    plat::log("GameParseNavigation::ParseGameTalkBlock: not built yet");
}

void GameParseNavigation::ParseTalkList(const google::protobuf::talk_list_block&)
{
    plat::log("GameParseNavigation::ParseTalkList: not built yet");
}

void GameParseNavigation::ParseTalkListErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseTalkListErrorCode: not built yet");
}

void GameParseNavigation::ParseTalkGetBlock(const google::protobuf::talk_get_block&)
{
    plat::log("GameParseNavigation::ParseTalkGetBlock: not built yet");
}

void GameParseNavigation::ParseTalkSendBlock(const google::protobuf::talk_send_block&)
{
    plat::log("GameParseNavigation::ParseTalkSendBlock: not built yet");
}

void GameParseNavigation::ParseGameExchangecodeBlock(const google::protobuf::exchange_code_block&)
{
    plat::log("GameParseNavigation::ParseGameExchangecodeBlock: not built yet");
}

void GameParseNavigation::ParseExchageCodeErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseExchageCodeErrorCode: not built yet");
}

void GameParseNavigation::ParseGameMailBlock(const google::protobuf::game_mail_block&)
{
    plat::log("GameParseNavigation::ParseGameMailBlock: not built yet");
}

void GameParseNavigation::ParseMailListBlock(const google::protobuf::mail_list_block&)
{
    plat::log("GameParseNavigation::ParseMailListBlock: not built yet");
}

void GameParseNavigation::ParseMailListErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseMailListErrorCode: not built yet");
}

void GameParseNavigation::ParseMailGetBlock(const google::protobuf::mail_get_block&)
{
    plat::log("GameParseNavigation::ParseMailGetBlock: not built yet");
}

void GameParseNavigation::ParseMailGetAllBlock(const google::protobuf::mail_get_all_block&)
{
    plat::log("GameParseNavigation::ParseMailGetAllBlock: not built yet");
}

void GameParseNavigation::ParseMailGetErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseMailGetErrorCode: not built yet");
}
