/*
 * Feeds hand-built login, server list, registration, player state and home refresh replies to the
 * client and checks what they leave in UserData, the settings file, the screens and the outgoing
 * requests. Helper functions build complete protocol blocks, which the tests then trim or extend.
 * Receive runs a reply through the dispatcher, and follow-up requests reach a scripted server with
 * one port for the gateway and one for the game. Table tests run all rows in one fixture, so each
 * row first resets the values it is going to check.
 */
#include "LoginFixture.h"

#include "BuildConfig.h"
#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "data/player/CardData.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/ServerDetailData.h"
#include "data/player/UserData.h"
#include "net/GameNetConnect.h"
#include "net/GameParseNavigation.h"
#include "net/LoadingService.h"
#include "net/LoginSettings.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/settings/KeyStore.h"
#include "platform/settings/SettingsStore.h"
#include "support/PackTables.h"
#include "support/RecordingScreens.h"
#include "tools/testserver/ReceivedRequest.h"
#include "tools/testserver/ScriptedHandler.h"
#include "tools/testserver/TestServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace google::protobuf;
using Texts = std::vector<std::string>;

// Not zero, so a user id of 0 in the checks means that no login was taken over.
constexpr unsigned kPlayer = 5150;

plat::SettingsStore& settings()
{
    return plat::SettingsStore::getInstance();
}

// Without a server the reply is still a success with an account uid, but game_servers is absent.
// With one, address and port go in unchecked, so rows can pass values that cannot be connected to.
gateway_block loginSuccess(const std::optional<std::pair<std::string, int>>& gameServer)
{
    gateway_block block;
    block.set_type(gateway_block::MSG_LOGIN);
    login_block* login = block.mutable_mlogin_block();
    login->set_type(login_block::MSG_LOGIN_SUCCESS);
    login_block::login_response_success* success = login->mutable_mlogin_response_success();
    success->set_account_uid(kPlayer);
    if (gameServer) {
        server_address* server = success->mutable_game_servers();
        server->set_uid(1);
        server->set_ip(gameServer->first);
        server->set_port(gameServer->second);
        server->set_ch_name("Dawn");
        server->set_en_name("dawn");
        server->set_type(0);
        server->set_links(0);
    }
    return block;
}

// With no code the block is typed as a failure but has no failure body; the client then reads code
// 0.
gateway_block loginFailure(std::optional<unsigned> code)
{
    gateway_block block;
    block.set_type(gateway_block::MSG_LOGIN);
    block.mutable_mlogin_block()->set_type(login_block::MSG_LOGIN_FAILURE);
    if (code)
        block.mutable_mlogin_block()->mutable_mlogin_response_failure()->set_error_code(*code);
    return block;
}

// Every required field of the player's records, at values easy to tell apart.
player_block playerBlock(bool tutorialDone)
{
    // The numbers come back in the assertions of the player state tests, so a change here has to
    // be made there too. Tests that need an absent or different field start from this block and
    // edit their copy.
    player_block block;
    player_info_block* info = block.mutable_mplayer_info_block();
    info->set_level(32);
    info->set_exp_now(4100);
    info->set_body_now(41);
    info->set_body_max(60);
    info->set_fight_now(9);
    info->set_fight_max(12);
    info->set_iconid("c2");
    info->set_coin_today(150);
    info->set_friend_num(4);
    info->set_card_now(2);
    info->set_card_max(80);
    info->set_body_lasttime(1403114400);
    info->set_fight_lasttime(1403114460);
    info->set_friend_max(20);
    info->set_honor("1010");
    info->set_equipment_max_lv(30);
    player_res_block* res = block.mutable_mplayer_res_block();
    res->set_cash(900);
    res->set_coin(12000);
    res->set_soul(340);
    res->set_soullamp_plus(2);
    res->set_soullamp(1);
    res->set_first_use(true);
    player_props_block* props = block.mutable_mplayer_props_block();
    // The props end up as counted items: body_medica 5 is read back as item 5009, stone 7 as 5015,
    // skill_rouleau 3 as 5014 and box_raffle_num 99 as 5999.
    props->set_body_medica(5);
    props->set_fight_medica(6);
    props->set_stone(7);
    props->set_skill_rouleau(3);
    props->set_soullamp_effect(1);
    props->set_month_card(16);
    props->set_tian_ming(17);
    props->set_r1_potu(18);
    props->set_r2_hunyuantu(19);
    props->set_r3_baoyu(20);
    props->set_r4_xinghunyu(21);
    props->set_r5_xuantie(22);
    props->set_r6_butianshi(23);
    props->set_box_raffle_num(99);
    block.set_has_boss(true);
    player_cardlist_block* cards = block.mutable_mplayer_cardlist_block();
    // The troop lists c2 before c1, the reverse of the card list, so a troop rebuilt in card order
    // would be noticed.
    cards->add_troop("c2");
    cards->add_troop("c1");
    cards->set_card_max(80);
    // Values follow the index: c1 has type 21 and level 10, c2 has type 22 and level 20.
    for (int i = 1; i <= 2; ++i) {
        card_info_block* card = cards->add_mcard_info_block();
        card->set_cardid("c" + std::to_string(i));
        card->set_cardtype(20 + i);
        card->set_level_now(10 * i);
        card->set_cardexp(5);
        card->set_skill_level(2);
        card->set_level_max(40);
        card->set_find_time(1403000000);
    }
    // Index 1 is c2. The two uids match the equipment built further down, whose card_uid names c2,
    // so the link holds from both sides.
    cards->mutable_mcard_info_block(1)->add_equipment_uid(71);
    cards->mutable_mcard_info_block(1)->add_equipment_uid(72);
    // Zero new mails: the tests use this to show that the mail flag is left as it was.
    block.set_new_mail(0);
    block.set_coin_max(50000);
    block.set_user_codeid(880077);
    block.set_friend_requ(1);
    block.set_boss_get(true);
    block.set_is_tutorial(tutorialDone);
    // Event 3 comes twice, with 10 and then 30 points, and event 5 once with 20. Three entries
    // must become two events.
    for (auto [event, points] : { std::pair { 3, 10 }, std::pair { 5, 20 }, std::pair { 3, 30 } }) {
        activity_info_block* activity = block.add_mactivity_info_block();
        activity->set_event_type(event);
        activity->set_point_activity(points);
    }
    for (unsigned uid : { 71u, 72u }) {
        euipment_info_block* equipment = block.add_meuipment_info_block();
        equipment->set_equipment_uid(uid);
        equipment->set_equipment_id(20001);
        equipment->set_equipment_lv(3);
        equipment->set_equipment_time(1403000100);
        equipment->set_card_uid("c2");
    }
    return block;
}

