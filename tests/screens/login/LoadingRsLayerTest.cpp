/*
 * Follows the resource loading screen from its opening to the login, stepping frames at 60 to the
 * second. Opening copies the archives, the first one-second tick loads the tables, and the second
 * shows the start prompt and starts the music. From then on a tap either logs in with the stored
 * account or opens the navigation screen. The login tests write the account to the settings file
 * before the screen is opened, since the tap acts on what is stored.
 */
#include "screens/login/LoadingRsLayer.h"

#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "data/tables/BaseData.h"
#include "data/player/UserData.h"
#include "data/tables/TableLoading.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/String.h"
#include "platform/files/FileUtils.h"
#include "platform/scene/Scene.h"
#include "platform/settings/SettingsStore.h"
#include "net/GameWebService.h"
#include "platform/network/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LoadingScreen : public ScreenFixture {
protected:
    LoadingRsLayer* open()
    {
        openScreen([] { SceneMgr::goResLoadingUI(); });
        plat::Scene* scene = runningScene();
        // The layer is the first child of the running scene. A missing scene, an empty one or a
        // first child of another type gives null, which the tests assert against before using the
        // pointer.
        return scene && scene->getChildrenCount() ? dynamic_cast<LoadingRsLayer*>(scene->getChildren().front().get())
                                                 : nullptr;
    }
    // Opens the screen and steps to its start prompt.
    LoadingRsLayer* openToPrompt()
    {
        LoadingRsLayer* screen = open();
        // Two seconds of frames cover both ticks, the one that loads the tables and the one that
        // shows the prompt.
        step(2 * 60);
        return screen;
    }
    static int tablesLoaded()
    {
        int loaded = 0;
        // Each table entry holds a pointer to a BaseData getter, and a table counts as loaded once
        // its getter returns non-null. The getters do not load on demand, or the count of 0 before
        // the first tick could not hold.
        for (const GameTable& table : gameTables())
            loaded += (BaseData::shareBaseData()->*table.get)() != nullptr;
        return loaded;
    }
    static void storeAccount(const char* account, const char* password, bool deviceBound)
    {
        plat::SettingsStore& settings = plat::SettingsStore::getInstance();
        settings.setText("accoutForGrailwick", account);
        settings.setText("passwordForGrailwick", password);
        settings.setBool("macForGrailwick", deviceBound);
        settings.flush();
    }
    // Names the layer by type because this screen has no screen id to compare; an empty text means
    // that no layer is running.
    [[nodiscard]] std::string screenType() const
    {
        plat::Scene* scene = runningScene();
        return scene && scene->getChildrenCount() ? scene->getChildren().front()->getTypeName() : "";
    }
};

TEST_F(LoadingScreen, CopiesTheArchivesLoadsTheTablesAtTheFirstTickAndPromptsAtTheSecond)
{
    LoadingRsLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getStep(), LoadingRsLayer::kStepStart);
    plat::FileUtils& files = plat::FileUtils::getInstance();
    // The archives must be in the writable folder as soon as the screen is open, before any tick.
    for (const char* archive : { "headicon.zip", "gachabg.zip", "itemicon.zip", "monpic.zip", "sbg.zip", "data.zip" })
        EXPECT_TRUE(files.existsInWritableFolder(archive)) << archive;
    for (const char* part : { "background", "effect", "title" })
        EXPECT_NE(find(part), nullptr) << part;
    expectLabel("build", "build:20140730");
    expectLabel("version", "Version:1.2.1");
    EXPECT_EQ(tablesLoaded(), 0);
    EXPECT_FALSE(loadingShown());

    // The 57 and 3 frames bracket the tick: nothing is loaded just before one second, and all the
    // tables are there just after it.
    step(57);  // 0.97 s
    EXPECT_EQ(tablesLoaded(), 0);
    step(3);
    EXPECT_EQ(screen->getStep(), LoadingRsLayer::kStepTablesLoaded);
    EXPECT_EQ(tablesLoaded(), 16);
    EXPECT_TRUE(loadingShown());
    // The prompt and the music belong to the second tick, so both must still be absent while the
    // loading sign shows.
    EXPECT_EQ(find("start"), nullptr);
    EXPECT_FALSE(plat::AudioEngine::getInstance().isBackgroundMusicPlaying());

    step(57);
    EXPECT_TRUE(loadingShown());
    step(3);
    EXPECT_EQ(screen->getStep(), LoadingRsLayer::kStepPromptShown);
    EXPECT_FALSE(loadingShown());
    EXPECT_NE(find("start"), nullptr);
    EXPECT_TRUE(plat::AudioEngine::getInstance().isBackgroundMusicPlaying());
    // A result of 0 from rfind with start position 0 means that the name begins with this text;
    // the ending is left open.
    EXPECT_EQ(plat::AudioEngine::getInstance().getBackgroundMusic().rfind("sound/main_se", 0), 0u);

    // Ticks end there.
    step(3 * 60);
    EXPECT_EQ(screen->getStep(), LoadingRsLayer::kStepPromptShown);
}

