// Exact wire bytes of social and economy blocks, and parsing those bytes back.

#include "proto/SocialSamples.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace socialsamples;

// One expected encoding. The message comes from a function rather than being stored ready-made, so
// each test builds a fresh one and cannot change what the other test sees.
struct ByteRow {
    const char* name;
    std::function<std::unique_ptr<pb::Message>()> build;
    // Uppercase byte pairs separated by single spaces. The first test compares this text with the
    // result of hexOf, so other spacing or case would fail even if the bytes were equal.
    const char* hex;
};

// Creates an empty T, lets `fill` set its fields and returns it as the base type, so one table can
// hold rows of different block types. T has to be a full pb::Message, not a lite one, because the
// tests use DebugString and reflection.
template <class T>
std::unique_ptr<pb::Message> make(const std::function<void(T&)>& fill)
{
    auto message = std::make_unique<T>();
    fill(*message);
    return message;
}

// Builds the table on the first call and returns the same one afterwards. To read a row: a tag
// byte is the field number times 8 plus the wire type, so 08 is field 1 as a varint and 1A is
// field 3 with a length before its content. A new row needs all its required fields set, or the
// first test stops there.
const std::vector<ByteRow>& rows()
{
    static const std::vector<ByteRow> table = {
        {"friend list request",
         [] {
             return make<pb::game_friend_block>([](pb::game_friend_block& m) {
                 m.set_type(pb::game_friend_block::MSG_FRIEND_LIST);
                 // The mutable_ call creates the sub-block and marks it present, which puts 1A 02
                 // in front of its own two bytes 08 01. The outer type does not create it: the two
                 // are separate fields and both have to be set.
                 m.mutable_mfriend_list_block()->set_type(pb::friend_list_block::MSG_FRIEND_LIST_REQUEST);
             });
         },
         "08 01 1A 02 08 01"},
        {"accept the request of uid 300",
         [] {
             return make<pb::game_friend_block>([](pb::game_friend_block& m) {
                 m.set_type(pb::game_friend_block::MSG_FRIEND_REQUISITION);
                 auto* requ = m.mutable_mfriend_requisition_block();
                 requ->set_type(pb::friend_requisition_block::MSG_FRIEND_REQU_ACCEPT);
                 auto* accept = requ->mutable_mfriend_requ_accept_block();
                 accept->set_type(pb::friend_requ_accept_block::MSG_FRIEND_REQU_ACCEPT_REQUEST);
                 // 300 takes two varint bytes, low seven bits first: 300 = 2 * 128 + 44, so 44 +
                 // 128 gives AC, then 02. The accept block is therefore 5 bytes long and the block
                 // around it 2 + 2 + 5 = 9.
                 accept->set_uid(300);
             });
         },
         "08 02 22 09 08 02 1A 05 08 01 10 AC 02"},
        {"recommended players request",
         [] {
             return make<pb::game_friend_block>([](pb::game_friend_block& m) {
                 m.set_type(pb::game_friend_block::MSG_FRIEND_SEARCH);
                 auto* result = m.mutable_mfriend_result_block();
                 result->set_type(pb::friend_result_block::MSG_FRIEND_RESULT_LIST);
                 // The innermost 08 01 is 2 bytes, so the result block around it is 2 + 2 + 2 = 6
                 // bytes long; its tag 2A is field 5.
                 result->mutable_mfriend_result_list_block()->set_type(
                     pb::friend_result_list_block::MSG_FRIEND_RESULT_LIST_REQUEST);
             });
         },
         "08 07 2A 06 08 01 12 02 08 01"},
        {"take message 5",
         [] {
             return make<pb::game_talk_block>([](pb::game_talk_block& m) {
                 m.set_type(pb::game_talk_block::MSG_TALK_GET);
                 auto* get = m.mutable_mtalk_get_block();
                 get->set_type(pb::talk_get_block::MSG_TALK_GET_REQUEST);
                 get->set_talk_id(5);
             });
         },
         "08 02 1A 04 08 01 10 05"},
        {"send abc to uid 300",
         [] {
             return make<pb::game_talk_block>([](pb::game_talk_block& m) {
                 m.set_type(pb::game_talk_block::MSG_TALK_SEND);
                 auto* send = m.mutable_mtalk_send_block();
                 send->set_type(pb::talk_send_block::MSG_TALK_SEND_REQUEST);
                 send->mutable_mtalk_send_request()->set_friend_uid(300);
                 // Both setters work on one request body, since mutable_ creates it once and then
                 // returns the same one. Its 8 bytes are 3 for the uid, 2 for the tag and length
                 // of the text and 3 for abc. The send block is then 2 + 2 + 8 = 12, written as
                 // 0C.
                 send->mutable_mtalk_send_request()->set_talk_desc("abc");
             });
         },
         "08 03 22 0C 08 01 12 08 08 AC 02 12 03 61 62 63"},
        {"send an empty text still writes talk_desc",
         [] {
             return make<pb::game_talk_block>([](pb::game_talk_block& m) {
                 m.set_type(pb::game_talk_block::MSG_TALK_SEND);
                 auto* send = m.mutable_mtalk_send_block();
                 send->set_type(pb::talk_send_block::MSG_TALK_SEND_REQUEST);
                 send->mutable_mtalk_send_request()->set_friend_uid(300);
                 // Setting a string marks it present even when it is empty, so its tag and a zero
                 // length are written as 12 00. Without this call the request body would be 3
                 // bytes long instead of 5.
                 send->mutable_mtalk_send_request()->set_talk_desc("");
             });
         },
         "08 03 22 09 08 01 12 05 08 AC 02 12 00"},
        {"raffle enter",
         [] {
             return make<pb::game_raffle_block>([](pb::game_raffle_block& m) {
                 m.set_type(pb::game_raffle_block::MSG_RAFFLE_ENTER);
                 m.mutable_mraffle_enter_block()->set_type(pb::raffle_enter_block::MSG_RAFFLE_ENTER_REQUEST);
             });
         },
         "08 01 12 02 08 01"},
        {"draw from raffle 2",
         [] {
             return make<pb::game_raffle_block>([](pb::game_raffle_block& m) {
                 m.set_type(pb::game_raffle_block::MSG_RAFFLE_GACHA);
                 auto* gacha = m.mutable_mraffle_gacha_block();
                 gacha->set_type(pb::raffle_gacha_block::MSG_RAFFLE_GACHA_REQUEST);
                 gacha->set_raffle_id(2);
             });
         },
         "08 02 1A 04 08 01 10 02"},
        {"the player's own summary",
         [] {
             return make<pb::game_user_info_block>([](pb::game_user_info_block& m) {
                 m.set_type(pb::game_user_info_block::MSG_USER_INFO_REQUEST);
             });
         },
         "08 01"},
        {"the top ten by PvP points",
         [] {
             return make<pb::game_top10_block>([](pb::game_top10_block& m) {
                 m.set_type(pb::game_top10_block::MSG_TOP10_REQUEST);
                 m.set_base_num(1);
                 // Tag 28 is field 5. The fields between it and base_num are unset and leave no
                 // bytes behind.
                 m.set_rank_type(3);
             });
         },
         "08 01 10 01 28 03"},
        {"an offer writes shop_idx last although it is declared first",
         [] {
             return make<pb::mall_info_block>([](pb::mall_info_block& m) {
                 // The order of the setters does not matter, as the serializer goes by field
                 // number: shop_idx is field 5 and ends up as 28 02. Of the larger values, 5009 =
                 // 39 * 128 + 17 gives 91 27 and 5001 = 39 * 128 + 9 gives 89 27.
                 m.set_shop_idx(2);
                 m.set_item_id(5009);
                 m.set_item_num(1);
                 m.set_price_type(5001);
                 m.set_item_price(30);
             });
         },
         "08 91 27 10 01 18 89 27 20 1E 28 02"},
        {"a medicine request is its type alone",
         [] {
             return make<pb::game_props_block>([](pb::game_props_block& m) {
                 m.set_type(pb::game_props_block::MSG_PROPS_FIGHT);
                 m.mutable_mprops_fight_med_block()->set_type(pb::props_fight_med_block::MSG_PROPS_FIGHT_MED_REQUEST);
             });
         },
         "08 02 1A 02 08 01"},
        {"item mall purchase puts its request body after the replies",
         [] {
             return make<pb::game_mall_block>([](pb::game_mall_block& m) {
                 m.set_type(pb::game_mall_block::MSG_MALL_BUY);
                 auto* buy = m.mutable_mmall_buy_block();
                 buy->set_type(pb::mall_buy_block::MSG_MALL_BUY_REQUEST);
                 buy->set_item_id(5009);
                 // The request body is field 5, tag 2A, and follows item_id, which is field 2. The
                 // buy block is 2 + 3 + 4 = 9 bytes long.
                 buy->mutable_mmall_buy_request()->set_item_num(3);
             });
         },
         "08 01 12 09 08 01 10 91 27 2A 02 08 03"},
        {"equipment store purchase request",
         [] {
             return make<pb::game_mall_block>([](pb::game_mall_block& m) {
                 m.set_type(pb::game_mall_block::MSG_MALL_EQUIP_BUY);
                 auto* buy = m.mutable_mmall_equip_buy_block();
                 buy->set_type(pb::mall_equip_buy_block::MSG_MALL_EQUIP_BUY_REQUEST);
                 buy->mutable_mmall_equip_buy_request()->set_shop_type(2);
                 buy->mutable_mmall_equip_buy_request()->set_shop_idx(4);
             });
         },
         "08 03 22 08 08 01 12 04 08 02 10 04"},
        {"paid refresh of store 1",
         [] {
             return make<pb::game_mall_block>([](pb::game_mall_block& m) {
                 m.set_type(pb::game_mall_block::MSG_MALL_ENTER);
                 auto* enter = m.mutable_mmall_enter_block();
                 enter->set_type(pb::mall_enter_block::MSG_MALL_ENTER_REQUEST);
                 enter->mutable_mmall_enter_request()->set_mall_type(1);
                 enter->mutable_mmall_enter_request()->set_req_type(1);
             });
         },
         "08 02 1A 08 08 01 22 04 08 01 10 01"},
        {"take one mail",
         [] {
             return make<pb::game_mail_block>([](pb::game_mail_block& m) {
                 m.set_type(pb::game_mail_block::MSG_MAIL_GET);
                 auto* get = m.mutable_mmail_get_block();
                 get->set_type(pb::mail_get_block::MSG_MAIL_GET_REQUEST);
                 // Text is written as its character codes behind a length: 02, then 6D for m and
                 // 37 for 7.
                 get->set_mail_id("m7");
             });
         },
         "08 02 1A 06 08 01 12 02 6D 37"},
        {"claim task 9",
         [] {
             return make<pb::game_task_block>([](pb::game_task_block& m) {
                 m.set_type(pb::game_task_block::MSG_TASK_ACHIEVE);
                 auto* achieve = m.mutable_mtask_achieve_block();
                 achieve->set_type(pb::task_achieve_block::MSG_TASK_ACHIEVE_REQUEST);
                 achieve->set_task_id(9);
             });
         },
         "08 02 1A 04 08 01 10 09"},
        {"send exchange code AB",
         [] {
             return make<pb::exchange_code_block>([](pb::exchange_code_block& m) {
                 m.set_type(pb::exchange_code_block::MSG_EXCHANGE_CODE_REQUEST);
                 m.mutable_mexchange_code_request()->set_exchange_code("AB");
             });
         },
         "08 01 12 04 0A 02 41 42"},
        {"compose by formula 4 with universal fragments",
         [] {
             return make<pb::game_fragment_block>([](pb::game_fragment_block& m) {
                 m.set_type(pb::game_fragment_block::MSG_GAME_FRAGMENT_COMPOSE);
                 auto* compose = m.mutable_mgame_fragment_compose_block();
                 compose->set_type(pb::game_fragment_compose_block::MSG_GAME_FRAGCOMPOSE_REQUEST);
                 compose->set_compose_id(4);
                 // A bool is a varint of one byte, so true is 18 01.
                 compose->set_common_fragment_flag(true);
             });
         },
         "08 02 1A 06 08 01 10 04 18 01"},
    };
    return table;
}

