/*
 * Builds protocol messages with fixed contents for the tests to serialise, parse and compare. The
 * full-message builders start from envelope(), which fills the outer block, then walk down through
 * the mutable_ accessors, setting the types on the way to the body. Smaller helpers fill records
 * that appear in several places, such as servers, cards and equipment. Results are returned by
 * value, so a caller may change its copy freely; the pointers used inside belong to the message
 * being built.
 */
#include "proto/SampleMessages.h"

#include "net/MessageBytes.h"

#include "BuildConfig.h"

namespace samples {

using namespace google::protobuf;

namespace {

// Used for the envelope's game_version and again for the version inside the login and registration
// requests; the round-trip test expects 20140618 in both places.
constexpr unsigned kVersion = 20140618;
constexpr unsigned kChannel = 25;
constexpr unsigned kPlayerId = 300;

// Sets the fields common to the full messages; the caller adds the gateway or game block that goes
// with the type. Nothing here checks that the two match.
protocol_block envelope(protocol_block::Type type)
{
    protocol_block block;
    block.set_type(type);
    block.set_game_version(kVersion);
    return block;
}

// Common body of the named and the device login, which differ in account, account type and
// password. The password is stored as given, so any hashing has to happen before the call.
protocol_block gatewayLogin(const std::string& account, unsigned accountType, const std::string& password)
{
    protocol_block block = envelope(protocol_block::PROTOCOL_TYPE_GATEWAYSERVER);
    // A mutable_ accessor creates the child on first use and marks it present, so the block is
    // part of the message even before its fields are set.
    gateway_block* gateway = block.mutable_mgateway_block();
    gateway->set_type(gateway_block::MSG_LOGIN);
    login_block* login = gateway->mutable_mlogin_block();
    login->set_type(login_block::MSG_LOGIN_REQUEST);
    login_block_login_request* request = login->mutable_mlogin_request();
    request->set_account_cpid(kChannel);
    request->set_account_id(account);
    request->set_password(password);
    request->set_version(kVersion);
    request->set_account_type(accountType);
    return block;
}

// The English name and the type are the same for the servers built here; callers vary the rest.
// The strings are copied into the message, so the pointers need to live just for the call, but
// they must not be null.
void fillServer(server_address* server, int uid, const char* ip, int port, const char* name, int links)
{
    server->set_uid(uid);
    server->set_ip(ip);
    server->set_port(port);
    server->set_ch_name(name);
    server->set_en_name("s1");
    server->set_type(1);
    server->set_links(links);
}

// Leaves the equipment list and the multi_ fields unset; callers that want those add them
// afterwards. The result is a level 12 card with a maximum of 40, whatever uid and type are
// passed.
void fillCard(card_info_block* card, const char* uid, unsigned type)
{
    card->set_cardid(uid);
    card->set_cardtype(type);
    card->set_level_now(12);
    card->set_cardexp(340);
    card->set_skill_level(2);
    card->set_level_max(40);
    card->set_find_time(1403000000);
}

void fillEquipment(euipment_info_block* equipment, unsigned uid, const char* wearer)
{
    equipment->set_equipment_uid(uid);
    equipment->set_equipment_id(20003);
    equipment->set_equipment_lv(3);
    equipment->set_equipment_time(1403000500);
    // Null leaves card_uid absent, while an empty string makes it present but empty.
    // loginGameReply passes null for item 9 and friendDetail passes "" for item 12, so both forms
    // occur.
    if (wearer)
        equipment->set_card_uid(wearer);
}

protocol_block gameReply(game_block::Type type)
{
    protocol_block block = envelope(protocol_block::PROTOCOL_TYPE_GAMESERVER);
    block.mutable_mgame_block()->set_type(type);
    block.mutable_mgame_block()->set_account_uid(kPlayerId);
    return block;
}

}  // namespace

protocol_block namedLoginRequest()
{
    // The password travels as the lowercase hex MD5 digest of "secret".
    return gatewayLogin("player01", 1, "5ebe2294ecd0e0f08eab7690d2a6ee69");
}

// Differs from the named login by account type 2 and by a password taken from the build
// configuration instead of a digest literal.
protocol_block deviceLoginRequest()
{
    return gatewayLogin("9d0c5e77", 2, BuildConfig::kDevicePassword);
}

protocol_block serverListRequest()
{
    protocol_block block = envelope(protocol_block::PROTOCOL_TYPE_GATEWAYSERVER);
    block.mutable_mgateway_block()->set_type(gateway_block::MSG_SERVERLIST);
    return block;
}

// No account_uid is set on the game block, and the registration test relies on its absence. The
// password goes in as the word itself, where namedLoginRequest carries its digest.
protocol_block registrationRequest()
{
    protocol_block block = envelope(protocol_block::PROTOCOL_TYPE_GAMESERVER);
    game_block* game = block.mutable_mgame_block();
    game->set_type(game_block::MSG_NEW_PLAYER);
    new_player_block* newPlayer = game->mutable_mnew_player_block();
    newPlayer->set_type(new_player_block::MSG_NEW_PLAYER_REQUEST);
    new_player_block_new_player_request* request = newPlayer->mutable_mnew_player_request();
    request->set_account_id("player01");
    request->set_account_type(1);
    request->set_password("secret");
    request->set_version(kVersion);
    request->set_nickname("Morvan");
    // An explicit zero is still marked present and goes out on the wire; without this call
    // has_code_id() would be false.
    request->set_code_id(0);
    request->set_account_cpid(kChannel);
    return block;
}

protocol_block loginGameRequest()
{
    protocol_block block = envelope(protocol_block::PROTOCOL_TYPE_GAMESERVER);
    game_block* game = block.mutable_mgame_block();
    game->set_type(game_block::MSG_LOGIN_GAME);
    game->set_account_uid(kPlayerId);
    game->set_device_token("abcdefghi");
    game->set_is_tutorial(false);
    return block;
}

protocol_block loginSuccessReply()
{
    protocol_block block = envelope(protocol_block::PROTOCOL_TYPE_GATEWAYSERVER);
    gateway_block* gateway = block.mutable_mgateway_block();
    gateway->set_type(gateway_block::MSG_LOGIN);
    login_block* login = gateway->mutable_mlogin_block();
    login->set_type(login_block::MSG_LOGIN_SUCCESS);
    login_block_login_response_success* success = login->mutable_mlogin_response_success();
    success->set_account_uid(kPlayerId);
    // A login success holds a single server, reached with mutable_; the server list below uses
    // add_ because its field is repeated.
    fillServer(success->mutable_game_servers(), 3, "127.0.0.1", 20203, "Ember", 0);
    return block;
}

protocol_block loginFailureReply(unsigned errorCode)
{
    protocol_block block = envelope(protocol_block::PROTOCOL_TYPE_GATEWAYSERVER);
    gateway_block* gateway = block.mutable_mgateway_block();
    gateway->set_type(gateway_block::MSG_LOGIN);
    login_block* login = gateway->mutable_mlogin_block();
    login->set_type(login_block::MSG_LOGIN_FAILURE);
    login->mutable_mlogin_response_failure()->set_error_code(errorCode);
    return block;
}

protocol_block serverListReply()
{
    protocol_block block = envelope(protocol_block::PROTOCOL_TYPE_GATEWAYSERVER);
    gateway_block* gateway = block.mutable_mgateway_block();
    gateway->set_type(gateway_block::MSG_SERVERLIST);
    serverlist_block* list = gateway->mutable_mserverlist_block();
    // Repeated entries keep the order of these calls, so server 1 comes back at index 0 and server
    // 2 at index 1.
    fillServer(list->add_game_servers(), 1, "127.0.0.1", 20203, "Ember", 2);
    fillServer(list->add_game_servers(), 2, "127.0.0.2", 20204, "Frost", 1);
    return block;
}

protocol_block registrationSuccessReply()
{
    protocol_block block = envelope(protocol_block::PROTOCOL_TYPE_GAMESERVER);
    game_block* game = block.mutable_mgame_block();
    game->set_type(game_block::MSG_NEW_PLAYER);
    new_player_block* newPlayer = game->mutable_mnew_player_block();
    newPlayer->set_type(new_player_block::MSG_NEW_PLAYER_SUCCESS);
    newPlayer->mutable_mnew_player_success()->set_account_uid(kPlayerId);
    newPlayer->mutable_mnew_player_success()->set_account_id("player01");
    return block;
}

protocol_block registrationFailureReply(unsigned errorCode)
{
    protocol_block block = envelope(protocol_block::PROTOCOL_TYPE_GAMESERVER);
    game_block* game = block.mutable_mgame_block();
    game->set_type(game_block::MSG_NEW_PLAYER);
    new_player_block* newPlayer = game->mutable_mnew_player_block();
    newPlayer->set_type(new_player_block::MSG_NEW_PLAYER_FAILURE);
    newPlayer->mutable_mnew_player_failure()->set_error_code(errorCode);
    return block;
}

// Fills the player block section by section: info, resources, props and cards, with the loose
// fields, activities and equipment around them. The completeness tests copy its two equipment
// entries by index, so removing one breaks them. card_now and card_max, 2 and 60, agree with the
// card list further down.
protocol_block loginGameReply()
{
    protocol_block block = gameReply(game_block::MSG_LOGIN_GAME);
    block.mutable_mgame_block()->set_is_levelmaxup(true);
    player_block* player = block.mutable_mgame_block()->mutable_mplayer_block();

    player_info_block* info = player->mutable_mplayer_info_block();
    info->set_level(17);
    info->set_exp_now(2200);
    info->set_body_now(30);
    info->set_body_max(52);
    info->set_fight_now(4);
    info->set_fight_max(9);
    info->set_iconid("c-1001");
    info->set_coin_today(800);
    info->set_friend_num(3);
    info->set_card_now(2);
    info->set_card_max(60);
    info->set_body_lasttime(1403001000);
    info->set_fight_lasttime(1403001060);
    info->set_friend_max(20);
    info->set_honor("0110");
    info->set_equipment_max_lv(30);

    player_res_block* res = player->mutable_mplayer_res_block();
    res->set_cash(120);
    res->set_coin(45000);
    res->set_soul(900);
    res->set_soullamp_plus(1);
    res->set_soullamp(5);
    res->set_first_use(true);

    player_props_block* props = player->mutable_mplayer_props_block();
    props->set_body_medica(1);
    props->set_fight_medica(2);
    props->set_stone(7);
    props->set_skill_rouleau(2);
    props->set_soullamp_effect(3);
    props->set_month_card(4);
    props->set_tian_ming(5);
    props->set_r1_potu(6);
    props->set_r2_hunyuantu(7);
    props->set_r3_baoyu(8);
    props->set_r4_xinghunyu(9);
    props->set_r5_xuantie(10);
    props->set_r6_butianshi(11);
    props->set_box_raffle_num(12);

    player->set_has_boss(true);

    player_cardlist_block* cards = player->mutable_mplayer_cardlist_block();
    cards->add_troop("c-1001");
    cards->add_troop("c-1002");
    card_info_block* first = cards->add_mcard_info_block();
    fillCard(first, "c-1001", 26);
    first->set_multi_num(150);
    // Starts at the same value as the card's find_time and ends 600000 later.
    first->set_multi_start_time(1403000000);
    first->set_multi_end_time(1403600000);
    // Item 7 is listed further down with c-1001 as its wearer, so the link can be followed both
    // ways.
    first->add_equipment_uid(7);
    first->add_equipment_uid(8);
    fillCard(cards->add_mcard_info_block(), "c-1002", 45);
    cards->set_iconid("c-1001");
    cards->set_card_max(60);

    player->set_new_mail(3);
    player->set_coin_max(99999);
    player->set_user_codeid(123456);
    player->set_friend_requ(1);
    player->set_boss_get(false);
    player->set_month_day(2);
    player->set_month_reward("5009,2,26,1");
    player->set_is_tutorial(true);
    activity_info_block* event = player->add_mactivity_info_block();
    event->set_event_type(5);
    event->set_point_activity(40);
    event = player->add_mactivity_info_block();
    event->set_event_type(3);
    event->set_point_activity(12);
    player->set_bulletin("3#Welcome|2#Boss week");
    player->set_background_icon("board1.png");
    fillEquipment(player->add_meuipment_info_block(), 7, "c-1001");
    fillEquipment(player->add_meuipment_info_block(), 9, nullptr);
    player->set_enable_wbd_shop(true);
    player->set_nickname("Morvan");
    player->set_serverzone(1);
    player->set_servername("Ember");
    return block;
}

// The outer card_uid and the nested card carry different ids, c-1002 and c-1001, so swapping them
// would show up in a comparison.
card_result_block cardResult()
{
    card_result_block result;
    result.set_type(card_result_block::MSG_CARD_RESULT_ANNEX);
    result.set_card_uid("c-1002");
    fillCard(result.mutable_mcard_info_block(), "c-1001", 26);
    result.mutable_mcard_info_block()->add_equipment_uid(7);
    return result;
}

friend_detail_block friendDetail()
{
    friend_detail_block detail;
    detail.set_level(3);
    detail.set_exp_now(100);
    detail.set_body_now(20);
    detail.set_body_max(40);
    detail.set_fight_now(3);
    detail.set_fight_max(6);
    // Comes to 30045. iconid is a number in this record, while in player_info_block it is a
    // string.
    detail.set_iconid(3 * 10000 + 45);
    detail.set_coin_today(0);
    detail.set_friend_num(4);
    detail.set_card_now(30);
    detail.set_card_max(60);
    detail.set_activity_point(9);
    detail.set_title1(1);
    detail.set_title2(2);
    detail.set_friend_max(20);
    detail.set_honor("0110");
    detail.set_victory_num(5);
    detail.set_lose_num(6);
    detail.set_code_id(654321);
    card_equipment_block* worn = detail.mutable_mcard_equipment_block();
    fillEquipment(worn->add_meuipment_info_block(), 11, "c-77");
    fillEquipment(worn->add_meuipment_info_block(), 12, "");
    return detail;
}

item_block item()
{
    item_block record;
    record.set_item_id(5014);
    record.set_item_num(2);
    return record;
}

// The completeness tests copy this record and clear fragment_icon or fragment_name to make a reply
// fail, so both have to be set here.
fragment_info_block fragment()
{
    fragment_info_block record;
    record.set_fragment_id(6001);
    record.set_fragment_num(4);
    record.set_fragment_name("Ember shard");
    record.set_fragment_icon(31);
    return record;
}

std::string bytesOf(const MessageLite& message)
{
    std::string bytes;
    serializeMessage(message, bytes);
    return bytes;
}

}  // namespace samples
