// The desktop host's play checks over the game: requests built while the
// loading overlay is up, and the overlay or the touch blocker left up.
#include "desktop/PlayChecks.h"

#include "support/RecordingScreens.h"
#include "support/ScreenFixture.h"
#include "support/ScreenReplies.h"

#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "net/GameNetConnect.h"
#include "net/LoadingService.h"
#include "platform/app/Director.h"
#include "tools/testserver/ScriptedHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using google::protobuf::game_block;

// Runs the checks against the game that the base fixture sets up. PlayChecks is given two
// callbacks: one receives a kind and a text, joined here as "kind: text" in a list, and the other
// tells where the play is at that moment.
class PlayChecksTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A skip in the base class only returns from the base's own function, so it has to be
        // asked for here before the rest of the setup goes on.
        if (IsSkipped())
            return;
        testing_support::registerRecordingScreens(ScreenRegistry::shared(), journal);
        openScreen([] { SceneMgr::goSettingUI(); });
        // Every request not scripted otherwise: an empty game login reply,
        // which changes nothing.
        handler->setFallback([](const testserver::ReceivedRequest&) {
            game_block login;
            login.set_type(game_block::MSG_LOGIN_GAME);
            return testserver::Action::reply(gameReply(login));
        });
        // Both callbacks hold the fixture, not copies of its fields, so a test can change the
        // place between two requests and the next report shows the new one.
        checks = std::make_unique<desktop::PlayChecks>(
            [this](const std::string& kind, const std::string& what) { reports.push_back(kind + ": " + what); },
            [this] { return where; });
    }

    void TearDown() override
    {
        // The checks go first, as they watch the game that the base class then takes down.
        checks.reset();
        ScreenFixture::TearDown();
    }

    std::vector<std::string> journal;
    std::vector<std::string> reports;
    std::string where = "at step 3 (tap 100,200)";
    std::unique_ptr<desktop::PlayChecks> checks;
};

TEST_F(PlayChecksTest, ARequestBuiltWhileTheOverlayIsUpIsReportedWithItsNameAndStep)
{
    LoadingService::RequestForBossList();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(reports.empty()) << "its own overlay does not count";

    // The overlay up without a request of its own, as the loading screen raises it.
    scenes->showLoading();
    where = "at step 4 (back)";
    // The first request finds the one level raised by hand. It then adds a level of its own, and
    // as no reply is handled in between, the second request finds a count of 2.
    LoadingService::RequestForBossList();
    LoadingService::LoadingGame();
    EXPECT_EQ(reports, (std::vector<std::string> {
                           "request-under-overlay: MSG_GAMESERVER_BOSS/MSG_BOSS_ENTER/MSG_BOSS_ENTER_REQUEST sent "
                           "at step 4 (back) while the loading overlay is up (loading count 1)",
                           "request-under-overlay: MSG_LOGIN_GAME sent at step 4 (back) while the loading overlay is "
                           "up (loading count 2)" }));
    // The replies take down the levels of their own requests; the one raised by hand has to be
    // taken down by hand.
    ASSERT_TRUE(settle());
    scenes->hideLoading();
}

TEST_F(PlayChecksTest, AReplysParserMaySendTheNextRequestWhileItsOwnOverlayStillCounts)
{
    // The server dropped the session: the reply's parser asks for the home screen.
    game_block timeout;
    timeout.set_type(game_block::MSG_GAMESERVER_TIMEOUT);
    // Only the next request gets this reply. The home request that follows from it is answered by
    // the fallback, so the exchange comes to an end.
    serverReplies(gameReply(timeout));
    LoadingService::RequestForBossList();
    ASSERT_TRUE(settle());
    ASSERT_EQ(requests().size(), 2u) << "the home refresh followed";
    EXPECT_TRUE(reports.empty()) << reports.front();

    // A second request out beside the one being answered still counts.
    serverReplies(gameReply(timeout));
    holdUnanswered();
    LoadingService::RequestForBossList();
    ASSERT_TRUE(waitForRequests(3));
    // Raised only once the third request is out, after the two from the first half, so that
    // request itself is not reported. When its reply is parsed, the count holds one level more
    // than the reply's own, and the home request sent from there is reported.
    scenes->showLoading();
    ASSERT_TRUE(stepUntil([this] { return !reports.empty(); }));
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix and leaves the place and the count open.
    EXPECT_EQ(reports.front().rfind("request-under-overlay: MSG_GAMESERVER_MAINUI sent", 0), 0u) << reports.front();
    endOutstanding();
}

TEST_F(PlayChecksTest, EndCheckFindsTheOverlayOrTheBlockerLeftUpExceptInTheBackground)
{
    struct Row {
        const char* name;
        bool overlay;
        bool blocker;
        bool background;
        std::vector<std::string> reports;
    };
    // The ending is the name handed to the end check, put after "on".
    const std::string on = " on 1037 SettingLayer";
    const std::vector<Row> rows = {
        { "nothing up", false, false, false, {} },
        { "the overlay", true, false, false,
          { "overlay-left-up: the loading overlay is still up 31 s after the last step (loading count 1)" + on } },
        { "the blocker", false, true, false,
          { "blocker-left-up: the touch blocker is still up 31 s after the last step" + on } },
        { "both", true, true, false,
          { "overlay-left-up: the loading overlay is still up 31 s after the last step (loading count 1)" + on,
            "blocker-left-up: the touch blocker is still up 31 s after the last step" + on } },
        { "both, the app in the background", true, true, true, {} },
    };
    where = "31 s after the last step";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        reports.clear();
        if (row.overlay)
            scenes->showLoading();
        if (row.blocker)
            scenes->canNotTouch();
        // A stopped frame loop is how the checks see the app in the background.
        if (row.background)
            plat::Director::getInstance().stopFrameLoop();
        checks->checkEnd("1037 SettingLayer");
        // Started again after each row, so that a background row cannot silence the rows after it.
        plat::Director::getInstance().startFrameLoop();
        EXPECT_EQ(reports, row.reports);
        // Loading is counted, so the level is taken back only where this row raised one; the touch
        // blocker is released in every row.
        if (row.overlay)
            scenes->hideLoading();
        scenes->canTouch();
    }
}

TEST_F(PlayChecksTest, OnceTheChecksEndNothingIsWatchedAndRepliesGoTheUsualWay)
{
    // Ended before anything is raised: the same overlay and request that gave a report in the
    // first test must now give none.
    checks.reset();
    scenes->showLoading();
    LoadingService::RequestForBossList();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(reports.empty());
    // The request raised the count from 1 to 2 and its reply brought it back, leaving the level
    // raised by hand.
    EXPECT_EQ(scenes->getLoadingCount(), 1) << "the reply was parsed and hid its own level";
    scenes->hideLoading();
}

}  // namespace
