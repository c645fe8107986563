/*
 * Builds and sends the requests for friends, talk, mail and exchange codes, and checks an invite
 * code that was typed in. Each area has its own envelope kind, and below it the kinds and types
 * must match the blocks being filled. Requests about friend requisitions have one level more than
 * the other friend requests, which requisitionRequest sets up for them. Only a typed code can end
 * without a request: it must pass readTypedNumber first, and a failure shows a notice instead.
 * Other arguments are sent unchecked, except that talk text is cut to a byte limit.
 */
#include "net/LoadingService.h"

#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "net/GameParseNavigation.h"
#include "net/RequestEnvelope.h"
#include "platform/base/String.h"
#include "platform/base/Utf8.h"

#include <climits>

using google::protobuf::exchange_code_block;
using google::protobuf::friend_add_block;
using google::protobuf::friend_del_block;
using google::protobuf::friend_detail_info_block;
using google::protobuf::friend_list_block;
using google::protobuf::friend_requ_accept_block;
using google::protobuf::friend_requ_list_block;
using google::protobuf::friend_requ_reject_block;
using google::protobuf::friend_requisition_block;
using google::protobuf::friend_result_block;
using google::protobuf::friend_result_list_block;
using google::protobuf::game_block;
using google::protobuf::game_friend_block;
using google::protobuf::game_mail_block;
using google::protobuf::game_talk_block;
using google::protobuf::mail_get_all_block;
using google::protobuf::mail_get_block;
using google::protobuf::mail_list_block;
using google::protobuf::talk_get_block;
using google::protobuf::talk_list_block;
using google::protobuf::talk_send_block;

namespace {

// Sets the two kinds that the list, accept and reject requests have in common and returns the
// requisition block, leaving the leaf to the caller. The block is owned by the envelope, so the
// pointer is good only while that envelope lives, and sending stays with the caller.
friend_requisition_block* requisitionRequest(RequestEnvelope& request, friend_requisition_block::Type type)
{
    game_friend_block* friends
        = withType(request.game().mutable_mgame_friend_block(), game_friend_block::MSG_FRIEND_REQUISITION);
    return withType(friends->mutable_mfriend_requisition_block(), type);
}

} // namespace

void LoadingService::RequestForFriendList()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_FRIEND);
    withType(request.game().mutable_mgame_friend_block(), game_friend_block::MSG_FRIEND_LIST)
        ->mutable_mfriend_list_block()
        ->set_type(friend_list_block::MSG_FRIEND_LIST_REQUEST);
    request.send();
}

void LoadingService::RequestForFriendRequisitionList()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_FRIEND);
    // The type passed in must match the leaf opened next: MSG_FRIEND_REQU_LIST goes with the list
    // block, as ACCEPT and REJECT go with theirs below.
    requisitionRequest(request, friend_requisition_block::MSG_FRIEND_REQU_LIST)
        ->mutable_mfriend_requ_list_block()
        ->set_type(friend_requ_list_block::MSG_FRIEND_REQU_LIST_REQUEST);
    request.send();
}

void LoadingService::AcceptFriendRequisitionWithFriendID(int playerUid)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_FRIEND);
    friend_requ_accept_block* leaf = requisitionRequest(request, friend_requisition_block::MSG_FRIEND_REQU_ACCEPT)
                                         ->mutable_mfriend_requ_accept_block();
    leaf->set_type(friend_requ_accept_block::MSG_FRIEND_REQU_ACCEPT_REQUEST);
    // The uid here is the player who asked, not yet a friend, and it goes into uid rather than the
    // friend_uid used by the info and delete requests.
    leaf->set_uid(static_cast<unsigned>(playerUid));
    request.send();
}

