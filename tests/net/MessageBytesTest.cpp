/*
 * Checks that serializeMessage() writes a message even when required fields are unset, both into a
 * string and into a caller's buffer. The tests share one deliberately incomplete login request and
 * take ByteSizeLong() as the exact size either form must produce. The string form serves as the
 * reference for the buffer form.
 */
#include "net/MessageBytes.h"

#include "gateway_block.pb.h"
#include "protocol_block.pb.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace google::protobuf;

// A login request whose builder forgot the required version and channel code.
protocol_block incompleteLoginRequest()
{
    protocol_block envelope;
    envelope.set_type(protocol_block::PROTOCOL_TYPE_GATEWAYSERVER);
    envelope.set_game_version(20140618);
    gateway_block* gateway = envelope.mutable_mgateway_block();
    gateway->set_type(gateway_block::MSG_LOGIN);
    login_block* login = gateway->mutable_mlogin_block();
    login->set_type(login_block::MSG_LOGIN_REQUEST);
    login->mutable_mlogin_request()->set_account_id("ab");
    return envelope;
}

TEST(MessageBytes, RequestMissingARequiredFieldStillSerializes)
{
    const protocol_block envelope = incompleteLoginRequest();
    ASSERT_FALSE(envelope.IsInitialized());

    std::string bytes;
    ASSERT_TRUE(serializeMessage(envelope, bytes));
    EXPECT_EQ(bytes.size(), envelope.ByteSizeLong());

    // The peer reads what was written and refuses it for the missing fields.
    protocol_block read;
    // A partial parse skips the required-field check, so its success shows that the bytes
    // themselves are well formed. ParseFromString() makes that check and returns false on the same
    // bytes.
    EXPECT_TRUE(read.ParsePartialFromString(bytes));
    EXPECT_EQ(read.mgateway_block().mlogin_block().mlogin_request().account_id(), "ab");
    EXPECT_FALSE(read.mgateway_block().mlogin_block().mlogin_request().has_version());
    EXPECT_FALSE(read.ParseFromString(bytes));
}

TEST(MessageBytes, WritesIntoABufferOfTheComputedSize)
{
    const protocol_block envelope = incompleteLoginRequest();
    std::string expected;
    ASSERT_TRUE(serializeMessage(envelope, expected));

    std::vector<char> buffer(envelope.ByteSizeLong());
    ASSERT_TRUE(serializeMessage(envelope, buffer.data(), buffer.size()));
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), expected);
}

TEST(MessageBytes, RefusesABufferTooSmallAndWritesNothing)
{
    const protocol_block envelope = incompleteLoginRequest();
    // One byte short, and prefilled so that even a partial write would show as a changed byte.
    std::vector<char> buffer(envelope.ByteSizeLong() - 1, '\x5a');
    EXPECT_FALSE(serializeMessage(envelope, buffer.data(), buffer.size()));
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string(buffer.size(), '\x5a'));
}

TEST(MessageBytes, EmptyMessageIsZeroBytes)
{
    // Old content must be replaced, not appended to.
    std::string bytes = "stale";
    ASSERT_TRUE(serializeMessage(protocol_block(), bytes));
    EXPECT_TRUE(bytes.empty());
    // Zero bytes need no room, so a null buffer of size 0 has to be accepted.
    EXPECT_TRUE(serializeMessage(protocol_block(), nullptr, 0));
}

}  // namespace
