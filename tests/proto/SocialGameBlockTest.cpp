// A game_block holding every feature block at once: the field table and an
// intact round trip.

#include "proto/ProgressionSamples.h"
#include "proto/SampleMessages.h"
#include "proto/SocialSamples.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace socialsamples;

// One expected row of the field table. The strings are compared with what the descriptor reports,
// so they must match the schema's spelling exactly, oddities included.
struct GameBlockField {
    int number;
    const char* name;
    const char* type;  // message or enumeration name; empty for scalars
};

// Numbers 20 and 26 are gaps that the first test checks by name. The row count serves twice: as
// the schema's total field count and as the number of fields the round trip must have set. A new
// scalar field therefore needs a row here and a setter call in the round trip, while a new
// singular message field needs only the row.
const GameBlockField kFields[] = {
    {1, "type", "game_block.Type"},
    {2, "account_uid", ""},
    {3, "mnew_player_block", "new_player_block"},
    {4, "mplayer_block", "player_block"},
    {5, "mcard_illustration_block", "card_illustration_block"},
    {6, "mplayer_battle_block", "player_battle_block"},
    {7, "mboss_tower_block", "boss_tower_block"},
    {8, "mgame_friend_block", "game_friend_block"},
    {9, "mgame_card_block", "game_card_block"},
    {10, "mgame_mail_block", "game_mail_block"},
    {11, "mgame_raffle_block", "game_raffle_block"},
    {12, "mgame_boss_block", "game_boss_block"},
    {13, "mgame_mainui_block", "game_mainui_block"},
    {14, "mgame_pvp_block", "game_pvp_block"},
    {15, "mgame_props_block", "game_props_block"},
    {16, "mgame_mall_block", "game_mall_block"},
    {17, "device_token", ""},
    {18, "mgame_user_info_block", "game_user_info_block"},
    {19, "mgame_top10_block", "game_top10_block"},
    {21, "is_tutorial", ""},
    {22, "is_levelmaxup", ""},
    {23, "mgame_talk_block", "game_talk_block"},
    {24, "mexchange_code_block", "exchange_code_block"},
    {25, "mgame_task_block", "game_task_block"},
    {27, "mgame_fragment_block", "game_fragment_block"},
    {28, "mgame_equipment_block", "game_equipment_block"},
    {29, "mgame_stage_block", "game_stage_block"},
};

// Gives the unqualified type name in the form kFields uses. An enumeration is prefixed with its
// enclosing message, so field 1 yields "game_block.Type"; this relies on the enumeration being
// nested, since a top-level one has no containing type.
std::string typeName(const pb::FieldDescriptor& field)
{
    if (field.message_type())
        return field.message_type()->name();
    if (field.enum_type())
        return field.enum_type()->containing_type()->name() + "." + field.enum_type()->name();
    return "";
}

// Sets every required field of `message`, recursively, to a plain value: the
// least a peer must send for a block it knows nothing else about.
void fillRequired(pb::Message& message)
{
    const pb::Descriptor* descriptor = message.GetDescriptor();
    const pb::Reflection* reflection = message.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const pb::FieldDescriptor* field = descriptor->field(i);
        // Optional and repeated fields stay unset. This also ends the recursion, which stops at
        // messages that require no further message.
        if (!field->is_required())
            continue;
        switch (field->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_MESSAGE:
            // MutableMessage creates the child and marks it present, so a required message counts
            // as set even if it has no required fields of its own.
            fillRequired(*reflection->MutableMessage(&message, field));
            break;
        case pb::FieldDescriptor::CPPTYPE_ENUM:
            // The first declared value is known to the schema whatever its number, unlike a
            // hard-coded 0.
            reflection->SetEnum(&message, field, field->enum_type()->value(0));
            break;
        case pb::FieldDescriptor::CPPTYPE_STRING:
            reflection->SetString(&message, field, "x");
            break;
        case pb::FieldDescriptor::CPPTYPE_BOOL:
            reflection->SetBool(&message, field, true);
            break;
        case pb::FieldDescriptor::CPPTYPE_UINT32:
            reflection->SetUInt32(&message, field, 7);
            break;
        case pb::FieldDescriptor::CPPTYPE_INT32:
            reflection->SetInt32(&message, field, -7);
            break;
        default:
            // FAIL() returns from this call only. The field stays unset, so the IsInitialized()
            // assertion in the round trip then ends the test.
            FAIL() << "unexpected field type in " << field->full_name();
        }
    }
}

