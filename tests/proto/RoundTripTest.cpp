/*
 * Builds the sample messages, passes them through serialisation and parsing, and checks that
 * nothing changes on the way. The first test runs a table of builders through one common loop; the
 * other two parse a single request and compare its fields with literal values. Those literals
 * repeat numbers from the sample builders, so a change there has to be made here as well.
 */
#include "proto/SampleMessages.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace google::protobuf;

// Holds the builder rather than a finished message, so a message is made when its row runs.
// std::function lets plain functions and lambdas that bind an error code share one table.
struct RoundTripCase {
    const char* name;
    std::function<protocol_block()> build;
};

TEST(ProtocolBlock, EveryRequestAndReplyReadsBackEqual)
{
    const std::vector<RoundTripCase> cases = {
        {"named gateway login", samples::namedLoginRequest},
        {"device-bound gateway login", samples::deviceLoginRequest},
        {"server list request", samples::serverListRequest},
        {"nickname registration", samples::registrationRequest},
        {"login-game request", samples::loginGameRequest},
        {"gateway login success", samples::loginSuccessReply},
        {"gateway login failure", [] { return samples::loginFailureReply(1001); }},
        {"server list", samples::serverListReply},
        {"registration success", samples::registrationSuccessReply},
        {"registration failure", [] { return samples::registrationFailureReply(1102); }},
        {"login-game reply with the whole player state", samples::loginGameReply},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        const protocol_block sent = c.build();
        ASSERT_TRUE(sent.IsInitialized()) << sent.InitializationErrorString();
        const std::string bytes = samples::bytesOf(sent);
        // A length prefix or a lost tail from the serialiser would show here as a size mismatch.
        ASSERT_EQ(bytes.size(), sent.ByteSizeLong());

        protocol_block received;
        ASSERT_TRUE(received.ParseFromString(bytes));
        // Equals also compares presence, so a field set to its default value differs from one that
        // was left out.
        EXPECT_TRUE(util::MessageDifferencer::Equals(sent, received)) << received.DebugString();
        EXPECT_EQ(samples::bytesOf(received), bytes);
        EXPECT_EQ(received.unknown_fields().field_count(), 0);
    }
}

TEST(ProtocolBlock, LoginRequestCarriesTheClientValues)
{
    protocol_block received;
    ASSERT_TRUE(received.ParseFromString(samples::bytesOf(samples::namedLoginRequest())));
    EXPECT_EQ(received.type(), protocol_block::PROTOCOL_TYPE_GATEWAYSERVER);
    EXPECT_EQ(received.game_version(), 20140618u);
    EXPECT_FALSE(received.has_mgame_block());
    ASSERT_EQ(received.mgateway_block().type(), gateway_block::MSG_LOGIN);
    const login_block& login = received.mgateway_block().mlogin_block();
    EXPECT_EQ(login.type(), login_block::MSG_LOGIN_REQUEST);
    // Pins the number on the wire, which a renumbered enumerator would change without breaking the
    // line above.
    EXPECT_EQ(static_cast<int>(login.type()), 1001);
    const login_block_login_request& request = login.mlogin_request();
    EXPECT_EQ(request.account_id(), "player01");
    EXPECT_EQ(request.account_type(), 1u);
    EXPECT_EQ(request.password(), "5eb65d433a752f20d1da4eb86c784c8a");
    EXPECT_EQ(request.version(), 20140618u);
    EXPECT_EQ(request.account_cpid(), 25u);
}

TEST(ProtocolBlock, RegistrationCarriesTheNewPlayerBlockWithoutAccountUid)
{
    protocol_block received;
    ASSERT_TRUE(received.ParseFromString(samples::bytesOf(samples::registrationRequest())));
    EXPECT_EQ(received.type(), protocol_block::PROTOCOL_TYPE_GAMESERVER);
    const game_block& game = received.mgame_block();
    EXPECT_EQ(game.type(), game_block::MSG_NEW_PLAYER);
    EXPECT_FALSE(game.has_account_uid());
    // Stops here because reading an absent submessage yields a default instance, and the checks
    // below would then compare defaults.
    ASSERT_TRUE(game.has_mnew_player_block());
    const new_player_block_new_player_request& request = game.mnew_player_block().mnew_player_request();
    EXPECT_EQ(request.nickname(), "Morvan");
    // An unset number normally reads as zero too, so presence needs its own check.
    EXPECT_TRUE(request.has_code_id());
    EXPECT_EQ(request.code_id(), 0u);
    EXPECT_EQ(request.version(), 20140618u);
    EXPECT_EQ(request.account_cpid(), 25u);
}

}  // namespace
