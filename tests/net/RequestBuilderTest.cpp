/*
 * Drives the LoadingService request builders and compares what the local game server receives with
 * envelopes written out by hand. Most tests are tables: sentBy() runs one builder and returns the
 * envelope the server parsed, game() builds the expected one, and the overlay count in scenes
 * tells whether the player is blocked meanwhile. settle() follows the sends, because a reply still
 * under way would change the overlay count that a later check reads. The last three tests cover
 * the send observer, the choice of push token and the choice of ranking, which depend on state
 * held in UserData or RequestEnvelope.
 */
#include "RequestFixture.h"

#include "BuildConfig.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "support/RecordingScreens.h"
#include "data/player/UserData.h"
#include "net/GameNetConnect.h"
#include "net/LoadingService.h"
#include "net/RequestEnvelope.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "tools/testserver/ScriptedHandler.h"
#include "tools/testserver/TestServer.h"

#include "protocol_block.pb.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace google::protobuf;

using RequestBuilder = RequestFixture;

// Runs the builders that raise the loading overlay. Each row pairs one call with the full envelope
// it must produce, so a field that is missing, added or changed fails the row even when the server
// would have accepted the request.
TEST_F(RequestBuilder, NavigationRequestsCarryExactlyTheirFields)
{
    struct Row {
        const char* name;
        std::function<void()> send;
        protocol_block expected;
    };
    // game() already supplies the envelope type, the version, the block type and the player's id,
    // so each row fills in just what is particular to its request. Nested blocks carry a type of
    // their own at each level: the tower row sets MSG_TOWER_ENTER on the tower block and
    // MSG_TOWER_ENTER_REQUEST on the leaf below it.
    const std::vector<Row> rows = {
        { "home refresh", [] { LoadingService::RequestForBacktoMainUI(); },
          game(game_block::MSG_GAMESERVER_MAINUI, [](game_block& b) { b.set_device_token(BuildConfig::kHomeRefreshToken); }) },
        { "tower", [] { LoadingService::RequestForEnterTowerMainUI(); },
          game(game_block::MSG_BOSS_TOWER,
               [](game_block& b) {
                   boss_tower_block* tower = b.mutable_mboss_tower_block();
                   tower->set_type(boss_tower_block::MSG_TOWER_ENTER);
                   tower->mutable_mtower_enter_block()->set_type(tower_enter_block::MSG_TOWER_ENTER_REQUEST);
               }) },
        { "boss list", [] { LoadingService::RequestForBossList(); },
          game(game_block::MSG_GAMESERVER_BOSS,
               [](game_block& b) {
                   game_boss_block* boss = b.mutable_mgame_boss_block();
                   boss->set_type(game_boss_block::MSG_BOSS_ENTER);
                   boss->mutable_mboss_enter_block()->set_type(boss_enter_block::MSG_BOSS_ENTER_REQUEST);
               }) },
        { "boss info", [] { LoadingService::RequestForBossInfoWithBossID(plat::String::create("b77")); },
          game(game_block::MSG_GAMESERVER_BOSS,
               [](game_block& b) {
                   game_boss_block* boss = b.mutable_mgame_boss_block();
                   boss->set_type(game_boss_block::MSG_BOSS_INFO);
                   boss->mutable_mboss_info_block()->set_type(boss_info_block::MSG_BOSS_INFO_REQUEST);
                   boss->mutable_mboss_info_block()->set_boss_uid("b77");
               }) },
        { "boss info without a uid", [] { LoadingService::RequestForBossInfoWithBossID(nullptr); },
          game(game_block::MSG_GAMESERVER_BOSS,
               [](game_block& b) {
                   game_boss_block* boss = b.mutable_mgame_boss_block();
                   boss->set_type(game_boss_block::MSG_BOSS_INFO);
                   boss->mutable_mboss_info_block()->set_type(boss_info_block::MSG_BOSS_INFO_REQUEST);
                   // A null uid goes out as an empty text, with the field still set. The debug
                   // text prints a set field even when it is empty, so a builder that left
                   // boss_uid out would not match this row.
                   boss->mutable_mboss_info_block()->set_boss_uid("");
               }) },
        { "PvP hub", [] { LoadingService::RequestForEnterPVP(); },
          game(game_block::MSG_GAMESERVER_PVP,
               [](game_block& b) {
                   b.mutable_mgame_pvp_block()->set_type(game_pvp_block::MSG_PVP_ENTER);
                   b.mutable_mgame_pvp_block()->mutable_mpvp_enter_block()->set_type(pvp_enter_block::MSG_PVP_ENTER_REQUEST);
               }) },
        { "PvP list", [] { LoadingService::RequestForPVPList(); },
          game(game_block::MSG_GAMESERVER_PVP,
               [](game_block& b) {
                   b.mutable_mgame_pvp_block()->set_type(game_pvp_block::MSG_PVP_LIST);
                   b.mutable_mgame_pvp_block()->mutable_mpvp_list_block()->set_type(pvp_list_block::MSG_PVP_LIST_REQUEST);
               }) },
        { "PvP record", [] { LoadingService::RequestForGrade(); },
          game(game_block::MSG_GAMESERVER_PVP,
               [](game_block& b) {
                   b.mutable_mgame_pvp_block()->set_type(game_pvp_block::MSG_PVP_GRADE);
                   b.mutable_mgame_pvp_block()->mutable_mpvp_grade_block()->set_type(pvp_grade_block::MSG_PVP_GRADE_REQUEST);
               }) },
        { "mail", [] { LoadingService::RequestForMailList(); },
          game(game_block::MSG_GAMESERVER_MAIL,
               [](game_block& b) {
                   b.mutable_mgame_mail_block()->set_type(game_mail_block::MSG_MAIL_LIST);
                   b.mutable_mgame_mail_block()->mutable_mmail_list_block()->set_type(mail_list_block::MSG_MAIL_LIST_REQUEST);
               }) },
        { "ranking page", [] { LoadingService::requestForRankListNum(11, 5); },
          game(game_block::MSG_GAMESERVER_TOP10,
               [](game_block& b) {
                   game_top10_block* top10 = b.mutable_mgame_top10_block();
                   top10->set_type(game_top10_block::MSG_TOP10_REQUEST);
                   // The page base and the rank type go out as passed: 11 and 5 here. The overload
                   // without a rank type picks it itself and has its own test below.
                   top10->set_base_num(11);
                   top10->set_rank_type(5);
               }) },
        { "stage modes", [] { LoadingService::RequestForStageEnter(); },
          game(game_block::MSG_GAMESERVER_STAGE,
               [](game_block& b) {
                   b.mutable_mgame_stage_block()->set_type(game_stage_block::MSG_GAME_STAGE_ENTER);
                   b.mutable_mgame_stage_block()->mutable_mstage_enter_block()->set_type(stage_enter_block::MSG_ENTER_REQUEST);
               }) },
        { "stage line", [] { LoadingService::RequestForStageBattle(1); },
          game(game_block::MSG_GAMESERVER_STAGE,
               [](game_block& b) {
                   game_stage_block* stage = b.mutable_mgame_stage_block();
                   stage->set_type(game_stage_block::MSG_GAME_STAGE_BATTLE);
                   stage_battle_block* battle = stage->mutable_mstage_battle_block();
                   battle->set_type(stage_battle_block::MSG_STAGE_BATTLE_REQUEST);
                   battle->mutable_mstage_battle_request()->set_stage_type(1);
               }) },
    };
    // The overlay has to be checked before settle(), since the reply is what takes it down. The
    // settle() is asserted because going on with a reply outstanding would let one row's overlay
    // count against the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        protocol_block sent = sentBy(row.send);
        EXPECT_EQ(sent.ShortDebugString(), row.expected.ShortDebugString());
        EXPECT_TRUE(loadingShown()) << "behind the loading overlay";
        ASSERT_TRUE(settle());
        EXPECT_FALSE(loadingShown());
    }
}

