#include "net/LoadingService.h"

#include "net/RequestEnvelope.h"
#include "platform/base/Log.h"

using google::protobuf::game_block;
using google::protobuf::game_mail_block;
using google::protobuf::mail_list_block;

void LoadingService::RequestForFriendList()
{
    plat::log("LoadingService::RequestForFriendList: not built yet");
}

void LoadingService::RequestForFriendRequisitionList()
{
    plat::log("LoadingService::RequestForFriendRequisitionList: not built yet");
}

void LoadingService::AcceptFriendRequisitionWithFriendID(int)
{
    plat::log("LoadingService::AcceptFriendRequisitionWithFriendID: not built yet");
}

void LoadingService::RejectFriendRequisitionWithFriendID(int)
{
    plat::log("LoadingService::RejectFriendRequisitionWithFriendID: not built yet");
}

void LoadingService::RequestForFriendInfoWithFriendID(int)
{
    plat::log("LoadingService::RequestForFriendInfoWithFriendID: not built yet");
}

void LoadingService::AddFriendWithFriendCodeID(int)
{
    plat::log("LoadingService::AddFriendWithFriendCodeID: not built yet");
}

void LoadingService::DelFriendWithFriendID(int)
{
    plat::log("LoadingService::DelFriendWithFriendID: not built yet");
}

void LoadingService::RequestForPlayerResultList()
{
    plat::log("LoadingService::RequestForPlayerResultList: not built yet");
}

void LoadingService::RequestForTalkList()
{
    plat::log("LoadingService::RequestForTalkList: not built yet");
}

void LoadingService::RequestForGetTalkByTalkID(int)
{
    plat::log("LoadingService::RequestForGetTalkByTalkID: not built yet");
}

void LoadingService::RequestForSendTalkByFriendID(int, const char*)
{
    plat::log("LoadingService::RequestForSendTalkByFriendID: not built yet");
}

void LoadingService::RequestForMailList()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_MAIL);
    game_mail_block* mail = request.game().mutable_mgame_mail_block();
    mail->set_type(game_mail_block::MSG_MAIL_LIST);
    mail->mutable_mmail_list_block()->set_type(mail_list_block::MSG_MAIL_LIST_REQUEST);
    request.send();
}

void LoadingService::RequestForGetMailByMailID(plat::String*)
{
    plat::log("LoadingService::RequestForGetMailByMailID: not built yet");
}

void LoadingService::RequestForGetAllMail()
{
    plat::log("LoadingService::RequestForGetAllMail: not built yet");
}

void LoadingService::RequestForExchangeCode(const char*)
{
    plat::log("LoadingService::RequestForExchangeCode: not built yet");
}