game_mainui_block homeRefresh()
{
    // Takes over the info and props of a full player, while month_day, nickname and the events
    // stay unset, so a test can first check their absence and then add them.
    player_block player = playerBlock(true);
    game_mainui_block block;
    *block.mutable_mplayer_info_block() = player.mplayer_info_block();
    *block.mutable_mplayer_props_block() = player.mplayer_props_block();
    // The boss flags are the opposite of those in playerBlock and friend_requ is 3 instead of 1,
    // so the two replies cannot be taken for each other.
    block.set_has_boss(false);
    block.set_has_newmail(true);
    block.set_new_day(false);
    block.set_friend_requ(3);
    block.set_boss_get(false);
    return block;
}

class LoginReply : public LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        if (IsSkipped())
            return;
        user = UserData::sharedUserData();
        // Requests the replies chain get an empty server list.
        handler->setFallback([](const testserver::ReceivedRequest&) {
            // The answer lets chained requests complete, so settle can come to an end. It can
            // itself open the server list screen, which is why tests that look at the journal
            // after such a request clear it first.
            gateway_block list;
            list.set_type(gateway_block::MSG_SERVERLIST);
            return testserver::Action::reply(gatewayReply(list));
        });
    }

    // The screens opened since the journal was last cleared.
    Texts opened() const
    {
        Texts entries;
        for (const std::string& entry : journal) {
            // rfind with position 0 looks at the start of the entry only, which makes it a prefix
            // test.
            if (entry.rfind("open ", 0) == 0)
                entries.push_back(entry);
        }
        return entries;
    }

    // The two kinds of account and what a login or registration keeps of them.
    struct AccountCase {
        const char* name;
        // A function and not a value, because the account has to be set in UserData when the row's
        // turn comes; a login in the row before works on the same object.
        std::function<void()> account;
        // What the file must show under the account key: the name itself, or the marker for a
        // device-bound account.
        const char* storedAccount;
        bool deviceBound;
        // What the next start must read back as the password, whichever way it was obtained.
        std::string password;
    };
    // Built anew on each call; the lambdas hold this and are valid as long as the fixture.
    std::vector<AccountCase> accountCases()
    {
        return {
            { "named account", [this] { namedAccount(); }, "veteran", false, "veteran-pass" },
            { "device-bound account: the marker, not the password", [this] { deviceAccount(); },
              LoginSettings::kDeviceAccountMarker, true, BuildConfig::kDevicePassword },
        };
    }

    void namedAccount()
    {
        user->setUserType(1);
        user->setAccount(plat::String::create("veteran"));
        user->setPassword(plat::String::create("veteran-pass"));
    }
    void deviceAccount()
    {
        user->setUserType(2);
        // This name must not reach the file, since the rows expect the marker there.
        user->setAccount(plat::String::create("qv-veteran"));
        // A device-bound account has no password of its own here, and the login stores
        // BuildConfig::kDevicePassword in its place.
        user->setPassword(nullptr);
    }

    // Wraps the player as the answer to a game login, the only kind of reply here that carries the
    // full state.
    static protocol_block playerReply(const player_block& player)
    {
        game_block block;
        block.set_type(game_block::MSG_LOGIN_GAME);
        *block.mutable_mplayer_block() = player;
        return gameReply(block);
    }

    // The scripted server listens on two ports, index 0 for the gateway and 1 for the game, so the
    // port of a received request tells which of them the client meant.
    int gamePort() const { return server->getPort(1); }
    int gatewayPort() const { return server->getPort(0); }

    UserData* user = nullptr;
};

// --- The gateway's login -----------------------------------------------------------------

