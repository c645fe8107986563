#include "proto/SocialSamples.h"

#include <cstdio>
#include <stdexcept>

namespace socialsamples {

namespace {

using GB = pb::game_block;

// ---- friends: accept a pending request -------------------------------

void friendAcceptRequest(GB& gb)
{
    auto* fr = gb.mutable_mgame_friend_block();
    fr->set_type(pb::game_friend_block::MSG_FRIEND_REQUISITION);
    auto* requ = fr->mutable_mfriend_requisition_block();
    requ->set_type(pb::friend_requisition_block::MSG_FRIEND_REQU_ACCEPT);
    auto* accept = requ->mutable_mfriend_requ_accept_block();
    accept->set_type(pb::friend_requ_accept_block::MSG_FRIEND_REQU_ACCEPT_REQUEST);
    accept->set_uid(300);
}

void friendAcceptSuccess(GB& gb)
{
    auto* fr = gb.mutable_mgame_friend_block();
    fr->set_type(pb::game_friend_block::MSG_FRIEND_REQUISITION);
    fr->set_friend_now(12);
    auto* requ = fr->mutable_mfriend_requisition_block();
    requ->set_type(pb::friend_requisition_block::MSG_FRIEND_REQU_ACCEPT);
    auto* accept = requ->mutable_mfriend_requ_accept_block();
    accept->set_type(pb::friend_requ_accept_block::MSG_FRIEND_REQU_ACCEPT_SUCCESS);
    accept->set_uid(300);
    auto* body = accept->mutable_mfriend_requ_accept_success();
    fillFriend(*body->add_friend_list(), 301);
    fillFriend(*body->add_friend_list(), 302);
}

void friendAcceptFailure(GB& gb)
{
    auto* fr = gb.mutable_mgame_friend_block();
    fr->set_type(pb::game_friend_block::MSG_FRIEND_REQUISITION);
    auto* requ = fr->mutable_mfriend_requisition_block();
    requ->set_type(pb::friend_requisition_block::MSG_FRIEND_REQU_ACCEPT);
    auto* accept = requ->mutable_mfriend_requ_accept_block();
    accept->set_type(pb::friend_requ_accept_block::MSG_FRIEND_REQU_ACCEPT_FAILURE);
    accept->set_uid(300);
    accept->mutable_mfriend_requ_accept_failure()->set_error_code(1405);
}

// ---- talk: send a message ---------------------------------------------

pb::talk_send_block* talkSend(GB& gb, pb::talk_send_block::Type type)
{
    auto* talk = gb.mutable_mgame_talk_block();
    talk->set_type(pb::game_talk_block::MSG_TALK_SEND);
    auto* send = talk->mutable_mtalk_send_block();
    send->set_type(type);
    return send;
}

void talkSendRequest(GB& gb)
{
    auto* request = talkSend(gb, pb::talk_send_block::MSG_TALK_SEND_REQUEST)->mutable_mtalk_send_request();
    request->set_friend_uid(300);
    request->set_talk_desc("see you at the tower");
}

void talkSendSuccess(GB& gb) { talkSend(gb, pb::talk_send_block::MSG_TALK_SEND_SUCCESS); }

void talkSendFailure(GB& gb)
{
    talkSend(gb, pb::talk_send_block::MSG_TALK_SEND_FAILURE)->mutable_mtalk_send_failure()->set_error_code(2204);
}

// ---- user info ----------------------------------------------------------

void userInfoRequest(GB& gb)
{
    gb.mutable_mgame_user_info_block()->set_type(pb::game_user_info_block::MSG_USER_INFO_REQUEST);
}

void userInfoSuccess(GB& gb)
{
    auto* info = gb.mutable_mgame_user_info_block();
    info->set_type(pb::game_user_info_block::MSG_USER_INFO_SUCCESS);
    auto* body = info->mutable_mgame_user_info_success();
    body->set_user_nickname("Aldren");
    body->set_invite_num(3);
    body->set_victory_num(41);
    body->set_lose_num(17);
}

void userInfoFailure(GB& gb)
{
    auto* info = gb.mutable_mgame_user_info_block();
    info->set_type(pb::game_user_info_block::MSG_USER_INFO_FAILURE);
    info->mutable_mgame_user_info_failure()->set_error_code(1);
}

// ---- top 10 -------------------------------------------------------------

pb::game_top10_block* top10(GB& gb, pb::game_top10_block::Type type)
{
    auto* top = gb.mutable_mgame_top10_block();
    top->set_type(type);
    top->set_base_num(1);
    top->set_rank_type(3);
    return top;
}

void top10Request(GB& gb) { top10(gb, pb::game_top10_block::MSG_TOP10_REQUEST); }

void top10Success(GB& gb)
{
    auto* top = top10(gb, pb::game_top10_block::MSG_TOP10_SUCCESS);
    top->set_my_rank(57);
    auto* body = top->mutable_mgame_top10_success();
    for (uint32_t rank = 1; rank <= 3; ++rank)
        fillRank(*body->add_rank_list(), rank);
}

void top10Failure(GB& gb)
{
    top10(gb, pb::game_top10_block::MSG_TOP10_FAILURE)->mutable_mgame_top10_failure()->set_error_code(1902);
}

// ---- props: use an item ---------------------------------------------------

pb::props_use_block* propsUse(GB& gb, pb::props_use_block::Type type)
{
    auto* props = gb.mutable_mgame_props_block();
    props->set_type(pb::game_props_block::MSG_PROPS_ITEMS);
    auto* use = props->mutable_mprops_use_block();
    use->set_type(type);
    use->set_item_id(5011);
    return use;
}

void propsUseRequest(GB& gb) { propsUse(gb, pb::props_use_block::MSG_PROPS_USE_REQUEST); }

void propsUseSuccess(GB& gb)
{
    auto* body = propsUse(gb, pb::props_use_block::MSG_PROPS_USE_SUCCESS)->mutable_mprops_use_success();
    body->set_item_num(4);
    body->set_card_max(75);
}

void propsUseFailure(GB& gb)
{
    propsUse(gb, pb::props_use_block::MSG_PROPS_USE_FAILURE)->mutable_mprops_use_failure()->set_error_code(1514);
}

// ---- tasks: claim the current task ------------------------------------------

pb::task_achieve_block* taskAchieve(GB& gb, pb::task_achieve_block::Type type)
{
    auto* task = gb.mutable_mgame_task_block();
    task->set_type(pb::game_task_block::MSG_TASK_ACHIEVE);
    auto* achieve = task->mutable_mtask_achieve_block();
    achieve->set_type(type);
    achieve->set_task_id(1203);
    return achieve;
}

void taskAchieveRequest(GB& gb) { taskAchieve(gb, pb::task_achieve_block::MSG_TASK_ACHIEVE_REQUEST); }
void taskAchieveSuccess(GB& gb) { taskAchieve(gb, pb::task_achieve_block::MSG_TASK_ACHIEVE_SUCCESS); }

void taskAchieveFailure(GB& gb)
{
    taskAchieve(gb, pb::task_achieve_block::MSG_TASK_ACHIEVE_FAILURE)
        ->mutable_mtask_achieve_failure()
        ->set_error_code(2403);
}

// ---- exchange codes -----------------------------------------------------------

void exchangeCodeRequest(GB& gb)
{
    auto* code = gb.mutable_mexchange_code_block();
    code->set_type(pb::exchange_code_block::MSG_EXCHANGE_CODE_REQUEST);
    code->mutable_mexchange_code_request()->set_exchange_code("GW7Q-22XK");
}

void exchangeCodeSuccess(GB& gb)
{
    gb.mutable_mexchange_code_block()->set_type(pb::exchange_code_block::MSG_EXCHANGE_CODE_SUCCESS);
}

void exchangeCodeFailure(GB& gb)
{
    auto* code = gb.mutable_mexchange_code_block();
    code->set_type(pb::exchange_code_block::MSG_EXCHANGE_CODE_FAILURE);
    code->mutable_mexchange_code_failure()->set_error_code(2302);
}

}  // namespace

// ---- records ---------------------------------------------------------------------

void fillFriend(pb::friend_info_block& entry, uint32_t uid)
{
    entry.set_uid(uid);
    entry.set_nickname("player" + std::to_string(uid));
    entry.set_level(23);
    entry.set_friend_now(8);
    entry.set_icon_id(30000 + 101);
    entry.set_lasttime(1402990000);
    entry.set_friend_max(20);
}

void fillTalk(pb::talk_msg_block& talk, uint32_t id)
{
    talk.set_talk_id(id);
    talk.set_nickname("Merel");
    talk.set_talk_desc("thanks for the help");
    talk.set_talk_time(1402990100);
    talk.set_talk_flag(20000 + 57);
}

void fillRank(pb::rank_info_block& row, uint32_t rank)
{
    row.set_player_uid(1000 + rank);
    row.set_nickname("rank" + std::to_string(rank));
    row.set_level(60 - rank);
    row.set_friend_now(10);
    row.set_icon_id(50000 + 12);
    row.set_friend_max(30);
    row.set_victory_num(500 - rank);
    row.set_activity_point(9000 - rank);
    row.set_rank_num(rank);
}

void fillOffer(pb::mall_info_block& offer, uint32_t slot)
{
    offer.set_shop_idx(slot);
    offer.set_item_id(20000 + 100 + slot);
    offer.set_item_num(1);
    offer.set_price_type(5003);
    offer.set_item_price(1200);
}

void fillMallData(pb::mall_data_block& data, uint32_t mallType)
{
    fillOffer(*data.add_mall_info(), 0);
    fillOffer(*data.add_mall_info(), 1);
    data.set_mall_type(mallType);
    data.set_next_time(43200);
    data.set_refresh_num(2);
    data.set_soul(880);
    data.set_consume_soul(50);
    data.set_refresh_flag(true);
    data.set_bulletin("new stock at noon");
}

void fillMail(pb::mail_info_block& mail, const char* id)
{
    mail.set_mail_id(id);
    mail.set_title("Daily reward");
    mail.set_desc("Thank you for playing.");
    mail.set_item_id(5002);
    mail.set_item_num(100);
    mail.set_mail_time(1402990200);
}

void fillFormula(pb::fragment_compose_block& formula, uint32_t id)
{
    formula.set_compose_id(id);
    formula.set_card_type(100 + id);
    formula.set_fragment_id(6000 + id);
    formula.set_fragment_num(30);
}

// ---- helpers ---------------------------------------------------------------------

const std::vector<Exchange>& exchanges()
{
    static const std::vector<Exchange> rows = {
        {"friend accept", GB::MSG_GAMESERVER_FRIEND, 8, friendAcceptRequest, friendAcceptSuccess,
         friendAcceptFailure},
        {"talk send", GB::MSG_GAMESERVER_TAKLMSG, 23, talkSendRequest, talkSendSuccess, talkSendFailure},
        {"user info", GB::MSG_GAMESERVER_USERINFO, 18, userInfoRequest, userInfoSuccess, userInfoFailure},
        {"top 10", GB::MSG_GAMESERVER_TOP10, 19, top10Request, top10Success, top10Failure},
        {"props use", GB::MSG_GAMESERVER_PROPS, 15, propsUseRequest, propsUseSuccess, propsUseFailure},
        {"task achieve", GB::MSG_GAMESERVER_TASK, 25, taskAchieveRequest, taskAchieveSuccess, taskAchieveFailure},
        {"exchange code", GB::MSG_GAMESERVER_EXCHANGECODE, 24, exchangeCodeRequest, exchangeCodeSuccess,
         exchangeCodeFailure},
    };
    return rows;
}

pb::game_block gameBlock(pb::game_block::Type type, const Fill& fill)
{
    pb::game_block gb;
    gb.set_type(type);
    gb.set_account_uid(70021);
    if (fill)
        fill(gb);
    return gb;
}

std::string bytesOf(const pb::Message& message) { return message.SerializePartialAsString(); }

std::string hexOf(const std::string& bytes)
{
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", c);
        if (!out.empty())
            out += ' ';
        out += buf;
    }
    return out;
}

std::string fromHex(const std::string& hex)
{
    std::string out;
    size_t i = 0;
    while (i < hex.size()) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        if (i + 1 >= hex.size())
            throw std::invalid_argument("odd hex text: " + hex);
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        i += 2;
    }
    return out;
}

void setRawType(pb::Message& message, int number)
{
    const pb::Reflection* reflection = message.GetReflection();
    const pb::FieldDescriptor* type = message.GetDescriptor()->FindFieldByNumber(1);
    reflection->ClearField(&message, type);
    reflection->MutableUnknownFields(&message)->AddVarint(1, static_cast<uint64_t>(number));
}

}  // namespace socialsamples
