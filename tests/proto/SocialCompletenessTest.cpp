// Replies that lack a required field anywhere, or carry an undeclared
// enumeration number, fail to parse as a whole; optional fields may be absent.

#include "proto/SampleMessages.h"
#include "proto/SocialSamples.h"

#include <gtest/gtest.h>

namespace {

using namespace socialsamples;
using GB = pb::game_block;

// ---- complete replies ---------------------------------------------------------

pb::friend_list_block::friend_list_success* friendList(GB& gb)
{
    // The builders below share one shape: they fill the blocks on the way down, set the matching
    // types, and return a pointer to the message that the table rows edit. gb owns that message,
    // so the pointer is good just as long as gb is. Running a builder twice on the same gb would
    // append to the repeated fields, so it expects a fresh block.
    auto* fr = gb.mutable_mgame_friend_block();
    fr->set_type(pb::game_friend_block::MSG_FRIEND_LIST);
    auto* list = fr->mutable_mfriend_list_block();
    list->set_type(pb::friend_list_block::MSG_FRIEND_LIST_SUCCESS);
    auto* body = list->mutable_mfriend_list_success();
    // Index 0 is uid 301, index 1 is 302 and index 2 is 303. The row without lasttime edits index
    // 2, so at least three entries are needed.
    for (uint32_t uid = 301; uid <= 303; ++uid)
        fillFriend(*body->add_friend_list(), uid);
    return body;
}

// Returns the accept block rather than its success body, because the echoed uid and the success
// and failure slots are on this level. One row uses that to move the encoded success body into the
// failure message as raw field 1, and expects the reply to be refused.
pb::friend_requ_accept_block* friendAccept(GB& gb)
{
    auto* fr = gb.mutable_mgame_friend_block();
    fr->set_type(pb::game_friend_block::MSG_FRIEND_REQUISITION);
    auto* requ = fr->mutable_mfriend_requisition_block();
    requ->set_type(pb::friend_requisition_block::MSG_FRIEND_REQU_ACCEPT);
    auto* accept = requ->mutable_mfriend_requ_accept_block();
    accept->set_type(pb::friend_requ_accept_block::MSG_FRIEND_REQU_ACCEPT_SUCCESS);
    accept->set_uid(300);
    fillFriend(*accept->mutable_mfriend_requ_accept_success()->add_friend_list(), 301);
    return accept;
}

pb::friend_add_block* friendAdd(GB& gb)
{
    auto* fr = gb.mutable_mgame_friend_block();
    fr->set_type(pb::game_friend_block::MSG_FRIEND_ADD);
    auto* add = fr->mutable_mfriend_add_block();
    add->set_type(pb::friend_add_block::MSG_FRIEND_ADD_SUCCESS);
    add->set_friend_codeid(884213);
    fillFriend(*add->mutable_mfriend_add_success()->add_friend_list(), 301);
    return add;
}

pb::friend_del_block* friendDel(GB& gb)
{
    auto* fr = gb.mutable_mgame_friend_block();
    fr->set_type(pb::game_friend_block::MSG_FRIEND_DEL);
    auto* del = fr->mutable_mfriend_del_block();
    del->set_type(pb::friend_del_block::MSG_FRIEND_DEL_SUCCESS);
    del->set_friend_uid(302);
    // Nothing is set in the success body; calling the accessor is what marks it present, and
    // without the call it would be left off the wire.
    del->mutable_mfriend_del_success();
    return del;
}

// No success body is added: the type and talk_id are enough for a complete reply. Without talk_id
// the same reply is refused.
pb::talk_get_block* talkGet(GB& gb)
{
    auto* talk = gb.mutable_mgame_talk_block();
    talk->set_type(pb::game_talk_block::MSG_TALK_GET);
    auto* get = talk->mutable_mtalk_get_block();
    get->set_type(pb::talk_get_block::MSG_TALK_GET_SUCCESS);
    get->set_talk_id(5);
    return get;
}

pb::talk_list_block::talk_list_success* talkList(GB& gb)
{
    auto* talk = gb.mutable_mgame_talk_block();
    talk->set_type(pb::game_talk_block::MSG_TALK_LIST);
    auto* list = talk->mutable_mtalk_list_block();
    list->set_type(pb::talk_list_block::MSG_TALK_LIST_SUCCESS);
    auto* body = list->mutable_mtalk_list_success();
    fillTalk(*body->add_talk_list(), 5);
    fillTalk(*body->add_talk_list(), 6);
    return body;
}

pb::raffle_gacha_block* raffleGacha(GB& gb)
{
    auto* raffle = gb.mutable_mgame_raffle_block();
    raffle->set_type(pb::game_raffle_block::MSG_RAFFLE_GACHA);
    auto* gacha = raffle->mutable_mraffle_gacha_block();
    gacha->set_type(pb::raffle_gacha_block::MSG_RAFFLE_GACHA_SUCCESS);
    gacha->set_raffle_id(2);
    // A required field is satisfied by presence, not by value: false written here is enough, while
    // clearing first_use makes the parse fail.
    gacha->mutable_mraffle_gacha_success()->set_first_use(false);
    return gacha;
}

pb::raffle_enter_block::raffle_enter_success* raffleEnter(GB& gb)
{
    auto* raffle = gb.mutable_mgame_raffle_block();
    raffle->set_type(pb::game_raffle_block::MSG_RAFFLE_ENTER);
    auto* enter = raffle->mutable_mraffle_enter_block();
    enter->set_type(pb::raffle_enter_block::MSG_RAFFLE_ENTER_SUCCESS);
    auto* body = enter->mutable_mraffle_enter_success();
    for (uint32_t id = 1; id <= 2; ++id) {
        auto* info = body->add_mraffle_info_block();
        info->set_raffle_id(id);
        info->set_button_words("Draw ten");
        info->set_button_icon("gacha_" + std::to_string(id) + ".png");
    }
    return body;
}

// base_num, rank_type and my_rank lie on the ranking block, above the row list, so that block is
// returned. Clearing either of the first two fails the parse, while my_rank may be absent.
pb::game_top10_block* top10(GB& gb)
{
    auto* top = gb.mutable_mgame_top10_block();
    top->set_type(pb::game_top10_block::MSG_TOP10_SUCCESS);
    top->set_base_num(0);
    top->set_rank_type(5);
    top->set_my_rank(12);
    auto* body = top->mutable_mgame_top10_success();
    // Adds ten entries, the one for rank 10 at index 9, which is where the row without rank_num
    // makes its edit. A shorter loop would put that index out of range.
    for (uint32_t rank = 1; rank <= 10; ++rank)
        fillRank(*body->add_rank_list(), rank);
    return top;
}

pb::game_user_info_block::game_user_info_success* userInfo(GB& gb)
{
    auto* info = gb.mutable_mgame_user_info_block();
    info->set_type(pb::game_user_info_block::MSG_USER_INFO_SUCCESS);
    auto* body = info->mutable_mgame_user_info_success();
    body->set_user_nickname("Aldren");
    // Zero counts are still written and so are present. clear_lose_num() is not the same as
    // setting lose_num to 0: it leaves the message incomplete.
    body->set_invite_num(0);
    body->set_victory_num(0);
    body->set_lose_num(0);
    return body;
}

// A failure answer still echoes mail_id, on the block around the failure body. The row clears that
// id and keeps error_code, so the missing echo alone decides the result.
pb::mail_get_block* mailGetFailure(GB& gb)
{
    auto* mail = gb.mutable_mgame_mail_block();
    mail->set_type(pb::game_mail_block::MSG_MAIL_GET);
    auto* get = mail->mutable_mmail_get_block();
    get->set_type(pb::mail_get_block::MSG_MAIL_GET_FAILURE);
    get->set_mail_id("m7");
    get->mutable_mmail_get_failure()->set_error_code(1601);
    return get;
}

pb::mail_list_block::mail_list_success* mailList(GB& gb)
{
    auto* mail = gb.mutable_mgame_mail_block();
    mail->set_type(pb::game_mail_block::MSG_MAIL_LIST);
    auto* list = mail->mutable_mmail_list_block();
    list->set_type(pb::mail_list_block::MSG_MAIL_LIST_SUCCESS);
    auto* body = list->mutable_mmail_list_success();
    fillMail(*body->add_mail_list(), "m1");
    fillMail(*body->add_mail_list(), "m2");
    return body;
}

pb::props_body_med_block::props_body_med_success* bodyMedicine(GB& gb)
{
    auto* props = gb.mutable_mgame_props_block();
    props->set_type(pb::game_props_block::MSG_PROPS_BODY);
    auto* med = props->mutable_mprops_body_med_block();
    med->set_type(pb::props_body_med_block::MSG_PROPS_BODY_MED_SUCCESS);
    auto* body = med->mutable_mprops_body_med_success();
    body->set_body_now(60);
    body->set_body_medica(2);
    return body;
}

pb::props_fight_med_block::props_fight_med_success* fightMedicine(GB& gb)
{
    auto* props = gb.mutable_mgame_props_block();
    props->set_type(pb::game_props_block::MSG_PROPS_FIGHT);
    auto* med = props->mutable_mprops_fight_med_block();
    med->set_type(pb::props_fight_med_block::MSG_PROPS_FIGHT_MED_SUCCESS);
    auto* body = med->mutable_mprops_fight_med_success();
    body->set_fight_now(12);
    body->set_fight_medica(0);
    return body;
}

// item_id is echoed on the use block and required there, while card_max and soullampeffect inside
// the success body are optional. Returning the use block gives the rows access to both levels.
pb::props_use_block* propsUse(GB& gb)
{
    auto* props = gb.mutable_mgame_props_block();
    props->set_type(pb::game_props_block::MSG_PROPS_ITEMS);
    auto* use = props->mutable_mprops_use_block();
    use->set_type(pb::props_use_block::MSG_PROPS_USE_SUCCESS);
    use->set_item_id(5013);
    auto* body = use->mutable_mprops_use_success();
    body->set_item_num(0);
    body->set_card_max(80);
    body->set_soullampeffect(3);
    return use;
}

pb::mall_buy_block* mallBuy(GB& gb)
{
    auto* mall = gb.mutable_mgame_mall_block();
    mall->set_type(pb::game_mall_block::MSG_MALL_BUY);
    auto* buy = mall->mutable_mmall_buy_block();
    buy->set_type(pb::mall_buy_block::MSG_MALL_BUY_SUCCESS);
    buy->set_item_id(5009);
    buy->mutable_mmall_buy_success()->set_item_num(5);
    buy->mutable_mmall_buy_success()->set_soul(130);
    return buy;
}

// Returns the store data inside the success body, because its rows edit mall_type and the offers,
// up to index 1. One row clears the data completely and puts mall_type back, having read it first
// since Clear() wipes it too.
pb::mall_data_block* mallEnter(GB& gb)
{
    auto* mall = gb.mutable_mgame_mall_block();
    mall->set_type(pb::game_mall_block::MSG_MALL_ENTER);
    auto* enter = mall->mutable_mmall_enter_block();
    enter->set_type(pb::mall_enter_block::MSG_MALL_ENTER_SUCCESS);
    auto* data = enter->mutable_mmall_enter_success()->mutable_mmall_data_block();
    fillMallData(*data, 1);
    return data;
}

// Returns the buy block, so the rows spell out the path to the success body and the store data
// below it. Nested data is checked for completeness like the rest, whether or not the client reads
// it.
pb::mall_equip_buy_block* equipBuy(GB& gb)
{
    auto* mall = gb.mutable_mgame_mall_block();
    mall->set_type(pb::game_mall_block::MSG_MALL_EQUIP_BUY);
    auto* buy = mall->mutable_mmall_equip_buy_block();
    buy->set_type(pb::mall_equip_buy_block::MSG_MALL_EQUIP_BUY_SUCCESS);
    auto* body = buy->mutable_mmall_equip_buy_success();
    fillMallData(*body->mutable_mmall_data_block(), 2);
    body->set_cash(4100);
    body->set_tian_ming(7);
    return buy;
}

// The failure body may carry store data or leave it out, but data that is present must be
// complete: clearing mall_type fails the parse, clearing the entire block does not.
pb::mall_equip_buy_block::mall_equip_buy_failure* equipBuyFailure(GB& gb)
{
    auto* mall = gb.mutable_mgame_mall_block();
    mall->set_type(pb::game_mall_block::MSG_MALL_EQUIP_BUY);
    auto* buy = mall->mutable_mmall_equip_buy_block();
    buy->set_type(pb::mall_equip_buy_block::MSG_MALL_EQUIP_BUY_FAILURE);
    auto* body = buy->mutable_mmall_equip_buy_failure();
    body->set_error_code(2806);
    fillMallData(*body->mutable_mmall_data_block(), 3);
    return body;
}

pb::task_achieve_block* taskAchieve(GB& gb)
{
    auto* task = gb.mutable_mgame_task_block();
    task->set_type(pb::game_task_block::MSG_TASK_ACHIEVE);
    auto* achieve = task->mutable_mtask_achieve_block();
    achieve->set_type(pb::task_achieve_block::MSG_TASK_ACHIEVE_SUCCESS);
    achieve->set_task_id(1203);
    return achieve;
}

pb::task_status_block::task_status_success* taskStatus(GB& gb)
{
    auto* task = gb.mutable_mgame_task_block();
    task->set_type(pb::game_task_block::MSG_TASK_STATUS);
    auto* status = task->mutable_mtask_status_block();
    status->set_type(pb::task_status_block::MSG_TASK_STATUS_SUCCESS);
    auto* body = status->mutable_mtask_status_success();
    body->set_task_id(1203);
    body->set_task_name("Tower climber");
    body->set_task_desc("Reach floor 10 of the tower.");
    body->set_bonus_desc("Soul x200");
    body->set_task_status(0);
    return body;
}

// This block sits directly on the game block with no wrapper in between, so there is one type to
// set here instead of two.
pb::exchange_code_block* exchangeFailure(GB& gb)
{
    auto* code = gb.mutable_mexchange_code_block();
    code->set_type(pb::exchange_code_block::MSG_EXCHANGE_CODE_FAILURE);
    code->mutable_mexchange_code_failure()->set_error_code(2301);
    return code;
}

// compose_id and common_fragment_flag are echoed on the compose block, next to the failure body.
// The flag is false but still has to be written, so clearing it fails the parse.
pb::game_fragment_compose_block* composeFailure(GB& gb)
{
    auto* frag = gb.mutable_mgame_fragment_block();
    frag->set_type(pb::game_fragment_block::MSG_GAME_FRAGMENT_COMPOSE);
    auto* compose = frag->mutable_mgame_fragment_compose_block();
    compose->set_type(pb::game_fragment_compose_block::MSG_GAME_FRAGCOMPOSE_FAILURE);
    compose->set_compose_id(4);
    compose->set_common_fragment_flag(false);
    compose->mutable_mfragment_compose_failure()->set_error_code(2601);
    return compose;
}

// An empty repeated field counts as complete, so clearing both formulas still parses, while one
// formula without fragment_num does not.
pb::game_fragment_overall_block::fragment_overall_success* overall(GB& gb)
{
    auto* frag = gb.mutable_mgame_fragment_block();
    frag->set_type(pb::game_fragment_block::MSG_GAME_FRAGMENT_OVERALL);
    auto* all = frag->mutable_mgame_fragment_overall_block();
    all->set_type(pb::game_fragment_overall_block::MSG_GAME_FRAGOVERALL_SUCCESS);
    auto* body = all->mutable_mfragment_overall_success();
    fillFormula(*body->add_mfragment_compose_block(), 1);
    fillFormula(*body->add_mfragment_compose_block(), 2);
    body->set_card_now_num(48);
    body->set_card_max_num(60);
    return body;
}

// ---- complete replies holding shared records -------------------------------------

const pb::player_block& loginPlayer()
{
    // Built on the first call and reused. The assignment copies the player block out of the
    // temporary reply; a reference bound to it instead would dangle once the statement ends.
    // Callers copy parts of the const result, so their edits do not reach it.
    static const pb::player_block player = samples::loginGameReply().mgame_block().mplayer_block();
    return player;
}

pb::game_mainui_block* mainUI(GB& gb)
{
    auto* home = gb.mutable_mgame_mainui_block();
    *home->mutable_mplayer_info_block() = loginPlayer().mplayer_info_block();
    *home->mutable_mplayer_props_block() = loginPlayer().mplayer_props_block();
    home->set_has_boss(false);
    home->set_has_newmail(true);
    home->set_new_day(false);
    home->set_friend_requ(0);
    home->set_boss_get(true);
    // The activity list is left empty, which is complete. The row that adds an entry with
    // event_type alone makes the reply fail, because an entry that exists needs its
    // point_activity.
    return home;
}

// Shares its name with samples::friendDetail(), which supplies the record copied below; the
// qualified call picks the sample, not this function. That record holds equipment 11 and 12, and
// the row without equipment_lv edits index 1, item 12.
pb::friend_detail_info_block* friendDetail(GB& gb)
{
    auto* fr = gb.mutable_mgame_friend_block();
    fr->set_type(pb::game_friend_block::MSG_FRIEND_INFO);
    auto* detail = fr->mutable_mfriend_detail_info_block();
    detail->set_type(pb::friend_detail_info_block::MSG_FRIEND_DETAIL_INFO_SUCCESS);
    detail->set_friend_uid(301);
    *detail->mutable_mfriend_detail_info_success()->mutable_mfriend_detail_block() = samples::friendDetail();
    return detail;
}

// Starts from raffleGacha, where first_use is already set; mutable_ returns that same success
// body, so the fragment is added to it. Clearing the fragment gets back to a draw without a prize,
// which still parses.
pb::raffle_gacha_block::raffle_gacha_success* fragmentDraw(GB& gb)
{
    auto* body = raffleGacha(gb)->mutable_mraffle_gacha_success();
    *body->mutable_mfragment_info_block() = samples::fragment();
    return body;
}

// The success body holds a fragment and nothing else. Its row changes fragment_num from 4 to 1
// instead of dropping a field, so the reply stays complete and has to parse.
pb::mail_get_block::mail_get_success* mailGetFragment(GB& gb)
{
    auto* mail = gb.mutable_mgame_mail_block();
    mail->set_type(pb::game_mail_block::MSG_MAIL_GET);
    auto* get = mail->mutable_mmail_get_block();
    get->set_type(pb::mail_get_block::MSG_MAIL_GET_SUCCESS);
    get->set_mail_id("m7");
    auto* body = get->mutable_mmail_get_success();
    *body->mutable_mfragment_info_block() = samples::fragment();
    return body;
}

// Takes the login player's two equipment entries, items 7 and 9. The row clears equipment_time at
// index 1, item 9, so the incomplete entry follows a complete one.
pb::mail_get_all_block::mail_get_all_success* mailGetAll(GB& gb)
{
    auto* mail = gb.mutable_mgame_mail_block();
    mail->set_type(pb::game_mail_block::MSG_MAIL_GET_ALL);
    auto* all = mail->mutable_mmail_get_all_block();
    all->set_type(pb::mail_get_all_block::MSG_MAIL_GET_ALL_SUCCESS);
    auto* body = all->mutable_mmail_get_all_success();
    body->add_mail_receive("m1");
    *body->add_meuipment_info_block() = loginPlayer().meuipment_info_block(0);
    *body->add_meuipment_info_block() = loginPlayer().meuipment_info_block(1);
    return body;
}

// Adds a fragment to the success body that equipBuy has filled, keeping its store data, cash and
// tian_ming. The fragment is optional, but once present it needs its fragment_name.
pb::mall_equip_buy_block::mall_equip_buy_success* equipBuyFragment(GB& gb)
{
    auto* body = equipBuy(gb)->mutable_mmall_equip_buy_success();
    *body->mutable_mfragment_info_block() = samples::fragment();
    return body;
}

// Counterpart of composeFailure with the same compose_id and flag. The card result is required in
// the success body, and so are its card_uid and the level_now of the card within, so the three
// rows test three depths.
pb::game_fragment_compose_block::fragment_compose_success* composeSuccess(GB& gb)
{
    auto* frag = gb.mutable_mgame_fragment_block();
    frag->set_type(pb::game_fragment_block::MSG_GAME_FRAGMENT_COMPOSE);
    auto* compose = frag->mutable_mgame_fragment_compose_block();
    compose->set_type(pb::game_fragment_compose_block::MSG_GAME_FRAGCOMPOSE_SUCCESS);
    compose->set_compose_id(4);
    compose->set_common_fragment_flag(false);
    auto* body = compose->mutable_mfragment_compose_success();
    *body->mutable_mcard_result_block() = samples::cardResult();
    body->set_card_now_num(49);
    body->set_card_max_num(60);
    return body;
}

// ---- a required field left out ---------------------------------------------------

struct Omission {
    const char* name;
    GB::Type type;
    // Serves as the control: it has to parse, otherwise a failure after the change would prove
    // nothing.
    Fill complete;
    // Builds the reply anew and then edits it, so it does not depend on the complete one having
    // been built.
    Fill change;      // applied to the complete reply
    bool stillParses; // the change only drops optional content
};

#define REPLY(fn) [](GB& gb) { fn(gb); }
// Runs the builder, names its result "it", and runs stmt on it. The preprocessor splits arguments
// at commas outside parentheses, and braces do not protect them, so a block may hold a call such
// as AddLengthDelimited(1, body) but not a declaration of two variables.
#define CHANGE(fn, stmt) [](GB& gb) { auto* it = fn(gb); stmt; }

// The table is built on first use. A row pairs a complete reply with a changed one and says
// whether the result may still parse. Rows marked true drop optional content or alter a value;
// rows marked false leave something required missing, at whatever depth.
const std::vector<Omission>& omissions()
{
    // The friend_now row is written as a plain lambda because CHANGE hands over the list body,
    // while friend_now is on the friend wrapper above it. REPLY and CHANGE in a row must name the
    // same builder, or the control would vouch for a different reply.
    static const std::vector<Omission> table = {
        {"friend list entry deep in the list without lasttime", GB::MSG_GAMESERVER_FRIEND, REPLY(friendList),
         CHANGE(friendList, it->mutable_friend_list(2)->clear_lasttime()), false},
        {"friend list entry without nickname", GB::MSG_GAMESERVER_FRIEND, REPLY(friendList),
         CHANGE(friendList, it->mutable_friend_list(0)->clear_nickname()), false},
        {"search entry without invite_code", GB::MSG_GAMESERVER_FRIEND, REPLY(friendList),
         CHANGE(friendList, it->mutable_friend_list(1)->clear_invite_code()), true},
        {"empty friend list", GB::MSG_GAMESERVER_FRIEND, REPLY(friendList), CHANGE(friendList, it->clear_friend_list()),
         true},
        {"friend reply without friend_now", GB::MSG_GAMESERVER_FRIEND, REPLY(friendList),
         [](GB& gb) { friendList(gb); gb.mutable_mgame_friend_block()->clear_friend_now(); }, true},
        {"accept reply without the echoed uid", GB::MSG_GAMESERVER_FRIEND, REPLY(friendAccept),
         CHANGE(friendAccept, it->clear_uid()), false},
        {"accept success sent in the failure slot (field 3)", GB::MSG_GAMESERVER_FRIEND, REPLY(friendAccept),
         CHANGE(friendAccept, {
             const std::string body = bytesOf(it->mfriend_requ_accept_success());
             it->clear_mfriend_requ_accept_success();
             it->mutable_mfriend_requ_accept_failure()->mutable_unknown_fields()->AddLengthDelimited(1, body);
         }),
         false},
        {"add reply without the echoed friend_codeid", GB::MSG_GAMESERVER_FRIEND, REPLY(friendAdd),
         CHANGE(friendAdd, it->clear_friend_codeid()), false},
        {"delete reply without the echoed friend_uid", GB::MSG_GAMESERVER_FRIEND, REPLY(friendDel),
         CHANGE(friendDel, it->clear_friend_uid()), false},
        {"talk get success without talk_id", GB::MSG_GAMESERVER_TAKLMSG, REPLY(talkGet),
         CHANGE(talkGet, it->clear_talk_id()), false},
        {"talk list entry without talk_flag", GB::MSG_GAMESERVER_TAKLMSG, REPLY(talkList),
         CHANGE(talkList, it->mutable_talk_list(1)->clear_talk_flag()), false},
        {"draw reply without the echoed raffle_id", GB::MSG_GAMESERVER_RAFFLE, REPLY(raffleGacha),
         CHANGE(raffleGacha, it->clear_raffle_id()), false},
        {"draw success without first_use", GB::MSG_GAMESERVER_RAFFLE, REPLY(raffleGacha),
         CHANGE(raffleGacha, it->mutable_mraffle_gacha_success()->clear_first_use()), false},
        {"raffle on offer without button_icon", GB::MSG_GAMESERVER_RAFFLE, REPLY(raffleEnter),
         CHANGE(raffleEnter, it->mutable_mraffle_info_block(1)->clear_button_icon()), false},
        {"ranking reply without base_num, which the client never reads", GB::MSG_GAMESERVER_TOP10, REPLY(top10),
         CHANGE(top10, it->clear_base_num()), false},
        {"ranking reply without rank_type, which the client never reads", GB::MSG_GAMESERVER_TOP10, REPLY(top10),
         CHANGE(top10, it->clear_rank_type()), false},
        {"ranking row without rank_num", GB::MSG_GAMESERVER_TOP10, REPLY(top10),
         CHANGE(top10, it->mutable_mgame_top10_success()->mutable_rank_list(9)->clear_rank_num()), false},
        {"ranking reply without my_rank", GB::MSG_GAMESERVER_TOP10, REPLY(top10), CHANGE(top10, it->clear_my_rank()),
         true},
        {"user info success without lose_num", GB::MSG_GAMESERVER_USERINFO, REPLY(userInfo),
         CHANGE(userInfo, it->clear_lose_num()), false},
        {"take-one reply without the echoed mail_id", GB::MSG_GAMESERVER_MAIL, REPLY(mailGetFailure),
         CHANGE(mailGetFailure, it->clear_mail_id()), false},
        {"mail without mail_time", GB::MSG_GAMESERVER_MAIL, REPLY(mailList),
         CHANGE(mailList, it->mutable_mail_list(1)->clear_mail_time()), false},
        {"stamina medicine success without body_medica", GB::MSG_GAMESERVER_PROPS, REPLY(bodyMedicine),
         CHANGE(bodyMedicine, it->clear_body_medica()), false},
        {"power medicine success without fight_medica", GB::MSG_GAMESERVER_PROPS, REPLY(fightMedicine),
         CHANGE(fightMedicine, it->clear_fight_medica()), false},
        {"use-item reply without the echoed item_id", GB::MSG_GAMESERVER_PROPS, REPLY(propsUse),
         CHANGE(propsUse, it->clear_item_id()), false},
        {"use-item success without card_max and soullampEffect", GB::MSG_GAMESERVER_PROPS, REPLY(propsUse),
         CHANGE(propsUse, {
             it->mutable_mprops_use_success()->clear_card_max();
             it->mutable_mprops_use_success()->clear_soullampeffect();
         }),
         true},
        {"item mall purchase success without soul", GB::MSG_GAMESERVER_MALL, REPLY(mallBuy),
         CHANGE(mallBuy, it->mutable_mmall_buy_success()->clear_soul()), false},
        {"item mall purchase reply without the echoed item_id", GB::MSG_GAMESERVER_MALL, REPLY(mallBuy),
         CHANGE(mallBuy, it->clear_item_id()), false},
        {"store data without mall_type", GB::MSG_GAMESERVER_MALL, REPLY(mallEnter), CHANGE(mallEnter, it->clear_mall_type()),
         false},
        {"store offer without shop_idx", GB::MSG_GAMESERVER_MALL, REPLY(mallEnter),
         CHANGE(mallEnter, it->mutable_mall_info(1)->clear_shop_idx()), false},
        {"store data with only its mall_type", GB::MSG_GAMESERVER_MALL, REPLY(mallEnter),
         CHANGE(mallEnter, {
             const uint32_t type = it->mall_type();
             it->Clear();
             it->set_mall_type(type);
         }),
         true},
        {"store purchase success whose unread store data lacks mall_type", GB::MSG_GAMESERVER_MALL, REPLY(equipBuy),
         CHANGE(equipBuy, it->mutable_mmall_equip_buy_success()->mutable_mmall_data_block()->clear_mall_type()), false},
        {"store purchase success whose unread offer lacks item_price", GB::MSG_GAMESERVER_MALL, REPLY(equipBuy),
         CHANGE(equipBuy,
                it->mutable_mmall_equip_buy_success()->mutable_mmall_data_block()->mutable_mall_info(0)->clear_item_price()),
         false},
        {"store purchase success without tian_ming", GB::MSG_GAMESERVER_MALL, REPLY(equipBuy),
         CHANGE(equipBuy, it->mutable_mmall_equip_buy_success()->clear_tian_ming()), false},
        {"store purchase failure whose store data lacks mall_type", GB::MSG_GAMESERVER_MALL, REPLY(equipBuyFailure),
         CHANGE(equipBuyFailure, it->mutable_mmall_data_block()->clear_mall_type()), false},
        {"store purchase failure without store data", GB::MSG_GAMESERVER_MALL, REPLY(equipBuyFailure),
         CHANGE(equipBuyFailure, it->clear_mmall_data_block()), true},
        {"task claim reply without the echoed task_id", GB::MSG_GAMESERVER_TASK, REPLY(taskAchieve),
         CHANGE(taskAchieve, it->clear_task_id()), false},
        {"task without bonus_desc", GB::MSG_GAMESERVER_TASK, REPLY(taskStatus), CHANGE(taskStatus, it->clear_bonus_desc()),
         false},
        {"exchange code failure without error_code", GB::MSG_GAMESERVER_EXCHANGECODE, REPLY(exchangeFailure),
         CHANGE(exchangeFailure, it->mutable_mexchange_code_failure()->clear_error_code()), false},
        {"compose reply without the echoed common_fragment_flag", GB::MSG_GAMESERVER_FRAGMENT, REPLY(composeFailure),
         CHANGE(composeFailure, it->clear_common_fragment_flag()), false},
        {"compose reply without the echoed compose_id", GB::MSG_GAMESERVER_FRAGMENT, REPLY(composeFailure),
         CHANGE(composeFailure, it->clear_compose_id()), false},
        {"formula without fragment_num", GB::MSG_GAMESERVER_FRAGMENT, REPLY(overall),
         CHANGE(overall, it->mutable_mfragment_compose_block(1)->clear_fragment_num()), false},
        {"overview without card_max_num", GB::MSG_GAMESERVER_FRAGMENT, REPLY(overall),
         CHANGE(overall, it->clear_card_max_num()), false},
        {"overview with empty fragment and formula lists", GB::MSG_GAMESERVER_FRAGMENT, REPLY(overall),
         CHANGE(overall, it->clear_mfragment_compose_block()), true},
        {"friend detail reply without the echoed friend_uid", GB::MSG_GAMESERVER_FRIEND, REPLY(friendDetail),
         CHANGE(friendDetail, it->clear_friend_uid()), false},
        {"friend detail success without its detail record", GB::MSG_GAMESERVER_FRIEND, REPLY(friendDetail),
         CHANGE(friendDetail, it->mutable_mfriend_detail_info_success()->clear_mfriend_detail_block()), false},
        {"friend detail whose worn equipment lacks equipment_lv", GB::MSG_GAMESERVER_FRIEND, REPLY(friendDetail),
         CHANGE(friendDetail, it->mutable_mfriend_detail_info_success()
                                  ->mutable_mfriend_detail_block()
                                  ->mutable_mcard_equipment_block()
                                  ->mutable_meuipment_info_block(1)
                                  ->clear_equipment_lv()),
         false},
        {"draw success whose unread fragment_icon is missing", GB::MSG_GAMESERVER_RAFFLE, REPLY(fragmentDraw),
         CHANGE(fragmentDraw, it->mutable_mfragment_info_block()->clear_fragment_icon()), false},
        {"draw success with no prize at all", GB::MSG_GAMESERVER_RAFFLE, REPLY(fragmentDraw),
         CHANGE(fragmentDraw, it->clear_mfragment_info_block()), true},
        {"home screen reply without new_day, which the client never reads", GB::MSG_GAMESERVER_MAINUI, REPLY(mainUI),
         CHANGE(mainUI, it->clear_new_day()), false},
        {"home screen reply whose player info lacks honor", GB::MSG_GAMESERVER_MAINUI, REPLY(mainUI),
         CHANGE(mainUI, it->mutable_mplayer_info_block()->clear_honor()), false},
        {"home screen reply without friend_requ", GB::MSG_GAMESERVER_MAINUI, REPLY(mainUI),
         CHANGE(mainUI, it->clear_friend_requ()), false},
        {"home screen reply with an activity entry lacking point_activity", GB::MSG_GAMESERVER_MAINUI, REPLY(mainUI),
         CHANGE(mainUI, it->add_mactivity_info_block()->set_event_type(5)), false},
        {"take-one success holding only a fragment", GB::MSG_GAMESERVER_MAIL, REPLY(mailGetFragment),
         CHANGE(mailGetFragment, it->mutable_mfragment_info_block()->set_fragment_num(1)), true},
        {"take-all success whose second equipment lacks equipment_time", GB::MSG_GAMESERVER_MAIL, REPLY(mailGetAll),
         CHANGE(mailGetAll, it->mutable_meuipment_info_block(1)->clear_equipment_time()), false},
        {"store purchase success whose unread fragment lacks fragment_name", GB::MSG_GAMESERVER_MALL,
         REPLY(equipBuyFragment), CHANGE(equipBuyFragment, it->mutable_mfragment_info_block()->clear_fragment_name()),
         false},
        {"compose success without its card result", GB::MSG_GAMESERVER_FRAGMENT, REPLY(composeSuccess),
         CHANGE(composeSuccess, it->clear_mcard_result_block()), false},
        {"compose success whose card result lacks card_uid", GB::MSG_GAMESERVER_FRAGMENT, REPLY(composeSuccess),
         CHANGE(composeSuccess, it->mutable_mcard_result_block()->clear_card_uid()), false},
        {"compose success whose made card lacks its level", GB::MSG_GAMESERVER_FRAGMENT, REPLY(composeSuccess),
         CHANGE(composeSuccess, it->mutable_mcard_result_block()->mutable_mcard_info_block()->clear_level_now()),
         false},
    };
    return table;
}

// Strict parsing: returns false for malformed bytes and also when a required field is missing at
// some depth. The target is cleared first, so it may be reused between calls. The cast is there
// because the length parameter is an int.
bool parses(const std::string& bytes, GB& into)
{
    return into.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
}

// Parses the complete reply of a row first, then the changed one, and compares the outcome with
// stillParses. Checks on the control use ASSERT and end the test at that row; checks on the change
// use EXPECT, so later rows still run.
TEST(SocialCompleteness, AReplyMissingARequiredFieldAnywhereFailsToParse)
{
    for (const Omission& row : omissions()) {
        SCOPED_TRACE(row.name);
        const GB complete = gameBlock(row.type, row.complete);
        ASSERT_TRUE(complete.IsInitialized()) << complete.InitializationErrorString();
        GB parsed;
        ASSERT_TRUE(parses(bytesOf(complete), parsed));

        const GB changed = gameBlock(row.type, row.change);
        const std::string bytes = bytesOf(changed);
        // Sender and receiver have to agree: what IsInitialized() says before writing is what the
        // strict parse below must say after reading.
        EXPECT_EQ(changed.IsInitialized(), row.stillParses) << changed.InitializationErrorString();
        // parsed still holds the complete reply at this point. The parse clears it, so old values
        // cannot stand in for the missing field.
        EXPECT_EQ(parses(bytes, parsed), row.stillParses);
        // The bytes themselves are well formed; only completeness decides.
        EXPECT_TRUE(parsed.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size())));
    }
}

