/*
 * Applies the server's answers about friends, messages, exchange codes and mail to the shared
 * UserData and moves the interface along with them. The handlers go down from block to block by
 * the type field, as far as a success or an error code. Lists are replaced whole from the reply,
 * not edited entry by entry, and the view is opened or refreshed after that. Some error codes are
 * not failures but say that a list is empty: 1411 for friends and requests, 2202 for messages,
 * 1606 for the mail list. Those clear the stored list and show the view as a success would.
 */
#include "net/GameParseNavigation.h"

#include "app/SceneMgr.h"
#include "app/SoundMgr.h"
#include "data/player/FriendDetailBlockData.h"
#include "data/player/UserData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"

// Replies of friends, talk, exchange codes and mail.

using google::protobuf::card_info_block;
using google::protobuf::exchange_code_block;
using google::protobuf::friend_add_block;
using google::protobuf::friend_del_block;
using google::protobuf::friend_detail_info_block;
using google::protobuf::friend_info_block;
using google::protobuf::friend_list_block;
using google::protobuf::friend_requ_accept_block;
using google::protobuf::friend_requ_list_block;
using google::protobuf::friend_requ_reject_block;
using google::protobuf::friend_requisition_block;
using google::protobuf::friend_result_block;
using google::protobuf::friend_result_list_block;
using google::protobuf::game_friend_block;
using google::protobuf::game_mail_block;
using google::protobuf::game_talk_block;
using google::protobuf::mail_get_all_block;
using google::protobuf::mail_get_block;
using google::protobuf::mail_list_block;
using google::protobuf::RepeatedPtrField;
using google::protobuf::talk_get_block;
using google::protobuf::talk_list_block;
using google::protobuf::talk_send_block;

namespace {

// Mails taken at once by a get-all; a reply of exactly this many says more wait.
constexpr int kMailsPerGetAll = 20;

// The result is used without a check, so the friend record has to be in place before the first
// friend reply arrives.
FriendsData* friendData()
{
    return UserData::sharedUserData()->getFriendData();
}

// The friend list after a list, add or delete reply.
void replaceFriendList(const RepeatedPtrField<friend_info_block>& friends)
{
    // Puts the reply's list in place of the stored one, so a deleted friend disappears by being
    // absent from the new list. The count is logged after the replacement, and the log line is
    // left out for an empty list.
    FriendsData* data = friendData();
    data->replaceFriendsWithBlocks(friends);
    if (!friends.empty())
        plat::log("friend num----->%d", data->getFriendsNum());
}

// Answer to error 1411 in the list, add, delete and search replies, where it means that no friend
// is left. It clears the data only; the caller still has to open or refresh the view.
void friendListGone()
{
    friendData()->clearFriends();
}

// Writes a card received by mail to the log and changes nothing.
void logCard(const card_info_block& card)
{
    plat::log("UID----->%s", card.cardid().c_str());
    plat::log("TypeID----->%d", static_cast<int>(card.cardtype()));
    plat::log("Level----->%d", static_cast<int>(card.level_now()));
    plat::log("Exp----->%d", static_cast<int>(card.cardexp()));
    plat::log("SkillLevel----->%d", static_cast<int>(card.skill_level()));
    plat::log("MaxLevel----->%d", static_cast<int>(card.level_max()));
    // The cast has to match the format: a variadic call does not convert its arguments, so %ld
    // needs a long just as the %d lines above need an int.
    plat::log("FindTime----->%ld", static_cast<long>(card.find_time()));
}

} // namespace

// --- Friends --------------------------------------------------------------------------------