TEST_F(LoginReply, LoginSuccessKeepsTheAccountForTheNextStartAndLogsIntoTheGameServer)
{
    for (const AccountCase& row : accountCases()) {
        SCOPED_TRACE(row.name);
        // Without the removal, the second row could pass on the account the first one stored. The
        // flush brings the removal to the file.
        settings().removeKey(LoginSettings::kAccount);
        settings().flush();
        row.account();
        // Requests pile up over the rows, so each row counts from where the last one ended.
        const std::size_t sent = requests().size();
        // Starts from the gateway's port. Finding the game port in the file and in the next
        // request then proves that it came from the reply.
        net->setServerPort(gatewayPort());

        receive(gatewayReply(loginSuccess(std::pair { std::string("127.0.0.1"), gamePort() })));

        const Json::Value file = settingsFile();
        EXPECT_EQ(file[LoginSettings::kAccount].asString(), row.storedAccount);
        EXPECT_EQ(file[LoginSettings::kDeviceBound].asBool(), row.deviceBound);
        EXPECT_EQ(file[LoginSettings::kServerAddress].asString(), "127.0.0.1");
        EXPECT_EQ(file[LoginSettings::kServerPort].asInt(), gamePort());
        // Nothing secret in clear: the password is kept protected only.
        EXPECT_TRUE(plat::KeyStore::isProtected(file[LoginSettings::kPassword].asString()));
        // Goes over every key, because a clear password could also be stored under another one.
        // The text search after it finds the named password even inside a longer value.
        for (const std::string& key : file.getMemberNames())
            EXPECT_NE(file[key].asString(), row.password) << key;
        EXPECT_EQ(settingsText().find("veteran-pass"), std::string::npos);
        std::string password;
        EXPECT_TRUE(storedPassword(password));
        EXPECT_EQ(password, row.password);

        EXPECT_EQ(user->getUserID(), kPlayer);
        EXPECT_EQ(user->getLoginFinish(), 0);
        // The game login goes to the game server the reply named, with the overlay up.
        ASSERT_TRUE(waitForRequests(sent + 1));
        const testserver::ReceivedRequest login = requests().back();
        EXPECT_EQ(login.port, gamePort());
        EXPECT_EQ(login.envelope.mgame_block().type(), game_block::MSG_LOGIN_GAME);
        EXPECT_FALSE(login.envelope.mgame_block().is_tutorial());
        // The reply's own wait is over, yet the overlay is up because the chained game login is
        // still unanswered.
        EXPECT_TRUE(loadingShown());
        expectNoPopBox();
        // Takes that overlay down by hand, since this row does not wait for the game login's
        // answer.
        scenes->hideLoading();
    }
}

// The plain value is written under the password key as an earlier start would have left it. It
// must still read as the password, and the next login success must replace it with the protected
// form, leaving no clear copy in the file.
TEST_F(LoginReply, PasswordOfAnOlderBuildStillLogsInAndIsThenKeptProtected)
{
    settings().setText(LoginSettings::kAccount, "veteran");
    settings().setText(LoginSettings::kPassword, "veteran-pass");
    settings().setBool(LoginSettings::kDeviceBound, false);
    settings().flush();

    // The next start reads the plain value as the password.
    std::string password;
    ASSERT_TRUE(storedPassword(password));
    EXPECT_EQ(password, "veteran-pass");

    namedAccount();
    // The success stores the password that namedAccount put in UserData, overwriting the plain one
    // under the same key.
    receive(gatewayReply(loginSuccess(std::pair { std::string("127.0.0.1"), gamePort() })));
    EXPECT_EQ(settingsText().find("veteran-pass"), std::string::npos);
    EXPECT_TRUE(plat::KeyStore::isProtected(settingsFile()[LoginSettings::kPassword].asString()));
    ASSERT_TRUE(storedPassword(password));
    EXPECT_EQ(password, "veteran-pass");
}

TEST_F(LoginReply, StoredPasswordThatDoesNotOpenIsNoPassword)
{
    namedAccount();
    receive(gatewayReply(loginSuccess(std::pair { std::string("127.0.0.1"), gamePort() })));
    // Changes one character in the middle of a really protected value. The choice between x and y
    // makes sure the new character differs from the old one.
    std::string sealed = settingsFile()[LoginSettings::kPassword].asString();
    sealed[sealed.size() / 2] = sealed[sealed.size() / 2] == 'x' ? 'y' : 'x';
    settings().setText(LoginSettings::kPassword, sealed);
    settings().flush();
    // The game login the answer sent is over before the log is read.
    ASSERT_TRUE(settle());
    clearLog();

    // Starts with text in it, to show that a failed read empties the string and does not leave the
    // caller with an old password.
    std::string password = "left over";
    EXPECT_FALSE(storedPassword(password));
    EXPECT_EQ(password, "");
    // The failed read is reported in exactly one log line, which is why the log was cleared just
    // before.
    EXPECT_EQ(logLines().size(), 1u) << ::testing::PrintToString(logLines());

    // A missing key gives the same answer as one that does not open, so callers need a single
    // check.
    settings().removeKey(LoginSettings::kPassword);
    settings().flush();
    EXPECT_FALSE(storedPassword(password));
}

