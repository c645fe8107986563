/*
 * Runs whole logins against a local test server, through the login URL lookup, the gateway and the
 * game server, until the recorded home screen opens. SetUp starts the server, gives the client its
 * cipher key and web addresses, and points the socket ports at places where nobody listens. A test
 * then stores an account or offers a channel session, starts the login and steps frames with the
 * waits of LoginFixture. At the end UserData is compared with the server's own record of the
 * player, and the settings file and the logs are searched for secrets.
 */
#include "LoginFixture.h"

#include "data/player/UserData.h"
#include "net/AppQVMgr.h"
#include "net/ChannelLoginHost.h"
#include "net/GameNetConnect.h"
#include "net/GameWebService.h"
#include "net/LoginSettings.h"
#include "platform/base/String.h"
#include "platform/settings/KeyStore.h"
#include "platform/settings/SettingsStore.h"
#include "support/LocalServerRun.h"
#include "support/LoopbackHttpServer.h"
#include "app/PopBoxTags.h"
#include "tools/testserver/FaultScript.h"
#include "tools/testserver/GameWorld.h"
#include "tools/testserver/Profiles.h"
#include "tools/testserver/WorldState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using testing_support::LocalServerRun;

// The login roads over real loopback HTTP and sockets against the local
// test server, from what the settings hold to the player's state.
class LoginEndToEnd : public LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before a server is started.
        if (IsSkipped())
            return;
        run = LocalServerRun::start(testserver::Profile::Returning);
        ASSERT_TRUE(run);
        // Client and server must share the key before the first socket message, or neither could
        // read the other's frames.
        net->setCipherKey(run->cipherKey());
        // Nothing is known of the gateway before the lookup.
        net->setGatewayPort(testsupport::LoopbackHttpServer::unusedPort());
        // A login that used a port without learning it first would reach no listener, so the port
        // checks at the end cannot pass on leftover values.
        net->setServerPort(testsupport::LoopbackHttpServer::unusedPort());
        GameWebService* service = GameWebService::sharedWebService();
        service->setLoginServer("127.0.0.1", run->ports().loginUrl);
        service->setVerifyServer("127.0.0.1", run->ports().verify);
        user = UserData::sharedUserData();
    }

    // The returning named account and its protected password, as a login
    // stores them.
    void storeReturningAccount()
    {
        plat::SettingsStore& settings = plat::SettingsStore::getInstance();
        settings.setText(LoginSettings::kAccount, testserver::profiles::kReturningAccount);
        settings.setBool(LoginSettings::kDeviceBound, false);
        // Brings the account name and the flag to disk, because tapWithStoredAccount reopens the
        // store before reading them.
        settings.flush();
        // User type 1 is the named account; a channel login ends with type 2.
        user->setUserType(1);
        LoginSettings::storeNamedAccount(testserver::profiles::kReturningAccount,
                                         testserver::profiles::kReturningPassword);
    }

    // What the resource loading screen's tap does with a stored named account.
    void tapWithStoredAccount()
    {
        plat::SettingsStore& settings = plat::SettingsStore::getInstance();
        settings.reopen();  // a new start
        ASSERT_FALSE(settings.getBool(LoginSettings::kDeviceBound));
        const std::string account = settings.getText(LoginSettings::kAccount);
        // A fatal assertion in a helper returns from the helper only. The calling test goes on,
        // and then fails at its own wait because no request was sent.
        ASSERT_FALSE(account.empty());
        // The account and the password must be in UserData before the request, since the later
        // login success takes from there what it stores for the next start.
        user->setAccount(plat::String::create(account));
        std::string password;
        ASSERT_TRUE(LoginSettings::readPassword(password));
        user->setPassword(plat::String::create(password));
        GameWebService::sharedWebService()->requestForLoginURL(1, 2);
    }

    // First waits for the home screen's journal entry, then for all traffic to end, so the state
    // and logs compared afterwards no longer move. False when either wait runs out; the second is
    // not begun if the first fails.
    bool reachHome()
    {
        return stepUntilAll([this] { return std::count(journal.begin(), journal.end(), "open mainMenu()") > 0; })
            && settleAll();
    }

    // UserData holds what the server keeps for the player who logged in.
    void expectReturningPlayer(const std::string& account)
    {
        EXPECT_EQ(user->getLoginFinish(), 0);
        EXPECT_FALSE(user->getIsNewUser());
        EXPECT_TRUE(user->getIsBoard());
        // A copy of the server's values for one player. The defaults describe a player that was
        // not found.
        struct Kept {
            bool found = false;
            std::string account;
            int level = 0, cash = 0, coin = 0, stones = 0, scrolls = 0;
            std::size_t cards = 0, troop = 0, equipment = 0;
        };
        const std::uint32_t uid = user->getUserID();
        // The values are copied out, so no reference into the server's world outlives the call and
        // the assertions run after it.
        const Kept kept = run->world().withWorld([uid](testserver::World& world) {
            Kept k;
            auto found = world.players.find(uid);
            if (found == world.players.end())
                return k;
            const testserver::Player& p = found->second;
            // An item the player does not own has no entry, and at() would throw for it, so a
            // missing entry counts as 0.
            auto item = [&p](int id) { return p.items.count(id) ? p.items.at(id) : 0; };
            // Filled by position: the order must follow the declaration of Kept, with 5015 going
            // to stones and 5014 to scrolls. The casts are there because braces do not allow a
            // narrowing conversion.
            k = { true, p.account, p.level, static_cast<int>(p.cash), static_cast<int>(p.coin), item(5015), item(5014),
                  p.cards.size(), p.troop.size(), p.equipment.size() };
            return k;
        });
        // Stops here when the id is unknown to the server; otherwise the comparisons would run
        // against zeros.
        ASSERT_TRUE(kept.found) << "no player " << uid;
        EXPECT_EQ(kept.account, account);
        // The fixed numbers, level 32, 12 cards and 6 pieces of equipment, pin the profile down.
        // Without them two empty sides would agree.
        EXPECT_EQ(kept.level, 32);
        EXPECT_EQ(user->getLevel(), kept.level);
        EXPECT_EQ(user->getProductData()->getCash(), kept.cash);
        EXPECT_EQ(user->getProductData()->getCoin(), kept.coin);
        EXPECT_EQ(user->getProductData()->getItemCount(5015), kept.stones);
        EXPECT_EQ(user->getProductData()->getItemCount(5014), kept.scrolls);
        ASSERT_NE(user->getPicData()->getDtCards(), nullptr);
        EXPECT_EQ(user->getPicData()->getDtCards()->count(), kept.cards);
        EXPECT_EQ(kept.cards, 12u);
        ASSERT_NE(user->getPicData()->getArTroop(), nullptr);
        EXPECT_EQ(user->getPicData()->getArTroop()->count(), kept.troop);
        EXPECT_EQ(user->getEquipmentData()->getDtEquipData()->count(), kept.equipment);
        EXPECT_EQ(kept.equipment, 6u);
        // The game login went to the game server the gateway named.
        EXPECT_EQ(net->getServerPort(), run->ports().game.at(0));
        // The port must also have reached the file, not just the running connection.
        EXPECT_EQ(settingsFile()[LoginSettings::kServerPort].asInt(), run->ports().game.at(0));
        EXPECT_FALSE(loadingShown());
        expectNoPopBox();
    }

    std::unique_ptr<LocalServerRun> run;
    UserData* user = nullptr;
};

