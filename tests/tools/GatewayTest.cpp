// The gateway's login and server list, nickname registration and the game
// login, over the sockets.
#include "ReplyShape.h"

#include "support/LocalServerRun.h"
#include "tools/testserver/Profiles.h"
#include "tools/testserver/ServerDigest.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace pb = google::protobuf;
namespace requests = testing_support::requests;
using testing_support::LocalServerRun;
using testserver::Profile;

// Each test gets its own server and world, so accounts, nicknames and invite counts that one test
// changes are not seen by the next. The helpers below report a missing reply as a test failure but
// still return an empty message, so a caller can go on reading fields without a null check.
class Gateway : public WorldTest {
protected:
    // A fatal failure here makes GoogleTest skip the test body, which is why the tests dereference
    // m_run without checking it. The Returning profile supplies the account, the channel account
    // and the nickname "Veteran" that the tables below rely on.
    void SetUp() override
    {
        m_run = LocalServerRun::start(Profile::Returning);
        ASSERT_TRUE(m_run);
    }

    // Returns a copy, because the envelope that holds the block ends with this function. Without a
    // reply the caller gets a default block, whose account uid and error code both read as 0.
    pb::login_block login(const pb::protocol_block& request)
    {
        std::optional<pb::protocol_block> reply = m_run->toGateway(request);
        EXPECT_TRUE(reply);
        return reply ? reply->mgateway_block().mlogin_block() : pb::login_block();
    }

    // Sends the game login over the game port, with the tutorial state as the client claims it;
    // the reply's is_tutorial is what the server holds after that. The whole envelope is returned
    // by value, so a caller that wants a reference into it must keep the envelope in a variable
    // first.
    pb::protocol_block loginGame(std::uint32_t uid, bool tutorialDone)
    {
        pb::protocol_block request = requests::game(pb::game_block::MSG_LOGIN_GAME, uid);
        request.mutable_mgame_block()->set_device_token("ninechars");
        request.mutable_mgame_block()->set_is_tutorial(tutorialDone);
        std::optional<pb::protocol_block> reply = m_run->toGame(request);
        EXPECT_TRUE(reply);
        return reply ? *reply : pb::protocol_block();
    }

    std::unique_ptr<LocalServerRun> m_run;
};

TEST_F(Gateway, ServerListNamesTheGameServerOfThisRun)
{
    std::optional<pb::protocol_block> reply = m_run->toGateway(requests::gateway(pb::gateway_block::MSG_SERVERLIST));
    ASSERT_TRUE(reply);
    const auto& servers = reply->mgateway_block().mserverlist_block().game_servers();
    // Fatal, because the lines below read servers[0], which an empty list does not have.
    ASSERT_EQ(servers.size(), 1);
    EXPECT_EQ(servers[0].ip(), "127.0.0.1");
    EXPECT_EQ(servers[0].port(), m_run->ports().game[0]);
    EXPECT_EQ(servers[0].ch_name(), "server 1");
    EXPECT_EQ(servers[0].links(), 0);
}

