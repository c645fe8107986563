// The proto2 behaviour the client relies on, shown on its own messages.

#include "proto/HexExampleTable.h"
#include "proto/SampleMessages.h"

#include "errorcode_block.pb.h"

#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using namespace google::protobuf;

// The prototype is held by reference, which works because default instances live as long as the
// program. Tests call New() on it to get an empty message of the same type that they may change.
struct WireCase {
    const char* name;
    const Message& prototype;
    const char* hex;
};

// The value of field `number` kept among the unrecognised fields as a varint, or -1.
long long unknownVarint(const Message& message, int number)
{
    // Both the number and the wire type have to match, so a length-delimited field with the same
    // number is passed over. The first match wins.
    const UnknownFieldSet& unknown = message.GetReflection()->GetUnknownFields(message);
    for (int i = 0; i < unknown.field_count(); ++i) {
        if (unknown.field(i).number() == number && unknown.field(i).type() == UnknownField::TYPE_VARINT)
            return static_cast<long long>(unknown.field(i).varint());
    }
    return -1;
}

// A proto2 enumeration is closed: a number it does not declare is not stored in the field. The
// required `type` therefore counts as missing, and that is what makes the parse fail.
TEST(MessageParsing, UndeclaredEnumNumberFailsTheWholeParse)
{
    // Every hex text must begin with tag 08 and a one-byte value, because the checks below take
    // bytes[1] as the enum number and the first two bytes as the whole field. For example, 08 12
    // is field 1 with 0x12, or 18.
    const std::vector<WireCase> cases = {
        {"envelope type 0", protocol_block::default_instance(), "08 00 20 01"},
        {"envelope type 5", protocol_block::default_instance(), "08 05 20 01"},
        {"gateway type 3", gateway_block::default_instance(), "08 03"},
        {"login type 1", login_block::default_instance(), "08 01"},
        {"login type 3", login_block::default_instance(), "08 03"},
        {"game type 18", game_block::default_instance(), "08 12"},
        {"game type 22", game_block::default_instance(), "08 16"},
        {"new player type 4", new_player_block::default_instance(), "08 04"},
        {"card result type 0", card_result_block::default_instance(), "08 00 12 01 61"},
    };
    // The runtime logs an error for a parse refused over missing required fields; this mutes it
    // until the end of the scope.
    LogSilencer quiet;
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = fromHex(c.hex);
        std::unique_ptr<Message> message(c.prototype.New());
        EXPECT_FALSE(message->ParseFromString(bytes));

        // The number is kept aside under field 1; `type` stays absent.
        ASSERT_TRUE(message->ParsePartialFromString(bytes));
        const FieldDescriptor* type = message->GetDescriptor()->FindFieldByName("type");
        EXPECT_FALSE(message->GetReflection()->HasField(*message, type));
        // The cast through unsigned char keeps a byte from being read as a negative number where
        // char is signed.
        EXPECT_EQ(unknownVarint(*message, 1), static_cast<long long>(static_cast<unsigned char>(bytes[1])));
        // Written back after the declared fields.
        const std::string written = samples::bytesOf(*message);
        // Equal length shows that nothing was dropped. Only the order may change: 08 00 20 01
        // comes back as 20 01 08 00, so the last two bytes are compared with the first two of the
        // input.
        ASSERT_EQ(written.size(), bytes.size());
        EXPECT_EQ(toHex(written.substr(written.size() - 2)), toHex(bytes.substr(0, 2)));
    }
}

// In the bytes below, 12 06 opens a gateway block of six bytes, and the 12 02 inside it opens a
// login block of two, 08 03. The required-field check descends through present sub-messages, so
// one missing `type` two levels down refuses the envelope.
TEST(MessageParsing, UndeclaredEnumDeepInTheTreeFailsTheEnvelope)
{
    // A gateway reply whose login block has the type 3.
    const std::string bytes = fromHex("08 01 12 06 08 01 12 02 08 03 20 CA A4 CD 09");
    LogSilencer quiet;
    protocol_block envelope;
    EXPECT_FALSE(envelope.ParseFromString(bytes));
}

TEST(MessageParsing, UnrecognisedFieldsAreKeptAndWrittenBack)
{
    // In these inputs the unrecognised fields follow the recognised ones. Since the runtime writes
    // them last, the output can be compared byte for byte. Tags above field 15 need two bytes: A2
    // 01 is 34 + 128 = 162, which is field 20 with wire type 2.
    const std::vector<WireCase> cases = {
        {"gateway with fields 9 and 10", gateway_block::default_instance(), "08 02 48 07 52 02 68 69"},
        {"game block in unassigned field 20", game_block::default_instance(), "08 10 A2 01 00"},
        {"game block in unassigned field 26", game_block::default_instance(), "08 17 D2 01 00"},
        {"account_uid with the wrong wire type", game_block::default_instance(), "08 02 12 01 41"},
        {"errorcode_block with any content", errorcode_block::default_instance(), "08 01 12 03 61 62 63 1D 01 02 03 04"},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = fromHex(c.hex);
        std::unique_ptr<Message> message(c.prototype.New());
        ASSERT_TRUE(message->ParseFromString(bytes));
        // Without this check the byte comparison could pass on fields that were in fact declared.
        EXPECT_GT(message->GetReflection()->GetUnknownFields(*message).field_count(), 0);
        EXPECT_EQ(toHex(samples::bytesOf(*message)), toHex(bytes));
    }
}

