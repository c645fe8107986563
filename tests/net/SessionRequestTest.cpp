/*
 * Checks login, registration, server list and home refresh requests against the exact bytes the
 * two local servers receive. Expected bodies are assembled as hex from field tags, lengths and the
 * texts themselves, so a change in field order, presence or length shows at once. Each request is
 * also checked for its destination, gateway or game server, and for its effect on the overlay
 * count. The current server is state held in net that a request can change, so the tests set it
 * before they send.
 */
#include "LoginFixture.h"

#include "BuildConfig.h"
#include "app/SceneMgr.h"
#include "data/player/UserData.h"
#include "net/GameNetConnect.h"
#include "net/LoadingService.h"
#include "platform/base/String.h"
#include "support/HexText.h"
#include "tools/testserver/ReceivedRequest.h"
#include "tools/testserver/TestServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::hexOf;

constexpr unsigned kPlayer = 314;
// Pieces of the expected bytes: game_version 20140618 (field 4) closes every
// envelope; the player's account_uid 314 is field 2 of the game_block.
const std::string kVersion = "20caa4cd09";
// Tag 10 is field 2 as a varint. The value ba 02 reads as 0x3a + 2 * 128 = 58 + 256 = 314, the
// same number as kPlayer, so the two must be changed together.
const std::string kPlayerUid = "10ba02";

std::string hex(const std::string& text)
{
    return hexOf(text);
}

// The session requests as the servers receive them, checked byte by byte.
class SessionRequest : public LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        if (IsSkipped())
            return;
        user = UserData::sharedUserData();
        user->setUserID(kPlayer);
        // Past the tutorial is the starting state; the row for a new player sets the flag itself.
        user->setIsNewUser(false);
    }

    // The one request `send` makes, as it arrived.
    testserver::ReceivedRequest sentBy(const std::function<void()>& send)
    {
        // Counts from the requests already received, so it works in the middle of a test. With
        // none or more than one new request it fails the test and returns an empty record, since
        // it could not say which one was meant.
        const std::size_t before = requests().size();
        send();
        EXPECT_TRUE(waitForRequests(before + 1));
        const std::vector<testserver::ReceivedRequest> all = requests();
        EXPECT_EQ(all.size(), before + 1);
        return all.size() == before + 1 ? all.back() : testserver::ReceivedRequest {};
    }

    // The test server listens on two ports: index 0 stands for the gateway and index 1 for the
    // game server.
    int gatewayPort() const { return server->getPort(0); }
    int gamePort() const { return server->getPort(1); }

    UserData* user = nullptr;
};