// Runs one login per row against the same server. The rows only attempt to log in and register
// nothing, so none of them prepares the ground for another.
TEST_F(Gateway, LoginAnswers)
{
    // The blocked account is placed straight into the world before any row runs. It is stored with
    // the digest of "pw", the password its row sends, so that the 1005 there comes from the flag
    // and not from a wrong password. The returned 0 is not used.
    m_run->world().withWorld([](testserver::World& world) {
        testserver::Player& blocked = testserver::profiles::registerPlayer(world, testserver::ServerTables(), "banned", 1,
                                                                            testserver::md5Hex("pw"), "Banned", 0);
        blocked.blocked = true;
        return 0;
    });
    struct Row {
        const char* what;
        pb::protocol_block request;
        // 0 stands for a successful login; any other value is the error_code expected in the
        // failure body.
        std::uint32_t code;
    };
    // The account and password are right and only the version is changed afterwards, so 1002 can
    // have no other cause.
    pb::protocol_block oldVersion = requests::namedLogin(testserver::profiles::kReturningAccount,
                                                         testserver::profiles::kReturningPassword);
    oldVersion.mutable_mgateway_block()->mutable_mlogin_block()->mutable_mlogin_request()->set_version(20130101);
    // namedLogin sends the digest of the password and deviceLogin sends the text as given, which
    // is how the clear password reaches the server in the fourth row. An unknown name gives 1000,
    // while an unknown device gives 1001, the same code as a wrong password. The name with the
    // byte 0xff is treated like any unknown name.
    const std::vector<Row> rows = {
        { "a named account", requests::namedLogin(testserver::profiles::kReturningAccount, testserver::profiles::kReturningPassword), 0 },
        { "a channel account", requests::deviceLogin(testserver::profiles::kReturningChannelUid, LocalServerRun::kDevicePassword), 0 },
        { "a wrong password", requests::namedLogin(testserver::profiles::kReturningAccount, "guess"), 1001 },
        { "the password in clear instead of its digest",
          requests::deviceLogin(testserver::profiles::kReturningAccount, testserver::profiles::kReturningPassword), 1001 },
        { "an account nobody registered", requests::namedLogin("stranger", "pw"), 1000 },
        { "a device account without a character", requests::deviceLogin("new-device", LocalServerRun::kDevicePassword), 1001 },
        { "a device account with another password", requests::deviceLogin(testserver::profiles::kReturningChannelUid, "xyz"), 1001 },
        { "a device account logged in by name", requests::namedLogin(testserver::profiles::kReturningChannelUid, "pw"), 1004 },
        { "another protocol version", oldVersion, 1002 },
        { "a blocked account", requests::namedLogin("banned", "pw"), 1005 },
        { "an account name that is not UTF-8", requests::namedLogin("a\xff", "pw"), 1000 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        pb::login_block reply = login(row.request);
        if (row.code == 0) {
            // Fatal, so a wrong type here ends the whole test and the later rows do not run. The
            // failure branch uses EXPECT and lets the loop go on.
            ASSERT_EQ(reply.type(), pb::login_block::MSG_LOGIN_SUCCESS);
            EXPECT_NE(reply.mlogin_response_success().account_uid(), 0u);
            EXPECT_EQ(reply.mlogin_response_success().game_servers().port(), m_run->ports().game[0]);
        } else {
            EXPECT_EQ(reply.type(), pb::login_block::MSG_LOGIN_FAILURE);
            EXPECT_EQ(reply.mlogin_response_failure().error_code(), row.code);
        }
    }
}

// Follows one device account through its life: refused, registered over the game port, accepted by
// the gateway, then logged in to the game. The uid from the registration ties the steps together.
TEST_F(Gateway, ADeviceAccountRegistersThenLogsInAsANewPlayer)
{
    // Shows that the account does not exist yet; otherwise the same login succeeding further down
    // would prove nothing.
    ASSERT_EQ(login(requests::deviceLogin("device-7", LocalServerRun::kDevicePassword)).mlogin_response_failure().error_code(),
              1001u);
    // The 2 marks a device account, which has to come with the device password; the named accounts
    // in the other tests register with 1.
    std::optional<pb::protocol_block> registered =
        m_run->toGame(requests::registration("device-7", 2, LocalServerRun::kDevicePassword, "Sevenfold"));
    ASSERT_TRUE(registered);
    // A reference into the registered envelope, which stays alive until the end of the test.
    const pb::new_player_block& created = registered->mgame_block().mnew_player_block();
    ASSERT_EQ(created.type(), pb::new_player_block::MSG_NEW_PLAYER_SUCCESS);
    std::uint32_t uid = created.mnew_player_success().account_uid();

    pb::login_block again = login(requests::deviceLogin("device-7", LocalServerRun::kDevicePassword));
    ASSERT_EQ(again.type(), pb::login_block::MSG_LOGIN_SUCCESS);
    // The gateway must hand out the uid that the registration on the game port returned, since the
    // game login is made with it.
    EXPECT_EQ(again.mlogin_response_success().account_uid(), uid);

    pb::protocol_block game = loginGame(uid, false);
    const pb::player_block& player = game.mgame_block().mplayer_block();
    EXPECT_FALSE(player.is_tutorial());
    EXPECT_EQ(player.nickname(), "Sevenfold");
    EXPECT_EQ(player.mplayer_info_block().level(), 1u);
    // Fatal, because the next two lines read cards 0 and 1 by index.
    ASSERT_EQ(player.mplayer_cardlist_block().mcard_info_block_size(), 2);
    EXPECT_EQ(player.mplayer_cardlist_block().mcard_info_block(0).cardtype(), 26u);
    EXPECT_EQ(player.mplayer_cardlist_block().mcard_info_block(1).cardtype(), 116u);
    EXPECT_EQ(player.mplayer_cardlist_block().troop_size(), 2);
    // A new player's icon is the first entry of the troop.
    EXPECT_EQ(player.mplayer_info_block().iconid(), player.mplayer_cardlist_block().troop(0));
}

// The three game logins send false, true, false and must read back false, true, true. Their order
// is the test: the last one shows that a client claiming false cannot reset a finished tutorial.
TEST_F(Gateway, TheTutorialsEndIsKeptAndALaterLoginWithFalseDoesNotUndoIt)
{
    std::optional<pb::protocol_block> registered = m_run->toGame(requests::registration("fresh", 1, "pw", "Fresh"));
    ASSERT_TRUE(registered);
    std::uint32_t uid = registered->mgame_block().mnew_player_block().mnew_player_success().account_uid();
    EXPECT_FALSE(loginGame(uid, false).mgame_block().mplayer_block().is_tutorial());
    EXPECT_TRUE(loginGame(uid, true).mgame_block().mplayer_block().is_tutorial());
    EXPECT_TRUE(loginGame(uid, false).mgame_block().mplayer_block().is_tutorial());
    // The named account logs in with the digest of the password it registered with.
    EXPECT_EQ(login(requests::namedLogin("fresh", "pw")).mlogin_response_success().account_uid(), uid);
}

// Each refused row has one thing wrong, and the rows meant to fail on something else use account
// ids of their own, so an earlier row cannot cause a later refusal.
TEST_F(Gateway, RegistrationRefusals)
{
    // The code is read from the running world instead of being written down here. The account
    // pointer is dereferenced unchecked, which holds because the Returning profile registers it.
    std::uint32_t veteranCode = m_run->world().withWorld(
        [](testserver::World& world) { return world.findAccount(testserver::profiles::kReturningAccount)->codeId; });
    struct Row {
        const char* what;
        pb::protocol_block request;
        std::uint32_t code;
    };
    // The same kind of bad text gives 901 in the account id but 1101 in the nickname. "Mira\xc3"
    // ends in a lead byte with no continuation byte, and "\xed\xa0\x80" would decode to U+D800, a
    // surrogate, which UTF-8 does not allow.
    const std::vector<Row> rows = {
        { "an account that has a character", requests::registration(testserver::profiles::kReturningAccount, 1, "pw", "Other"), 1100 },
        { "a nickname of the staff", requests::registration("acct-1", 1, "pw", "TheAdmin"), 1101 },
        { "an empty nickname", requests::registration("acct-2", 1, "pw", ""), 1101 },
        { "a nickname in use", requests::registration("acct-3", 1, "pw", "Veteran"), 1102 },
        { "an unknown invite code", requests::registration("acct-4", 1, "pw", "Newbie", 123), 1103 },
        { "a device account with another password", requests::registration("acct-5", 2, "xyz", "Gadget"), 901 },
        // The state file keeps text as UTF-8: other bytes could not come back.
        { "an account id that is not UTF-8", requests::registration("a\xff", 1, "pw", "Bytes"), 901 },
        { "a nickname that is not UTF-8", requests::registration("acct-7", 1, "pw", "Mira\xc3"), 1101 },
        { "a nickname with a surrogate", requests::registration("acct-8", 1, "pw", "\xed\xa0\x80"), 1101 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::optional<pb::protocol_block> reply = m_run->toGame(row.request);
        ASSERT_TRUE(reply);
        const pb::new_player_block& block = reply->mgame_block().mnew_player_block();
        EXPECT_EQ(block.type(), pb::new_player_block::MSG_NEW_PLAYER_FAILURE);
        EXPECT_EQ(block.mnew_player_failure().error_code(), row.code);
    }
    // A known invite code counts for its owner.
    std::optional<pb::protocol_block> invited = m_run->toGame(requests::registration("acct-6", 1, "pw", "Invited", veteranCode));
    ASSERT_TRUE(invited);
    EXPECT_EQ(invited->mgame_block().mnew_player_block().type(), pb::new_player_block::MSG_NEW_PLAYER_SUCCESS);
    // Exactly 1: the successful registration counted once, and the refused row with the unknown
    // code 123 added nothing to this owner.
    EXPECT_EQ(m_run->world().withWorld([](testserver::World& world) {
        return world.findAccount(testserver::profiles::kReturningAccount)->invites;
    }),
              1);
}

// The first four rows must be answered with an envelope whose own type reports the error, the last
// two with no envelope at all, because the request came in on the wrong port.
TEST_F(Gateway, EnvelopesThatNoFeatureAnswers)
{
    struct Row {
        const char* what;
        pb::protocol_block request;
        int port;
        // Empty when the server must send no envelope back.
        std::optional<pb::protocol_block::Type> reply;
    };
    // A registration that is valid apart from its version, so the version error cannot stem from
    // its nickname or account.
    pb::protocol_block oldRegistration = requests::registration("acct-9", 1, "pw", "Oldtimer");
    oldRegistration.mutable_mgame_block()->mutable_mnew_player_block()->mutable_mnew_player_request()->set_version(1);
    const std::vector<Row> rows = {
        { "a game request from a player the world does not know",
          requests::game(pb::game_block::MSG_GAMESERVER_MAINUI, 424242), m_run->ports().game[0],
          pb::protocol_block::PROTOCOL_TYPE_SERVERERROR },
        { "a game request from a rival", requests::game(pb::game_block::MSG_GAMESERVER_MAINUI, 900001),
          m_run->ports().game[0], pb::protocol_block::PROTOCOL_TYPE_SERVERERROR },
        { "a registration of another protocol version", oldRegistration, m_run->ports().game[0],
          pb::protocol_block::PROTOCOL_TYPE_VERSIONERROR },
        { "a malformed request", requests::game(pb::game_block::MSG_GAMESERVER_BOSS, 10001), m_run->ports().game[0],
          pb::protocol_block::PROTOCOL_TYPE_SERVERERROR },
        { "a gateway request on the game port", requests::gateway(pb::gateway_block::MSG_SERVERLIST),
          m_run->ports().game[0], std::nullopt },
        { "a game request on the gateway port", requests::game(pb::game_block::MSG_GAMESERVER_MAINUI, 10001),
          m_run->ports().gateway, std::nullopt },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::optional<pb::protocol_block> reply = m_run->exchange(row.request, row.port);
        // Fatal, so that below a reply implies an expected type and row.reply can be dereferenced.
        ASSERT_EQ(reply.has_value(), row.reply.has_value());
        if (reply) {
            EXPECT_EQ(reply->type(), *row.reply);
        }
    }
}

}  // namespace
