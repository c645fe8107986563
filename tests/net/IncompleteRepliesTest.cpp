/*
 * Sends the client game replies that protobuf counts as incomplete and checks that they leave no
 * trace except that the loading overlay comes down. A table pairs a name with a function that
 * fills an empty game_block. The loop wraps each block with gameReply, makes sure the envelope
 * really is incomplete, and compares a digest of the records from before and after receive. The
 * rows share one fixture and one open screen, so whatever a row changed would be carried into the
 * rows after it.
 */
#include "ReplyFixture.h"

#include "app/SceneMgr.h"
#include "data/player/UserData.h"

#include "protocol_block.pb.h"

#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace google::protobuf;

// A reply of a feature whose tree lacks a required field, or carries a
// type number its enumeration does not declare, does not parse: it is
// dropped whole, before any parser runs.
TEST_F(ReplyFixture, IncompleteFeatureRepliesAreDroppedWithTheRecordsUnchanged)
{
    // build starts from an empty block, so a row sets the levels it needs itself, from the outer
    // type down to the success body. What a row leaves out is its point: completing the message
    // would trip the assertion in the loop.
    struct Row {
        const char* name;
        std::function<void(game_block&)> build;
    };
    const std::vector<Row> rows = {
        { "troop saved without its leader",
            [](game_block& b) {
                b.set_type(game_block::MSG_GAMESERVER_CARDLIST);
                b.mutable_mgame_card_block()->set_type(game_card_block::MSG_CARD_TROOP);
                card_troop_block* troop = b.mutable_mgame_card_block()->mutable_mcard_troop_block();
                troop->set_type(card_troop_block::MSG_TROOP_SUCCESS);
                // The outer levels are typed as a saved troop, so the gap lies in the innermost
                // body, where the leader is not set.
                troop->mutable_mcard_troop_success()->set_troop("c1");
            } },
        { "a sold collection with a card without its type",
            [](game_block& b) {
                b.set_type(game_block::MSG_GAMESERVER_CARDLIST);
                b.mutable_mgame_card_block()->set_type(game_card_block::MSG_CARD_SALE);
                card_sale_block* sale = b.mutable_mgame_card_block()->mutable_mcard_sale_block();
                sale->set_type(card_sale_block::MSG_SALE_SUCCESS);
                sale->mutable_mcard_sale_success()->set_cash(1);
                *sale->mutable_mcard_sale_success()->add_mcard_info_block() = replies::card("c1", 26, 1);
                // The card is copied from the helper and then loses one field. A missing required
                // field counts at any depth, so one card inside a repeated list makes the whole
                // envelope incomplete.
                sale->mutable_mcard_sale_success()->mutable_mcard_info_block(0)->clear_cardtype();
            } },
        { "a friend without a limit",
            [](game_block& b) {
                b.set_type(game_block::MSG_GAMESERVER_FRIEND);
                friend_list_block* list = b.mutable_mgame_friend_block()->mutable_mfriend_list_block();
                list->set_type(friend_list_block::MSG_FRIEND_LIST_SUCCESS);
                *list->mutable_mfriend_list_success()->add_friend_list() = replies::player(9, "n");
                // As with the sold card, a built entry is stripped of one field through its index,
                // here the only player in the list.
                list->mutable_mfriend_list_success()->mutable_friend_list(0)->clear_friend_max();
            } },
        { "a mail taken without its id",
            [](game_block& b) {
                b.set_type(game_block::MSG_GAMESERVER_MAIL);
                b.mutable_mgame_mail_block()->set_type(game_mail_block::MSG_MAIL_GET);
                mail_get_block* get = b.mutable_mgame_mail_block()->mutable_mmail_get_block();
                get->set_type(mail_get_block::MSG_MAIL_GET_SUCCESS);
                // The get block never receives its mail_id. The cash of 999 is something a parser
                // could have credited had the reply got that far.
                get->mutable_mmail_get_success()->mutable_mplayer_res_block()->set_cash(999);
            } },
        { "a mail taken with resources lacking their first-use flag",
            [](game_block& b) {
                b.set_type(game_block::MSG_GAMESERVER_MAIL);
                b.mutable_mgame_mail_block()->set_type(game_mail_block::MSG_MAIL_GET);
                mail_get_block* get = b.mutable_mgame_mail_block()->mutable_mmail_get_block();
                get->set_type(mail_get_block::MSG_MAIL_GET_SUCCESS);
                // Here the mail id is present and the gap moves into the resources.
                get->set_mail_id("m1");
                player_res_block* res = get->mutable_mmail_get_success()->mutable_mplayer_res_block();
                // The braces deduce a single initializer_list type, so the setters listed must
                // share one signature. set_first_use is not called, which leaves that flag unset
                // while the five amounts are filled.
                for (auto set : { &player_res_block::set_cash, &player_res_block::set_coin, &player_res_block::set_soul,
                         &player_res_block::set_soullamp_plus, &player_res_block::set_soullamp })
                    (res->*set)(999);
            } },
        { "a draw without its first-use flag",
            [](game_block& b) {
                b.set_type(game_block::MSG_GAMESERVER_RAFFLE);
                b.mutable_mgame_raffle_block()->set_type(game_raffle_block::MSG_RAFFLE_GACHA);
                raffle_gacha_block* gacha = b.mutable_mgame_raffle_block()->mutable_mraffle_gacha_block();
                gacha->set_type(raffle_gacha_block::MSG_RAFFLE_GACHA_SUCCESS);
                // The raffle id and an item are present and first_use is not. The next row turns
                // this round, with the flag set and the id left out.
                gacha->set_raffle_id(2);
                *gacha->mutable_mraffle_gacha_success()->add_item_list() = replies::item(5001, 999);
            } },
        { "a draw without its raffle id",
            [](game_block& b) {
                b.set_type(game_block::MSG_GAMESERVER_RAFFLE);
                b.mutable_mgame_raffle_block()->set_type(game_raffle_block::MSG_RAFFLE_GACHA);
                raffle_gacha_block* gacha = b.mutable_mgame_raffle_block()->mutable_mraffle_gacha_block();
                gacha->set_type(raffle_gacha_block::MSG_RAFFLE_GACHA_SUCCESS);
                gacha->mutable_mraffle_gacha_success()->set_first_use(true);
            } },
        { "a medicine without the medicines left",
            [](game_block& b) {
                b.set_type(game_block::MSG_GAMESERVER_PROPS);
                props_body_med_block* body = b.mutable_mgame_props_block()->mutable_mprops_body_med_block();
                body->set_type(props_body_med_block::MSG_PROPS_BODY_MED_SUCCESS);
                // body_now is set in the success body, the number of medicines left is not.
                body->mutable_mprops_body_med_success()->set_body_now(99);
            } },
        { "a task claim without its id",
            [](game_block& b) {
                b.set_type(game_block::MSG_GAMESERVER_TASK);
                b.mutable_mgame_task_block()->set_type(game_task_block::MSG_TASK_ACHIEVE);
                // The achieve block is typed as a success and gets nothing more, so the id of the
                // claimed task is absent.
                b.mutable_mgame_task_block()->mutable_mtask_achieve_block()->set_type(
                    task_achieve_block::MSG_TASK_ACHIEVE_SUCCESS);
            } },
        { "a task block of a type its wrapper does not declare",
            [](game_block& b) {
                b.set_type(game_block::MSG_GAMESERVER_TASK);
                // The generated setter is meant for declared enumeration values, so the undeclared
                // number goes in as raw field 1 with the value 3, on the wire the bytes 08 03. To
                // protobuf the type itself stays unset, and a proto2 parser treats an undeclared
                // number the same way, keeping it among the unknown fields.
                b.mutable_mgame_task_block()->mutable_unknown_fields()->AddVarint(1, 3);
            } },
        { "a fragment compose without the card made",
            [](game_block& b) {
                b.set_type(game_block::MSG_GAMESERVER_FRAGMENT);
                b.mutable_mgame_fragment_block()->set_type(game_fragment_block::MSG_GAME_FRAGMENT_COMPOSE);
                game_fragment_compose_block* compose
                    = b.mutable_mgame_fragment_block()->mutable_mgame_fragment_compose_block();
                compose->set_type(game_fragment_compose_block::MSG_GAME_FRAGCOMPOSE_SUCCESS);
                compose->set_compose_id(1);
                compose->set_common_fragment_flag(false);
                // The compose id, the flag and both counts are given; the card that was made is
                // not.
                compose->mutable_mfragment_compose_success()->set_card_now_num(1);
                compose->mutable_mfragment_compose_success()->set_card_max_num(2);
            } },
        { "a level-up without the next cost",
            [](game_block& b) {
                b.set_type(game_block::MSG_GAMESERVER_EQUIPMENT);
                b.mutable_mgame_equipment_block()->set_type(game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE);
                equipment_upgrade_block* upgrade
                    = b.mutable_mgame_equipment_block()->mutable_mequipment_upgrade_block();
                upgrade->set_type(equipment_upgrade_block::MSG_UPGRADE_SUCCESS);
                *upgrade->mutable_mequipment_upgrade_success()->mutable_meuipment_info_block()
                    = replies::equipment(1, 20001, 9);
                // The levelled piece and the cash are given; the cost of the next level is what
                // the body lacks.
                upgrade->mutable_mequipment_upgrade_success()->set_cash(999);
            } },
        { "a store purchase whose shop lists an offer without its slot",
            [](game_block& b) {
                b.set_type(game_block::MSG_GAMESERVER_MALL);
                b.mutable_mgame_mall_block()->set_type(game_mall_block::MSG_MALL_EQUIP_BUY);
                mall_equip_buy_block* buy = b.mutable_mgame_mall_block()->mutable_mmall_equip_buy_block();
                buy->set_type(mall_equip_buy_block::MSG_MALL_EQUIP_BUY_SUCCESS);
                mall_equip_buy_block::mall_equip_buy_success* s = buy->mutable_mmall_equip_buy_success();
                s->mutable_mmall_data_block()->set_mall_type(1);
                // The offer has an item, an amount, a price type and a price, but no slot. It sits
                // in a list inside the shop data inside the success body, and IsInitialized
                // follows all of these levels.
                mall_info_block* offer = s->mutable_mmall_data_block()->add_mall_info();
                offer->set_item_id(20001);
                offer->set_item_num(1);
                offer->set_price_type(5003);
                offer->set_item_price(10);
                s->set_cash(999);
                s->set_tian_ming(999);
            } },
        { "a mall purchase without the soul",
            [](game_block& b) {
                b.set_type(game_block::MSG_GAMESERVER_MALL);
                mall_buy_block* buy = b.mutable_mgame_mall_block()->mutable_mmall_buy_block();
                buy->set_type(mall_buy_block::MSG_MALL_BUY_SUCCESS);
                buy->set_item_id(5009);
                // The item id and the amount are set, the soul is not.
                buy->mutable_mmall_buy_success()->set_item_num(999);
            } },
    };
    onScreen([] { SceneMgr::goMailListUI(1); });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new block for each row keeps fields set by an earlier row from filling the gap of this
        // one.
        game_block block;
        row.build(block);
        protocol_block envelope = gameReply(block);
        // Guards the table against changes of the protocol: if a missing field became optional,
        // the reply would parse and the checks below would say nothing about dropping. The fatal
        // form ends the test at that row.
        ASSERT_FALSE(envelope.IsInitialized()) << "the row's reply must lack something";
        // Taken anew right before each reply, so a difference belongs to the row named in the
        // trace.
        const std::string before = recordsDigest();
        receive(envelope);
        EXPECT_EQ(recordsDigest(), before);
        EXPECT_TRUE(takeJournal().empty());
        expectNoPopBox();
        // A dropped reply must still end the wait, or the player would be left behind the loading
        // overlay.
        expectOverlayGone();
    }
}

} // namespace