// ---- an undeclared enumeration number ------------------------------------------------

struct StrayEnum {
    const char* name;
    GB::Type type;
    Fill complete;
    // Called twice per row, on the block to be sent and on the one read back, so it has to follow
    // the same path in both and return a pointer into its argument. The base class pointer lets
    // targets of different message types share the table.
    std::function<pb::Message*(GB&)> target;  // the message whose `type` is replaced
    // Has to be a number the target's enumeration does not declare; a declared one would be read
    // as a normal type.
    int number;
};

// The targets range from blocks directly below the game block to one two levels further down. The
// mall row uses 0, which shows that zero is not accepted as a default either.
const std::vector<StrayEnum>& strayEnums()
{
    static const std::vector<StrayEnum> table = {
        {"task wrapper type 3", GB::MSG_GAMESERVER_TASK, REPLY(taskAchieve),
         [](GB& gb) -> pb::Message* { return gb.mutable_mgame_task_block(); }, 3},
        {"fragment wrapper type 3", GB::MSG_GAMESERVER_FRAGMENT, REPLY(overall),
         [](GB& gb) -> pb::Message* { return gb.mutable_mgame_fragment_block(); }, 3},
        {"friend wrapper type 8", GB::MSG_GAMESERVER_FRIEND, REPLY(friendList),
         [](GB& gb) -> pb::Message* { return gb.mutable_mgame_friend_block(); }, 8},
        {"requisition wrapper type 4, one level down", GB::MSG_GAMESERVER_FRIEND, REPLY(friendAccept),
         [](GB& gb) -> pb::Message* { return gb.mutable_mgame_friend_block()->mutable_mfriend_requisition_block(); }, 4},
        {"accept block type 4, two levels down", GB::MSG_GAMESERVER_FRIEND, REPLY(friendAccept),
         [](GB& gb) -> pb::Message* {
             // friendAccept has already created the blocks on this path, so the mutable_ accessors
             // return the existing messages instead of adding empty ones.
             return gb.mutable_mgame_friend_block()->mutable_mfriend_requisition_block()->mutable_mfriend_requ_accept_block();
         },
         4},
        {"mall wrapper type 0", GB::MSG_GAMESERVER_MALL, REPLY(mallBuy),
         [](GB& gb) -> pb::Message* { return gb.mutable_mgame_mall_block(); }, 0},
        {"talk get block type 7", GB::MSG_GAMESERVER_TAKLMSG, REPLY(talkGet),
         [](GB& gb) -> pb::Message* { return gb.mutable_mgame_talk_block()->mutable_mtalk_get_block(); }, 7},
        {"exchange code block type 4", GB::MSG_GAMESERVER_EXCHANGECODE, REPLY(exchangeFailure),
         [](GB& gb) -> pb::Message* { return gb.mutable_mexchange_code_block(); }, 4},
        {"ranking block type 4", GB::MSG_GAMESERVER_TOP10, REPLY(top10),
         [](GB& gb) -> pb::Message* { return gb.mutable_mgame_top10_block(); }, 4},
    };
    return table;
}