TEST_F(LoadingScreen, TapBeforeThePromptDoesNothingAndTheFirstAfterItStartsTheLogin)
{
    LoadingRsLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    // One tap falls before the first tick and one between the two ticks. Neither may open another
    // screen or leave touches blocked, or the tap after the prompt would be lost.
    tapAt({ 320.0f, 480.0f });
    step(60);
    tapAt({ 320.0f, 480.0f });
    step();
    EXPECT_EQ(screenType(), "LoadingRsLayer");
    EXPECT_FALSE(touchBlocked());

    step(60);
    tapAt({ 320.0f, 480.0f });
    step();
    EXPECT_EQ(currentScreen(), ScreenId::kNavigation);
    EXPECT_EQ(screenType(), "UserNavigationLayer");
}

TEST_F(LoadingScreen, OnlyAStoredNamedAccountLogsInAtOnce)
{
    struct Row {
        const char* what;
        const char* account;
        bool deviceBound;
        bool logsIn;
    };
    // An account logs in by itself when it is not empty and not bound to the device. The middle
    // row has a stored account and password, so the flag alone is what keeps it from logging in.
    const std::vector<Row> rows = {
        { "no account stored", "", false, false },
        { "a device-bound account", "dvb", true, false },
        { "a named account", "veteran", false, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        storeAccount(row.account, "veteran-pass", row.deviceBound);
        // Drops the player state of the previous row, so that an account set there cannot satisfy
        // or spoil the checks of this one.
        UserData::resetSharedUserData();
        ASSERT_NE(openToPrompt(), nullptr);
        tapAt({ 320.0f, 480.0f });
        step();
        if (!row.logsIn) {
            EXPECT_EQ(currentScreen(), ScreenId::kNavigation);
            // The stored account must not be copied into the player state when no login begins,
            // not even the device-bound one.
            EXPECT_EQ(UserData::sharedUserData()->getAccount(), nullptr);
            continue;
        }
        // The login has begun: the account and password in the player state,
        // touches blocked until its loading ends.
        EXPECT_EQ(screenType(), "LoadingRsLayer");
        EXPECT_TRUE(touchBlocked());
        ASSERT_NE(UserData::sharedUserData()->getAccount(), nullptr);
        EXPECT_EQ(UserData::sharedUserData()->getAccount()->getString(), "veteran");
        ASSERT_NE(UserData::sharedUserData()->getPassword(), nullptr);
        EXPECT_EQ(UserData::sharedUserData()->getPassword()->getString(), "veteran-pass");
    }
}

TEST_F(LoadingScreen, SecondTapDuringTheAutomaticLoginIsBlocked)
{
    // A login server that reads the lookup and never answers.
    testsupport::LoopbackHttpServer loginServer;
    testsupport::LoopbackHttpServer::Reply silent;
    // With no answer the login stays in its first request, which keeps the touch block and the
    // loading sign up for the checks below.
    silent.silent = true;
    loginServer.setReply(silent);
    GameWebService::sharedWebService()->setLoginServer("127.0.0.1", loginServer.port());
    storeAccount("veteran", "veteran-pass", false);
    ASSERT_NE(openToPrompt(), nullptr);

    tapAt({ 320.0f, 480.0f });
    // Comes with no frame stepped in between, so the block has to be in place as soon as the first
    // tap is handled.
    tapAt({ 320.0f, 480.0f });
    ASSERT_TRUE(loginServer.waitForRequests(1, kWait));
    // Half a second more gives a second lookup time to arrive, if the second tap had started one;
    // the count is checked after that.
    step(30);
    EXPECT_EQ(loginServer.requests().size(), 1u);
    EXPECT_EQ(loginServer.requests().front().path, "/Login/LoginURLServlet");
    EXPECT_TRUE(touchBlocked());
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(screenType(), "LoadingRsLayer");
    // The lookup is still waiting for its reply, so it is cancelled here rather than left running
    // past the end of the test and its server.
    plat::HttpClient::getInstance().cancelAll();
}

}  // namespace