TEST(SocialWireBytes, BlocksSerializeToTheExpectedBytes)
{
    for (const ByteRow& row : rows()) {
        SCOPED_TRACE(row.name);
        auto message = row.build();
        // bytesOf does not check required fields, so an incomplete row is caught here and the
        // message names what is absent. A failed ASSERT leaves the whole test and the later rows
        // do not run, while the EXPECTs below let the loop go on.
        ASSERT_TRUE(message->IsInitialized()) << message->InitializationErrorString();
        EXPECT_EQ(hexOf(bytesOf(*message)), row.hex);
        // ByteSizeLong works out the length without writing anything, so this checks the size
        // calculation apart from the serializer.
        EXPECT_EQ(message->ByteSizeLong(), fromHex(row.hex).size());
    }
}

TEST(SocialWireBytes, ExpectedBytesParseBackToTheSameMessage)
{
    for (const ByteRow& row : rows()) {
        SCOPED_TRACE(row.name);
        auto expected = row.build();
        // New gives an empty message of the same concrete type as `expected`. The caller owns it,
        // hence the unique_ptr.
        std::unique_ptr<pb::Message> parsed(expected->New());
        const std::string bytes = fromHex(row.hex);
        // Parsing also fails when a required field is absent, so the comparisons below see only
        // complete messages.
        ASSERT_TRUE(parsed->ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
        // The text form covers nested blocks and prints unknown fields too, so a stray field
        // inside a sub-block shows up here. The count below looks at the outermost message alone.
        EXPECT_EQ(parsed->DebugString(), expected->DebugString());
        EXPECT_EQ(parsed->GetReflection()->GetUnknownFields(*parsed).field_count(), 0);
    }
}

}  // namespace