void GameParseNavigation::ParseFriendsBlock(const game_friend_block& block)
{
    // Stored first, so a list reply's own count wins.
    if (block.has_friend_now())
        friendData()->setFriendsNum(static_cast<int>(block.friend_now()));
    // The count has been stored by now whatever the type is, so a failure reply can bring it up to
    // date as well. A type without a case ends here without a notice.
    switch (block.type()) {
    case game_friend_block::MSG_FRIEND_LIST:
        ParseFriendListBlock(block.mfriend_list_block());
        break;
    case game_friend_block::MSG_FRIEND_REQUISITION:
        ParseFriendRequisitionBlock(block.mfriend_requisition_block());
        break;
    case game_friend_block::MSG_FRIEND_RESULT:
        ParseFriendResultBlock(block.mfriend_result_block());
        break;
    case game_friend_block::MSG_FRIEND_INFO:
        ParseFriendDetailInfoBlock(block.mfriend_detail_info_block());
        break;
    case game_friend_block::MSG_FRIEND_ADD:
        ParseFriendAddBlock(block.mfriend_add_block());
        break;
    case game_friend_block::MSG_FRIEND_DEL:
        ParseFriendDelBlock(block.mfriend_del_block());
        break;
    case game_friend_block::MSG_FRIEND_SEARCH:
        // The search answer travels in the friend list's field.
        ParseFriendSearchListBlock(block.mfriend_list_block());
        break;
    }
}

