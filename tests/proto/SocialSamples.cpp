/*
 * Builds sample messages for the social and economy features and wraps them as they travel between
 * client and server. The fills in the unnamed namespace write one feature's part of a game_block
 * and leave its top-level type alone; exchanges() lists them with the type and field number they
 * belong to. envelope() calls gameBlock(), which sets type and account before running the fill,
 * and bytesOf() serializes the result. The public record functions fill single entries that the
 * fills and other callers can share. The only lasting state is two function-local statics, built
 * on first use and read-only afterwards.
 */
#include "proto/SocialSamples.h"

#include "net/MessageBytes.h"
#include "proto/SampleMessages.h"

namespace socialsamples {

namespace {

using GB = pb::game_block;

// ---- friends: accept a pending request -------------------------------

void friendAcceptRequest(GB& gb)
{
    // The message nests three blocks, each with its own type: friend feature, requisition, accept.
    // All three types are set, so the path can be followed from the outside in; only the innermost
    // one tells a request from a reply.
    auto* fr = gb.mutable_mgame_friend_block();
    fr->set_type(pb::game_friend_block::MSG_FRIEND_REQUISITION);
    auto* requ = fr->mutable_mfriend_requisition_block();
    requ->set_type(pb::friend_requisition_block::MSG_FRIEND_REQU_ACCEPT);
    auto* accept = requ->mutable_mfriend_requ_accept_block();
    accept->set_type(pb::friend_requ_accept_block::MSG_FRIEND_REQU_ACCEPT_REQUEST);
    accept->set_uid(300);
}

// Follows the same path as the request and repeats its uid 300. friend_now sits on the outermost
// block, while the new friends go in the success body.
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
    // Each add call appends an empty entry and returns it for filling. Two entries with different
    // uids make a lost or reordered row visible.
    fillFriend(*body->add_friend_list(), 301);
    fillFriend(*body->add_friend_list(), 302);
}

// Keeps the uid but sets neither friend_now nor a friend list; the error code lives in its own
// failure body.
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
    // Sets the types of both outer levels and returns the innermost block, so the variants below
    // add only their bodies. The pointer refers into `gb`, which owns the block, and must not
    // outlive it. The other helpers that take a Type work the same way.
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

// A success has no body here; the type alone carries the answer.
void talkSendSuccess(GB& gb) { talkSend(gb, pb::talk_send_block::MSG_TALK_SEND_SUCCESS); }

void talkSendFailure(GB& gb)
{
    talkSend(gb, pb::talk_send_block::MSG_TALK_SEND_FAILURE)->mutable_mtalk_send_failure()->set_error_code(2204);
}

// The player's records as the login reply carries them.
const pb::player_block& loginPlayer()
{
    // Keeps its own copy, so the returned reference stays valid for the rest of the run and the
    // login reply is built only once.
    static const pb::player_block player = samples::loginGameReply().mgame_block().mplayer_block();
    return player;
}

pb::item_block itemOf(uint32_t id, uint32_t num)
{
    pb::item_block item;
    item.set_item_id(id);
    item.set_item_num(num);
    return item;
}

// ---- raffle: draw once ---------------------------------------------------------

pb::raffle_gacha_block* raffleGacha(GB& gb, pb::raffle_gacha_block::Type type)
{
    auto* raffle = gb.mutable_mgame_raffle_block();
    raffle->set_type(pb::game_raffle_block::MSG_RAFFLE_GACHA);
    auto* gacha = raffle->mutable_mraffle_gacha_block();
    gacha->set_type(type);
    // Set in the helper so that request, success and failure all name the same raffle.
    gacha->set_raffle_id(2);
    return gacha;
}

void raffleGachaRequest(GB& gb) { raffleGacha(gb, pb::raffle_gacha_block::MSG_RAFFLE_GACHA_REQUEST); }

void raffleGachaSuccess(GB& gb)
{
    // The bonus and player entries share item id 5009 but have counts 1 and 6, so swapping the two
    // fields would show. The equipment is read at index 1, which means the login player must hold
    // at least two pieces.
    auto* body = raffleGacha(gb, pb::raffle_gacha_block::MSG_RAFFLE_GACHA_SUCCESS)->mutable_mraffle_gacha_success();
    *body->add_mcard_result_block() = samples::cardResult();
    *body->add_item_list() = itemOf(5001, 4100);
    *body->add_item_list() = samples::item();
    // An explicit false still counts as set and goes on the wire, because this schema tracks
    // presence; leaving the call out would give different bytes.
    body->set_first_use(false);
    *body->mutable_mfragment_info_block() = samples::fragment();
    *body->mutable_mbonus_item_block() = itemOf(5009, 1);
    *body->mutable_mplayer_item_block() = itemOf(5009, 6);
    *body->mutable_meuipment_info_block() = loginPlayer().meuipment_info_block(1);
}

void raffleGachaFailure(GB& gb)
{
    raffleGacha(gb, pb::raffle_gacha_block::MSG_RAFFLE_GACHA_FAILURE)
        ->mutable_mraffle_gacha_failure()
        ->set_error_code(1700);
}

// ---- home screen: the request carries no block ------------------------------------

void mainUIRequest(GB& gb) { gb.set_device_token("mainui1"); }

void mainUISuccess(GB& gb)
{
    // The player's records are copied from the login sample, so both replies describe the same
    // player; the remaining values are literals.
    const pb::player_block& player = loginPlayer();
    // No type is set on this block, unlike the other feature blocks. The home screen request
    // carries no block and the row has no failure, so this is the only form it takes in the table.
    auto* home = gb.mutable_mgame_mainui_block();
    *home->mutable_mplayer_info_block() = player.mplayer_info_block();
    *home->mutable_mplayer_props_block() = player.mplayer_props_block();
    home->set_has_boss(true);
    home->set_has_newmail(false);
    home->set_new_day(true);
    *home->mutable_mactivity_info_block() = player.mactivity_info_block();
    home->set_month_day(3);
    home->set_month_reward("5009,2,5002,100,5001,20");
    home->set_friend_requ(2);
    home->set_boss_get(false);
    home->set_bulletin("3#Double drops tonight");
    home->set_background_icon("float2.png");
    home->set_enable_wbd_shop(true);
    home->set_nickname("Morvan");
    home->set_serverzone(1);
    home->set_servername("Ember");
}

// ---- user info ----------------------------------------------------------

void userInfoRequest(GB& gb)
{
    gb.mutable_mgame_user_info_block()->set_type(pb::game_user_info_block::MSG_USER_INFO_REQUEST);
}

void userInfoSuccess(GB& gb)
{
    // The type sits directly on the feature block, with no action block in between as for friends
    // or mail. Top 10 and exchange codes are just as flat.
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
    // Base number and rank type are set here, so the replies repeat what the request asked for.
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
    // The player's own rank belongs to the outer block, not to the success body, and 57 lies
    // outside the three rows listed below.
    top->set_my_rank(57);
    auto* body = top->mutable_mgame_top10_success();
    // Starts at 1 because fillRank uses the counter as the rank itself, not as an index.
    for (uint32_t rank = 1; rank <= 3; ++rank)
        fillRank(*body->add_rank_list(), rank);
}

void top10Failure(GB& gb)
{
    top10(gb, pb::game_top10_block::MSG_TOP10_FAILURE)->mutable_mgame_top10_failure()->set_error_code(1902);
}

// ---- mail: take all ---------------------------------------------------------------

pb::mail_get_all_block* mailGetAll(GB& gb, pb::mail_get_all_block::Type type)
{
    auto* mail = gb.mutable_mgame_mail_block();
    mail->set_type(pb::game_mail_block::MSG_MAIL_GET_ALL);
    auto* all = mail->mutable_mmail_get_all_block();
    all->set_type(type);
    return all;
}

void mailGetAllRequest(GB& gb) { mailGetAll(gb, pb::mail_get_all_block::MSG_MAIL_GET_ALL_REQUEST); }

void mailGetAllSuccess(GB& gb)
{
    const pb::player_block& player = loginPlayer();
    // Resources and props are copied whole from the login player, but the card block is created
    // empty and receives just one card. Equipment comes from index 0 here, while the raffle and
    // the store use index 1.
    auto* body = mailGetAll(gb, pb::mail_get_all_block::MSG_MAIL_GET_ALL_SUCCESS)->mutable_mmail_get_all_success();
    *body->mutable_mplayer_res_block() = player.mplayer_res_block();
    *body->mutable_mplayer_props_block() = player.mplayer_props_block();
    *body->mutable_mplayer_card_block()->add_mcard_info_block() = samples::cardResult().mcard_info_block();
    *body->add_mfragment_info_block() = samples::fragment();
    // A repeated string field: one entry for each mail taken, in order.
    body->add_mail_receive("m1");
    body->add_mail_receive("m2");
    *body->add_meuipment_info_block() = player.meuipment_info_block(0);
}

void mailGetAllFailure(GB& gb)
{
    mailGetAll(gb, pb::mail_get_all_block::MSG_MAIL_GET_ALL_FAILURE)
        ->mutable_mmail_get_all_failure()
        ->set_error_code(1602);
}

// ---- props: use an item ---------------------------------------------------

pb::props_use_block* propsUse(GB& gb, pb::props_use_block::Type type)
{
    auto* props = gb.mutable_mgame_props_block();
    // The outer type is MSG_PROPS_ITEMS even though the block filled below is the use block; the
    // two names do not match as they do in other features.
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

// ---- mall: buy one offer of an equipment store ----------------------------------------

pb::mall_equip_buy_block* equipBuy(GB& gb, pb::mall_equip_buy_block::Type type)
{
    // Sets types only. The offer is named in the request body, so the replies do not repeat
    // shop_idx.
    auto* mall = gb.mutable_mgame_mall_block();
    mall->set_type(pb::game_mall_block::MSG_MALL_EQUIP_BUY);
    auto* buy = mall->mutable_mmall_equip_buy_block();
    buy->set_type(type);
    return buy;
}

void equipBuyRequest(GB& gb)
{
    auto* request = equipBuy(gb, pb::mall_equip_buy_block::MSG_MALL_EQUIP_BUY_REQUEST)->mutable_mmall_equip_buy_request();
    // Shop type 2 matches the mall type both replies pass to fillMallData, and index 1 is the
    // second of the two offers it lists.
    request->set_shop_type(2);
    request->set_shop_idx(1);
}

void equipBuySuccess(GB& gb)
{
    auto* body = equipBuy(gb, pb::mall_equip_buy_block::MSG_MALL_EQUIP_BUY_SUCCESS)->mutable_mmall_equip_buy_success();
    // The reply carries the store's whole listing, not just the purchased offer, along with the
    // new balances and records.
    fillMallData(*body->mutable_mmall_data_block(), 2);
    body->set_cash(4100);
    body->set_tian_ming(7);
    *body->mutable_mplayer_props_block() = loginPlayer().mplayer_props_block();
    *body->mutable_mfragment_info_block() = samples::fragment();
    *body->mutable_meuipment_info_block() = loginPlayer().meuipment_info_block(1);
}

void equipBuyFailure(GB& gb)
{
    // The failure also carries the store listing, where the other failure bodies hold only an
    // error code.
    auto* body = equipBuy(gb, pb::mall_equip_buy_block::MSG_MALL_EQUIP_BUY_FAILURE)->mutable_mmall_equip_buy_failure();
    body->set_error_code(2806);
    fillMallData(*body->mutable_mmall_data_block(), 2);
}

// ---- tasks: claim the current task ------------------------------------------

pb::task_achieve_block* taskAchieve(GB& gb, pb::task_achieve_block::Type type)
{
    auto* task = gb.mutable_mgame_task_block();
    task->set_type(pb::game_task_block::MSG_TASK_ACHIEVE);
    auto* achieve = task->mutable_mtask_achieve_block();
    achieve->set_type(type);
    // The task id is on the action block in all three variants, which is why request and success
    // need no body.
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
    // Request, success and failure differ in the type on this block; the code travels only in the
    // request body, and the replies do not repeat it.
    auto* code = gb.mutable_mexchange_code_block();
    code->set_type(pb::exchange_code_block::MSG_EXCHANGE_CODE_REQUEST);
    code->mutable_mexchange_code_request()->set_exchange_code("GW7Q-22XK");
}

void exchangeCodeSuccess(GB& gb)
{
    // Creating the block and setting its type is the whole message.
    gb.mutable_mexchange_code_block()->set_type(pb::exchange_code_block::MSG_EXCHANGE_CODE_SUCCESS);
}

void exchangeCodeFailure(GB& gb)
{
    auto* code = gb.mutable_mexchange_code_block();
    code->set_type(pb::exchange_code_block::MSG_EXCHANGE_CODE_FAILURE);
    code->mutable_mexchange_code_failure()->set_error_code(2302);
}

// ---- fragments: compose one card ---------------------------------------------------------

pb::game_fragment_compose_block* compose(GB& gb, pb::game_fragment_compose_block::Type type)
{
    auto* frag = gb.mutable_mgame_fragment_block();
    frag->set_type(pb::game_fragment_block::MSG_GAME_FRAGMENT_COMPOSE);
    // This local hides the function of the same name from here to the end of the body, so the
    // helper cannot be called again below it.
    auto* compose = frag->mutable_mgame_fragment_compose_block();
    compose->set_type(type);
    compose->set_compose_id(4);
    compose->set_common_fragment_flag(true);
    return compose;
}

void composeRequest(GB& gb) { compose(gb, pb::game_fragment_compose_block::MSG_GAME_FRAGCOMPOSE_REQUEST); }

void composeSuccess(GB& gb)
{
    auto* body = compose(gb, pb::game_fragment_compose_block::MSG_GAME_FRAGCOMPOSE_SUCCESS)->mutable_mfragment_compose_success();
    // Held in a variable so that the card in the list and the one inside the result come from the
    // same record and cannot differ.
    const pb::card_result_block made = samples::cardResult();
    *body->add_mcard_info_block() = made.mcard_info_block();
    *body->add_mfragment_info_block() = samples::fragment();
    *body->mutable_mcard_result_block() = made;
    body->set_card_now_num(49);
    body->set_card_max_num(60);
}

void composeFailure(GB& gb)
{
    compose(gb, pb::game_fragment_compose_block::MSG_GAME_FRAGCOMPOSE_FAILURE)
        ->mutable_mfragment_compose_failure()
        ->set_error_code(2601);
}

}  // namespace

// ---- records ---------------------------------------------------------------------

void fillFriend(pb::friend_info_block& entry, uint32_t uid)
{
    // Only uid and nickname depend on the argument: 301 gives "player301". The rest is equal for
    // all entries.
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
    // Only the id varies, so two entries made here are told apart by talk_id alone.
    talk.set_talk_id(id);
    talk.set_nickname("Merel");
    talk.set_talk_desc("thanks for the help");
    talk.set_talk_time(1402990100);
    talk.set_talk_flag(20000 + 57);
}

void fillRank(pb::rank_info_block& row, uint32_t rank)
{
    // Scores fall as the rank number grows, so rows added in order form a plausible table: rank 1
    // gives uid 1001, level 59 and 499 victories, rank 3 gives uid 1003, level 57 and 497. The
    // subtractions are unsigned, so a rank above 60 would wrap the level to a huge number.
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
    // The slot is both the offer's index and part of its item id: slot 0 gives 20100 and slot 1
    // gives 20101, so no two offers in a listing look alike.
    offer.set_shop_idx(slot);
    offer.set_item_id(20000 + 100 + slot);
    offer.set_item_num(1);
    offer.set_price_type(5003);
    offer.set_item_price(1200);
}

void fillMallData(pb::mall_data_block& data, uint32_t mallType)
{
    // Slots match the positions in the list, counted from 0. The add calls append, so filling the
    // same block twice would leave four offers, while the scalars below would simply be
    // overwritten.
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
    // The id is copied into the message; it must be a valid null-terminated string.
    mail.set_mail_id(id);
    mail.set_title("Daily reward");
    mail.set_desc("Thank you for playing.");
    mail.set_item_id(5002);
    mail.set_item_num(100);
    mail.set_mail_time(1402990200);
}

void fillFormula(pb::fragment_compose_block& formula, uint32_t id)
{
    // Card type and fragment id are derived from the id, so formulas stay distinct: id 4, which
    // compose() uses, gives card type 104 and fragment 6004.
    formula.set_compose_id(id);
    formula.set_card_type(100 + id);
    formula.set_fragment_id(6000 + id);
    formula.set_fragment_num(30);
}

// ---- helpers ---------------------------------------------------------------------

const std::vector<Exchange>& exchanges()
{
    // Each row's number must be the game_block field its fills write, because the round trip test
    // compares the two. The success fills are also run one after another on a single game_block,
    // so each must keep to its own block. Use nullptr for a variant that does not exist. The table
    // is built once, and the returned reference stays valid.
    static const std::vector<Exchange> rows = {
        {"friend accept", GB::MSG_GAMESERVER_FRIEND, 8, friendAcceptRequest, friendAcceptSuccess,
         friendAcceptFailure},
        {"talk send", GB::MSG_GAMESERVER_TAKLMSG, 23, talkSendRequest, talkSendSuccess, talkSendFailure},
        {"raffle draw", GB::MSG_GAMESERVER_RAFFLE, 11, raffleGachaRequest, raffleGachaSuccess, raffleGachaFailure},
        {"home screen", GB::MSG_GAMESERVER_MAINUI, 13, mainUIRequest, mainUISuccess, nullptr},
        {"user info", GB::MSG_GAMESERVER_USERINFO, 18, userInfoRequest, userInfoSuccess, userInfoFailure},
        {"top 10", GB::MSG_GAMESERVER_TOP10, 19, top10Request, top10Success, top10Failure},
        {"mail take all", GB::MSG_GAMESERVER_MAIL, 10, mailGetAllRequest, mailGetAllSuccess, mailGetAllFailure},
        {"props use", GB::MSG_GAMESERVER_PROPS, 15, propsUseRequest, propsUseSuccess, propsUseFailure},
        {"equipment store purchase", GB::MSG_GAMESERVER_MALL, 16, equipBuyRequest, equipBuySuccess, equipBuyFailure},
        {"task achieve", GB::MSG_GAMESERVER_TASK, 25, taskAchieveRequest, taskAchieveSuccess, taskAchieveFailure},
        {"exchange code", GB::MSG_GAMESERVER_EXCHANGECODE, 24, exchangeCodeRequest, exchangeCodeSuccess,
         exchangeCodeFailure},
        {"fragment compose", GB::MSG_GAMESERVER_FRAGMENT, 27, composeRequest, composeSuccess, composeFailure},
    };
    return rows;
}

pb::game_block gameBlock(pb::game_block::Type type, const Fill& fill)
{
    // Type and account are set before the fill runs, so a fill could still override them.
    pb::game_block gb;
    gb.set_type(type);
    gb.set_account_uid(70021);
    // An empty fill is allowed and leaves a block with only type and account.
    if (fill)
        fill(gb);
    return gb;
}

pb::protocol_block envelope(pb::game_block::Type type, const Fill& fill)
{
    pb::protocol_block block;
    // The outer type is the same for every feature; which one is meant shows only in the type of
    // the inner game_block.
    block.set_type(pb::protocol_block::PROTOCOL_TYPE_GAMESERVER);
    block.set_game_version(20140618);
    *block.mutable_mgame_block() = gameBlock(type, fill);
    return block;
}

std::string bytesOf(const pb::MessageLite& message)
{
    std::string bytes;
    // Goes through the program's own serializer, so the tests exercise that path instead of
    // protobuf's string functions directly.
    serializeMessage(message, bytes);
    return bytes;
}

// Gives field 1 a number that its enumeration may not define, as a peer with a different schema
// could send. The typed setter accepts only declared values, so the number is stored as an unknown
// field, which serializes under the same field number and wire type. The message then no longer
// counts its type as set, and where that field is required IsInitialized() returns false.
void setRawType(pb::Message& message, int number)
{
    const pb::Reflection* reflection = message.GetReflection();
    const pb::FieldDescriptor* type = message.GetDescriptor()->FindFieldByNumber(1);
    // Without this the old value would be written as well, and field 1 would appear twice in the
    // bytes.
    reflection->ClearField(&message, type);
    // The cast sign-extends, so -1 becomes the ten-byte varint that protobuf uses for negative
    // enumeration values.
    reflection->MutableUnknownFields(&message)->AddVarint(1, static_cast<uint64_t>(number));
}

}  // namespace socialsamples
