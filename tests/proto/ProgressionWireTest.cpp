// Byte-exact encodings of the progression and combat blocks.

#include <functional>
#include <memory>
#include <vector>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>
#include <gtest/gtest.h>

#include "game_block.pb.h"
#include "proto/ProgressionSamples.h"

using namespace google::protobuf;
using namespace progression_samples;

namespace {

struct WireCase {
    const char* name;
    std::function<std::unique_ptr<Message>()> build;
    const char* hex;
};

template <typename T>
std::unique_ptr<Message> make(const std::function<void(T&)>& fill)
{
    auto message = std::make_unique<T>();
    fill(*message);
    return message;
}

// The field numbers of the top-level tags of `bytes`, in wire order.
std::vector<int> fieldNumbersOnWire(const std::string& bytes)
{
    std::vector<int> numbers;
    io::CodedInputStream input(reinterpret_cast<const uint8*>(bytes.data()),
                               static_cast<int>(bytes.size()));
    while (uint32 tag = input.ReadTag()) {
        numbers.push_back(static_cast<int>(internal::WireFormatLite::GetTagFieldNumber(tag)));
        if (!internal::WireFormatLite::SkipField(&input, tag))
            break;
    }
    return numbers;
}

const std::vector<WireCase>& wireCases()
{
    static const std::vector<WireCase> cases = {
        // Exploration.
        {"chapter list request", [] { return make<player_battle_block>([](auto& m) {
             m.set_type(player_battle_block::MSG_BATTLE_MAIN);
         }); }, "08 01"},
        {"enter chapter 10001", [] { return make<player_battle_block>([](auto& m) {
             m.set_type(player_battle_block::MSG_BATTLE_BIG);
             m.mutable_mbigbattle_info_block()->set_type(bigbattle_info_block::MSG_BIGBATTLE_ENTER_REQUEST);
             m.mutable_mbigbattle_info_block()->set_bigid(10001);
         }); }, "08 02 22 05 08 01 10 91 4E"},
        {"next stage from stage 1", [] { return make<player_battle_block>([](auto& m) {
             m.set_type(player_battle_block::MSG_BATTLE_SUB_NEXT);
             subbattle_next_block* next = m.mutable_msubbattle_next_block();
             next->set_type(subbattle_next_block::MSG_SUBBATTLE_NEXT_REQUEST);
             next->mutable_msubbattle_next_request()->set_subid(1);
         }); }, "08 04 32 06 08 01 12 02 08 01"},
        {"explore stage 1 of chapter 10001, chapter set first", [] { return make<player_battle_block>([](auto& m) {
             m.set_type(player_battle_block::MSG_BATTLE_SUB);
             subbattle_info_block* step = m.mutable_msubbattle_info_block();
             step->set_type(subbattle_info_block::MSG_SUBBATTLE_ENTER_REQUEST);
             step->set_bigid(10001);
             step->set_subid(1);
         }); }, "08 03 2A 07 08 01 10 01 18 91 4E"},

        // Bosses.
        {"boss list request", [] { return make<game_boss_block>([](auto& m) {
             m.set_type(game_boss_block::MSG_BOSS_ENTER);
             m.mutable_mboss_enter_block()->set_type(boss_enter_block::MSG_BOSS_ENTER_REQUEST);
         }); }, "08 01 12 02 08 01"},
        {"boss search request", [] { return make<game_boss_block>([](auto& m) {
             m.set_type(game_boss_block::MSG_BOSS_SEARCH);
             m.mutable_mboss_search_block()->set_type(boss_search_block::MSG_BOSS_SEARCH_REQUEST);
         }); }, "08 04 2A 02 08 01"},
        {"boss reward collection request", [] { return make<game_boss_block>([](auto& m) {
             m.set_type(game_boss_block::MSG_BOSS_GET);
             m.mutable_mboss_get_block()->set_type(boss_get_block::MSG_BOSS_GET_REQUEST);
         }); }, "08 05 32 02 08 01"},
        {"boss list request inside game_block", [] { return make<game_block>([](auto& m) {
             m.set_type(game_block::MSG_GAMESERVER_BOSS);
             m.mutable_mgame_boss_block()->set_type(game_boss_block::MSG_BOSS_ENTER);
             m.mutable_mgame_boss_block()->mutable_mboss_enter_block()->set_type(
                 boss_enter_block::MSG_BOSS_ENTER_REQUEST);
         }); }, "08 0A 62 06 08 01 12 02 08 01"},
        {"details of boss abc", [] { return make<game_boss_block>([](auto& m) {
             m.set_type(game_boss_block::MSG_BOSS_INFO);
             m.mutable_mboss_info_block()->set_type(boss_info_block::MSG_BOSS_INFO_REQUEST);
             m.mutable_mboss_info_block()->set_boss_uid("abc");
         }); }, "08 02 1A 07 08 01 12 03 61 62 63"},
        {"fight boss abc with mult 1", [] { return make<game_boss_block>([](auto& m) {
             m.set_type(game_boss_block::MSG_BOSS_FIGHT);
             m.mutable_mboss_fight_block()->set_type(boss_fight_block::MSG_BOSS_FIGHT_REQUEST);
             m.mutable_mboss_fight_block()->set_boss_uid("abc");
             m.mutable_mboss_fight_block()->set_mult(1);
         }); }, "08 03 22 09 08 01 12 03 61 62 63 18 01"},
        {"boss list failure 1805", [] { return make<boss_enter_block>([](auto& m) {
             m.set_type(boss_enter_block::MSG_BOSS_ENTER_FAILURE);
             m.mutable_mboss_enter_failure()->set_error_code(1805);
         }); }, "08 03 1A 03 08 8D 0E"},
        {"boss reward coin_add -1", [] { return make<boss_fight_reward_block>([](auto& m) {
             m.set_coin_add(-1);
         }); }, "28 FF FF FF FF FF FF FF FF FF 01"},
        {"boss reward coin_add -2", [] { return make<boss_fight_reward_block>([](auto& m) {
             m.set_coin_add(-2);
         }); }, "28 FE FF FF FF FF FF FF FF FF 01"},
        {"boss fight success tags of fields 13 and 14", [] {
             return make<boss_fight_block_boss_fight_success>([](auto& m) {
                 m.set_point_activity(5);
                 m.mutable_mexplore_subbattle_behemoth();
             }); }, "68 05 72 00"},

        // PvP.
        {"PvP hub request", [] { return make<game_pvp_block>([](auto& m) {
             m.set_type(game_pvp_block::MSG_PVP_ENTER);
             m.mutable_mpvp_enter_block()->set_type(pvp_enter_block::MSG_PVP_ENTER_REQUEST);
         }); }, "08 01 12 02 08 01"},
        {"PvP opponent list request", [] { return make<game_pvp_block>([](auto& m) {
             m.set_type(game_pvp_block::MSG_PVP_LIST);
             m.mutable_mpvp_list_block()->set_type(pvp_list_block::MSG_PVP_LIST_REQUEST);
         }); }, "08 02 1A 02 08 01"},
        {"PvP grade log request", [] { return make<game_pvp_block>([](auto& m) {
             m.set_type(game_pvp_block::MSG_PVP_GRADE);
             m.mutable_mpvp_grade_block()->set_type(pvp_grade_block::MSG_PVP_GRADE_REQUEST);
         }); }, "08 04 2A 02 08 01"},
        {"PvP fight against player 300", [] { return make<game_pvp_block>([](auto& m) {
             m.set_type(game_pvp_block::MSG_PVP_FIGHT);
             pvp_fight_block* fight = m.mutable_mpvp_fight_block();
             fight->set_type(pvp_fight_block::MSG_PVP_FIGHT_REQUEST);
             fight->mutable_mpvp_fight_request()->set_player_id(300);
         }); }, "08 03 22 07 08 01 12 03 08 AC 02"},
        {"PvP details of player 300", [] { return make<game_pvp_block>([](auto& m) {
             m.set_type(game_pvp_block::MSG_PVP_INFO);
             m.mutable_mpvp_get_info_block()->set_type(pvp_get_info_block::MSG_PVP_GET_INFO_REQUEST);
             m.mutable_mpvp_get_info_block()->set_player_uid(300);
         }); }, "08 05 32 05 08 01 10 AC 02"},
        {"PvP reward coin_add -1", [] { return make<pvp_fight_reward_block>([](auto& m) {
             m.set_coin_add(-1);
         }); }, "18 FF FF FF FF FF FF FF FF FF 01"},
        {"PvP reward coin_add -2", [] { return make<pvp_fight_reward_block>([](auto& m) {
             m.set_coin_add(-2);
         }); }, "18 FE FF FF FF FF FF FF FF FF 01"},
        {"PvP fight success point_activity takes a two-byte tag", [] {
             return make<pvp_fight_block_pvp_fight_success>([](auto& m) {
                 m.set_point_activity(300);
             }); }, "80 01 AC 02"},

        // Tower and stage challenge.
        {"tower reward coin_add -1", [] { return make<tower_fight_reward_block>([](auto& m) {
             m.set_coin_add(-1);
         }); }, "18 FF FF FF FF FF FF FF FF FF 01"},
        {"stage reward life_coin -1", [] { return make<stage_fight_reward_block>([](auto& m) {
             m.set_life_coin(-1);
         }); }, "20 FF FF FF FF FF FF FF FF FF 01"},
        {"stage fight success point_activity takes a two-byte tag", [] {
             return make<stage_fight_block_stage_fight_success>([](auto& m) {
                 m.set_point_activity(300);
             }); }, "80 01 AC 02"},

        // Cards.
        {"troop editor request", [] { return make<card_troop_enter_block>([](auto& m) {
             m.set_type(card_troop_enter_block::MSG_TROOP_ENTER_REQUEST);
         }); }, "08 01"},
        {"card limit request", [] { return make<card_enlarge_block>([](auto& m) {
             m.set_type(card_enlarge_block::MSG_ENLARGE_REQUEST);
         }); }, "08 01"},
        {"sale request without cards keeps its empty body", [] { return make<card_sale_block>([](auto& m) {
             m.set_type(card_sale_block::MSG_SALE_REQUEST);
             m.mutable_mcard_sale_request();
         }); }, "08 01 12 00"},
        {"annex request without materials keeps its empty body", [] { return make<card_annex_block>([](auto& m) {
             m.set_type(card_annex_block::MSG_ANNEX_REQUEST);
             m.set_card_uid("7");
             m.mutable_mcard_annex_request();
         }); }, "08 01 12 01 37 1A 00"},
        {"compose formula list request", [] { return make<card_compose_block>([](auto& m) {
             m.set_type(card_compose_block::MSG_COMPOSE_ENTER);
         }); }, "08 04"},

        // Equipment.
        {"attach request writes one tag per uid", [] {
             return make<equipment_attach_block_equipment_attach_request>([](auto& m) {
                 m.set_card_uid("7");
                 m.add_equip_uid(1);
                 m.add_equip_uid(2);
                 m.add_equip_uid(3);
             }); }, "0A 01 37 10 01 10 02 10 03"},
    };
    return cases;
}

}  // namespace