void LoadingService::RejectFriendRequisitionWithFriendID(int playerUid)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_FRIEND);
    // This mirrors the accept request and carries the same uid, so the REJECT kind, block and type
    // together are what turn it into a refusal.
    friend_requ_reject_block* leaf = requisitionRequest(request, friend_requisition_block::MSG_FRIEND_REQU_REJECT)
                                         ->mutable_mfriend_requ_reject_block();
    leaf->set_type(friend_requ_reject_block::MSG_FRIEND_REQU_REJECT_REQUEST);
    leaf->set_uid(static_cast<unsigned>(playerUid));
    request.send();
}

void LoadingService::RequestForFriendInfoWithFriendID(int friendUid)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_FRIEND);
    friend_detail_info_block* leaf
        = withType(request.game().mutable_mgame_friend_block(), game_friend_block::MSG_FRIEND_INFO)
              ->mutable_mfriend_detail_info_block();
    leaf->set_type(friend_detail_info_block::MSG_FRIEND_DETAIL_INFO_REQUEST);
    leaf->set_friend_uid(static_cast<unsigned>(friendUid));
    request.send();
}

void LoadingService::AddFriendWithFriendCodeID(int inviteCode)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_FRIEND);
    friend_add_block* leaf = withType(request.game().mutable_mgame_friend_block(), game_friend_block::MSG_FRIEND_ADD)
                                 ->mutable_mfriend_add_block();
    leaf->set_type(friend_add_block::MSG_FRIEND_ADD_REQUEST);
    // An invite code is not a player uid and has a field of its own; the uid-based methods cannot
    // take it.
    leaf->set_friend_codeid(static_cast<unsigned>(inviteCode));
    request.send();
}

void LoadingService::AddFriendWithFriendCodeText(const char* typed)
{
    int inviteCode = 0;
    // Text that is not a plain number within int range ends here with a notice, and no request is
    // sent. The 0 in inviteCode is then never used.
    if (!readTypedNumber(typed, inviteCode)) {
        GameParseNavigation* texts = GameParseNavigation::shareGameParseNavigation();
        SceneMgr::shareSceneMgr()->showPopBox(texts->textForKey("parseError"), texts->textForKey("inviteCodeInvalid"),
            false, false, nullptr, PopBoxTag::kParseNotice);
        return;
    }
    // A valid code goes through the numeric method, so a typed code and a known one produce the
    // same request.
    AddFriendWithFriendCodeID(inviteCode);
}

void LoadingService::DelFriendWithFriendID(int friendUid)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_FRIEND);
    friend_del_block* leaf = withType(request.game().mutable_mgame_friend_block(), game_friend_block::MSG_FRIEND_DEL)
                                 ->mutable_mfriend_del_block();
    leaf->set_type(friend_del_block::MSG_FRIEND_DEL_REQUEST);
    leaf->set_friend_uid(static_cast<unsigned>(friendUid));
    request.send();
}

void LoadingService::RequestForPlayerResultList()
{
    // The search borrows the sent-requests list block for its request.
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_FRIEND);
    // The kind says search while the block filled is the result block, so the usual match of names
    // between the two does not hold here.
    friend_result_block* result
        = withType(request.game().mutable_mgame_friend_block(), game_friend_block::MSG_FRIEND_SEARCH)
              ->mutable_mfriend_result_block();
    result->set_type(friend_result_block::MSG_FRIEND_RESULT_LIST);
    // The list block needs its own request type as well; the type on the result block only selects
    // the list.
    result->mutable_mfriend_result_list_block()->set_type(friend_result_list_block::MSG_FRIEND_RESULT_LIST_REQUEST);
    request.send();
}

void LoadingService::RequestForTalkList()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_TAKLMSG);
    // Listing, reading and sending talk share this envelope and the talk block, and the kind
    // chooses among them.
    withType(request.game().mutable_mgame_talk_block(), game_talk_block::MSG_TALK_LIST)
        ->mutable_mtalk_list_block()
        ->set_type(talk_list_block::MSG_TALK_LIST_REQUEST);
    request.send();
}