// With a closed enumeration, an undeclared number is not stored in the field but kept among the
// unknown fields. The required type then counts as missing, so the strict parse fails although the
// bytes are well formed. The test checks the refusal first and then where the number went.
TEST(SocialCompleteness, AnUndeclaredTypeNumberMakesTheReplyFailToParse)
{
    for (const StrayEnum& row : strayEnums()) {
        SCOPED_TRACE(row.name);
        GB sent = gameBlock(row.type, row.complete);
        // Has to follow the filling, because the builder sets a declared type itself.
        setRawType(*row.target(sent), row.number);
        const std::string bytes = bytesOf(sent);

        GB parsed;
        EXPECT_FALSE(parsed.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));

        // Read leniently, the number sits in the unknown fields and `type` is absent.
        ASSERT_TRUE(parsed.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size())));
        // The lenient parse has rebuilt the path, so this finds the parsed message rather than
        // creating a new one.
        pb::Message* target = row.target(parsed);
        const pb::Reflection* reflection = target->GetReflection();
        EXPECT_FALSE(reflection->HasField(*target, target->GetDescriptor()->FindFieldByNumber(1)));
        const pb::UnknownFieldSet& unknown = reflection->GetUnknownFields(*target);
        // Fatal, because field(0) below needs an entry. A count of one also shows that nothing
        // else in the target was unknown.
        ASSERT_EQ(unknown.field_count(), 1);
        EXPECT_EQ(unknown.field(0).number(), 1);
        // For the friend wrapper row this compares 8 with 8; the cast matches the unsigned 64-bit
        // form in which unknown varints are kept.
        EXPECT_EQ(unknown.field(0).varint(), static_cast<uint64_t>(row.number));
        // Written back as it came.
        EXPECT_EQ(bytesOf(parsed), bytes);
    }
}

}  // namespace
