// Wire order, signed amounts and repeated numbers of the progression and
// combat blocks.

#include <functional>
#include <memory>
#include <vector>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>
#include <gtest/gtest.h>

#include "game_block.pb.h"
#include "proto/HexExampleTable.h"
#include "proto/ProgressionSamples.h"

using namespace google::protobuf;
using namespace progression_samples;

namespace {

// T has to be named at the call, because a lambda gives the compiler nothing to deduce it from
// through std::function. It also fixes the type behind `auto&` in the callers' lambdas. The
// message is filled as its concrete type and only then handed out as a Message.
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
    // The stream reads straight from the string's buffer without copying it, so `bytes` must
    // outlive it.
    io::CodedInputStream input(reinterpret_cast<const uint8*>(bytes.data()),
                               static_cast<int>(bytes.size()));
    // ReadTag gives 0 at the end of the input and also on a malformed tag, so either one ends the
    // loop.
    while (uint32 tag = input.ReadTag()) {
        // A tag is the field number shifted left by three bits plus the wire type: 0x12 is 18,
        // which gives number 2. A list written unpacked adds its number once per element.
        numbers.push_back(static_cast<int>(internal::WireFormatLite::GetTagFieldNumber(tag)));
        // Skipping consumes a whole sub-message as one payload, which keeps nested tags out of the
        // result. If the payload is cut short the walk stops, with its number already recorded.
        if (!internal::WireFormatLite::SkipField(&input, tag))
            break;
    }
    return numbers;
}

}  // namespace

// The rows call the setters out of number order, so a match shows that the serializer sorts by
// field number and ignores the order of the calls.
TEST(ProgressionWire, FieldsTravelInNumberOrderWhateverTheDeclarationOrder)
{
    struct Row {
        const char* name;
        std::function<std::unique_ptr<Message>()> build;
        std::vector<int> numbers;
    };
    const std::vector<Row> rows = {
        {"next stage bodies: request, failure, success", [] {
             return make<subbattle_next_block>([](auto& m) {
                 m.set_type(subbattle_next_block::MSG_SUBBATTLE_NEXT_SUCCESS);
                 // Touching the mutable_ accessor is enough: an empty sub-message that is present
                 // still travels, as its tag and a zero length.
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
                 // The helper supplies eleven of the expected numbers and the three calls below
                 // supply the rest.
                 fillExploreSuccess(&m);
                 m.set_point_activity(40);
                 m.mutable_mexplore_subbattle_reward_plus();
                 m.mutable_mfinish_subbattle_block();
             }); }, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"boss fight carries the boss before its body", [] {
             return make<boss_fight_block>([](auto& m) {
                 // Four fields are set in this row, so the expected list skips number 4.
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
    // Descriptor indexes follow the declaration, where number 7 stands fifth, so an index must not
    // be taken for a field number.
    EXPECT_EQ(declared, (std::vector<int>{1, 2, 3, 4, 7, 5, 6}));

    // All seven fields are set, with one element in each list, so that every number appears
    // exactly once on the wire.
    tower_fight_reward_block reward;
    reward.set_exp_add(30);
    reward.set_cash_add(2);
    reward.set_coin_add(-1);
    *reward.add_mcard_result_block() = samples::cardResult();
    *reward.add_mfragment_info_block() = samples::fragment();
    reward.set_soullamp_add(4);
    reward.set_level_up(true);
    EXPECT_EQ(fieldNumbersOnWire(bytesOf(reward)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

    // The same fields arriving in declaration order: 1, 2, 3, 4, 7, 5, 6.
    std::string declarationOrder;
    // Builds the reordered input from seven one-field messages: each round copies the full reward,
    // clears the other six fields and appends what is left. Concatenated protobuf encodings parse
    // as one merged message, so no bytes need to be moved by hand.
    for (int number : declared) {
        tower_fight_reward_block single(reward);
        const Reflection* reflection = single.GetReflection();
        for (int i = 0; i < descriptor->field_count(); ++i) {
            if (descriptor->field(i)->number() != number)
                reflection->ClearField(&single, descriptor->field(i));
        }
        declarationOrder += bytesOf(single);
    }
    EXPECT_EQ(fieldNumbersOnWire(declarationOrder), (std::vector<int>{1, 2, 3, 4, 7, 5, 6}));
    tower_fight_reward_block received;
    ASSERT_TRUE(received.ParseFromString(declarationOrder));
    // Writing the parsed message sorts the fields by number again, so equal bytes mean that no
    // value was lost or changed by the arrival order.
    EXPECT_EQ(toHex(bytesOf(received)), toHex(bytesOf(reward)));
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
            // Reflection's SetInt32 aborts on a field of another C++ type, so the type is checked
            // first. It also matters for the size: a sint32 would encode -1 in a single byte.
            ASSERT_EQ(field->type(), FieldDescriptor::TYPE_INT32);
            message->GetReflection()->SetInt32(message.get(), field, amount);

            const std::string bytes = bytesOf(*message);
            // A negative int32 is sign-extended to 64 bits, which takes ten groups of seven bits;
            // with the one-byte tag that makes 11. The value 75 is below 128 and fits one byte,
            // making 2. Zero also takes 2, because a field that was set is written even at its
            // default.
            EXPECT_EQ(bytes.size(), amount < 0 ? 11u : 2u);
            std::unique_ptr<Message> parsed(row.prototype->New());
            // The partial form leaves out the required-field check, since only one field of the
            // block is set.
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
    // Field 1 holds the one-byte text 37. Then 12 is field 2 with the length-delimited wire type,
    // followed by length 3 and the varints 1, 2 and 3. In the unpacked form below, each element
    // has its own tag 10, which is field 2 as a varint.
    ASSERT_TRUE(success.ParseFromString(fromHex("0A 01 37 12 03 01 02 03")));
    ASSERT_EQ(success.equip_uid_size(), 3);
    EXPECT_EQ(success.equip_uid(0), 1u);
    EXPECT_EQ(success.equip_uid(2), 3u);
    EXPECT_EQ(toHex(bytesOf(success)), "0A 01 37 10 01 10 02 10 03");
}
