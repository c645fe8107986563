/*
 * Pins the layout of game_block: which message types exist, which field carries each type's block,
 * and which fields belong to the envelope itself. Two tests compare the generated descriptors with
 * tables written by hand, and the third parses raw bytes to see how a missing or unassigned type
 * is treated. The two tables together account for the fields other than type, so a new field needs
 * a row and a new total.
 */
#include "proto/HexExampleTable.h"

#include "game_block.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/stubs/logging.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace google::protobuf;

// One enum value and the field that goes with it. Up to type 17 the field number is type + 2, from
// type 19 on it is type + 4: type 4 uses field 6 and type 19 uses field 23. Type 15 has no block,
// and 17 belongs to device_token.
struct FeatureType {
    int type;
    const char* typeName;
    int field;  // 0: the type carries no block
    const char* fieldName;
};

// The feature types and the field that carries each one's block.
const std::vector<FeatureType> kFeatureTypes = {
    {1, "MSG_NEW_PLAYER", 3, "mnew_player_block"},
    {2, "MSG_LOGIN_GAME", 4, "mplayer_block"},
    {3, "MSG_ENTER_ILLUSTRATION", 5, "mcard_illustration_block"},
    {4, "MSG_ENTER_BATTLE", 6, "mplayer_battle_block"},
    {5, "MSG_BOSS_TOWER", 7, "mboss_tower_block"},
    {6, "MSG_GAMESERVER_FRIEND", 8, "mgame_friend_block"},
    {7, "MSG_GAMESERVER_CARDLIST", 9, "mgame_card_block"},
    {8, "MSG_GAMESERVER_MAIL", 10, "mgame_mail_block"},
    {9, "MSG_GAMESERVER_RAFFLE", 11, "mgame_raffle_block"},
    {10, "MSG_GAMESERVER_BOSS", 12, "mgame_boss_block"},
    {11, "MSG_GAMESERVER_MAINUI", 13, "mgame_mainui_block"},
    {12, "MSG_GAMESERVER_PVP", 14, "mgame_pvp_block"},
    {13, "MSG_GAMESERVER_PROPS", 15, "mgame_props_block"},
    {14, "MSG_GAMESERVER_MALL", 16, "mgame_mall_block"},
    {15, "MSG_GAMESERVER_TIMEOUT", 0, nullptr},
    {16, "MSG_GAMESERVER_USERINFO", 18, "mgame_user_info_block"},
    {17, "MSG_GAMESERVER_TOP10", 19, "mgame_top10_block"},
    {19, "MSG_GAMESERVER_TAKLMSG", 23, "mgame_talk_block"},
    {20, "MSG_GAMESERVER_EXCHANGECODE", 24, "mexchange_code_block"},
    {21, "MSG_GAMESERVER_TASK", 25, "mgame_task_block"},
    {23, "MSG_GAMESERVER_FRAGMENT", 27, "mgame_fragment_block"},
    {24, "MSG_GAMESERVER_EQUIPMENT", 28, "mgame_equipment_block"},
    {25, "MSG_GAMESERVER_STAGE", 29, "mgame_stage_block"},
};

TEST(GameBlock, EachFeatureTypeHasItsOwnCarryingField)
{
    const Descriptor* game = game_block::descriptor();
    const EnumDescriptor* types = game_block::Type_descriptor();
    // Returns early on a different count, because value(i) below is indexed by table row.
    ASSERT_EQ(types->value_count(), static_cast<int>(kFeatureTypes.size()));
    for (size_t i = 0; i < kFeatureTypes.size(); ++i) {
        const FeatureType& expected = kFeatureTypes[i];
        SCOPED_TRACE(expected.typeName);
        EXPECT_EQ(types->value(static_cast<int>(i))->number(), expected.type);
        EXPECT_EQ(types->value(static_cast<int>(i))->name(), expected.typeName);
        if (expected.field == 0)
            continue;
        const FieldDescriptor* field = game->FindFieldByNumber(expected.field);
        // Must be an ASSERT: the next lines dereference the pointer.
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->name(), expected.fieldName);
        EXPECT_EQ(field->label(), FieldDescriptor::LABEL_OPTIONAL);
        EXPECT_EQ(field->type(), FieldDescriptor::TYPE_MESSAGE);
        // Ties the field to its message type by name: the field is the type name with an m in
        // front.
        EXPECT_EQ("m" + field->message_type()->name(), expected.fieldName);
    }
}

TEST(GameBlock, OwnFieldsSitBetweenTheFeatureFields)
{
    struct OwnField {
        int number;
        const char* name;
        FieldDescriptor::Type type;
    };
    const std::vector<OwnField> own = {
        {2, "account_uid", FieldDescriptor::TYPE_UINT32},
        {17, "device_token", FieldDescriptor::TYPE_STRING},
        {21, "is_tutorial", FieldDescriptor::TYPE_BOOL},
        {22, "is_levelmaxup", FieldDescriptor::TYPE_BOOL},
    };
    const Descriptor* game = game_block::descriptor();
    for (const OwnField& expected : own) {
        SCOPED_TRACE(expected.name);
        const FieldDescriptor* field = game->FindFieldByNumber(expected.number);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->name(), expected.name);
        EXPECT_EQ(field->type(), expected.type);
        EXPECT_EQ(field->label(), FieldDescriptor::LABEL_OPTIONAL);
    }
    // 20 and 26 are the numbers that the unassigned types 18 and 22 would have by the same
    // offsets.
    EXPECT_EQ(game->FindFieldByNumber(20), nullptr);
    EXPECT_EQ(game->FindFieldByNumber(26), nullptr);
    EXPECT_EQ(game->field_count(), 27);  // type, the four above and 22 feature fields
}

TEST(GameBlock, ReplyWithoutTypeOrWithAnUnassignedTypeFails)
{
    LogSilencer quiet;
    game_block reply;
    // Tag 10 is field 2 as a varint, and AC 02 is 44 + 2 * 128 = 300.
    EXPECT_FALSE(reply.ParseFromString(fromHex("10 AC 02")));  // account_uid only
    // Hex 12 is 18. proto2 moves an unlisted enum number to the unknown fields, so type counts as
    // missing and the parse fails just as above.
    EXPECT_FALSE(reply.ParseFromString(fromHex("08 12 10 AC 02")));  // type 18
    EXPECT_FALSE(reply.ParseFromString(fromHex("08 16 10 AC 02")));  // type 22
    // Hex 0F is 15. Parsing clears the message first, so the failed attempts leave nothing behind
    // in reply.
    EXPECT_TRUE(reply.ParseFromString(fromHex("08 0F 10 AC 02")));  // the time-out notice
    EXPECT_EQ(reply.type(), game_block::MSG_GAMESERVER_TIMEOUT);
}

}  // namespace
