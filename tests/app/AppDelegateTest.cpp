/*
 * Drives one application object through launch, background and foreground, and compares what it
 * leaves in the director, the audio engine and the host's call list with written-out expectations.
 * The fixture stops the calendar clock and setBars places the stamina and power bars relative to
 * it, so a push's due time can be worked out by hand. The host's calls are taken after each step,
 * so the background list and the foreground list stay apart.
 */
#include "app/AppDelegate.h"

#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/files/FileUtils.h"
#include "platform/scene/Scene.h"
#include "screens/ScreenList.h"
#include "support/CapturedLog.h"
#include "support/HostActivityStandIn.h"
#include "support/SceneFixture.h"
#include "support/ScratchPackage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Calendar time in seconds at which the clock stands still; a delay of 180 is expected as
// 1700000180.
constexpr std::int64_t kNow = 1700000000;
// Bar times are set in server time, which is the calendar time plus this offset, while the due
// times of pushes count from kNow.
const std::int64_t kServerNow = kNow + UserData::kServerTimeOffset;

// The sample pack's notification texts.
const std::string kAPText = "Your stamina is full!";
// The power bar has two texts, and the parity of a random draw picks one: even takes this, odd the
// next.
const std::string kBCTextEven = "Your power is full!";
const std::string kBCTextOdd = "Power restored: time to fight!";
const std::string kDailyText = "Come back for your daily reward!";

// Builds the line recorded for one push. The due time is absolute, so a delay of 86400 gives
// 1700086400L. Unlike the four calls below, the line names no object.
std::string push(const std::string& text, std::int64_t delay, int id)
{
    return "pushMessage(\"" + text + "\", " + std::to_string(kNow + delay) + "L, " + std::to_string(id)
        + ") (Ljava/lang/String;JI)V";
}

const std::string kStartService = "object#1.StartNotifitionService() ()V";
const std::string kPushOn = "object#1.canPushNotification(true) (Z)V";
const std::string kPushOff = "object#1.canPushNotification(false) (Z)V";
const std::string kRemove = "object#1.removeNotification() ()V";

// A seed whose first draw has the asked parity.
long seedWithFirstDraw(bool even)
{
    // Tries 1, 2, 3 and so on until the first draw fits. The search uses up that draw, so the
    // caller has to seed again with the result.
    for (long seed = 1;; ++seed) {
        plat::srand48(seed);
        if ((plat::lrand48() % 2 == 0) == even)
            return seed;
    }
}

// The application object over the sample pack, its screens registered, a
// host that offers every method and a calendar clock that stands still.
class AppLifecycle : public SceneFixture {
protected:
    void SetUp() override
    {
        plat::Clock::setTimeSource([] { return kNow; });
        plat::FileUtils::getInstance().setPackageFolder(GW_RESPACK_DIR);
        registerAllScreens(ScreenRegistry::shared());
        // Drops what was recorded during set-up, so a test's first comparison starts from an empty
        // list.
        host.takeCalls();
    }

    // Bars short by the given points, `into` seconds into the point being restored.
    static void setBars(int apShort, int apInto, int bcShort, int bcInto)
    {
        // Stamina is measured against 30 and power against 12. A negative shortage puts a bar
        // above its maximum: -3 gives 33 of 30.
        UserData* user = UserData::sharedUserData();
        user->setMaxStamina(30);
        user->setStamina(30 - apShort);
        user->setStaminaTime(static_cast<int>(kServerNow - apInto));
        user->setMaxPower(12);
        user->setPower(12 - bcShort);
        user->setPowerTime(static_cast<int>(kServerNow - bcInto));
    }

    // Declared before app, so it is built first and destroyed last.
    testing_support::HostActivityStandIn host;
    AppDelegate app;
};

TEST_F(AppLifecycle, LaunchShowsTheWholeDesignAreaAtSixtyFramesAndOpensTheLogo)
{
    // Values other than the expected ones, so the checks below pass only if launching sets them.
    director.setFrameInterval(1.0 / 30.0);
    director.setDesignResolutionSize(320.0f, 480.0f, plat::ResolutionPolicy::ShowAll);
    director.setFrameSize(640.0f, 1136.0f);

    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(director.getDesignResolutionSize().width, 640.0f);
    EXPECT_EQ(director.getDesignResolutionSize().height, 960.0f);
    EXPECT_EQ(director.getResolutionPolicy(), plat::ResolutionPolicy::ShowAll);
    // The whole design area on a tall screen: bars above and below.
    plat::Rect viewport = director.getViewportRect();
    // The 640 x 960 area fits the 640 x 1136 frame at scale 1, which leaves 1136 - 960 = 176, half
    // of it on each side.
    EXPECT_EQ(viewport.origin.y, 88.0f);
    EXPECT_EQ(viewport.size.height, 960.0f);
    EXPECT_DOUBLE_EQ(director.getFrameInterval(), 1.0 / 60.0);

    // The logo is the first scene and has no screen id.
    plat::Scene* scene = director.getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_STREQ(scene->getChildren().front()->getTypeName(), "LogoLayer");
    EXPECT_EQ(SceneMgr::shareSceneMgr()->getCurUIIndex(), SceneMgr::kNoScreenId);
    EXPECT_TRUE(SceneMgr::shareSceneMgr()->getUIIdStack().empty());
}