TEST_F(LoginReply, LoginNamingNoGameServerToConnectToIsAFailureThatChangesNothing)
{
    struct Row {
        const char* name;
        std::optional<std::pair<std::string, int>> server;
        bool commonNotice;  // else the parse-error notice
    };
    // The bad ports lie outside 1 to 65535, on both sides, and an address must be four numbers up
    // to 255 with nothing around them. The last row passes the length 11 explicitly, so the zero
    // byte stays in the string; read as a C string it would pass for 10.0.0.1.
    const std::vector<Row> rows = {
        { "no game server", std::nullopt, true },
        { "an empty address", std::pair { std::string(""), 20203 }, false },
        { "port 0", std::pair { std::string("127.0.0.1"), 0 }, false },
        { "a negative port", std::pair { std::string("127.0.0.1"), -1 }, false },
        { "port 65536", std::pair { std::string("127.0.0.1"), 65536 }, false },
        { "a host name", std::pair { std::string("localhost"), 20203 }, false },
        { "three parts", std::pair { std::string("10.0.1"), 20203 }, false },
        { "a part above 255", std::pair { std::string("10.0.0.256"), 20203 }, false },
        { "trailing text", std::pair { std::string("10.0.0.1 ;x"), 20203 }, false },
        { "a zero byte inside", std::pair { std::string("10.0.0.1\0.9", 11), 20203 }, false },
    };
    // A proper account is set, so the game server alone can be the cause of the failures.
    namedAccount();
    // Taken once before the loop: no row may change the file or the current server, so all are
    // compared with the same start.
    const std::string before = settingsText();
    const std::string currentServer = net->getServerUrl();
    const int currentPort = net->getServerPort();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A value the reply does not give, so the 3 below cannot be left from the previous row.
        user->setLoginFinish(-1);
        receive(gatewayReply(loginSuccess(row.server)));
        // A reply with no server at all counts as code 900 and gets the common notice with that
        // number. A server that is present but unusable gets the parse notice.
        if (row.commonNotice)
            expectPopBox(text("commonErrorTitle") + "900", text("commonErrorServer"), PopBoxTag::kParseNotice);
        else
            expectPopBox(text("parseError"), text("parseErrorDesc"), PopBoxTag::kParseNotice);
        closePopBoxes();
        EXPECT_EQ(user->getLoginFinish(), 3);
        // The reply did name player 5150, so a 0 here shows that the server is checked before the
        // id is taken over.
        EXPECT_EQ(user->getUserID(), 0u);
        EXPECT_EQ(settingsText(), before);
        EXPECT_EQ(net->getServerUrl(), currentServer);
        EXPECT_EQ(net->getServerPort(), currentPort);
        EXPECT_FALSE(loadingShown());
    }
    // Looked at after all rows: not one of them may have led to a game login.
    EXPECT_TRUE(requests().empty());
}

TEST_F(LoginReply, NamedLoginWithoutAnAccountShowsTheParseNotice)
{
    user->setUserType(1);
    // The game server in the reply is good and the account is missing, so there is nothing to
    // store for the next start. The whole login must then be refused, before the id, the file or a
    // request is touched.
    user->setAccount(nullptr);
    const std::string before = settingsText();
    receive(gatewayReply(loginSuccess(std::pair { std::string("127.0.0.1"), gamePort() })));
    expectPopBox(text("parseError"), text("parseErrorDesc"), PopBoxTag::kParseNotice);
    EXPECT_EQ(settingsText(), before);
    EXPECT_EQ(user->getUserID(), 0u);
    EXPECT_TRUE(requests().empty());
    EXPECT_FALSE(loadingShown());
}