void LoadingService::RequestForGetTalkByTalkID(int talkId)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_TAKLMSG);
    talk_get_block* leaf
        = withType(request.game().mutable_mgame_talk_block(), game_talk_block::MSG_TALK_GET)->mutable_mtalk_get_block();
    leaf->set_type(talk_get_block::MSG_TALK_GET_REQUEST);
    leaf->set_talk_id(static_cast<unsigned>(talkId));
    request.send();
}

void LoadingService::RequestForSendTalkByFriendID(int friendUid, const char* text)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_TAKLMSG);
    talk_send_block* leaf = withType(request.game().mutable_mgame_talk_block(), game_talk_block::MSG_TALK_SEND)
                                ->mutable_mtalk_send_block();
    leaf->set_type(talk_send_block::MSG_TALK_SEND_REQUEST);
    talk_send_block::talk_send_request* body = leaf->mutable_mtalk_send_request();
    body->set_friend_uid(static_cast<unsigned>(friendUid));
    // The limit counts bytes, not characters: text whose characters take three bytes each in UTF-8
    // reaches it after a third as many characters as plain ASCII. Null is sent as an empty text.
    // The shortened text is copied into a string of its own before it is stored.
    body->set_talk_desc(std::string(plat::Utf8::truncate(text ? text : "", kTalkTextMaxBytes)));
    request.send();
}

void LoadingService::RequestForMailList()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_MAIL);
    withType(request.game().mutable_mgame_mail_block(), game_mail_block::MSG_MAIL_LIST)
        ->mutable_mmail_list_block()
        ->set_type(mail_list_block::MSG_MAIL_LIST_REQUEST);
    request.send();
}

void LoadingService::RequestForGetMailByMailID(plat::String* mailId)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_MAIL);
    mail_get_block* leaf
        = withType(request.game().mutable_mgame_mail_block(), game_mail_block::MSG_MAIL_GET)->mutable_mmail_get_block();
    leaf->set_type(mail_get_block::MSG_MAIL_GET_REQUEST);
    // Mail ids are texts, unlike the numeric talk and friend ids, so no conversion or range
    // applies. A null id is sent as an empty text.
    leaf->set_mail_id(mailId ? mailId->getString() : std::string());
    request.send();
}

void LoadingService::RequestForGetAllMail()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_MAIL);
    // Fetching all mail needs no ids: the kind alone sets it apart from fetching one mail.
    withType(request.game().mutable_mgame_mail_block(), game_mail_block::MSG_MAIL_GET_ALL)
        ->mutable_mmail_get_all_block()
        ->set_type(mail_get_all_block::MSG_MAIL_GET_ALL_REQUEST);
    request.send();
}

void LoadingService::RequestForExchangeCode(const char* code)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_EXCHANGECODE);
    // The exchange block hangs directly from the game block, so there is no kind to set in
    // between.
    exchange_code_block* leaf = request.game().mutable_mexchange_code_block();
    leaf->set_type(exchange_code_block::MSG_EXCHANGE_CODE_REQUEST);
    leaf->mutable_mexchange_code_request()->set_exchange_code(code ? code : "");
    request.send();
}

// Accepts a text made only of the digits 0 to 9 whose value is at most INT_MAX. Signs, spaces and
// trailing characters make it fail, so "-5" and "12a" are refused, while leading zeros are allowed
// and "007" gives 7. The value is written only on success; on false the caller's variable is
// unchanged.
bool LoadingService::readTypedNumber(const char* text, int& value)
{
    if (!text || !*text)
        return false;
    long long number = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9')
            return false;
        // Each digit shifts the earlier ones up by ten: "42" gives 4, then 4 * 10 + 2 = 42.
        number = number * 10 + (*c - '0');
        // The test runs after every digit, so the number going into the next step is at most
        // INT_MAX and the step cannot overflow a long long, however long the text. With a 32-bit
        // int, "2147483647" passes and "2147483648" is refused.
        if (number > INT_MAX)
            return false;
    }
    value = static_cast<int>(number);
    return true;
}