// The flag on the wire is the opposite of the one held: a new user (true) sends is_tutorial false,
// and a user past the tutorial sends true. The login also differs from the requests above in
// raising no overlay.
TEST_F(RequestBuilder, GameLoginSendsTheTutorialStateWithoutTheOverlay)
{
    UserData* user = UserData::sharedUserData();
    for (bool newUser : { true, false }) {
        SCOPED_TRACE(newUser ? "in the tutorial" : "past the tutorial");
        user->setIsNewUser(newUser);
        protocol_block sent = sentBy([] { LoadingService::LoadingGame(); });
        protocol_block expected = game(game_block::MSG_LOGIN_GAME, [newUser](game_block& b) {
            b.set_is_tutorial(!newUser);
            b.set_device_token(BuildConfig::kGameLoginToken);
        });
        EXPECT_EQ(sent.ShortDebugString(), expected.ShortDebugString());
        EXPECT_FALSE(loadingShown());
        // The reply hides an overlay that this login never showed. The count must stop at 0 there;
        // at -1, the next request's show would bring it to 0 and its overlay would not count as
        // up.
        ASSERT_TRUE(settle());
        EXPECT_EQ(scenes->getLoadingCount(), 0) << "its reply's hide leaves the count at 0";
    }
}

// Pins when the observer runs: after the envelope is filled, and before the overlay of the same
// request is counted. It also covers a login, which has no overlay, and removal of the observer by
// passing nullptr.
TEST_F(RequestBuilder, SendObserverSeesEachEnvelopeBeforeItsOverlayGoesUp)
{
    struct Seen {
        game_block::Type type;
        int loadingCount;
    };
    std::vector<Seen> seen;
    RequestEnvelope::setSendObserver([&](const protocol_block& envelope) {
        // The count is read inside the callback, since by the time sentBy() returns the tower
        // request's overlay may be up already. Reading it later could not tell the two orders
        // apart.
        seen.push_back({ envelope.mgame_block().type(), scenes->getLoadingCount() });
    });
    sentBy([] { LoadingService::RequestForEnterTowerMainUI(); });
    // Lets the tower's overlay go down first. Otherwise the login's sample could read 1 from the
    // earlier request and not from its own.
    ASSERT_TRUE(settle());
    sentBy([] { LoadingService::LoadingGame(); });
    ASSERT_TRUE(settle());
    // The observer holds references to this test's locals, so it must not outlive them. The boss
    // list request that follows proves the removal: three requests are sent and two are seen.
    RequestEnvelope::setSendObserver(nullptr);
    sentBy([] { LoadingService::RequestForBossList(); });
    ASSERT_TRUE(settle());
    ASSERT_EQ(seen.size(), 2u) << "none once it is removed";
    EXPECT_EQ(seen[0].type, game_block::MSG_BOSS_TOWER);
    EXPECT_EQ(seen[0].loadingCount, 0) << "seen before its own overlay";
    EXPECT_EQ(seen[1].type, game_block::MSG_LOGIN_GAME);
    EXPECT_EQ(seen[1].loadingCount, 0);
}