TEST_F(SessionRequest, EachRequestCarriesExactlyItsBytesToItsServer)
{
    // Stops the test at once if the length changes. The 03 in the prefix below, and the lengths of
    // the blocks around it in the device rows, are written out for a password of three characters.
    ASSERT_EQ(std::string(BuildConfig::kDevicePassword).size(), 3u);
    const std::string devicePassword = "1a03" + hex(BuildConfig::kDevicePassword);
    // The tag 8a 01 is 138, that is field 17 with a length-prefixed value (17 * 8 + 2); 09 is the
    // length of the login placeholder. The home refresh uses the same field with length 07.
    const std::string loginToken = "8a0109" + hex(BuildConfig::kGameLoginToken);
    const std::string homeToken = "8a0107" + hex(BuildConfig::kHomeRefreshToken);

    struct Row {
        const char* name;
        std::function<void(UserData&)> given;
        std::function<void()> send;
        bool toGateway;
        bool overlay;
        std::string bytes;
    };
    // The given functions prepare the user data just before a row's request. This one suits rows
    // whose request takes its values from the call or from the state the loop has reset.
    auto nothing = [](UserData&) {};
    auto namedAccount = [](UserData& u) {
        u.setAccount(plat::String::create("veteran"));
        u.setPassword(plat::String::create("veteran-pass"));
        u.setUserType(1);
    };
    auto pushToken = [](bool bossPush) {
        return [bossPush](UserData& u) {
            u.setDeviceToken(plat::String::create("tok123"));
            u.setIsCanPushBoss(bossPush);
        };
    };
    // Lengths nest, so a field added to a leaf changes each length around it. In the named login
    // the leaf holds 9 + 2 + 34 + 5 + 2 = 52 bytes (34), the block around it 3 + 2 + 52 = 57 (39),
    // and the next one 2 + 2 + 57 = 61 (3d).
    const std::vector<Row> rows = {
        { "server list", nothing, [] { LoadingService::RequestForServerAddressList(); }, true, true,
          "0801" "1202" "0802" + kVersion },
        { "named login: the password's MD5 digest in lowercase hex", nothing,
          [] { LoadingService::LoginWithName("veteran", "veteran-pass", 1); }, true, true,
          "0801" "123d" "0801" "1239" "08e907" "1234"  // gateway 1, login 1001
          "0a07" + hex("veteran") + "1001" "1a20" + hex("feaa7adcf90e39012bed098b88968ba7") + kVersion + "2819" +
              kVersion },
        { "named login with an empty password: the digest of the empty text", nothing,
          [] { LoadingService::LoginWithName("veteran", "", 1); }, true, true,
          "0801" "123d" "0801" "1239" "08e907" "1234"
          "0a07" + hex("veteran") + "1001" "1a20" + hex("d41d8cd98f00b204e9800998ecf8427e") + kVersion + "2819" +
              kVersion },
        { "device login: the device-account password, not digested", nothing,
          [] { LoadingService::LoginWithMac("qv-veteran", 2); }, true, true,
          "0801" "1223" "0801" "121f" "08e907" "121a"
          "0a0a" + hex("qv-veteran") + "1002" + devicePassword + kVersion + "2819" + kVersion },
        { "named registration: the password as held, no account_uid", namedAccount,
          [] { LoadingService::RegisterWithNickname("Hero", 77); }, false, true,
          "0802" "1a30" "0801" "1a2c" "0801" "1228"  // game 1, new player 1
          "0a07" + hex("veteran") + "1001" "1a0c" + hex("veteran-pass") + kVersion + "2a04" + hex("Hero") +
              "304d" "3819" + kVersion },
        { "device registration: type 2 and the device password whatever is held, code 0 sent",
          [](UserData& u) {
              // The held password differs from the device password on purpose: the expected bytes
              // contain the latter, which shows that type 2 ignores what is held.
              u.setAccount(plat::String::create("qv-veteran"));
              u.setPassword(plat::String::create("held"));
              u.setUserType(2);
          },
          [] { LoadingService::RegisterWithNickname("Hero", 0); }, false, true,
          "0802" "1a2a" "0801" "1a26" "0801" "1222"
          "0a0a" + hex("qv-veteran") + "1002" + devicePassword + kVersion + "2a04" + hex("Hero") + "3000" "3819" +
              kVersion },
        { "game login past the tutorial: is_tutorial true, no overlay", nothing, [] { LoadingService::LoadingGame(); },
          false, false, "0802" "1a14" "0802" + kPlayerUid + loginToken + "a80101" + kVersion },
        { "game login of a new player: is_tutorial false", [](UserData& u) { u.setIsNewUser(true); },
          [] { LoadingService::LoadingGame(); }, false, false,
          "0802" "1a14" "0802" + kPlayerUid + loginToken + "a80100" + kVersion },
        { "game login with a push token but boss pushes off: the placeholder", pushToken(false),
          [] { LoadingService::LoadingGame(); }, false, false,
          "0802" "1a14" "0802" + kPlayerUid + loginToken + "a80101" + kVersion },
        { "home refresh", nothing, [] { LoadingService::RequestForBacktoMainUI(); }, false, true,
          "0802" "1a0f" "080b" + kPlayerUid + homeToken + kVersion },
        { "home refresh with a push token and boss pushes on: the token", pushToken(true),
          [] { LoadingService::RequestForBacktoMainUI(); }, false, true,
          "0802" "1a0e" "080b" + kPlayerUid + "8a0106" + hex("tok123") + kVersion },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Undoes what an earlier row's given function left in the shared user data. It must come
        // before row.given(), or it would wipe that row's own setup.
        user->setDeviceToken(nullptr);
        user->setIsCanPushBoss(true);
        user->setIsNewUser(false);
        net->setServerPort(gamePort());  // a gateway request before made the gateway current
        row.given(*user);
        // The overlay is checked as a difference, so a row does not depend on the count it starts
        // from: 1 more for a request with the overlay, 0 for a plain game login.
        const int loadingBefore = scenes->getLoadingCount();
        const testserver::ReceivedRequest request = sentBy(row.send);
        EXPECT_EQ(hexOf(request.body), row.bytes);
        EXPECT_TRUE(request.parsed);
        EXPECT_EQ(request.port, row.toGateway ? gatewayPort() : gamePort());
        EXPECT_EQ(scenes->getLoadingCount(), loadingBefore + (row.overlay ? 1 : 0));
    }
}

// This login takes an address, makes it the current server and raises the overlay, where
// LoadingGame() does not. It sends is_tutorial false whatever the user data says; SetUp() leaves
// the player past the tutorial, for whom LoadingGame() sends true.
TEST_F(SessionRequest, GameLoginByAddressMovesTheCurrentServerAndAlwaysSendsTutorialFalse)
{
    // Start from the gateway as the current server; the login names the game server.
    net->setServerPort(gatewayPort());
    const testserver::ReceivedRequest login =
        sentBy([this] { LoadingService::LoadingGameWithUrl("127.0.0.1", gamePort()); });
    EXPECT_EQ(login.port, gamePort());
    EXPECT_EQ(hexOf(login.body),
              "0802" "1a14" "0802" + kPlayerUid + "8a0109" + hex(BuildConfig::kGameLoginToken) + "a80100" + kVersion)
        << "is_tutorial false although the player is past the tutorial";
    // The address given to the login must be kept as the current one, because the home refresh
    // below names no server and relies on it.
    EXPECT_EQ(net->getServerUrl(), "127.0.0.1");
    EXPECT_EQ(net->getServerPort(), gamePort());
    EXPECT_EQ(scenes->getLoadingCount(), 1);

    // Game traffic stays there; gateway traffic goes back to the gateway.
    EXPECT_EQ(sentBy([] { LoadingService::RequestForBacktoMainUI(); }).port, gamePort());
    // No port is set by hand here, so the request itself has to pick the gateway while the game
    // server is current.
    EXPECT_EQ(sentBy([] { LoadingService::RequestForServerAddressList(); }).port, gatewayPort());
}

}  // namespace
