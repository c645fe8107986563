/*
 * Builds a named list of sample protocol requests, with ids that fit one prepared world. The work
 * has two steps: prepareReturningWorld adjusts the returning player's state and copies out the ids
 * it finds, then everyRequest writes those ids into protobuf messages. The second step never
 * touches the world, so ids go stale if the world changes in between. Player numbers such as
 * 900001 appear in both steps and have to be kept in agreement. Inside everyRequest a small lambda
 * per family sets the outer types, and each entry fills in what lies below.
 */
#include "RequestCatalogue.h"

#include "support/LocalServerRun.h"
#include "tools/testserver/GameWorld.h"
#include "tools/testserver/Profiles.h"
#include "tools/testserver/WorldState.h"

#include <algorithm>

namespace catalogue {

namespace pb = google::protobuf;
using testing_support::LocalServerRun;
namespace requests = testing_support::requests;

// Changes the world as well as reading it: two cards and two friend requests are added, so a
// second call on the same world adds two more cards. The result holds copies of the uids, which
// stay usable after the callback ends. The returning account must exist, because the lookup result
// is dereferenced unchecked.
Ids prepareReturningWorld(testserver::GameWorld& world)
{
    const testserver::ServerTables& tables = world.tables();
    return world.withWorld([&](testserver::World& state) {
        Ids ids;
        testserver::Player& player = *state.findAccount(testserver::profiles::kReturningAccount);
        ids.player = player.uid;
        ids.troop = player.troop;
        ids.leader = player.iconCard;
        // Index 2 is the third member, and at() throws std::out_of_range when the troop has fewer
        // than three. The equipment_attach entry uses this card, while the weapon entries use a
        // piece worn by the front card.
        ids.thirdTroopCard = player.troop.at(2);
        // Picks the cards that the sale and annex entries will give up. Troop members are skipped
        // so that those entries never name a card the card_troop entry lists. There is no break,
        // so with several matches the last one visited is kept, and with none the field keeps its
        // initial value.
        for (const auto& [uid, card] : player.cards) {
            if (std::find(player.troop.begin(), player.troop.end(), uid) != player.troop.end())
                continue;
            if (card.type == 8)
                ids.spare = uid;
            if (card.type == 9)
                ids.material = uid;
        }
        // These cards are added after the loop above, so player.cards does not change while it is
        // being walked. The order is kept: formulaCards holds the type 1 card first and the type 2
        // card second, and card_compose sends them that way.
        for (int type : { 1, 2 })
            ids.formulaCards.push_back(testserver::rules::addCard(state, player, tables, type, 5, world.now()).uid);
        // These two numbers are repeated as literals in everyRequest: friend_requ_reject names
        // 900001 and friend_result_cancel names 900005. Changing one here without changing it
        // there leaves the entry pointing at a request that was not set up by this function.
        player.requestsIn.insert(900001);
        player.requestsOut.insert(900005);
        // The friend_add entry identifies its target by code and not by uid, so the code is read
        // here from player 900001. That player must exist in the world, since the result of find
        // is used directly.
        ids.codeOfStranger = state.find(900001)->codeId;
        // Both conditions matter: a boss found by someone else, or one with no hit points left, is
        // passed over. For example, a boss of this player with hpNow 0 is ignored even if it is
        // the only one. The boss_info and boss_fight entries share the uid kept here.
        for (const auto& [uid, boss] : state.bosses) {
            if (boss.finderUid == player.uid && boss.hpNow > 0)
                ids.ownBoss = uid;
        }
        // front() needs a non-empty list, so the returning player must have at least one mail and
        // one talk message when this runs.
        ids.firstMail = player.mail.front().id;
        ids.firstTalk = player.talk.front().id;
        for (const auto& [uid, piece] : player.equipment) {
            // The leader's blade, not the one left on a card sold since.
            if (piece.type == 20001 && !player.troop.empty() && piece.cardUid == player.troop.front())
                ids.wornWeapon = uid;
            // Unlike the weapon above, this piece and the next are matched by type alone, without
            // looking at cardUid. The three types differ, so the attach, upgrade and sale entries
            // can never name the same piece.
            if (piece.type == 20005)
                ids.freeTrinket = uid;
            if (piece.type == 20002)
                ids.freeSpear = uid;
        }
        return ids;
    });
}

namespace {

// Common start of the game requests, so that they all carry the same player id. The serverlist,
// login and new_player entries do not go through here.
pb::protocol_block gameOf(pb::game_block::Type type, const Ids& ids)
{
    return requests::game(type, ids.player);
}

// The mutable accessor creates the game block on first use and returns the same one afterwards.
// That is why calling this repeatedly on one request adds to it and does not erase the types set
// earlier. The reference is valid only as long as the request lives.
pb::game_block& block(pb::protocol_block& request)
{
    return *request.mutable_mgame_block();
}

// Writes the separator before each uid except the first, so there is no trailing comma: "7" and
// "8" give "7", then "7,8". An empty list gives an empty string.
std::string joined(const std::vector<std::string>& uids)
{
    std::string text;
    for (const std::string& uid : uids)
        text += (text.empty() ? "" : ",") + uid;
    return text;
}

}  // namespace

// Returns the entries in the order of the add calls below. It only builds messages and sends
// nothing. Ids left unset by prepareReturningWorld are written as they are, without a check, so a
// missing card or boss shows up in the message and not as an error here.
std::vector<Entry> everyRequest(const Ids& ids)
{
    std::vector<Entry> entries;
    // Takes both arguments by value and moves them into the list. Callers pass a named request,
    // which is copied, so the entry is independent of the local variable. The braces around the
    // entries below let each one reuse the name `request`.
    auto add = [&](std::string name, pb::protocol_block request) { entries.push_back({ std::move(name), std::move(request) }); };

    add("serverlist", requests::gateway(pb::gateway_block::MSG_SERVERLIST));
    // Uses the same account that prepareReturningWorld looks up, so the login belongs to the
    // player whose uid is in ids. The new_player entry registers a different name.
    add("login", requests::namedLogin(testserver::profiles::kReturningAccount, testserver::profiles::kReturningPassword));
    add("new_player", requests::registration("newcomer", 1, "secret", "Newcomer"));
    {
        pb::protocol_block request = gameOf(pb::game_block::MSG_LOGIN_GAME, ids);
        block(request).set_device_token("ninechars");
        // Set explicitly so that the message does not depend on the schema's default for this
        // field.
        block(request).set_is_tutorial(false);
        add("login_game", request);
    }
    add("illustration", gameOf(pb::game_block::MSG_ENTER_ILLUSTRATION, ids));
    {
        pb::protocol_block request = gameOf(pb::game_block::MSG_GAMESERVER_MAINUI, ids);
        block(request).set_device_token("sevench");
        add("mainui", request);
    }

    // Sets the two outer types, game block and battle block, and leaves the third level to the
    // caller. The families below follow the same pattern: a type is needed at each level, because
    // setting a sub-block does not set the type of the block around it. The lambda captures ids by
    // reference, which is fine as it never outlives this call.
    auto battle = [&](pb::player_battle_block::Type type) {
        pb::protocol_block request = gameOf(pb::game_block::MSG_ENTER_BATTLE, ids);
        block(request).mutable_mplayer_battle_block()->set_type(type);
        return request;
    };
    // The one battle entry with no third level: the battle block's type is all it carries.
    add("battle_list", battle(pb::player_battle_block::MSG_BATTLE_MAIN));
    {
        pb::protocol_block request = battle(pb::player_battle_block::MSG_BATTLE_BIG);
        // Asking for the battle block again returns the one the lambda already created, so its
        // type is kept while the inner block is added. The same holds for the long accessor chains
        // in the other entries.
        auto* enter = block(request).mutable_mplayer_battle_block()->mutable_mbigbattle_info_block();
        enter->set_type(pb::bigbattle_info_block::MSG_BIGBATTLE_ENTER_REQUEST);
        enter->set_bigid(10002);
        add("bigbattle_info", request);
    }
    {
        pb::protocol_block request = battle(pb::player_battle_block::MSG_BATTLE_SUB);
        auto* step = block(request).mutable_mplayer_battle_block()->mutable_msubbattle_info_block();
        step->set_type(pb::subbattle_info_block::MSG_SUBBATTLE_ENTER_REQUEST);
        // The pair is given together, with the same bigid as the bigbattle_info entry, so both
        // entries refer to one big battle.
        step->set_bigid(10002);
        step->set_subid(4);
        add("subbattle_info", request);
    }
    {
        pb::protocol_block request = battle(pb::player_battle_block::MSG_BATTLE_SUB_NEXT);
        auto* next = block(request).mutable_mplayer_battle_block()->mutable_msubbattle_next_block();
        next->set_type(pb::subbattle_next_block::MSG_SUBBATTLE_NEXT_REQUEST);
        // Here the subid goes into a nested request message, while subbattle_info above puts its
        // own directly on the block. The schema differs from block to block, so an entry cannot be
        // copied to another family without checking where its arguments belong.
        next->mutable_msubbattle_next_request()->set_subid(1);
        add("subbattle_next", request);
    }

    // Boss tower requests are a game type of their own and do not pass through the battle lambda.
    auto tower = [&](pb::boss_tower_block::Type type) {
        pb::protocol_block request = gameOf(pb::game_block::MSG_BOSS_TOWER, ids);
        block(request).mutable_mboss_tower_block()->set_type(type);
        return request;
    };
    {
        pb::protocol_block request = tower(pb::boss_tower_block::MSG_TOWER_ENTER);
        block(request).mutable_mboss_tower_block()->mutable_mtower_enter_block()->set_type(
            pb::tower_enter_block::MSG_TOWER_ENTER_REQUEST);
        add("tower_enter", request);
    }
    {
        pb::protocol_block request = tower(pb::boss_tower_block::MSG_TOWER_INFO);
        auto* info = block(request).mutable_mboss_tower_block()->mutable_mtower_boss_info_block();
        info->set_type(pb::tower_boss_info_block::MSG_TOWER_BOSS_INFO_REQUEST);
        // The same boss, 3, is named by tower_fight below, so the information and the fight
        // concern one opponent. The setters are spelled differently: set_boss_id here and
        // set_bossid there.
        info->set_boss_id(3);
        add("tower_boss_info", request);
    }
    {
        pb::protocol_block request = tower(pb::boss_tower_block::MSG_TOWER_FIGHT);
        auto* fight = block(request).mutable_mboss_tower_block()->mutable_mtower_fight_block();
        fight->set_type(pb::tower_fight_block::MSG_TOWER_FIGHT_REQUEST);
        fight->set_bossid(3);
        add("tower_fight", request);
    }

    // Starts a stage request. Entering needs only the types; choosing and fighting also carry a
    // number inside their nested request messages.
    auto stage = [&](pb::game_stage_block::Type type) {
        pb::protocol_block request = gameOf(pb::game_block::MSG_GAMESERVER_STAGE, ids);
        block(request).mutable_mgame_stage_block()->set_type(type);
        return request;
    };
    {
        pb::protocol_block request = stage(pb::game_stage_block::MSG_GAME_STAGE_ENTER);
        block(request).mutable_mgame_stage_block()->mutable_mstage_enter_block()->set_type(pb::stage_enter_block::MSG_ENTER_REQUEST);
        add("stage_enter", request);
    }
    {
        pb::protocol_block request = stage(pb::game_stage_block::MSG_GAME_STAGE_BATTLE);
        auto* choose = block(request).mutable_mgame_stage_block()->mutable_mstage_battle_block();
        choose->set_type(pb::stage_battle_block::MSG_STAGE_BATTLE_REQUEST);
        // Zero is written out and not left unset, and the accessor also makes the nested request
        // present in the message. The stage_fight entry does the same with its fight type.
        choose->mutable_mstage_battle_request()->set_stage_type(0);
        add("stage_battle", request);
    }
    {
        pb::protocol_block request = stage(pb::game_stage_block::MSG_GAME_STAGE_FIGHT);
        auto* fight = block(request).mutable_mgame_stage_block()->mutable_mstage_fight_block();
        fight->set_type(pb::stage_fight_block::MSG_STAGE_FIGHT_REQUEST);
        fight->mutable_mstage_fight_request()->set_fight_type(0);
        add("stage_fight", request);
    }

    // Starts a friend request. Some friend entries need one level more than the other families, so
    // requisition and result below are built on top of this lambda.
    auto friends = [&](pb::game_friend_block::Type type) {
        pb::protocol_block request = gameOf(pb::game_block::MSG_GAMESERVER_FRIEND, ids);
        block(request).mutable_mgame_friend_block()->set_type(type);
        return request;
    };
    {
        pb::protocol_block request = friends(pb::game_friend_block::MSG_FRIEND_LIST);
        block(request).mutable_mgame_friend_block()->mutable_mfriend_list_block()->set_type(pb::friend_list_block::MSG_FRIEND_LIST_REQUEST);
        add("friend_list", request);
    }
    // Adds a third type to what friends() has set. The accept entry, for instance, ends up with
    // four: MSG_GAMESERVER_FRIEND, MSG_FRIEND_REQUISITION, MSG_FRIEND_REQU_ACCEPT and
    // MSG_FRIEND_REQU_ACCEPT_REQUEST.
    auto requisition = [&](pb::friend_requisition_block::Type type) {
        pb::protocol_block request = friends(pb::game_friend_block::MSG_FRIEND_REQUISITION);
        block(request).mutable_mgame_friend_block()->mutable_mfriend_requisition_block()->set_type(type);
        return request;
    };
    {
        pb::protocol_block request = requisition(pb::friend_requisition_block::MSG_FRIEND_REQU_LIST);
        block(request).mutable_mgame_friend_block()->mutable_mfriend_requisition_block()->mutable_mfriend_requ_list_block()->set_type(
            pb::friend_requ_list_block::MSG_FRIEND_REQU_LIST_REQUEST);
        add("friend_requ_list", request);
    }
    {
        pb::protocol_block request = requisition(pb::friend_requisition_block::MSG_FRIEND_REQU_ACCEPT);
        auto* accept = block(request).mutable_mgame_friend_block()->mutable_mfriend_requisition_block()->mutable_mfriend_requ_accept_block();
        accept->set_type(pb::friend_requ_accept_block::MSG_FRIEND_REQU_ACCEPT_REQUEST);
        // A different player from the one rejected below, so the two entries do not compete for
        // the same pending request when both are used on one world.
        accept->set_uid(900004);
        add("friend_requ_accept", request);
    }
    {
        pb::protocol_block request = requisition(pb::friend_requisition_block::MSG_FRIEND_REQU_REJECT);
        auto* reject = block(request).mutable_mgame_friend_block()->mutable_mfriend_requisition_block()->mutable_mfriend_requ_reject_block();
        reject->set_type(pb::friend_requ_reject_block::MSG_FRIEND_REQU_REJECT_REQUEST);
        // Must match the uid that prepareReturningWorld puts into requestsIn.
        reject->set_uid(900001);
        add("friend_requ_reject", request);
    }
    // Counterpart of requisition for the friend result block, again with one more type on top of
    // friends().
    auto result = [&](pb::friend_result_block::Type type) {
        pb::protocol_block request = friends(pb::game_friend_block::MSG_FRIEND_RESULT);
        block(request).mutable_mgame_friend_block()->mutable_mfriend_result_block()->set_type(type);
        return request;
    };
    {
        pb::protocol_block request = result(pb::friend_result_block::MSG_FRIEND_RESULT_LIST);
        block(request).mutable_mgame_friend_block()->mutable_mfriend_result_block()->mutable_mfriend_result_list_block()->set_type(
            pb::friend_result_list_block::MSG_FRIEND_RESULT_LIST_REQUEST);
        add("friend_result_list", request);
    }
    {
        pb::protocol_block request = result(pb::friend_result_block::MSG_FRIEND_RESULT_CANCEL);
        auto* cancel = block(request).mutable_mgame_friend_block()->mutable_mfriend_result_block()->mutable_mfriend_result_cancel_block();
        cancel->set_type(pb::friend_result_cancel_block::MSG_FRIEND_RESULT_CANCEL_REQUEST);
        // Must match the uid that prepareReturningWorld puts into requestsOut.
        cancel->set_uid(900005);
        add("friend_result_cancel", request);
    }
    {
        pb::protocol_block request = friends(pb::game_friend_block::MSG_FRIEND_INFO);
        auto* info = block(request).mutable_mgame_friend_block()->mutable_mfriend_detail_info_block();
        info->set_type(pb::friend_detail_info_block::MSG_FRIEND_DETAIL_INFO_REQUEST);
        // Player 900002 is also the recipient in talk_send. The friend_del entry names 900003
        // instead, so deleting that friend does not affect this one.
        info->set_friend_uid(900002);
        add("friend_detail_info", request);
    }
    {
        pb::protocol_block request = friends(pb::game_friend_block::MSG_FRIEND_ADD);
        // The trailing underscore keeps this pointer from hiding the add lambda, which is called
        // at the end of the same block.
        auto* add_ = block(request).mutable_mgame_friend_block()->mutable_mfriend_add_block();
        add_->set_type(pb::friend_add_block::MSG_FRIEND_ADD_REQUEST);
        // The code belongs to player 900001, the same one named by friend_requ_reject. A code and
        // a uid are different values, so ids.player or a 900001 literal would not do here.
        add_->set_friend_codeid(ids.codeOfStranger);
        add("friend_add", request);
    }
    {
        pb::protocol_block request = friends(pb::game_friend_block::MSG_FRIEND_DEL);
        auto* del = block(request).mutable_mgame_friend_block()->mutable_mfriend_del_block();
        del->set_type(pb::friend_del_block::MSG_FRIEND_DEL_REQUEST);
        del->set_friend_uid(900003);
        add("friend_del", request);
    }
    {
        pb::protocol_block request = friends(pb::game_friend_block::MSG_FRIEND_SEARCH);
        // Search has no block of its own here: it fills the friend result block and its list block
        // just as friend_result_list does. Only the friend block's type, MSG_FRIEND_SEARCH, tells
        // the two messages apart.
        auto* search = block(request).mutable_mgame_friend_block()->mutable_mfriend_result_block();
        search->set_type(pb::friend_result_block::MSG_FRIEND_RESULT_LIST);
        search->mutable_mfriend_result_list_block()->set_type(pb::friend_result_list_block::MSG_FRIEND_RESULT_LIST_REQUEST);
        add("friend_search", request);
    }

    // Starts a card request. Troop, sale, annex, enlarge and compose all travel under
    // MSG_GAMESERVER_CARDLIST and are told apart by the card block's type.
    auto cards = [&](pb::game_card_block::Type type) {
        pb::protocol_block request = gameOf(pb::game_block::MSG_GAMESERVER_CARDLIST, ids);
        block(request).mutable_mgame_card_block()->set_type(type);
        return request;
    };
    {
        pb::protocol_block request = cards(pb::game_card_block::MSG_CARD_TROOP_ENTER);
        block(request).mutable_mgame_card_block()->mutable_mcard_troop_enter_block()->set_type(
            pb::card_troop_enter_block::MSG_TROOP_ENTER_REQUEST);
        add("card_troop_enter", request);
    }
    {
        pb::protocol_block request = cards(pb::game_card_block::MSG_CARD_TROOP);
        auto* troop = block(request).mutable_mgame_card_block()->mutable_mcard_troop_block();
        troop->set_type(pb::card_troop_block::MSG_TROOP_REQUEST);
        // The troop is one comma-separated string, not a repeated field. Since ids.troop and
        // ids.leader were read from the player, the entry sends back the troop and icon card the
        // player already has.
        troop->mutable_mcard_troop_request()->set_troop(joined(ids.troop));
        troop->mutable_mcard_troop_request()->set_iconid(ids.leader);
        add("card_troop", request);
    }
    {
        pb::protocol_block request = cards(pb::game_card_block::MSG_CARD_SALE);
        auto* sale = block(request).mutable_mgame_card_block()->mutable_mcard_sale_block();
        sale->set_type(pb::card_sale_block::MSG_SALE_REQUEST);
        // A repeated field, so more cards could be added with further calls. The spare is of type
        // 8 and outside the troop, which keeps it distinct from the annex material of type 9.
        sale->mutable_mcard_sale_request()->add_sale_card(ids.spare);
        add("card_sale", request);
    }
    {
        pb::protocol_block request = cards(pb::game_card_block::MSG_CARD_ANNEX);
        auto* annex = block(request).mutable_mgame_card_block()->mutable_mcard_annex_block();
        annex->set_type(pb::card_annex_block::MSG_ANNEX_REQUEST);
        // The card that receives goes on the block, while the cards given up go into the nested
        // request. Swapping the two would offer the leader as material.
        annex->set_card_uid(ids.leader);
        annex->mutable_mcard_annex_request()->add_annex_card(ids.material);
        add("card_annex", request);
    }
    {
        pb::protocol_block request = cards(pb::game_card_block::MSG_CARD_ENLARGE);
        block(request).mutable_mgame_card_block()->mutable_mcard_enlarge_block()->set_type(pb::card_enlarge_block::MSG_ENLARGE_REQUEST);
        add("card_enlarge", request);
    }
    {
        pb::protocol_block request = cards(pb::game_card_block::MSG_CARD_COMPOSE);
        // This entry and the next share the card block type MSG_CARD_COMPOSE. The compose block's
        // own type separates entering from composing, so it is the value to check when the two are
        // confused.
        block(request).mutable_mgame_card_block()->mutable_mcard_compose_block()->set_type(pb::card_compose_block::MSG_COMPOSE_ENTER);
        add("card_compose_enter", request);
    }
    {
        pb::protocol_block request = cards(pb::game_card_block::MSG_CARD_COMPOSE);
        auto* compose = block(request).mutable_mgame_card_block()->mutable_mcard_compose_block();
        compose->set_type(pb::card_compose_block::MSG_COMPOSE_REQUEST);
        compose->mutable_mcard_compose_request()->set_compose_id(1);
        // Sends the cards in the order they were created, type 1 and then type 2. They exist only
        // because prepareReturningWorld added them; with an empty formulaCards the list is simply
        // left empty.
        for (const std::string& uid : ids.formulaCards)
            compose->mutable_mcard_compose_request()->add_card_list(uid);
        add("card_compose", request);
    }

    // Starts a mail request. Of the three entries only mail_get names a single mail.
    auto mail = [&](pb::game_mail_block::Type type) {
        pb::protocol_block request = gameOf(pb::game_block::MSG_GAMESERVER_MAIL, ids);
        block(request).mutable_mgame_mail_block()->set_type(type);
        return request;
    };
    {
        pb::protocol_block request = mail(pb::game_mail_block::MSG_MAIL_LIST);
        block(request).mutable_mgame_mail_block()->mutable_mmail_list_block()->set_type(pb::mail_list_block::MSG_MAIL_LIST_REQUEST);
        add("mail_list", request);
    }
    {
        pb::protocol_block request = mail(pb::game_mail_block::MSG_MAIL_GET);
        auto* get = block(request).mutable_mgame_mail_block()->mutable_mmail_get_block();
        get->set_type(pb::mail_get_block::MSG_MAIL_GET_REQUEST);
        // The id was taken from the front of the mail list during preparation. In catalogue order
        // this entry comes before mail_get_all.
        get->set_mail_id(ids.firstMail);
        add("mail_get", request);
    }
    {
        pb::protocol_block request = mail(pb::game_mail_block::MSG_MAIL_GET_ALL);
        block(request).mutable_mgame_mail_block()->mutable_mmail_get_all_block()->set_type(pb::mail_get_all_block::MSG_MAIL_GET_ALL_REQUEST);
        add("mail_get_all", request);
    }

    // Starts a raffle request; entering has no arguments and the gacha entry names a raffle.
    auto raffle = [&](pb::game_raffle_block::Type type) {
        pb::protocol_block request = gameOf(pb::game_block::MSG_GAMESERVER_RAFFLE, ids);
        block(request).mutable_mgame_raffle_block()->set_type(type);
        return request;
    };
    {
        pb::protocol_block request = raffle(pb::game_raffle_block::MSG_RAFFLE_ENTER);
        block(request).mutable_mgame_raffle_block()->mutable_mraffle_enter_block()->set_type(pb::raffle_enter_block::MSG_RAFFLE_ENTER_REQUEST);
        add("raffle_enter", request);
    }
    {
        pb::protocol_block request = raffle(pb::game_raffle_block::MSG_RAFFLE_GACHA);
        auto* gacha = block(request).mutable_mgame_raffle_block()->mutable_mraffle_gacha_block();
        gacha->set_type(pb::raffle_gacha_block::MSG_RAFFLE_GACHA_REQUEST);
        gacha->set_raffle_id(1);
        add("raffle_gacha", request);
    }

    // Starts a boss request. These use the bosses in the world state, by uid, and are separate
    // from the boss tower entries, which use small boss numbers.
    auto boss = [&](pb::game_boss_block::Type type) {
        pb::protocol_block request = gameOf(pb::game_block::MSG_GAMESERVER_BOSS, ids);
        block(request).mutable_mgame_boss_block()->set_type(type);
        return request;
    };
    {
        pb::protocol_block request = boss(pb::game_boss_block::MSG_BOSS_ENTER);
        block(request).mutable_mgame_boss_block()->mutable_mboss_enter_block()->set_type(pb::boss_enter_block::MSG_BOSS_ENTER_REQUEST);
        add("boss_enter", request);
    }
    {
        pb::protocol_block request = boss(pb::game_boss_block::MSG_BOSS_INFO);
        auto* info = block(request).mutable_mgame_boss_block()->mutable_mboss_info_block();
        info->set_type(pb::boss_info_block::MSG_BOSS_INFO_REQUEST);
        info->set_boss_uid(ids.ownBoss);
        add("boss_info", request);
    }
    {
        pb::protocol_block request = boss(pb::game_boss_block::MSG_BOSS_FIGHT);
        auto* fight = block(request).mutable_mgame_boss_block()->mutable_mboss_fight_block();
        fight->set_type(pb::boss_fight_block::MSG_BOSS_FIGHT_REQUEST);
        // The same uid as in boss_info. It was chosen with hit points left, but that was true at
        // preparation time only; fights played before this entry can change it.
        fight->set_boss_uid(ids.ownBoss);
        fight->set_mult(1);
        add("boss_fight", request);
    }
    {
        pb::protocol_block request = boss(pb::game_boss_block::MSG_BOSS_SEARCH);
        block(request).mutable_mgame_boss_block()->mutable_mboss_search_block()->set_type(pb::boss_search_block::MSG_BOSS_SEARCH_REQUEST);
        add("boss_search", request);
    }
    {
        pb::protocol_block request = boss(pb::game_boss_block::MSG_BOSS_GET);
        block(request).mutable_mgame_boss_block()->mutable_mboss_get_block()->set_type(pb::boss_get_block::MSG_BOSS_GET_REQUEST);
        add("boss_get", request);
    }

    // Starts a player-versus-player request.
    auto pvp = [&](pb::game_pvp_block::Type type) {
        pb::protocol_block request = gameOf(pb::game_block::MSG_GAMESERVER_PVP, ids);
        block(request).mutable_mgame_pvp_block()->set_type(type);
        return request;
    };
    {
        pb::protocol_block request = pvp(pb::game_pvp_block::MSG_PVP_ENTER);
        block(request).mutable_mgame_pvp_block()->mutable_mpvp_enter_block()->set_type(pb::pvp_enter_block::MSG_PVP_ENTER_REQUEST);
        add("pvp_enter", request);
    }
    {
        pb::protocol_block request = pvp(pb::game_pvp_block::MSG_PVP_LIST);
        block(request).mutable_mgame_pvp_block()->mutable_mpvp_list_block()->set_type(pb::pvp_list_block::MSG_PVP_LIST_REQUEST);
        add("pvp_list", request);
    }
    {
        pb::protocol_block request = pvp(pb::game_pvp_block::MSG_PVP_FIGHT);
        auto* fight = block(request).mutable_mgame_pvp_block()->mutable_mpvp_fight_block();
        fight->set_type(pb::pvp_fight_block::MSG_PVP_FIGHT_REQUEST);
        // The opponent's id sits in the nested request here, whereas pvp_get_info below sets its
        // player uid directly on the block.
        fight->mutable_mpvp_fight_request()->set_player_id(900003);
        add("pvp_fight", request);
    }
    {
        pb::protocol_block request = pvp(pb::game_pvp_block::MSG_PVP_GRADE);
        block(request).mutable_mgame_pvp_block()->mutable_mpvp_grade_block()->set_type(pb::pvp_grade_block::MSG_PVP_GRADE_REQUEST);
        add("pvp_grade", request);
    }
    {
        pb::protocol_block request = pvp(pb::game_pvp_block::MSG_PVP_INFO);
        auto* info = block(request).mutable_mgame_pvp_block()->mutable_mpvp_get_info_block();
        info->set_type(pb::pvp_get_info_block::MSG_PVP_GET_INFO_REQUEST);
        info->set_player_uid(900004);
        add("pvp_get_info", request);
    }

    // Starts a props request. The two medicine entries name no item, and only props_use carries an
    // item id.
    auto props = [&](pb::game_props_block::Type type) {
        pb::protocol_block request = gameOf(pb::game_block::MSG_GAMESERVER_PROPS, ids);
        block(request).mutable_mgame_props_block()->set_type(type);
        return request;
    };
    {
        pb::protocol_block request = props(pb::game_props_block::MSG_PROPS_BODY);
        block(request).mutable_mgame_props_block()->mutable_mprops_body_med_block()->set_type(pb::props_body_med_block::MSG_PROPS_BODY_MED_REQUEST);
        add("props_body_med", request);
    }
    {
        pb::protocol_block request = props(pb::game_props_block::MSG_PROPS_FIGHT);
        block(request).mutable_mgame_props_block()->mutable_mprops_fight_med_block()->set_type(
            pb::props_fight_med_block::MSG_PROPS_FIGHT_MED_REQUEST);
        add("props_fight_med", request);
    }
    {
        pb::protocol_block request = props(pb::game_props_block::MSG_PROPS_ITEMS);
        auto* use = block(request).mutable_mgame_props_block()->mutable_mprops_use_block();
        use->set_type(pb::props_use_block::MSG_PROPS_USE_REQUEST);
        use->set_item_id(5014);
        add("props_use", request);
    }

    // Starts a mall request.
    auto mall = [&](pb::game_mall_block::Type type) {
        pb::protocol_block request = gameOf(pb::game_block::MSG_GAMESERVER_MALL, ids);
        block(request).mutable_mgame_mall_block()->set_type(type);
        return request;
    };
    {
        pb::protocol_block request = mall(pb::game_mall_block::MSG_MALL_BUY);
        auto* buy = block(request).mutable_mgame_mall_block()->mutable_mmall_buy_block();
        buy->set_type(pb::mall_buy_block::MSG_MALL_BUY_REQUEST);
        buy->set_item_id(5009);
        // The purchase is split over two levels: the item id is on the buy block and the quantity,
        // one, is in the nested request. Both have to be set for a complete entry.
        buy->mutable_mmall_buy_request()->set_item_num(1);
        add("mall_buy", request);
    }
    {
        pb::protocol_block request = mall(pb::game_mall_block::MSG_MALL_ENTER);
        auto* enter = block(request).mutable_mgame_mall_block()->mutable_mmall_enter_block();
        enter->set_type(pb::mall_enter_block::MSG_MALL_ENTER_REQUEST);
        enter->mutable_mmall_enter_request()->set_mall_type(1);
        enter->mutable_mmall_enter_request()->set_req_type(0);
        add("mall_enter", request);
    }
    {
        pb::protocol_block request = mall(pb::game_mall_block::MSG_MALL_EQUIP_BUY);
        auto* buy = block(request).mutable_mgame_mall_block()->mutable_mmall_equip_buy_block();
        buy->set_type(pb::mall_equip_buy_block::MSG_MALL_EQUIP_BUY_REQUEST);
        buy->mutable_mmall_equip_buy_request()->set_shop_type(1);
        // Equipment is bought by shop type and index within it, not by an item id as in mall_buy.
        buy->mutable_mmall_equip_buy_request()->set_shop_idx(1);
        add("mall_equip_buy", request);
    }

    {
        // User info and top10 have a single request each, so they are written without a lambda,
        // and their request type sits directly on the block below the game block.
        pb::protocol_block request = gameOf(pb::game_block::MSG_GAMESERVER_USERINFO, ids);
        block(request).mutable_mgame_user_info_block()->set_type(pb::game_user_info_block::MSG_USER_INFO_REQUEST);
        add("user_info", request);
    }
    {
        pb::protocol_block request = gameOf(pb::game_block::MSG_GAMESERVER_TOP10, ids);
        auto* top = block(request).mutable_mgame_top10_block();
        top->set_type(pb::game_top10_block::MSG_TOP10_REQUEST);
        top->set_base_num(1);
        top->set_rank_type(3);
        add("top10", request);
    }

    // Starts a talk request. The game type really is spelled MSG_GAMESERVER_TAKLMSG, so searching
    // for the expected spelling will not find it.
    auto talk = [&](pb::game_talk_block::Type type) {
        pb::protocol_block request = gameOf(pb::game_block::MSG_GAMESERVER_TAKLMSG, ids);
        block(request).mutable_mgame_talk_block()->set_type(type);
        return request;
    };
    {
        pb::protocol_block request = talk(pb::game_talk_block::MSG_TALK_LIST);
        block(request).mutable_mgame_talk_block()->mutable_mtalk_list_block()->set_type(pb::talk_list_block::MSG_TALK_LIST_REQUEST);
        add("talk_list", request);
    }
    {
        pb::protocol_block request = talk(pb::game_talk_block::MSG_TALK_GET);
        auto* get = block(request).mutable_mgame_talk_block()->mutable_mtalk_get_block();
        get->set_type(pb::talk_get_block::MSG_TALK_GET_REQUEST);
        // Taken from the front of the player's talk list during preparation, so it names a message
        // that existed then.
        get->set_talk_id(ids.firstTalk);
        add("talk_get", request);
    }
    {
        pb::protocol_block request = talk(pb::game_talk_block::MSG_TALK_SEND);
        auto* send = block(request).mutable_mgame_talk_block()->mutable_mtalk_send_block();
        send->set_type(pb::talk_send_block::MSG_TALK_SEND_REQUEST);
        send->mutable_mtalk_send_request()->set_friend_uid(900002);
        send->mutable_mtalk_send_request()->set_talk_desc("See you at the boss");
        add("talk_send", request);
    }

    {
        pb::protocol_block request = gameOf(pb::game_block::MSG_GAMESERVER_EXCHANGECODE, ids);
        // This block also hangs directly below the game block, but the code itself goes one level
        // deeper, into the nested request.
        auto* code = block(request).mutable_mexchange_code_block();
        code->set_type(pb::exchange_code_block::MSG_EXCHANGE_CODE_REQUEST);
        code->mutable_mexchange_code_request()->set_exchange_code("WELCOME2014");
        add("exchange_code", request);
    }

    // Starts a task request; the status entry covers no particular task, while the achieve entry
    // names task 1 on its block.
    auto task = [&](pb::game_task_block::Type type) {
        pb::protocol_block request = gameOf(pb::game_block::MSG_GAMESERVER_TASK, ids);
        block(request).mutable_mgame_task_block()->set_type(type);
        return request;
    };
    {
        pb::protocol_block request = task(pb::game_task_block::MSG_TASK_STATUS);
        block(request).mutable_mgame_task_block()->mutable_mtask_status_block()->set_type(pb::task_status_block::MSG_TASK_STATUS_REQUEST);
        add("task_status", request);
    }
    {
        pb::protocol_block request = task(pb::game_task_block::MSG_TASK_ACHIEVE);
        auto* achieve = block(request).mutable_mgame_task_block()->mutable_mtask_achieve_block();
        achieve->set_type(pb::task_achieve_block::MSG_TASK_ACHIEVE_REQUEST);
        achieve->set_task_id(1);
        add("task_achieve", request);
    }

    // Starts a fragment request.
    auto fragments = [&](pb::game_fragment_block::Type type) {
        pb::protocol_block request = gameOf(pb::game_block::MSG_GAMESERVER_FRAGMENT, ids);
        block(request).mutable_mgame_fragment_block()->set_type(type);
        return request;
    };
    {
        pb::protocol_block request = fragments(pb::game_fragment_block::MSG_GAME_FRAGMENT_OVERALL);
        block(request).mutable_mgame_fragment_block()->mutable_mgame_fragment_overall_block()->set_type(
            pb::game_fragment_overall_block::MSG_GAME_FRAGOVERALL_REQUEST);
        add("fragment_overall", request);
    }
    {
        pb::protocol_block request = fragments(pb::game_fragment_block::MSG_GAME_FRAGMENT_COMPOSE);
        auto* compose = block(request).mutable_mgame_fragment_block()->mutable_mgame_fragment_compose_block();
        compose->set_type(pb::game_fragment_compose_block::MSG_GAME_FRAGCOMPOSE_REQUEST);
        compose->set_compose_id(1);
        // The flag is set beside the compose id on the same block; there is no nested request
        // message in this entry.
        compose->set_common_fragment_flag(true);
        add("fragment_compose", request);
    }

    // Starts an equipment request. The entries below use the three pieces and the troop card
    // picked by prepareReturningWorld.
    auto equipment = [&](pb::game_equipment_block::Type type) {
        pb::protocol_block request = gameOf(pb::game_block::MSG_GAMESERVER_EQUIPMENT, ids);
        block(request).mutable_mgame_equipment_block()->set_type(type);
        return request;
    };
    {
        pb::protocol_block request = equipment(pb::game_equipment_block::MSG_GAME_EQUIPMENT_ENTER);
        block(request).mutable_mgame_equipment_block()->mutable_mequipment_enter_block()->set_type(pb::equipment_enter_block::MSG_ENTER_REQUEST);
        add("equipment_enter", request);
    }
    {
        pb::protocol_block request = equipment(pb::game_equipment_block::MSG_GAME_EQUIPMENT_ATTACH);
        auto* attach = block(request).mutable_mgame_equipment_block()->mutable_mequipment_attach_block();
        attach->set_type(pb::equipment_attach_block::MSG_ATTACH_REQUEST);
        attach->mutable_mequipment_attach_request()->set_card_uid(ids.thirdTroopCard);
        // The card is a single value and the pieces are a repeated field, so one request can
        // attach several pieces to one card. Only one is sent here.
        attach->mutable_mequipment_attach_request()->add_equip_uid(ids.freeTrinket);
        add("equipment_attach", request);
    }
    {
        pb::protocol_block request = equipment(pb::game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE_DATA);
        auto* data = block(request).mutable_mgame_equipment_block()->mutable_mequipment_upgrade_data_block();
        data->set_type(pb::equipment_upgrade_data_block::MSG_UPGRADE_DATA_REQUEST);
        // Names the same weapon as equipment_upgrade below, so the data asked for and the upgrade
        // itself concern one piece.
        data->mutable_mequipment_upgrade_data_request()->set_equip_uid(ids.wornWeapon);
        add("equipment_upgrade_data", request);
    }
    {
        pb::protocol_block request = equipment(pb::game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE);
        auto* upgrade = block(request).mutable_mgame_equipment_block()->mutable_mequipment_upgrade_block();
        upgrade->set_type(pb::equipment_upgrade_block::MSG_UPGRADE_REQUEST);
        upgrade->mutable_mequipment_upgrade_request()->set_equip_uid(ids.wornWeapon);
        add("equipment_upgrade", request);
    }
    {
        pb::protocol_block request = equipment(pb::game_equipment_block::MSG_GAME_EQUIPMENT_SALE);
        auto* sale = block(request).mutable_mgame_equipment_block()->mutable_mequipment_sale_block();
        sale->set_type(pb::equipment_sale_block::MSG_SALE_REQUEST);
        // Sells a piece that no other entry refers to, so the attach and upgrade entries stay
        // valid whichever order they are used in.
        sale->mutable_mequipment_sale_request()->add_equip_uid(ids.freeSpear);
        add("equipment_sale", request);
    }
    return entries;
}

}  // namespace catalogue