TEST_F(LoginReply, LoginFailureCodes)
{
    // A row gives the code and the user type it meets. The other fields say what follows: screens
    // opened, a notice if there is one, whether the server list is requested, and the user type
    // left behind.
    struct Row {
        const char* name;
        std::optional<unsigned> code;
        int userType;
        Texts opened;
        std::optional<std::pair<std::string, std::string>> notice;  // title, message
        bool askForServerList;
        int userTypeAfter;
    };
    // The common box puts the code directly behind this title, so the expected title is the text
    // plus, for example, 1000.
    const std::string numbered = text("commonErrorTitle");
    const std::vector<Row> rows = {
        { "1001 device-bound: no character yet, the server list", 1001, 2, {}, std::nullopt, true, 2 },
        { "1001 named: the navigation screen, no notice", 1001, 1, { "open navigation()" }, std::nullopt, false, 1 },
        { "1002: the update alert", 1002, 1, { "open versionAlert()" }, std::nullopt, false, 1 },
        { "1004: device-bound from now on, the server list", 1004, 1, {}, std::nullopt, true, 2 },
        { "1005: blocked", 1005, 1, {}, std::pair { text("LoginError"), text("LoginAccountBlack") }, false, 1 },
        { "1000: the common box", 1000, 1, {}, std::pair { numbered + "1000", text("parseErrorDesc") }, false, 1 },
        { "901: the common box", 901, 2, {}, std::pair { numbered + "901", text("commonErrorServer") }, false, 2 },
        { "no failure body: code 0", std::nullopt, 1, {}, std::pair { numbered + "0", text("parseErrorDesc") }, false,
          1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // With the key gone, finding it after the reply means that this row wrote it.
        settings().removeKey(LoginSettings::kDeviceBound);
        settings().flush();
        user->setUserType(row.userType);
        user->setLoginFinish(-1);
        // The answer to an earlier row's server list request may have opened a screen; its entry
        // must not count for this row.
        journal.clear();
        const std::size_t sent = requests().size();
        // The client starts on the game port, so a server list request seen on the gateway port
        // shows that it switched back.
        net->setServerPort(gamePort());

        receive(gatewayReply(loginFailure(row.code)));

        EXPECT_EQ(user->getLoginFinish(), 3);
        EXPECT_EQ(opened(), row.opened);
        // Code 1004 turns a named account, type 1, into a device-bound one, type 2. The other rows
        // must keep the type they came with.
        EXPECT_EQ(user->getUserType(), row.userTypeAfter);
        // The flag may be in the file only for the codes that ask for the server list; a plain
        // failure must not mark the account as device-bound.
        EXPECT_EQ(settingsFile().isMember(LoginSettings::kDeviceBound), row.askForServerList);
        if (row.askForServerList) {
            EXPECT_TRUE(settingsFile()[LoginSettings::kDeviceBound].asBool());
            ASSERT_TRUE(waitForRequests(sent + 1));
            const testserver::ReceivedRequest list = requests().back();
            EXPECT_EQ(list.port, gatewayPort());
            EXPECT_EQ(list.envelope.mgateway_block().type(), gateway_block::MSG_SERVERLIST);
            // Exactly one overlay: the one for the failed login is gone and the one for the list
            // request is up. A second would stay on the screen after the list arrives.
            EXPECT_EQ(scenes->getLoadingCount(), 1);
        } else {
            // The other codes end the login without a new request.
            EXPECT_EQ(requests().size(), sent);
        }
        step();  // a screen opened above takes the notice along
        if (row.notice)
            expectPopBox(row.notice->first, row.notice->second, PopBoxTag::kParseNotice);
        else
            expectNoPopBox();
        // Lets a list request finish, so its late answer cannot land in the next row.
        ASSERT_TRUE(settle());
        closePopBoxes();
    }
}

// --- The server list ---------------------------------------------------------------------

TEST_F(LoginReply, ServerListOffersTheServersThatCanBeConnectedTo)
{
    // A counted reference, because the array is looked at after the screen's opening call has
    // returned.
    plat::RefPtr<plat::Array> offered;
    int opened = 0;
    // Replaces the recording slot to catch the array handed to the screen. It still returns a
    // recording screen, so opening goes on as usual.
    ScreenRegistry::shared().serverList = [&](plat::Array* servers) -> plat::Layer* {
        offered = servers;
        ++opened;
        return testing_support::RecordingScreen::create("serverList", &journal);
    };
    // Uids count from 1 and the names and links follow from them: the second server has uid 2, the
    // names S2 and s2, and 2 % 3 = 2 links. A server left out can thus be told by its name.
    auto listOf = [](const std::vector<std::pair<std::string, int>>& addresses) {
        gateway_block block;
        block.set_type(gateway_block::MSG_SERVERLIST);
        int uid = 0;
        for (const auto& [ip, port] : addresses) {
            server_address* server = block.mutable_mserverlist_block()->add_game_servers();
            server->set_uid(++uid);
            server->set_ip(ip);
            server->set_port(port);
            server->set_ch_name("S" + std::to_string(uid));
            server->set_en_name("s" + std::to_string(uid));
            server->set_type(7);
            server->set_links(uid % 3);
        }
        return block;
    };
    struct Row {
        const char* name;
        gateway_block reply;
        Texts offeredNames;
        bool notice;
    };
    gateway_block withoutList;
    withoutList.set_type(gateway_block::MSG_SERVERLIST);
    // The last row keeps S1 alone: example.org is a name and not a dotted address, and 70000 is
    // above 65535. Port 1 in the first row is still accepted.
    const std::vector<Row> rows = {
        { "three servers, in reply order", listOf({ { "10.0.0.1", 20301 }, { "10.0.0.2", 20302 }, { "10.0.0.3", 1 } }),
          { "S1", "S2", "S3" }, false },
        { "none", listOf({}), {}, false },
        { "no list block at all", withoutList, {}, false },
        { "servers that cannot be reached are left out, with the parse notice",
          listOf({ { "10.0.0.1", 20301 }, { "example.org", 20302 }, { "10.0.0.3", 70000 } }), { "S1" }, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Reset for each row, so the check for 1 means the screen is opened exactly once per
        // reply, even when there is nothing to offer.
        opened = 0;
        receive(gatewayReply(row.reply));
        step();
        EXPECT_EQ(opened, 1);
        ASSERT_TRUE(offered);
        Texts names;
        for (std::size_t i = 0; i < offered->count(); ++i)
            names.push_back(offered->objectAtIndexAs<ServerDetailData>(i)->get_Ch_Name()->getString());
        EXPECT_EQ(names, row.offeredNames);
        if (row.notice)
            expectPopBox(text("parseError"), text("parseErrorDesc"), PopBoxTag::kParseNotice);
        else
            expectNoPopBox();
        closePopBoxes();
    }
    // Every field of an entry is kept.
    receive(gatewayReply(listOf({ { "10.0.0.1", 20301 }, { "10.0.0.2", 20302 } })));
    // The second entry is used because its values differ from the first one's, which shows that
    // each object is filled from its own entry.
    auto* second = offered->objectAtIndexAs<ServerDetailData>(1);
    EXPECT_EQ(second->get_Uid(), 2);
    EXPECT_EQ(second->get_IP()->getString(), "10.0.0.2");
    EXPECT_EQ(second->get_Port(), 20302);
    EXPECT_EQ(second->get_En_Name()->getString(), "s2");
    EXPECT_EQ(second->get_Type(), 7);
    EXPECT_EQ(second->get_Links(), 2);
}

// --- Registration ------------------------------------------------------------------------

TEST_F(LoginReply, RegistrationSuccessKeepsTheAccountAndLogsIntoTheChosenServer)
{
    for (const AccountCase& row : accountCases()) {
        SCOPED_TRACE(row.name);
        row.account();
        // Both values are set to the opposite of what a registration must leave: a new user whose
        // tutorial is not done.
        user->setIsNewUser(false);
        settings().setBool(LoginSettings::kTutorialDone, true);
        settings().flush();
        const std::size_t sent = requests().size();
        game_block block;
        block.set_type(game_block::MSG_NEW_PLAYER);
        block.mutable_mnew_player_block()->set_type(new_player_block::MSG_NEW_PLAYER_SUCCESS);
        // The success carries the new id and nothing about a server.
        block.mutable_mnew_player_block()->mutable_mnew_player_success()->set_account_uid(kPlayer);
        receive(gameReply(block));

        EXPECT_EQ(user->getUserID(), kPlayer);
        EXPECT_TRUE(user->getIsNewUser());
        const Json::Value file = settingsFile();
        EXPECT_EQ(file[LoginSettings::kAccount].asString(), row.storedAccount);
        EXPECT_EQ(file[LoginSettings::kDeviceBound].asBool(), row.deviceBound);
        EXPECT_FALSE(file[LoginSettings::kTutorialDone].asBool());
        EXPECT_TRUE(plat::KeyStore::isProtected(file[LoginSettings::kPassword].asString()));
        EXPECT_EQ(settingsText().find("veteran-pass"), std::string::npos);
        std::string password;
        EXPECT_TRUE(storedPassword(password));
        EXPECT_EQ(password, row.password);
        // The game login on the server chosen in the list: a new player's.
        ASSERT_TRUE(waitForRequests(sent + 1));
        const testserver::ReceivedRequest login = requests().back();
        // As the reply names no server, the login must go to the port the client was already
        // using.
        EXPECT_EQ(login.port, gamePort());
        EXPECT_EQ(login.envelope.mgame_block().type(), game_block::MSG_LOGIN_GAME);
        EXPECT_FALSE(login.envelope.mgame_block().is_tutorial());
        expectNoPopBox();
    }
}

TEST_F(LoginReply, RegistrationFailuresShowTheirNotices)
{
    // type is part of the row because the last one is not a failure at all. code then serves only
    // as the label in the trace.
    struct Row {
        new_player_block::Type type;
        unsigned code;
        std::string title;
        const char* messageKey;
    };
    const std::string numbered = text("commonErrorTitle");
    // The first three codes have their own message under the login title. The rest show the number
    // in the title, with the server text for 952 and the general text for 1103 and 1234.
    const std::vector<Row> rows = {
        { new_player_block::MSG_NEW_PLAYER_FAILURE, 1100, text("LoginError"), "NewExist" },
        { new_player_block::MSG_NEW_PLAYER_FAILURE, 1101, text("LoginError"), "NicknameSensitive" },
        { new_player_block::MSG_NEW_PLAYER_FAILURE, 1102, text("LoginError"), "NicknameUsed" },
        { new_player_block::MSG_NEW_PLAYER_FAILURE, 1103, numbered + "1103", "parseErrorDesc" },
        { new_player_block::MSG_NEW_PLAYER_FAILURE, 952, numbered + "952", "commonErrorServer" },
        { new_player_block::MSG_NEW_PLAYER_FAILURE, 1234, numbered + "1234", "parseErrorDesc" },
        // A request where a reply belongs.
        { new_player_block::MSG_NEW_PLAYER_REQUEST, 0, text("parseError"), "parseErrorDesc" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        game_block block;
        block.set_type(game_block::MSG_NEW_PLAYER);
        block.mutable_mnew_player_block()->set_type(row.type);
        // Touching the failure body would create it, so the request row leaves it out.
        if (row.type == new_player_block::MSG_NEW_PLAYER_FAILURE)
            block.mutable_mnew_player_block()->mutable_mnew_player_failure()->set_error_code(row.code);
        receive(gameReply(block));
        expectPopBox(row.title, text(row.messageKey), PopBoxTag::kParseNotice);
        closePopBoxes();
        // Still 0, as no row here may take over a player.
        EXPECT_EQ(user->getUserID(), 0u);
    }
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(opened().empty());
}

// --- The game login's player state -------------------------------------------------------

TEST_F(LoginReply, PlayerStateReplacesWhatAnEarlierAccountLeft)
{
    // An earlier login on this run, as another account.
    UserPictureData* cards = user->getPicData();
    // Copies the first card of a built player and renames it, so it is complete and differs from
    // the new cards only by its uid.
    card_info_block oldCard = playerBlock(true).mplayer_cardlist_block().mcard_info_block(0);
    oldCard.set_cardid("old");
    cards->addCardWithBlock(oldCard);
    euipment_info_block oldEquipment = playerBlock(true).meuipment_info_block(0);
    // 999 is neither 71 nor 72, so this piece cannot be mistaken for one in the reply.
    oldEquipment.set_equipment_uid(999);
    user->getEquipmentData()->addEquipmentWithBlock(oldEquipment);
    // The reply has no month_day and zero new mails. These two values must survive it, unlike the
    // cards and the equipment.
    user->setSignInDay(4);
    user->setIsHasMail(true);

    receive(playerReply(playerBlock(true)));

    // One screen and no other: a player whose tutorial is done goes straight to the home screen.
    EXPECT_EQ(opened(), Texts { "open mainMenu()" });
    EXPECT_TRUE(user->getIsBoard());
    EXPECT_FALSE(user->getIsNewUser());
    // Info.
    EXPECT_EQ(user->getLevel(), 32);
    EXPECT_EQ(user->getExp(), 4100);
    EXPECT_EQ(user->getStamina(), 41);
    EXPECT_EQ(user->getMaxStamina(), 60);
    EXPECT_EQ(user->getPower(), 9);
    EXPECT_EQ(user->getMaxPower(), 12);
    EXPECT_EQ(user->getIconID()->getString(), "c2");
    EXPECT_EQ(user->getHonor(), "1010");
    EXPECT_EQ(user->getCoinToday(), 150);
    EXPECT_EQ(user->getCardNum(), 2);
    EXPECT_EQ(user->getMaxCardNum(), 80);
    EXPECT_EQ(user->getFriendData()->getFriendsNum(), 4);
    EXPECT_EQ(user->getFriendData()->getFriendsMaxNum(), 20);
    EXPECT_EQ(user->getStaminaTime(), 1403114400);
    EXPECT_EQ(user->getPowerTime(), 1403114460);
    EXPECT_EQ(user->getEquipmentData()->getMaxLevel(), 30);
    // Resources and items: "5014" the scrolls, "5015" the stones.
    UserProductData* product = user->getProductData();
    EXPECT_EQ(product->getCash(), 900);
    EXPECT_EQ(product->getCoin(), 12000);
    EXPECT_EQ(product->getSoul(), 340);
    EXPECT_TRUE(product->getIsFirst());
    EXPECT_EQ(product->getCoinMax(), 50000);
    // The scrolls come from skill_rouleau and the stones from stone, not from fields named after
    // the item numbers.
    EXPECT_EQ(product->getItemCount(5014), 3);
    EXPECT_EQ(product->getItemCount(5015), 7);
    EXPECT_EQ(product->getItemCount(5009), 5);
    EXPECT_EQ(product->getItemCount(5999), 99);
    // Cards and troop: the earlier account's card is gone.
    ASSERT_NE(cards->getDtCards(), nullptr);
    EXPECT_EQ(cards->getDtCards()->count(), 2u);
    EXPECT_EQ(cards->getCardByUid("old"), nullptr);
    CardData* second = cards->getCardByUid("c2");
    ASSERT_NE(second, nullptr);
    // From the second card of playerBlock: type 20 + 2 and level 10 * 2.
    EXPECT_EQ(second->getTypeID(), 22);
    EXPECT_EQ(second->getLevel(), 20);
    ASSERT_NE(second->getArEquipments(), nullptr);
    EXPECT_EQ(second->getArEquipments()->count(), 2u);
    EXPECT_EQ(cards->getCardMax(), 80);
    ASSERT_EQ(cards->getArTroop()->count(), 2u);
    // The first place of the troop is c2, as in the reply, although c2 is second among the cards.
    EXPECT_EQ(cards->getArTroop()->objectAtIndexAs<plat::String>(0)->getString(), "c2");
    // Equipment: the earlier account's piece is gone.
    UserEquipmentData* equipment = user->getEquipmentData();
    EXPECT_EQ(equipment->getDtEquipData()->count(), 2u);
    EXPECT_EQ(equipment->getEquipment(999), nullptr);
    ASSERT_NE(equipment->getEquipment(72), nullptr);
    EXPECT_EQ(equipment->getEquipment(72)->getCardUid()->getString(), "c2");
    // Counters, flags and events: the later points of an event count.
    EXPECT_TRUE(user->getIsHasBehemoth());
    EXPECT_TRUE(user->getIsHasMail()) << "no new mail leaves the flag as it was";
    EXPECT_EQ(user->getCodeID(), 880077);
    EXPECT_EQ(user->getFriendRequNum(), 1);
    EXPECT_TRUE(user->getIsBossCanGet());
    EXPECT_EQ(user->getSignInDay(), 4) << "absent optional fields keep the stored values";
    plat::Dictionary* events = user->getActivityData()->getDtEvent();
    ASSERT_NE(events, nullptr);
    // Two events from three entries, because the keys are the event types and 3 occurs twice. Keys
    // and points are both kept as text.
    EXPECT_EQ(events->count(), 2u);
    EXPECT_EQ(events->valueForKey("3")->getString(), "30");
    EXPECT_EQ(events->valueForKey("5")->getString(), "20");

    // The optional fields when they come.
    player_block full = playerBlock(true);
    // A count above zero sets the mail flag and the number, where the zero in the first reply left
    // the flag alone.
    full.set_new_mail(3);
    full.set_month_day(6);
    full.set_month_reward("5009,2,26,1");
    full.set_bulletin("3#hello");
    full.set_background_icon("board.png");
    full.set_enable_wbd_shop(true);
    full.set_nickname("Hero");
    full.set_serverzone(2);
    full.set_servername("Dawn");
    // Removes the events to show that, unlike the other absent fields, an absent list clears what
    // was stored.
    full.clear_mactivity_info_block();
    // The first reply left the flag true, so it is lowered here to show that the second one raises
    // it.
    user->setIsHasMail(false);
    receive(playerReply(full));
    EXPECT_TRUE(user->getIsHasMail());
    EXPECT_EQ(user->getNewMailNum(), 3);
    EXPECT_EQ(user->getSignInDay(), 6);
    EXPECT_EQ(user->getSignInReward()->getString(), "5009,2,26,1");
    EXPECT_EQ(user->getBulletin_()->getString(), "3#hello");
    EXPECT_EQ(user->getBackgroundIcon()->getString(), "board.png");
    EXPECT_TRUE(user->getIsShopEnable());
    EXPECT_EQ(user->getNickname()->getString(), "Hero");
    EXPECT_EQ(user->getServerZone(), 2);
    EXPECT_EQ(user->getServerName()->getString(), "Dawn");
    // The dictionary must exist even without events, so readers of the count need no null check
    // after a login.
    ASSERT_NE(user->getActivityData()->getDtEvent(), nullptr);
    EXPECT_EQ(user->getActivityData()->getDtEvent()->count(), 0u) << "no events: an empty dictionary";
    EXPECT_TRUE(logHas("nickname = Hero"));
}

TEST_F(LoginReply, NewPlayerStartsTheTutorialWithTheStartingCards)
{
    // The starting cards are not in the reply, whose cards are c1 and c2. The game's tables are
    // loaded first so the client can build them.
    testing_support::PackTables tables;
    std::string error;
    ASSERT_TRUE(tables.load(error)) << error;
    receive(playerReply(playerBlock(false)));

    EXPECT_TRUE(user->getIsNewUser());
    EXPECT_EQ(user->getNewStep(), 1);
    UserPictureData* cards = user->getPicData();
    ASSERT_NE(cards->getDtCards(), nullptr);
    // The reply also has two cards, so the count alone proves little; the uids 4 and 3 show that
    // the starting cards took their place.
    EXPECT_EQ(cards->getDtCards()->count(), 2u);
    EXPECT_EQ(cards->getCardByUid("4")->getTypeID(), 26);
    EXPECT_EQ(cards->getCardByUid("3")->getTypeID(), 116);
    // Fatal, because front() on an empty list would be undefined.
    ASSERT_FALSE(opened().empty());
    // Only the beginning of the entry is compared, so the arguments of the guide's opening do not
    // matter.
    EXPECT_EQ(opened().front().rfind("open guide", 0), 0u) << opened().front();
    EXPECT_FALSE(user->getIsBoard());
}

TEST_F(LoginReply, HomeRefreshStoresTheHomeScreensStateAndOpensIt)
{
    // An event that the first refresh does not mention, stored so that its removal can be seen.
    user->getActivityData()->setEventPoints(5, 40);
    user->setSignInDay(4);
    // Lowered first, because the board must stay closed without a sign-in day and open with one.
    user->setIsBoard(false);

    // Without events the stored ones go; without month_day the day and board stay.
    game_block block;
    block.set_type(game_block::MSG_GAMESERVER_MAINUI);
    *block.mutable_mgame_mainui_block() = homeRefresh();
    receive(gameReply(block));
    EXPECT_EQ(opened(), Texts { "open mainMenu()" });
    EXPECT_EQ(user->getLevel(), 32);
    EXPECT_EQ(user->getProductData()->getItemCount(5015), 7);
    EXPECT_FALSE(user->getIsHasBehemoth());
    EXPECT_TRUE(user->getIsHasMail());
    EXPECT_EQ(user->getFriendRequNum(), 3);
    // Absent from the refresh, so the stored day stays. The events, also absent, are emptied
    // instead.
    EXPECT_EQ(user->getSignInDay(), 4);
    EXPECT_FALSE(user->getIsBoard());
    ASSERT_NE(user->getActivityData()->getDtEvent(), nullptr);
    EXPECT_EQ(user->getActivityData()->getDtEvent()->count(), 0u);

    // With them: the events replace, the sign-in day opens the board.
    game_mainui_block& refresh = *block.mutable_mgame_mainui_block();
    // refresh refers into block, so these additions go out with the next gameReply while the
    // earlier fields stay as they were.
    refresh.set_month_day(7);
    refresh.set_nickname("Hero");
    activity_info_block* event = refresh.add_mactivity_info_block();
    event->set_event_type(3);
    event->set_point_activity(12);
    receive(gameReply(block));
    EXPECT_EQ(user->getSignInDay(), 7);
    EXPECT_TRUE(user->getIsBoard());
    EXPECT_EQ(user->getNickname()->getString(), "Hero");
    // The 12 points replace what was stored and are not added to it.
    EXPECT_EQ(user->getActivityData()->getDtEvent()->valueForKey("3")->getString(), "12");
}

TEST_F(LoginReply, SessionTimeOutIsAnsweredWithOneHomeRefreshWhoseReplyOpensTheHomeScreen)
{
    user->setUserID(kPlayer);
    game_block timeout;
    timeout.set_type(game_block::MSG_GAMESERVER_TIMEOUT);
    // The scripted replies are used in order: the time-out answers the first request and the
    // refresh the second.
    serverReplies(gameReply(timeout));
    game_block refresh;
    refresh.set_type(game_block::MSG_GAMESERVER_MAINUI);
    *refresh.mutable_mgame_mainui_block() = homeRefresh();
    serverReplies(gameReply(refresh));

    // Any game request would do here; the boss list is only the one that meets the time-out.
    LoadingService::RequestForBossList();
    ASSERT_TRUE(settle());
    const std::vector<testserver::ReceivedRequest> sent = requests();
    // The original request and one refresh. More would mean that the client repeats itself, fewer
    // that the time-out went unanswered.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].envelope.mgame_block().type(), game_block::MSG_GAMESERVER_MAINUI);
    EXPECT_EQ(opened(), Texts { "open mainMenu()" });
    EXPECT_EQ(user->getLevel(), 32);
    // The overlay must be gone after both exchanges, and the player sees no notice about the
    // time-out.
    EXPECT_FALSE(loadingShown());
    expectNoPopBox();
}

}  // namespace
