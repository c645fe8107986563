/*
 * Checks how a protocol_block becomes a frame: a four-byte big-endian length, then the enciphered
 * body. The header is tested alone with plain numbers. The frame tests run in a world fixture that
 * sets the cipher key first, because the expected body bytes depend on it.
 */
#include "net/LoadingService.h"

#include "net/GameNetConnect.h"

#include "protocol_block.pb.h"

#include "support/HexText.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

TEST(LoadingService, HeaderIsTheLengthInFourBigEndianBytes)
{
    struct Row {
        int n;
        std::vector<unsigned char> bytes;
    };
    const std::vector<Row> rows = {
        { 0, { 0x00, 0x00, 0x00, 0x00 } },
        { 11, { 0x00, 0x00, 0x00, 0x0b } },
        { 1300, { 0x00, 0x00, 0x05, 0x14 } },
        { 0x01020304, { 0x01, 0x02, 0x03, 0x04 } },
        { INT_MAX, { 0x7f, 0xff, 0xff, 0xff } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.n);
        // The 0xee filling makes a byte that encode_header fails to write visible, even where the
        // expected byte is zero.
        std::vector<unsigned char> header(4, 0xee);
        LoadingService::encode_header(header.data(), row.n);
        EXPECT_EQ(header, row.bytes);
    }
}

namespace {

using testing_support::hexOf;

// Serializes to 11 bytes: 2 for the type, 4 for the nested gateway block and 5 for the version,
// whose varint takes four. The length tests below rely on that size.
google::protobuf::protocol_block serverListRequest()
{
    google::protobuf::protocol_block block;
    block.set_type(google::protobuf::protocol_block::PROTOCOL_TYPE_GATEWAYSERVER);
    block.set_game_version(20140618);
    block.mutable_mgateway_block()->set_type(google::protobuf::gateway_block::MSG_SERVERLIST);
    return block;
}

class LoadingServiceFrame : public WorldTest {
protected:
    void SetUp() override { GameNetConnect::sharedGameNetConnect()->setCipherKey("7f3a9c0e5b1d2468"); }
};

}  // namespace

TEST_F(LoadingServiceFrame, ServerListEnvelopeGivesTheFrameComputedByHand)
{
    // Body 08 01 12 02 08 02 20 ca a4 cd 09, enciphered with the key
    // "7f3a9c0e5b1d2468" from the keystream's first byte.
    std::string frame = LoadingService::encodePackData(serverListRequest());
    EXPECT_EQ(hexOf(frame), "0000000b"                  // length 11, big-endian
                            "63ea9c803b5406e8ae80b7");  // enciphered body
    EXPECT_EQ(LoadingService::encodePackData(serverListRequest()), frame) << "fresh cipher state for every message";
}

TEST_F(LoadingServiceFrame, PackRefusesALengthThatIsNotTheBlocksSize)
{
    unsigned char output[16] = {};
    // The block takes 11 bytes, so 10 is one short and -1 is no length at all; only the exact size
    // is accepted.
    EXPECT_FALSE(LoadingService::pack(serverListRequest(), 10, output));
    EXPECT_FALSE(LoadingService::pack(serverListRequest(), -1, output));
    EXPECT_TRUE(LoadingService::pack(serverListRequest(), 11, output));
}

TEST_F(LoadingServiceFrame, EnvelopeMissingARequiredFieldIsFramedAsBuilt)
{
    // Only the type is set, which serializes to a tag and a value. The header therefore says 2 and
    // the frame is 4 + 2 = 6 bytes long; incompleteness does not stop the framing.
    google::protobuf::protocol_block block;
    block.set_type(google::protobuf::protocol_block::PROTOCOL_TYPE_GAMESERVER);
    std::string frame = LoadingService::encodePackData(block);
    EXPECT_EQ(hexOf(frame.substr(0, 4)), "00000002");
    ASSERT_EQ(frame.size(), 6u);
}