// The held token is sent only when boss notifications are allowed and a token exists. With either
// one lacking, each request falls back to its own placeholder, and the two placeholders differ
// between login and home refresh.
TEST_F(RequestBuilder, PushTokenReplacesThePlaceholderOnlyWhileBossNotificationsAreAllowed)
{
    struct Row {
        bool pushBoss;
        const char* token;
        const char* loginSends;
        const char* refreshSends;
    };
    const std::vector<Row> rows = {
        { true, "device-push-token", "device-push-token", "device-push-token" },
        { false, "device-push-token", BuildConfig::kGameLoginToken, BuildConfig::kHomeRefreshToken },
        { true, nullptr, BuildConfig::kGameLoginToken, BuildConfig::kHomeRefreshToken },
    };
    // The lengths matter beyond this test: the byte strings in SessionRequestTest.cpp write them
    // out as length prefixes, 09 for the login placeholder and 07 for the refresh one.
    EXPECT_EQ(std::string(BuildConfig::kGameLoginToken).size(), 9u);
    EXPECT_EQ(std::string(BuildConfig::kHomeRefreshToken).size(), 7u);
    UserData* user = UserData::sharedUserData();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pushBoss ? "allowed" : "not allowed") + (row.token ? " with a token" : ""));
        user->setIsCanPushBoss(row.pushBoss);
        // A null token is stored explicitly for the third row, because the user data is shared and
        // would still hold the token of the row before.
        user->setDeviceToken(row.token ? plat::String::create(row.token) : nullptr);
        EXPECT_EQ(sentBy([] { LoadingService::LoadingGame(); }).mgame_block().device_token(), row.loginSends);
        EXPECT_EQ(sentBy([] { LoadingService::RequestForBacktoMainUI(); }).mgame_block().device_token(),
                  row.refreshSends);
        ASSERT_TRUE(settle());
    }
}

// Covers the overload that takes only the page base. It derives the rank type from the event
// dictionary, sends it, and stores the same number in the fight data.
TEST_F(RequestBuilder, RankingPageAsksForTheEventRankingWhileTheEventRuns)
{
    struct Row {
        const char* name;
        std::function<void(UserActivityData*)> events;
        unsigned rankType;
    };
    // The key decides, not the text stored under it. An entry under "5" gives rank type 5 although
    // its text is "0"; an entry under "3" with the text "40" gives 3, the same as having no
    // dictionary.
    const std::vector<Row> rows = {
        { "no event dictionary", [](UserActivityData* a) { a->setDtEvent(nullptr); }, 3 },
        { "other events", [](UserActivityData* a) {
             plat::Dictionary* events = plat::Dictionary::create();
             events->setObject(plat::String::create("40"), "3");
             a->setDtEvent(events);
         },
          3 },
        { "the ranking event", [](UserActivityData* a) {
             plat::Dictionary* events = plat::Dictionary::create();
             events->setObject(plat::String::create("0"), "5");
             a->setDtEvent(events);
         },
          5 },
    };
    UserData* user = UserData::sharedUserData();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.events(user->getActivityData());
        // Zero is neither of the expected types, so the value checked below must have been stored
        // by this request and cannot be left over from the previous row.
        user->getFightData()->setrankCurType(0);
        protocol_block sent = sentBy([] { LoadingService::requestForRankListNum(21); });
        EXPECT_EQ(sent.mgame_block().mgame_top10_block().base_num(), 21u);
        EXPECT_EQ(sent.mgame_block().mgame_top10_block().rank_type(), row.rankType);
        EXPECT_EQ(user->getFightData()->getrankCurType(), static_cast<int>(row.rankType)) << "stored for the screen";
        ASSERT_TRUE(settle());
    }
}

}  // namespace