// The count catches additions and the loop catches removals, renumbering and changed types;
// neither would be enough alone.
TEST(SocialGameBlock, FieldNumbersNamesAndTypesAreAsListed)
{
    const pb::Descriptor* descriptor = pb::game_block::descriptor();
    EXPECT_EQ(descriptor->field_count(), static_cast<int>(std::size(kFields)));
    for (const GameBlockField& expected : kFields) {
        SCOPED_TRACE(expected.name);
        const pb::FieldDescriptor* field = descriptor->FindFieldByNumber(expected.number);
        // Fatal, because the following checks dereference the field.
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->name(), expected.name);
        EXPECT_EQ(typeName(*field), expected.type);
        // Only the type is required, so a message may carry any subset of the blocks.
        EXPECT_EQ(field->is_required(), expected.number == 1);
    }
    EXPECT_EQ(descriptor->FindFieldByNumber(20), nullptr);
    EXPECT_EQ(descriptor->FindFieldByNumber(26), nullptr);
}

TEST(SocialGameBlock, EveryFeatureBlockAtOnceSurvivesARoundTrip)
{
    pb::game_block sent;
    // The type names one feature while all blocks are present; protobuf does not tie the two
    // together.
    sent.set_type(pb::game_block::MSG_GAMESERVER_FRIEND);
    sent.set_account_uid(70021);
    sent.set_device_token("token-1");
    sent.set_is_tutorial(true);
    sent.set_is_levelmaxup(true);

    // The social and economy blocks as a server fills them ...
    for (const Exchange& exchange : exchanges())
        exchange.success(sent);
    // ... a few of the others with full content ...
    *sent.mutable_mplayer_block() = samples::loginGameReply().mgame_block().mplayer_block();
    auto* boss = sent.mutable_mgame_boss_block();
    boss->set_type(pb::game_boss_block::MSG_BOSS_FIGHT);
    auto* bossFight = boss->mutable_mboss_fight_block();
    bossFight->set_type(pb::boss_fight_block::MSG_BOSS_FIGHT_SUCCESS);
    bossFight->set_boss_uid("b-17");
    bossFight->set_mult(1);
    progression_samples::fillBossFightSuccess(bossFight->mutable_mboss_fight_success());
    auto* pvp = sent.mutable_mgame_pvp_block();
    pvp->set_type(pb::game_pvp_block::MSG_PVP_FIGHT);
    auto* pvpFight = pvp->mutable_mpvp_fight_block();
    pvpFight->set_type(pb::pvp_fight_block::MSG_PVP_FIGHT_SUCCESS);
    progression_samples::fillPvpFightSuccess(pvpFight->mutable_mpvp_fight_success());
    // ... and the rest with what they require.
    const pb::Descriptor* descriptor = sent.GetDescriptor();
    const pb::Reflection* reflection = sent.GetReflection();
    // Runs last so that it skips the blocks filled above and leaves their content alone. It
    // handles message fields only, which is why the scalars are set by hand at the top.
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const pb::FieldDescriptor* field = descriptor->field(i);
        if (field->message_type() && !reflection->HasField(sent, field))
            fillRequired(*reflection->MutableMessage(&sent, field));
    }
    ASSERT_TRUE(sent.IsInitialized()) << sent.InitializationErrorString();

    std::vector<const pb::FieldDescriptor*> present;
    reflection->ListFields(sent, &present);
    // Twelve blocks come from exchanges(), three are filled by hand and seven by fillRequired;
    // with the type and four scalars that makes 27, one for each row of kFields.
    ASSERT_EQ(present.size(), std::size(kFields));

    const std::string bytes = bytesOf(sent);
    pb::game_block received;
    ASSERT_TRUE(received.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_EQ(bytesOf(received), bytes);
    // Equal bytes alone could hide a field parsed as unknown, since protobuf keeps such data and
    // writes it out again; the text form would show it by number instead of name.
    EXPECT_EQ(received.DebugString(), sent.DebugString());
    for (const GameBlockField& field : kFields) {
        SCOPED_TRACE(field.name);
        // Reflection belongs to the message type, not to one object, so the one taken from `sent`
        // also works on `received`.
        EXPECT_TRUE(reflection->HasField(received, descriptor->FindFieldByNumber(field.number)));
    }
}

}  // namespace