TEST(GameBlock, BlockInAnotherFieldIsNotTheFeatureBlock)
{
    // Type 16's block belongs in field 18: in field 20 it is unrecognised, in
    // field 17 its bytes become the push token.
    game_block inField20;
    ASSERT_TRUE(inField20.ParseFromString(fromHex("08 10 A2 01 02 08 01")));
    EXPECT_FALSE(inField20.has_mgame_user_info_block());

    // Strings, bytes and sub-messages share wire type 2, so the parser cannot tell a block from
    // text. It goes by the field number alone: 8A 01 is 138, which is field 17 with wire type 2.
    game_block inField17;
    ASSERT_TRUE(inField17.ParseFromString(fromHex("08 10 8A 01 02 08 01")));
    EXPECT_FALSE(inField17.has_mgame_user_info_block());
    EXPECT_EQ(inField17.device_token(), std::string("\x08\x01", 2));
}

TEST(MessageParsing, FieldsArrivingInAnotherOrderReadTheSame)
{
    const std::string canonical = fromHex("08 01 12 02 08 02 20 CA A4 CD 09");
    // Only whole top-level fields change places; the login-sized chunk 12 02 08 02 has to stay
    // together because its length prefix covers the two bytes after it.
    const std::string versionFirst = fromHex("20 CA A4 CD 09 12 02 08 02 08 01");
    protocol_block expected;
    protocol_block received;
    ASSERT_TRUE(expected.ParseFromString(canonical));
    ASSERT_TRUE(received.ParseFromString(versionFirst));
    EXPECT_TRUE(util::MessageDifferencer::Equals(expected, received));
    // Serializing sorts by field number, so the reordered input comes back in the canonical form.
    EXPECT_EQ(toHex(samples::bytesOf(received)), toHex(canonical));
}

TEST(MessageParsing, AbsentSubMessageReadsAsItsDefaults)
{
    protocol_block envelope;
    ASSERT_TRUE(envelope.ParseFromString(fromHex("08 02 20 CA A4 CD 09")));
    // The const accessor returns the shared default instance when the block is absent and creates
    // nothing. A mutable_ call here would make the block present.
    const game_block& game = envelope.mgame_block();
    EXPECT_EQ(game.type(), game_block::MSG_NEW_PLAYER);
    EXPECT_EQ(game.account_uid(), 0u);
    EXPECT_EQ(game.device_token(), "");
    EXPECT_FALSE(game.is_levelmaxup());
    EXPECT_EQ(envelope.mgateway_block().mlogin_block().type(), login_block::MSG_LOGIN_REQUEST);
    // Checked after the reads above, to show that reading through absent blocks, even two levels
    // deep, leaves them absent.
    EXPECT_FALSE(envelope.has_mgame_block());

    // A login success without its server gives an empty address with port 0.
    login_block_login_response_success success;
    // AC 02 is 44 + 2 * 128 = 300 in field 1. Parsing succeeds although the server is left out,
    // because that field is optional.
    ASSERT_TRUE(success.ParseFromString(fromHex("08 AC 02")));
    EXPECT_EQ(success.game_servers().ip(), "");
    EXPECT_EQ(success.game_servers().port(), 0);
    EXPECT_FALSE(success.has_game_servers());
}

TEST(MessageParsing, AbsentEnumerationReadsAsItsFirstDeclaredValue)
{
    struct Case {
        const Message& prototype;
        int expected;
    };
    // The default of an enumeration without an explicit one is the value declared first, which
    // need not be 0 or 1: login_block gives 1001. The default instances are read directly, with no
    // parsing.
    const std::vector<Case> cases = {
        {protocol_block::default_instance(), 1},
        {gateway_block::default_instance(), 1},
        {login_block::default_instance(), 1001},
        {game_block::default_instance(), 1},
        {new_player_block::default_instance(), 1},
        {card_result_block::default_instance(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prototype.GetTypeName());
        const FieldDescriptor* type = c.prototype.GetDescriptor()->FindFieldByName("type");
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(c.prototype.GetReflection()->GetEnumValue(c.prototype, type), c.expected);
    }
}

TEST(MessageParsing, NegativeInt32TakesTenBytesAndReadsBack)
{
    server_address server;
    server.set_uid(-5);
    // Setting an empty string still makes the field present, which the parse below needs, and
    // costs two bytes: the tag and a zero length. The total is 44 + 6 = 50.
    server.set_ip("");
    server.set_port(-1);
    server.set_ch_name("");
    server.set_en_name("");
    server.set_type(INT_MIN);
    server.set_links(-2);
    // Four one-byte tags with ten-byte values, three empty strings.
    EXPECT_EQ(server.ByteSizeLong(), 4u * 11 + 3u * 2);

    server_address received;
    ASSERT_TRUE(received.ParseFromString(samples::bytesOf(server)));
    EXPECT_EQ(received.uid(), -5);
    EXPECT_EQ(received.port(), -1);
    EXPECT_EQ(received.type(), INT_MIN);
    EXPECT_EQ(received.links(), -2);
}

TEST(ProtocolBlock, ErrorReplyParsesOnlyWhenItsBlockIsComplete)
{
    protocol_block versionError;
    versionError.set_type(protocol_block::PROTOCOL_TYPE_VERSIONERROR);
    versionError.set_game_version(20140618);
    versionError.mutable_mgame_block();  // a game block without its type

    LogSilencer quiet;
    protocol_block received;
    // The game block is optional, yet once present it must be complete. Leaving it out would
    // parse; sending it without its type does not.
    EXPECT_FALSE(received.ParseFromString(samples::bytesOf(versionError)));
    versionError.mutable_mgame_block()->set_type(game_block::MSG_GAMESERVER_TIMEOUT);
    EXPECT_TRUE(received.ParseFromString(samples::bytesOf(versionError)));

    // Without game_version no reply parses, although it is never read.
    versionError.clear_game_version();
    // `received` can be reused after a failure or a success, because ParseFromString clears the
    // message first.
    EXPECT_FALSE(received.ParseFromString(samples::bytesOf(versionError)));
}

}  // namespace