TEST_F(AppLifecycle, BackgroundSchedulesANotificationForEachBarThatIsShortAndTheDailyReminder)
{
    struct Row {
        const char* what;
        bool canPush;
        int apShort, apInto, bcShort, bcInto;
        bool evenDraw;
        Calls background;
        Calls foreground;
    };
    // A stamina point takes 180 s and a power point 60 s, less the seconds already spent: two
    // stamina points with 40 s gone are due in 320 s, one power point with 10 s gone in 50 s. With
    // 500 s gone the rest is 180 - 500 = -320, and nothing is scheduled. Both bars use id 0, the
    // reminder id 7.
    const std::vector<Row> rows = {
        { "both bars full: only the daily reminder", true, 0, 0, 0, 0, true,
          { kStartService, kPushOn, push(kDailyText, 86400, 7) }, { kRemove } },
        { "AP two points short, 40 s into the first", true, 2, 40, 0, 0, true,
          { kStartService, kPushOn, push(kAPText, 2 * 180 - 40, 0), push(kDailyText, 86400, 7) }, { kRemove } },
        { "BC one point short, an even draw", true, 0, 0, 1, 10, true,
          { kStartService, kPushOn, push(kBCTextEven, 50, 0), push(kDailyText, 86400, 7) }, { kRemove } },
        { "BC three points short, an odd draw", true, 0, 0, 3, 0, false,
          { kStartService, kPushOn, push(kBCTextOdd, 180, 0), push(kDailyText, 86400, 7) }, { kRemove } },
        { "both short", true, 1, 0, 1, 0, true,
          { kStartService, kPushOn, push(kAPText, 180, 0), push(kBCTextEven, 60, 0), push(kDailyText, 86400, 7) },
          { kRemove } },
        { "AP short but its time already run out", true, 1, 500, 0, 0, true,
          { kStartService, kPushOn, push(kDailyText, 86400, 7) }, { kRemove } },
        { "AP above its maximum", true, -3, 0, 0, 0, true,
          { kStartService, kPushOn, push(kDailyText, 86400, 7) }, { kRemove } },
        { "notifications off: nothing scheduled, nothing removed", false, 2, 40, 1, 10, true, { kPushOff }, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        UserData::sharedUserData()->setIsCanPush(row.canPush);
        setBars(row.apShort, row.apInto, row.bcShort, row.bcInto);
        // Seeded right before the background call, so that the draw picking the power text is the
        // first one.
        plat::srand48(seedWithFirstDraw(row.evenDraw));

        app.applicationDidEnterBackground();
        EXPECT_FALSE(director.isFrameLoopRunning());
        EXPECT_EQ(host.takeCalls(), row.background);

        // The calls were emptied by the check above, so the next list holds only what coming back
        // adds.
        app.applicationWillEnterForeground();
        EXPECT_TRUE(director.isFrameLoopRunning());
        EXPECT_EQ(host.takeCalls(), row.foreground);
    }
}

TEST_F(AppLifecycle, ComingBackResumesTheMusicOrStartsAHomeTrack)
{
    plat::AudioEngine& audio = plat::AudioEngine::getInstance();
    UserData::sharedUserData()->setIsCanPush(false);

    // Music playing when the app leaves: paused, then resumed.
    SoundMgr::sharedSoundMgr()->playBattleBGM();
    // Forgets the call that started the battle music, so the exact list below holds the pause and
    // the resume alone.
    audio.clearCalls();
    app.applicationDidEnterBackground();
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getCalls(), (Calls { "pauseBackgroundMusic", "resumeBackgroundMusic" }));

    // No music at all (stopped on another screen): a home-screen track starts.
    audio.stopBackgroundMusic();
    audio.clearCalls();
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    const Calls& calls = audio.getCalls();
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // recorded.
    ASSERT_FALSE(calls.empty());
    EXPECT_TRUE(calls.back() == "playBackgroundMusic sound/main_se.mp3 loop"
                || calls.back() == "playBackgroundMusic sound/main_se2.mp3 loop")
        << calls.back();
}

TEST_F(AppLifecycle, ANotificationWhoseTextTheTableLacksIsSkippedWithOneLogLine)
{
    // Only the AP text: the BC texts (1, 2) and the daily reminder (5) are missing.
    testing_support::ScratchPackage package;
    package.write("font/pushMsg_strings.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<plist version=\"1.0\"><dict><key>PushMsgArray</key>"
                  "<array><string>AP!</string></array></dict></plist>\n");
    UserData::sharedUserData()->setIsCanPush(true);
    // Both bars are one point short, so all three notifications fall due, but only the stamina one
    // finds its text.
    setBars(1, 0, 1, 0);
    CapturedLog log;

    app.applicationDidEnterBackground();
    EXPECT_EQ(host.takeCalls(), (Calls { kStartService, kPushOn,
                                         "pushMessage(\"AP!\", " + std::to_string(kNow + 180)
                                             + "L, 0) (Ljava/lang/String;JI)V" }));
    // One line for the BC text and one for the reminder.
    int missing = 0;
    for (const std::string& line : log.lines())
        missing += line.find("no notification text") != std::string::npos;
    EXPECT_EQ(missing, 2) << log.text();

    // Other kinds schedule nothing.
    for (int kind : { 0, 4, -1 })
        app.AddNotificationForApp(kind);
    EXPECT_TRUE(host.takeCalls().empty());
}

}  // namespace