TEST(ProgressionWire, BlocksSerializeToTheirKnownBytesAndParseBack)
{
    for (const WireCase& row : wireCases()) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<Message> message = row.build();
        const std::string bytes = bytesOf(*message);
        EXPECT_EQ(toHex(bytes), row.hex);
        EXPECT_EQ(message->ByteSizeLong(), bytes.size());

        std::unique_ptr<Message> parsed(message->New());
        ASSERT_TRUE(parsed->ParsePartialFromString(bytes));
        EXPECT_EQ(toHex(bytesOf(*parsed)), row.hex);
    }
}

TEST(ProgressionWire, FieldsTravelInNumberOrderWhateverTheDeclarationOrder)
{
    struct Row {
        const char* name;
        std::function<std::unique_ptr<Message>()> build;
        std::vector<int> numbers;
    };
    const std::vector<Row> rows = {
        {"tower fight reward, field 7 declared before 5 and 6", [] {
             return make<tower_fight_reward_block>([](auto& m) {
                 m.set_exp_add(1);
                 m.set_cash_add(2);
                 m.set_coin_add(3);
                 m.add_mcard_result_block();
                 m.add_mcard_result_block();
                 m.add_mfragment_info_block();
                 m.set_soullamp_add(5);
                 m.set_level_up(true);
             }); }, {1, 2, 3, 4, 4, 5, 6, 7}},
        {"next stage bodies: request, failure, success", [] {
             return make<subbattle_next_block>([](auto& m) {
                 m.set_type(subbattle_next_block::MSG_SUBBATTLE_NEXT_SUCCESS);
                 m.mutable_msubbattle_next_success();
                 m.mutable_msubbattle_next_failure();
                 m.mutable_msubbattle_next_request();
             }); }, {1, 2, 3, 4}},
        {"compose bodies: the enter body after the failure body", [] {
             return make<card_compose_block>([](auto& m) {
                 m.set_type(card_compose_block::MSG_COMPOSE_ENTER);
                 m.mutable_mcard_compose_enter();
                 m.mutable_mcard_compose_failure();
                 m.mutable_mcard_compose_success();
                 m.mutable_mcard_compose_request();
             }); }, {1, 2, 3, 4, 5}},
        {"exploring success: nine numbers, rewards, hasbehemoth, points", [] {
             return make<subbattle_info_block_subbattle_enter_success>([](auto& m) {
                 fillExploreSuccess(&m);
                 m.set_point_activity(40);
                 m.mutable_mexplore_subbattle_reward_plus();
                 m.mutable_mfinish_subbattle_block();
             }); }, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"boss fight carries the boss before its body", [] {
             return make<boss_fight_block>([](auto& m) {
                 m.mutable_mboss_fight_failure()->set_error_code(1801);
                 m.set_mult(1);
                 m.set_boss_uid("abc");
                 m.set_type(boss_fight_block::MSG_BOSS_FIGHT_FAILURE);
             }); }, {1, 2, 3, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fieldNumbersOnWire(bytesOf(*row.build())), row.numbers);
    }
}

TEST(TowerFightRewardBlock, KeepsDeclarationOrderInItsDescriptorAndReadsAnyOrder)
{
    const Descriptor* descriptor = tower_fight_reward_block::descriptor();
    std::vector<int> declared;
    for (int i = 0; i < descriptor->field_count(); ++i)
        declared.push_back(descriptor->field(i)->number());
    EXPECT_EQ(declared, (std::vector<int>{1, 2, 3, 4, 7, 5, 6}));

    // Fields in declaration order on the wire: 1, 2, 3, 4, 7, 5, 6.
    const std::string shuffled = fromHex("08 1E 10 02 18 FF FF FF FF FF FF FF FF FF 01"
                                         " 22 00 3A 00 28 04 30 01");
    tower_fight_reward_block reward;
    ASSERT_TRUE(reward.ParsePartialFromString(shuffled));
    EXPECT_EQ(reward.exp_add(), 30u);
    EXPECT_EQ(reward.cash_add(), 2u);
    EXPECT_EQ(reward.coin_add(), -1);
    EXPECT_EQ(reward.mcard_result_block_size(), 1);
    EXPECT_EQ(reward.mfragment_info_block_size(), 1);
    EXPECT_EQ(reward.soullamp_add(), 4u);
    EXPECT_TRUE(reward.level_up());
    EXPECT_EQ(fieldNumbersOnWire(bytesOf(reward)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(ProgressionWire, SignedRewardAmountsTakeTenBytesAndReadBackUnchanged)
{
    struct Row {
        const Message* prototype;
        const char* field;
    };
    const std::vector<Row> rows = {
        {&tower_fight_reward_block::default_instance(), "coin_add"},
        {&boss_fight_reward_block::default_instance(), "coin_add"},
        {&pvp_fight_reward_block::default_instance(), "coin_add"},
        {&stage_fight_reward_block::default_instance(), "life_coin"},
    };
    for (const Row& row : rows) {
        for (int32 amount : {-1, -2, 0, 75}) {
            SCOPED_TRACE(row.prototype->GetTypeName() + " " + row.field + " " +
                         std::to_string(amount));
            std::unique_ptr<Message> message(row.prototype->New());
            const FieldDescriptor* field = message->GetDescriptor()->FindFieldByName(row.field);
            ASSERT_NE(field, nullptr);
            ASSERT_EQ(field->type(), FieldDescriptor::TYPE_INT32);
            message->GetReflection()->SetInt32(message.get(), field, amount);

            const std::string bytes = bytesOf(*message);
            EXPECT_EQ(bytes.size(), amount < 0 ? 11u : 2u);
            std::unique_ptr<Message> parsed(row.prototype->New());
            ASSERT_TRUE(parsed->ParsePartialFromString(bytes));
            EXPECT_EQ(parsed->GetReflection()->GetInt32(*parsed, field), amount);
        }
    }
}

// The installed runtime reads a packed run of a repeated number like the
// unpacked form. Nothing is lost that way; what matters to the server is that
// the lists are always written unpacked.
TEST(EquipmentAttachBlock, PackedUidListReadsAsUidsAndIsWrittenBackUnpacked)
{
    equipment_attach_block_equipment_attach_success success;
    ASSERT_TRUE(success.ParseFromString(fromHex("0A 01 37 12 03 01 02 03")));
    ASSERT_EQ(success.equip_uid_size(), 3);
    EXPECT_EQ(success.equip_uid(0), 1u);
    EXPECT_EQ(success.equip_uid(2), 3u);
    EXPECT_EQ(toHex(bytesOf(success)), "0A 01 37 10 01 10 02 10 03");
}
