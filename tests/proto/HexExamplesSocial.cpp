// Serialized examples of the social and economy blocks.

#include "proto/HexExampleTable.h"

#include "game_block.pb.h"

namespace {

using namespace google::protobuf;

// Fixes the wire bytes of the friend, talk, raffle, user info, ranking, mail, item, mall, task,
// exchange code and fragment messages. Each row gives a message type, a case name, a builder and
// the expected hex, and the HexExample suite runs once per row. Several rows set fields in another
// order than the expected bytes show, because the serializer writes by field number and not by
// call or declaration order. Where a request is nested, each length counts everything inside it,
// so a change to an inner field also changes the lengths around it.
const std::vector<HexExampleRow> kSocialRows = {
    hexRow<game_friend_block>("FriendListRequest",
        [](game_friend_block& m) {
            // In the friend wrapper, type 1 goes with field 3 (key 1A) and type 2 with field 4
            // (key 22). The search below breaks that step, with type 7 and field 5.
            m.set_type(game_friend_block::MSG_FRIEND_LIST);
            m.mutable_mfriend_list_block()->set_type(friend_list_block::MSG_FRIEND_LIST_REQUEST);
        },
        "08 01 1A 02 08 01"),

    hexRow<game_friend_block>("AcceptTheRequestOfUid300",
        [](game_friend_block& m) {
            m.set_type(game_friend_block::MSG_FRIEND_REQUISITION);
            friend_requisition_block* requ = m.mutable_mfriend_requisition_block();
            requ->set_type(friend_requisition_block::MSG_FRIEND_REQU_ACCEPT);
            friend_requ_accept_block* accept = requ->mutable_mfriend_requ_accept_block();
            accept->set_type(friend_requ_accept_block::MSG_FRIEND_REQU_ACCEPT_REQUEST);
            // The innermost block is 2 bytes of type and 3 of uid, so 5. Its key and length and
            // the middle type add 4, which gives the outer length 9.
            accept->set_uid(300);
        },
        "08 02 22 09"          // type 2, mfriend_requisition_block (9 bytes)
        " 08 02 1A 05"         //   type 2, mfriend_requ_accept_block (5 bytes)
        " 08 01 10 AC 02"),    //     type 1, uid 300

    // The search borrows the sent-requests block for its request.
    hexRow<game_friend_block>("RecommendedPlayersRequest",
        [](game_friend_block& m) {
            m.set_type(game_friend_block::MSG_FRIEND_SEARCH);
            friend_result_block* result = m.mutable_mfriend_result_block();
            result->set_type(friend_result_block::MSG_FRIEND_RESULT_LIST);
            // Three types are needed, one per level: 7 in the wrapper, 1 in the result block and 1
            // in the list block. The result block is 2 + 2 + 2 = 6 bytes.
            result->mutable_mfriend_result_list_block()->set_type(
                friend_result_list_block::MSG_FRIEND_RESULT_LIST_REQUEST);
        },
        "08 07 2A 06 08 01 12 02 08 01"),

    hexRow<game_talk_block>("TakeMessage5",
        [](game_talk_block& m) {
            m.set_type(game_talk_block::MSG_TALK_GET);
            talk_get_block* get = m.mutable_mtalk_get_block();
            get->set_type(talk_get_block::MSG_TALK_GET_REQUEST);
            // The id is a plain field of the block, with no nested request, so the body is two
            // varint fields of 2 bytes each.
            get->set_talk_id(5);
        },
        "08 02 1A 04 08 01 10 05"),

    hexRow<game_talk_block>("SendAbcToUid300",
        [](game_talk_block& m) {
            m.set_type(game_talk_block::MSG_TALK_SEND);
            talk_send_block* send = m.mutable_mtalk_send_block();
            send->set_type(talk_send_block::MSG_TALK_SEND_REQUEST);
            send->mutable_mtalk_send_request()->set_friend_uid(300);
            // The second mutable call returns the request already holding friend_uid. Its size is
            // 3 + 5 = 8, and 2 for its key and length plus 2 for the type make 12.
            send->mutable_mtalk_send_request()->set_talk_desc("abc");
        },
        "08 03 22 0C"          // type 3, mtalk_send_block (12 bytes)
        " 08 01 12 08"         //   type 1, mtalk_send_request (8 bytes)
        " 08 AC 02"            //     friend_uid 300
        " 12 03 61 62 63"),    //     talk_desc "abc"

    hexRow<game_talk_block>("SendEmptyTextStillWritesTalkDesc",
        [](game_talk_block& m) {
            m.set_type(game_talk_block::MSG_TALK_SEND);
            talk_send_block* send = m.mutable_mtalk_send_block();
            send->set_type(talk_send_block::MSG_TALK_SEND_REQUEST);
            send->mutable_mtalk_send_request()->set_friend_uid(300);
            // Setting a string to "" marks it present, so 12 00 is written. The request shrinks to
            // 3 + 2 = 5 bytes and the block to 9.
            send->mutable_mtalk_send_request()->set_talk_desc("");
        },
        "08 03 22 09 08 01 12 05 08 AC 02 12 00"),

    hexRow<game_raffle_block>("RaffleEnter",
        [](game_raffle_block& m) {
            m.set_type(game_raffle_block::MSG_RAFFLE_ENTER);
            m.mutable_mraffle_enter_block()->set_type(raffle_enter_block::MSG_RAFFLE_ENTER_REQUEST);
        },
        "08 01 12 02 08 01"),

    hexRow<game_raffle_block>("DrawFromRaffle2",
        [](game_raffle_block& m) {
            m.set_type(game_raffle_block::MSG_RAFFLE_GACHA);
            raffle_gacha_block* gacha = m.mutable_mraffle_gacha_block();
            gacha->set_type(raffle_gacha_block::MSG_RAFFLE_GACHA_REQUEST);
            // Type 2 puts the body in field 3, key 1A. Both values fit in one byte, so the body is
            // 4 bytes.
            gacha->set_raffle_id(2);
        },
        "08 02 1A 04 08 01 10 02"),

    hexRow<game_user_info_block>("PlayersOwnSummary",
        [](game_user_info_block& m) { m.set_type(game_user_info_block::MSG_USER_INFO_REQUEST); },
        "08 01"),

    // rank_type (5) follows the two optional bodies.
    hexRow<game_top10_block>("TopTenByPvpPoints",
        [](game_top10_block& m) {
            m.set_type(game_top10_block::MSG_TOP10_REQUEST);
            // The ranking request has no nested block: its arguments are fields of the message
            // that carries the type.
            m.set_base_num(1);
            m.set_rank_type(3);
        },
        "08 01 10 01 28 03"),

    hexRow<game_mail_block>("TakeOneMail",
        [](game_mail_block& m) {
            m.set_type(game_mail_block::MSG_MAIL_GET);
            mail_get_block* get = m.mutable_mmail_get_block();
            get->set_type(mail_get_block::MSG_MAIL_GET_REQUEST);
            // Mail ids are strings: "m7" is written as length 2 and the bytes 6D 37.
            get->set_mail_id("m7");
        },
        "08 02 1A 06 08 01 12 02 6D 37"),

    // Declared 1, 2, 3, 5, 4, 6: mail_receive (4) goes out before the fragments (5).
    hexRow<mail_get_all_block_mail_get_all_success>("TakeAllWritesMailReceiveBeforeFragments",
        [](mail_get_all_block_mail_get_all_success& m) {
            // The message owns the new element. The pointer stays usable until another fragment is
            // added or the list changes, and adding to mail_receive doesn't touch it.
            fragment_info_block* fragment = m.add_mfragment_info_block();
            // 6001 is 46 * 128 + 113, hence F1 2E. The whole fragment is 3 + 2 + 3 + 2 = 10 bytes,
            // the 0A after its key.
            fragment->set_fragment_id(6001);
            fragment->set_fragment_num(2);
            fragment->set_fragment_name("a");
            fragment->set_fragment_icon(1);
            m.add_mail_receive("m1");
        },
        "22 02 6D 31"                          // mail_receive "m1"
        " 2A 0A 08 F1 2E 10 02 1A 01 61 20 01"), // mfragment_info_block

    hexRow<game_props_block>("PowerMedicineRequestIsItsTypeAlone",
        [](game_props_block& m) {
            m.set_type(game_props_block::MSG_PROPS_FIGHT);
            // The body carries nothing but its type, yet it must be set: without it the bytes
            // would stop after 08 02.
            m.mutable_mprops_fight_med_block()->set_type(props_fight_med_block::MSG_PROPS_FIGHT_MED_REQUEST);
        },
        "08 02 1A 02 08 01"),

    hexRow<game_props_block>("UseItem5011",
        [](game_props_block& m) {
            m.set_type(game_props_block::MSG_PROPS_ITEMS);
            props_use_block* use = m.mutable_mprops_use_block();
            use->set_type(props_use_block::MSG_PROPS_USE_REQUEST);
            // 5011 is 39 * 128 + 19, written as 93 27. With its key that is 3 bytes, and 5 with
            // the type.
            use->set_item_id(5011);
        },
        "08 03 22 05 08 01 10 93 27"),

    // Declared 5, 1, 2, 3, 4: shop_idx goes out last.
    hexRow<mall_info_block>("OfferWritesShopIdxLast",
        [](mall_info_block& m) {
            m.set_shop_idx(2);
            // Item ids take two bytes: 5009 is 39 * 128 + 17, so 91 27, and the price type 5001 is
            // 39 * 128 + 9, so 89 27.
            m.set_item_id(5009);
            m.set_item_num(1);
            m.set_price_type(5001);
            // Values below 128 take one byte, so the price 30 is just 1E.
            m.set_item_price(30);
        },
        "08 91 27 10 01 18 89 27 20 1E 28 02"),

    // The request body (5) comes after the two reply bodies.
    hexRow<game_mall_block>("BuyThreeOfItem5009",
        [](game_mall_block& m) {
            m.set_type(game_mall_block::MSG_MALL_BUY);
            mall_buy_block* buy = m.mutable_mmall_buy_block();
            buy->set_type(mall_buy_block::MSG_MALL_BUY_REQUEST);
            buy->set_item_id(5009);
            // The item id belongs to the buy block but the count to its nested request. The block
            // is 2 + 3 + 4 = 9 bytes.
            buy->mutable_mmall_buy_request()->set_item_num(3);
        },
        "08 01 12 09 08 01 10 91 27 2A 02 08 03"),

    hexRow<game_mall_block>("PaidRefreshOfStore1",
        [](game_mall_block& m) {
            m.set_type(game_mall_block::MSG_MALL_ENTER);
            mall_enter_block* enter = m.mutable_mmall_enter_block();
            enter->set_type(mall_enter_block::MSG_MALL_ENTER_REQUEST);
            // The request body is field 4 here (key 22), against field 5 in the purchase above and
            // field 2 in the slot purchase below.
            enter->mutable_mmall_enter_request()->set_mall_type(1);
            enter->mutable_mmall_enter_request()->set_req_type(1);
        },
        "08 02 1A 08 08 01 22 04 08 01 10 01"),

    hexRow<game_mall_block>("BuySlot4OfStore2",
        [](game_mall_block& m) {
            m.set_type(game_mall_block::MSG_MALL_EQUIP_BUY);
            mall_equip_buy_block* buy = m.mutable_mmall_equip_buy_block();
            buy->set_type(mall_equip_buy_block::MSG_MALL_EQUIP_BUY_REQUEST);
            buy->mutable_mmall_equip_buy_request()->set_shop_type(2);
            // Store and slot are 2 bytes each, so the request is 4 bytes and the block 2 + 2 + 4 =
            // 8.
            buy->mutable_mmall_equip_buy_request()->set_shop_idx(4);
        },
        "08 03 22 08 08 01 12 04 08 02 10 04"),

    hexRow<game_task_block>("ClaimTask9",
        [](game_task_block& m) {
            m.set_type(game_task_block::MSG_TASK_ACHIEVE);
            task_achieve_block* achieve = m.mutable_mtask_achieve_block();
            achieve->set_type(task_achieve_block::MSG_TASK_ACHIEVE_REQUEST);
            achieve->set_task_id(9);
        },
        "08 02 1A 04 08 01 10 09"),

    hexRow<exchange_code_block>("SendExchangeCodeAB",
        [](exchange_code_block& m) {
            m.set_type(exchange_code_block::MSG_EXCHANGE_CODE_REQUEST);
            // The code is a string inside the request: key 0A, length 2 and the ASCII bytes 41 42,
            // 4 bytes in all.
            m.mutable_mexchange_code_request()->set_exchange_code("AB");
        },
        "08 01 12 04 0A 02 41 42"),

    hexRow<game_fragment_block>("FragmentOverviewRequest",
        [](game_fragment_block& m) {
            m.set_type(game_fragment_block::MSG_GAME_FRAGMENT_OVERALL);
            m.mutable_mgame_fragment_overall_block()->set_type(
                game_fragment_overall_block::MSG_GAME_FRAGOVERALL_REQUEST);
        },
        "08 01 12 02 08 01"),

    hexRow<game_fragment_block>("ComposeByFormula4WithUniversalFragments",
        [](game_fragment_block& m) {
            m.set_type(game_fragment_block::MSG_GAME_FRAGMENT_COMPOSE);
            game_fragment_compose_block* compose = m.mutable_mgame_fragment_compose_block();
            compose->set_type(game_fragment_compose_block::MSG_GAME_FRAGCOMPOSE_REQUEST);
            compose->set_compose_id(4);
            // A true bool is the varint 1, so it adds 18 01 and brings the body to 6 bytes.
            compose->set_common_fragment_flag(true);
        },
        "08 02 1A 06 08 01 10 04 18 01"),
};

}  // namespace

// The prefix Social separates these rows from the other instantiations of HexExample, which share
// its test body.
INSTANTIATE_TEST_SUITE_P(Social, HexExample, ::testing::ValuesIn(kSocialRows));