void GameParseNavigation::ParseFriendListBlock(const friend_list_block& block)
{
    switch (block.type()) {
    case friend_list_block::MSG_FRIEND_LIST_SUCCESS:
        replaceFriendList(block.mfriend_list_success().friend_list());
        // Opens the friend layer, since the list was asked for in order to show it. The add and
        // delete replies refresh with updateFriendListUI instead. In both cases the data is
        // replaced first.
        SceneMgr::goFriendLayerWithType(1);
        break;
    case friend_list_block::MSG_FRIEND_LIST_FAILURE:
        ParseFriendListBlockErrorCode(block.mfriend_list_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParseFriendListBlockErrorCode(unsigned int code)
{
    // Just one of these codes changes data: 1411 clears the list and goes on to the same layer as
    // a success. The other codes show a message and keep the list already stored.
    switch (code) {
    case 1409:
        showKeyedNotice("friendListOther");
        break;
    case 1411: // no friends: the empty list
        friendListGone();
        SceneMgr::goFriendLayerWithType(1);
        break;
    default:
        parseCommonErrorCode(code);
        break;
    }
}

void GameParseNavigation::ParseFriendRequisitionBlock(const friend_requisition_block& block)
{
    switch (block.type()) {
    case friend_requisition_block::MSG_FRIEND_REQU_LIST:
        ParseRequListBlock(block.mfriend_requ_list_block());
        break;
    case friend_requisition_block::MSG_FRIEND_REQU_ACCEPT:
        ParseRequAcceptBlock(block.mfriend_requ_accept_block());
        break;
    case friend_requisition_block::MSG_FRIEND_REQU_REJECT:
        ParseRequRejectBlock(block.mfriend_requ_reject_block());
        break;
    }
}

void GameParseNavigation::ParseRequListBlock(const friend_requ_list_block& block)
{
    switch (block.type()) {
    case friend_requ_list_block::MSG_FRIEND_REQU_LIST_SUCCESS:
        // Requests are kept apart from friends. The list, accept and reject replies each bring the
        // requests that remain and replace the stored ones in the same way.
        friendData()->replaceRequisitionsWithBlocks(block.mfriend_requ_list_success().friend_list());
        SceneMgr::shareSceneMgr()->updateFriendListUI();
        break;
    case friend_requ_list_block::MSG_FRIEND_REQU_LIST_FAILURE:
        ParseRequListBlockErrorCode(block.mfriend_requ_list_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParseRequListBlockErrorCode(unsigned int code)
{
    // 1411 says that no request is waiting. It is sent as an error but handled as an empty list.
    if (code != 1411) {
        parseCommonErrorCode(code);
        return;
    }
    // Null stands for no requests, so code that reads the list has to accept null as well as an
    // empty array. The view is refreshed afterwards, or it would go on showing the old requests.
    friendData()->setArRequisition(nullptr);
    SceneMgr::shareSceneMgr()->updateFriendListUI();
}

void GameParseNavigation::ParseRequAcceptBlock(const friend_requ_accept_block& block)
{
    switch (block.type()) {
    case friend_requ_accept_block::MSG_FRIEND_REQU_ACCEPT_SUCCESS:
        // Replaces the requests and leaves the friend list as it is. The number of friends may
        // still have changed, through the count that ParseFriendsBlock stores before it comes
        // here.
        friendData()->replaceRequisitionsWithBlocks(block.mfriend_requ_accept_success().friend_list());
        SceneMgr::shareSceneMgr()->updateFriendListUI();
        break;
    case friend_requ_accept_block::MSG_FRIEND_REQU_ACCEPT_FAILURE:
        ParseRequAcceptBlockErrorCode(block.mfriend_requ_accept_failure().error_code());
        break;
    // An unknown type is ignored here, while the list and reject handlers show a notice for it.
    default:
        break;
    }
}

void GameParseNavigation::ParseRequAcceptBlockErrorCode(unsigned int code)
{
    // Taken out before the table, because the last request being gone is a result to show and not
    // an error to report. The codes in the table leave the stored requests unchanged.
    if (code == 1411) {
        friendData()->setArRequisition(nullptr);
        SceneMgr::shareSceneMgr()->updateFriendListUI();
        return;
    }
    showErrorText(code,
        {
            { 1403, "FriendAddRefuse" },
            { 1406, "FriendRequNoexist" },
            { 1407, "FriendRequFull" },
        });
}

void GameParseNavigation::ParseRequRejectBlock(const friend_requ_reject_block& block)
{
    switch (block.type()) {
    case friend_requ_reject_block::MSG_FRIEND_REQU_REJECT_SUCCESS:
        friendData()->replaceRequisitionsWithBlocks(block.mfriend_requ_reject_success().friend_list());
        SceneMgr::shareSceneMgr()->updateFriendListUI();
        break;
    case friend_requ_reject_block::MSG_FRIEND_REQU_REJECT_FAILURE:
        // The request gone has a text of its own; any other failure is the parse-error notice.
        if (block.mfriend_requ_reject_failure().error_code() == 1406)
            showKeyedNotice("FriendRequNoexist");
        else
            showErrorNotAllow();
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParseFriendResultBlock(const friend_result_block& block)
{
    // The answer about sent requests has a single type that is acted on. Other types are ignored
    // without a notice.
    if (block.type() == friend_result_block::MSG_FRIEND_RESULT_LIST)
        ParseFriendResultListBlock(block.mfriend_result_list_block());
}

void GameParseNavigation::ParseFriendResultListBlock(const friend_result_list_block& block)
{
    switch (block.type()) {
    case friend_result_list_block::MSG_FRIEND_RESULT_LIST_SUCCESS:
        ParseResultListSuccess(block.mfriend_result_list_success());
        break;
    case friend_result_list_block::MSG_FRIEND_RESULT_LIST_FAILURE:
        ParseResultListBlockErrorCode(block.mfriend_result_list_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParseResultListSuccess(const friend_result_list_block::friend_result_list_success&)
{
    // The sent requests are not kept.
}

void GameParseNavigation::ParseResultListBlockErrorCode(unsigned int code)
{
    parseCommonErrorCode(code);
}

void GameParseNavigation::ParseFriendDetailInfoBlock(const friend_detail_info_block& block)
{
    switch (block.type()) {
    case friend_detail_info_block::MSG_FRIEND_DETAIL_INFO_SUCCESS: {
        // The details are not stored in UserData. They are built from the reply and handed
        // straight to the screen, together with the friend's uid, which sits on the outer block
        // and not in the success part.
        FriendDetailBlockData* detail
            = FriendDetailBlockData::createWithBlock(block.mfriend_detail_info_success().mfriend_detail_block());
        SceneMgr::goFriendInfoUIWithDetailInfo(detail, block.friend_uid());
        break;
    }
    case friend_detail_info_block::MSG_FRIEND_DETAIL_INFO_FAILURE:
        ParseFriendDetailErrorCode(block.mfriend_detail_info_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParseFriendDetailErrorCode(unsigned int code)
{
    showErrorText(code, { { 1410, "friendInfoNoexist" } });
}

void GameParseNavigation::ParseFriendAddBlock(const friend_add_block& block)
{
    switch (block.type()) {
    case friend_add_block::MSG_FRIEND_ADD_SUCCESS:
        // Stores the list, refreshes the view and then shows the notice, so the list behind the
        // notice is already the new one.
        replaceFriendList(block.mfriend_add_success().friend_list());
        SceneMgr::shareSceneMgr()->updateFriendListUI();
        showKeyedNotice("FriendAddSuccess");
        break;
    case friend_add_block::MSG_FRIEND_ADD_FAILURE:
        ParseFriendAddBlockErrorCode(block.mfriend_add_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParseFriendAddBlockErrorCode(unsigned int code)
{
    // An empty friend list is not a failed request in this sense, so it clears and refreshes
    // without a message and does not reach the table below.
    if (code == 1411) {
        friendListGone();
        SceneMgr::shareSceneMgr()->updateFriendListUI();
        return;
    }
    showErrorText(code,
        {
            { 1400, "FriendAddExist" },
            { 1401, "FriendAddNoexist" },
            { 1403, "FriendAddRefuse" },
            { 1404, "FriendAddSelf" },
            { 1405, "FriendAddRepeat" },
            { 1407, "FriendRequFull" },
        });
}

void GameParseNavigation::ParseFriendDelBlock(const friend_del_block& block)
{
    switch (block.type()) {
    case friend_del_block::MSG_FRIEND_DEL_SUCCESS:
        // The reply brings the friends that remain, so nothing has to be looked up or removed by
        // uid. There is no success notice, unlike after adding.
        replaceFriendList(block.mfriend_del_success().friend_list());
        SceneMgr::shareSceneMgr()->updateFriendListUI();
        break;
    case friend_del_block::MSG_FRIEND_DEL_FAILURE:
        ParseFriendDelBlockErrorCode(block.mfriend_del_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParseFriendDelBlockErrorCode(unsigned int code)
{
    // The two refusals get a notice that also receives the code and leave the list alone. 1411
    // clears the list and refreshes the open view without a message.
    switch (code) {
    case 1402:
        showNumberedNotice(code, "FriendAddExist");
        break;
    case 1411:
        friendListGone();
        SceneMgr::shareSceneMgr()->updateFriendListUI();
        break;
    case 1412:
        showNumberedNotice(code, "FriendDelOneday");
        break;
    default:
        parseCommonErrorCode(code);
        break;
    }
}

void GameParseNavigation::ParseFriendSearchListBlock(const friend_list_block& block)
{
    // Remembers which notice to show until the search layer is open. With error 1409 it becomes
    // Keyed, layer 3 opens, and then the friendListOther text appears. A success leaves it at None
    // and shows no notice.
    enum class Notice { None, Keyed, ParseError } notice = Notice::None;
    switch (block.type()) {
    case friend_list_block::MSG_FRIEND_LIST_SUCCESS: {
        const RepeatedPtrField<friend_info_block>& players = block.mfriend_list_success().friend_list();
        for (const friend_info_block& player : players) {
            // The test keeps players without an invite code out of the log. They are still stored
            // with the other results below.
            if (player.has_invite_code())
                plat::log(
                    "ParseFriendListSuccess---------->fInfo.inviteCode=%d", static_cast<int>(player.invite_code()));
        }
        // Search results have a place of their own, so finding players does not disturb the friend
        // list. Of the outcomes handled here, just error 1411 touches that list.
        friendData()->replaceSearchResultsWithBlocks(players);
        break;
    }
    case friend_list_block::MSG_FRIEND_LIST_FAILURE:
        switch (block.mfriend_list_failure().error_code()) {
        case 1409:
            notice = Notice::Keyed;
            break;
        case 1411: // no friends: the empty friend list instead of the search
            friendListGone();
            SceneMgr::goFriendLayerWithType(1);
            return;
        default:
            notice = Notice::ParseError;
            break;
        }
        break;
    // An unknown type opens the search layer without a notice, where the friend list handler would
    // show one.
    default:
        break;
    }
    // The search view in every case; a failure's notice after it, so that the
    // notice shows on the view instead of going with the screen it replaces.
    SceneMgr::goFriendLayerWithType(3);
    if (notice == Notice::Keyed)
        showKeyedNotice("friendListOther");
    else if (notice == Notice::ParseError)
        showErrorNotAllow();
}

// --- Talk and exchange codes ----------------------------------------------------------------

void GameParseNavigation::ParseGameTalkBlock(const game_talk_block& block)
{
    // As with friends and mail, a type without a case is dropped without a notice.
    switch (block.type()) {
    case game_talk_block::MSG_TALK_LIST:
        ParseTalkList(block.mtalk_list_block());
        break;
    case game_talk_block::MSG_TALK_GET:
        ParseTalkGetBlock(block.mtalk_get_block());
        break;
    case game_talk_block::MSG_TALK_SEND:
        ParseTalkSendBlock(block.mtalk_send_block());
        break;
    }
}

void GameParseNavigation::ParseTalkList(const talk_list_block& block)
{
    switch (block.type()) {
    case talk_list_block::MSG_TALK_LIST_SUCCESS: {
        const RepeatedPtrField<google::protobuf::talk_msg_block>& talks = block.mtalk_list_success().talk_list();
        for (const google::protobuf::talk_msg_block& talk : talks) {
            plat::log("talkID----->%d", static_cast<int>(talk.talk_id()));
            plat::log("NickName----->%s", talk.nickname().c_str());
            plat::log("TalkDesc----->%s", talk.talk_desc().c_str());
            plat::log("talkTime----->%d", static_cast<int>(talk.talk_time()));
            plat::log("talkFlag----->%d", static_cast<int>(talk.talk_flag()));
        }
        // Replaced after the log loop and before the screen is opened, so the message tab is built
        // from the new list.
        UserData::sharedUserData()->getTalkData()->replaceTalksWithBlocks(talks);
        SceneMgr::goMailListUI(2);
        break;
    }
    case talk_list_block::MSG_TALK_LIST_FAILURE:
        ParseTalkListErrorCode(block.mtalk_list_failure().error_code());
        break;
    default:
        break;
    }
}

void GameParseNavigation::ParseTalkListErrorCode(unsigned int code)
{
    // 2202 is the one code that means an empty list and not a failure. The stored messages are set
    // to null, so the tab does not show those of an earlier reply.
    if (code != 2202) {
        parseCommonErrorCode(code);
        return;
    }
    // No messages: the empty message tab.
    UserData::sharedUserData()->getTalkData()->setDtTalkList(nullptr);
    SceneMgr::goMailListUI(2);
}

void GameParseNavigation::ParseTalkGetBlock(const talk_get_block& block)
{
    if (block.type() != talk_get_block::MSG_TALK_GET_SUCCESS)
        return;
    // The id comes from the outer block. The message is marked first and the tab is opened after
    // that, so it shows the new state. Replies other than success return above and change nothing.
    UserData::sharedUserData()->getTalkData()->markRead(static_cast<int>(block.talk_id()));
    SceneMgr::goMailListUI(2);
}

void GameParseNavigation::ParseTalkSendBlock(const talk_send_block& block)
{
    // A sent message is not stored here. Success goes back to the friend list layer, and other
    // answers have no effect.
    if (block.type() == talk_send_block::MSG_TALK_SEND_SUCCESS)
        SceneMgr::goFriendLayerWithType(1);
}

// Success is just a notice: user data is not changed here, so whatever the code grants has to
// reach the player through another reply.
void GameParseNavigation::ParseGameExchangecodeBlock(const exchange_code_block& block)
{
    switch (block.type()) {
    case exchange_code_block::MSG_EXCHANGE_CODE_SUCCESS:
        showKeyedNotice("exchangeCodeSuccess");
        break;
    case exchange_code_block::MSG_EXCHANGE_CODE_FAILURE:
        ParseExchageCodeErrorCode(block.mexchange_code_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParseExchageCodeErrorCode(unsigned int code)
{
    // Tells a code that does not exist from one already used, each with its own text.
    showErrorText(code,
        {
            { 2301, "exchangeCodeNoexist" },
            { 2302, "exchangeCodeUsed" },
        });
}

// --- Mail -----------------------------------------------------------------------------------

void GameParseNavigation::ParseGameMailBlock(const game_mail_block& block)
{
    switch (block.type()) {
    case game_mail_block::MSG_MAIL_LIST:
        ParseMailListBlock(block.mmail_list_block());
        break;
    case game_mail_block::MSG_MAIL_GET:
        ParseMailGetBlock(block.mmail_get_block());
        break;
    case game_mail_block::MSG_MAIL_GET_ALL:
        ParseMailGetAllBlock(block.mmail_get_all_block());
        break;
    }
}

void GameParseNavigation::ParseMailListBlock(const mail_list_block& block)
{
    switch (block.type()) {
    case mail_list_block::MSG_MAIL_LIST_SUCCESS: {
        const RepeatedPtrField<google::protobuf::mail_info_block>& mails = block.mmail_list_success().mail_list();
        for (const google::protobuf::mail_info_block& mail : mails) {
            plat::log("UID----->%s", mail.mail_id().c_str());
            plat::log("Desc----->%s", mail.desc().c_str());
            plat::log("Title----->%s", mail.title().c_str());
            plat::log("itemID----->%d", static_cast<int>(mail.item_id()));
            plat::log("itemNum----->%d", static_cast<int>(mail.item_num()));
            plat::log("mailTime----->%d", static_cast<int>(mail.mail_time()));
        }
        // The whole list is replaced, so mails missing from the reply are gone from the view that
        // opens next.
        UserData::sharedUserData()->getMailData()->replaceMailsWithBlocks(mails);
        SceneMgr::goMailListUI(1);
        break;
    }
    case mail_list_block::MSG_MAIL_LIST_FAILURE:
        ParseMailListErrorCode(block.mmail_list_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParseMailListErrorCode(unsigned int code)
{
    // In a list reply 1606 means that there is no mail, and the tab opens empty. The same code in
    // a get reply is an error with a text, see ParseMailGetErrorCode.
    if (code != 1606) {
        parseCommonErrorCode(code);
        return;
    }
    // No mail: the empty mail tab.
    UserData::sharedUserData()->getMailData()->setDtMailList(nullptr);
    SceneMgr::goMailListUI(1);
}

void GameParseNavigation::ParseMailGetBlock(const mail_get_block& block)
{
    switch (block.type()) {
    case mail_get_block::MSG_MAIL_GET_SUCCESS: {
        UserData* user = UserData::sharedUserData();
        const mail_get_block::mail_get_success& success = block.mmail_get_success();
        // A mail not listed here still brings what it carries.
        user->getMailData()->markRead(block.mail_id());
        // The parts a mail can bring are tested one by one and not as an else chain, so a mail
        // with coins and a card delivers both. Each test is needed because an absent block would
        // read as one full of default values.
        if (success.has_mplayer_res_block())
            ParsePlayerResBlock(success.mplayer_res_block());
        if (success.has_mplayer_props_block())
            ParsePlayerPropsBlock(success.mplayer_props_block());
        if (success.has_mplayer_card_block()) {
            for (const card_info_block& card : success.mplayer_card_block().mcard_info_block()) {
                logCard(card);
                // Cards are added one at a time here because each is logged first. The get-all
                // reply hands its whole list over in one call and logs nothing.
                user->getPicData()->addCardWithBlock(card);
            }
        }
        // A single mail brings at most one piece of equipment, so this is a presence test and not
        // the loop used for get-all.
        if (success.has_meuipment_info_block())
            user->getEquipmentData()->addEquipmentWithBlock(success.meuipment_info_block());
        // Refreshed after the read mark and the attachments are stored, with the sound following,
        // so the player hears it when the goods are already in place.
        SceneMgr::shareSceneMgr()->goUpdateMailListUI();
        SoundMgr::sharedSoundMgr()->mailGetSound();
        break;
    }
    case mail_get_block::MSG_MAIL_GET_FAILURE:
        ParseMailGetErrorCode(block.mmail_get_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParseMailGetAllBlock(const mail_get_all_block& block)
{
    switch (block.type()) {
    case mail_get_all_block::MSG_MAIL_GET_ALL_SUCCESS: {
        UserData* user = UserData::sharedUserData();
        const mail_get_all_block::mail_get_all_success& success = block.mmail_get_all_success();
        // Here the resources and props of several mails arrive as one block each and are applied
        // once, not once per mail.
        if (success.has_mplayer_res_block())
            ParsePlayerResBlock(success.mplayer_res_block());
        if (success.has_mplayer_props_block())
            ParsePlayerPropsBlock(success.mplayer_props_block());
        if (success.has_mplayer_card_block())
            user->getPicData()->addCardsWithBlocks(success.mplayer_card_block().mcard_info_block());
        // The server names the mails it really took. Marking just these keeps the ones it left
        // behind unread in the list.
        for (const std::string& mailId : success.mail_receive())
            user->getMailData()->markRead(mailId);
        UserEquipmentData* equipment = user->getEquipmentData();
        // Makes sure that there is a dictionary before pieces are added in the loop. It is made
        // even if the reply has no equipment, so it is not null afterwards.
        if (!equipment->getDtEquipData())
            equipment->setDtEquipData(plat::Dictionary::create());
        for (const google::protobuf::euipment_info_block& item : success.meuipment_info_block())
            equipment->addEquipmentWithBlock(item);
        SceneMgr::shareSceneMgr()->goUpdateMailListUI();
        SoundMgr::sharedSoundMgr()->mailGetSound();
        // Chosen by the number of ids received: 20 gives MailMaxRecv, 19 gives MailRecvSuccess.
        // The test is for equality, so it relies on the server taking no more than 20 at once, and
        // the constant has to change together with the server's limit.
        showKeyedNotice(success.mail_receive_size() == kMailsPerGetAll ? "MailMaxRecv" : "MailRecvSuccess",
            PopBoxTag::kNetworkNotice);
        break;
    }
    case mail_get_all_block::MSG_MAIL_GET_ALL_FAILURE:
        ParseMailGetErrorCode(block.mmail_get_all_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

// Shared by getting one mail and getting all. Full card storage, 1604, opens the tips view and
// returns, so it shows no text from the table as well.
void GameParseNavigation::ParseMailGetErrorCode(unsigned int code)
{
    if (code == 1604) {
        SceneMgr::shareSceneMgr()->showCardFullTipsView();
        return;
    }
    // The limits on coins, fragments and equipment have separate texts, so the player can tell
    // which one stopped the mail. Nothing is marked as read on this path.
    showErrorText(code,
        {
            { 1601, "MailGetNoexist" },
            { 1605, "MailGetCoinMax" },
            { 1606, "MailNoMail" },
            { 1607, "MailFragmentMax" },
            { 1608, "MailEquipmentMax" },
        });
}