TEST_F(LoginEndToEnd, StoredNamedAccountLogsInAndFillsThePlayerState)
{
    storeReturningAccount();

    tapWithStoredAccount();
    ASSERT_TRUE(reachHome());
    expectReturningPlayer(testserver::profiles::kReturningAccount);
    EXPECT_EQ(net->getGatewayPort(), run->ports().gateway);
    EXPECT_TRUE(logHas("ip = 127.0.0.1, port = " + std::to_string(run->ports().gateway)));
    // The password may not appear in any log line, not even as part of a longer one.
    for (const std::string& line : logLines())
        EXPECT_EQ(line.find(testserver::profiles::kReturningPassword), std::string::npos) << line;
}

TEST_F(LoginEndToEnd, PasswordOfAnOlderBuildLogsInAndIsKeptProtectedAfterwards)
{
    // Writes the password directly under its key, without the protection that storeNamedAccount
    // applies in the other test.
    plat::SettingsStore& settings = plat::SettingsStore::getInstance();
    settings.setText(LoginSettings::kAccount, testserver::profiles::kReturningAccount);
    settings.setText(LoginSettings::kPassword, testserver::profiles::kReturningPassword);  // in clear
    settings.setBool(LoginSettings::kDeviceBound, false);
    settings.flush();
    user->setUserType(1);

    tapWithStoredAccount();
    ASSERT_TRUE(reachHome());
    expectReturningPlayer(testserver::profiles::kReturningAccount);
    // Searches the whole file and not just the password key, so a clear copy under another key
    // would be found too.
    EXPECT_EQ(settingsText().find(testserver::profiles::kReturningPassword), std::string::npos);
    EXPECT_TRUE(plat::KeyStore::isProtected(settingsFile()[LoginSettings::kPassword].asString()));
    std::string password;
    // Being protected is not enough: the stored form must also open again to the same password.
    ASSERT_TRUE(storedPassword(password));
    EXPECT_EQ(password, testserver::profiles::kReturningPassword);
}

TEST_F(LoginEndToEnd, ChannelLoginChecksTheSessionAndLogsInDeviceBound)
{
    // The server and the host bridge are given the same uid and session, one to recognise it and
    // the other to hand it out. Both must be in place before the login starts.
    run->world().registerChannelSession(testserver::profiles::kReturningChannelUid, "session-77");
    ChannelLoginHost::offer(testserver::profiles::kReturningChannelUid, "session-77");
    AppQVMgr::shareAppQVMgr()->quorvelLogin();

    ASSERT_TRUE(reachHome());
    expectReturningPlayer(testserver::profiles::kReturningChannelUid);
    EXPECT_EQ(user->getUserType(), 2);
    const Json::Value file = settingsFile();
    // The file gets the marker in place of the channel uid, and the flag that tells the next start
    // which kind of account it has.
    EXPECT_EQ(file[LoginSettings::kAccount].asString(), LoginSettings::kDeviceAccountMarker);
    EXPECT_TRUE(file[LoginSettings::kDeviceBound].asBool());
    for (const std::string& line : logLines())
        EXPECT_EQ(line.find("session-77"), std::string::npos) << line;
}

TEST_F(LoginEndToEnd, BlockedAccountIsToldSoAndGoesNoFurther)
{
    storeReturningAccount();
    // The failure is scripted before the tap, so the stored account is valid and code 1005 alone
    // stops the login.
    run->world().faults().add({ "login", testserver::FaultScript::Kind::Failure, 1005, 1, {} });

    tapWithStoredAccount();
    // The home screen never comes in this test, so the notice is what ends the wait.
    ASSERT_TRUE(stepUntilAll([this] { return !popBoxes().empty(); }));
    expectPopBox(text("LoginError"), text("LoginAccountBlack"), PopBoxTag::kParseNotice);
    // 3 is the failed state, as against 0 after a completed login.
    EXPECT_EQ(user->getLoginFinish(), 3);
    const std::vector<std::string> lines = run->logLines();
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.find("login_game") != std::string::npos; }))
        << "no game login after the failure";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "open mainMenu()"), 0);
}

}  // namespace
