/*
 * Checks the home screen itself: the status bar and its refill, the pictures at several frame
 * sizes, the requests behind buttons and houses, the dialogs, the news board and the opening
 * animations. Tests set UserData, open the screen through the fixture, act by touch or by letting
 * frames run, then read labels, bars, sent requests, sounds or host calls. Requests, sounds and
 * the log are recorded across openings, so loops empty the record they compare before they act.
 * Time has two sources here, the clock that restores points and the frames that drive refreshes
 * and movement, and a test may have to advance both.
 */
#include "screens/HomeFixture.h"

#include "BuildConfig.h"
#include "Classes/Common/TelescopicMenuLayer.h"
#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "platform/app/Director.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Clock.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/files/FileUtils.h"
#include "platform/host/HostBridge.h"
#include "platform/input/TouchInjector.h"
#include "platform/scene/SceneInspector.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/text/LabelTTF.h"
#include "screens/home/MainMenuLayer.h"
#include "screens/common/ScreenKit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using plat::Point;

constexpr const char* kMain = "font/main_strings.xml";

class MainMenuLayerTest : public HomeFixture {
protected:
    MainMenuLayer* home() const { return currentScreenAs<MainMenuLayer>(); }
    float fillOf(const char* bar) const
    {
        auto* timer = dynamic_cast<plat::ProgressTimer*>(find(bar));
        EXPECT_NE(timer, nullptr) << bar;
        // A missing bar gives -1, a fill that no test here expects, so the test goes on to fail by
        // comparison and does not crash on a null pointer.
        return timer ? timer->getPercentage() : -1.0f;
    }
};

TEST(HouseIndex, EdgesCountAsInsideAndTheHousesDoNotOverlap)
{
    struct Row {
        Point point;
        int house;
    };
    // Corner points of the three houses count as inside, and a point 0.1 beyond an edge gives 0.
    // House 1 spans x 308 to 554 and house 2 x 50 to 296, so (300,500) falls in the gap between
    // them.
    const std::vector<Row> rows = {
        { Point(308, 236), 1 }, { Point(554, 466), 1 }, { Point(431, 351), 1 }, { Point(307.9f, 236), 0 },
        { Point(50, 400), 2 },  { Point(296, 614), 2 }, { Point(296.1f, 614), 0 }, { Point(173, 507), 2 },
        { Point(328, 540), 3 }, { Point(574, 732), 3 }, { Point(574, 732.1f), 0 }, { Point(0, 0), 0 },
        { Point(300, 500), 0 }, { Point(320, 480), 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.point.x) + "," + std::to_string(row.point.y));
        EXPECT_EQ(MainMenuLayer::houseIndexOfCoordinate(row.point), row.house);
    }
}

TEST_F(MainMenuLayerTest, CashLabelIsTheKitsCashText)
{
    UserData::sharedUserData()->getProductData()->setCash(1234567);
    // 1234567 / 10000 is 123.4567, shown with one rounded decimal as 123.5 before the unit text.
    EXPECT_EQ(MainMenuLayer::getCurCashString(), "123.5" + text("font/cash_strings.xml", "wan"));
}

TEST_F(MainMenuLayerTest, StatusBarShowsThePlayerAndRefillsEverySecond)
{
    UserData* user = UserData::sharedUserData();
    user->setLevel(12);
    user->getProductData()->setSoul(345);
    user->getProductData()->setCash(1234567);
    user->getPicData()->setCardMax(60);
    plat::Dictionary* cards = plat::Dictionary::create();
    cards->setObject(plat::String::create("x"), "1");
    user->getPicData()->setDtCards(cards);
    user->getFriendData()->setFriendsNum(3);
    user->getFriendData()->setFriendsMaxNum(20);
    // One AP point and two BC points are due in 60 s.
    user->setStaminaTime(static_cast<int>(kNow + UserData::kServerTimeOffset - 120));
    user->setPowerTime(static_cast<int>(kNow + UserData::kServerTimeOffset - 60));
    openHome();

    expectLabel("levelLabel", "12");
    expectLabel("soulLabel", "345");
    expectLabel("cashLabel", "123.5" + text("font/cash_strings.xml", "wan"));
    expectLabel("cardCountLabel", "1/60");
    expectLabel("friendCountLabel", "3/20");
    expectLabel("apLabel", "40/80");
    expectLabel("bcLabel", "10/20");
    EXPECT_EQ(fillOf("apBar"), 50.0f);
    EXPECT_EQ(fillOf("bcBar"), 50.0f);

    // The clock jump makes the points due, and the 60 frames let the once-a-second refresh run and
    // pick them up. Either one alone would leave the labels as they were.
    plat::Clock::setTimeSource([] { return kNow + 60; });
    step(60);
    expectLabel("apLabel", "41/80");
    expectLabel("bcLabel", "12/20");
    // 41 of 80 is 51.25 percent, and the bar takes the whole number 51; 12 of 20 is exactly 60.
    EXPECT_EQ(fillOf("apBar"), 51.0f);
    EXPECT_EQ(fillOf("bcBar"), 60.0f);
    // Only the bars refresh: the level stays as built.
    user->setLevel(13);
    step(60);
    expectLabel("levelLabel", "12");
}

TEST_F(MainMenuLayerTest, BarsWithAMaximumOfZeroShowEmptyAndAboveTheMaximumFull)
{
    UserData* user = UserData::sharedUserData();
    user->setStamina(5);
    // A maximum of 0 must not reach a division; the bar is expected at 0 although 5 points are
    // there. In the other bar 30 of 20 would be 150 percent and is held at 100.
    user->setMaxStamina(0);
    user->setPower(30);
    user->setMaxPower(20);
    openHome();
    EXPECT_EQ(fillOf("apBar"), 0.0f);
    EXPECT_EQ(fillOf("bcBar"), 100.0f);
    // Runs the refresh once, since it has to keep to the same limits as the first build.
    step(60);
    EXPECT_EQ(fillOf("apBar"), 0.0f);
    EXPECT_EQ(fillOf("bcBar"), 100.0f);
}

}  // namespace

namespace {

// Everything the screen can show, every picture found.
TEST_F(MainMenuLayerTest, TheWholeScreenIsBuiltWithEveryPictureOnEveryFrameSize)
{
    // These settings bring out the optional parts, such as badges, the boss button and the
    // bulletin, so that their pictures are looked up too.
    UserData* user = UserData::sharedUserData();
    user->setIsHasBehemoth(true);
    user->setIsHasMail(true);
    user->setIsShopEnable(true);
    user->setFriendRequNum(2);
    user->setIsBossCanGet(true);
    user->getProductData()->setLevelStone(1);
    user->setBulletin_(plat::String::create("2#Double drops|1# today only"));
    plat::Dictionary* events = plat::Dictionary::create();
    events->setObject(plat::String::create("1"), "3");
    user->getActivityData()->setDtEvent(events);

    struct Row {
        float width;
        float height;
        int borderPictures;
    };
    // The narrowest shape, 640x960, needs no border pictures, and the taller 640x1136 needs two.
    // The last two sizes have the same proportions, so their count has to be the same.
    for (const Row& row : { Row { 640, 960, 0 }, Row { 640, 1136, 2 }, Row { 768, 1024, 4 }, Row { 1536, 2048, 4 } }) {
        SCOPED_TRACE(std::to_string(int(row.width)) + "x" + std::to_string(int(row.height)));
        // The frame size must be set before the screen opens, because the layout and the borders
        // are built for it.
        director.setFrameSize(row.width, row.height);
        clearLog();
        openHome();
        ASSERT_NE(home(), nullptr);
        EXPECT_EQ(missingPictures(), std::vector<std::string>()) << dump();
        for (const char* name : { "bulletin", "bossButton", "bossOverlay", "mailBadge", "storeBadge", "store3Badge",
                                  "friendBadge", "pvpFlag", "bottomBar", "fightButtonBadge", "raffleButtonBadge",
                                  "hintBubble", "boardButton", "cloud6", "wheel", "potLid" })
            EXPECT_NE(find(name), nullptr) << name;
        int border = 0;
        // Border pictures are recognised by their z-order of 2000 alone, so another node placed at
        // that order would be counted as well.
        for (const plat::Node* child : plat::SceneInspector::findAll(home(), [](const plat::Node* node) {
                 return node->getZOrder() == 2000;
             }))
            border += child != nullptr;
        EXPECT_EQ(border, row.borderPictures);
        // A new home screen for the next frame size.
        SceneMgr::goMainMenuUI();
        step();
    }
}

}  // namespace

namespace {

TEST_F(MainMenuLayerTest, EachButtonSendsItsRequest)
{
    UserData::sharedUserData()->setIsHasBehemoth(true);
    const std::vector<std::pair<const char*, const char*>> rows = {
        { "cardPanel", "RequestForEnterTroopCard" }, { "friendPanel", "RequestForFriendList" },
        { "mailButton", "RequestForMailList" },      { "taskButton", "RequestForTaskInfo" },
        { "fragmentButton", "RequestForFragmentInfo" }, { "bossButton", "RequestForBossList" },
    };
    for (const auto& [button, builder] : rows) {
        SCOPED_TRACE(button);
        // Each row starts from a newly opened screen, so what one button leads to cannot get in
        // the way of the next.
        openHome();
        takeSent();
        ASSERT_TRUE(tap(button));
        EXPECT_EQ(takeSent(), std::vector<std::string> { builder });
    }
}

TEST_F(MainMenuLayerTest, TheHousesSendTheirRequestsWithTheHouseSound)
{
    struct Row {
        Point point;
        const char* builder;
    };
    // The first two points are corners of houses 1 and 2, so a real touch has to honour the same
    // inclusive edges as houseIndexOfCoordinate. The third lies inside house 3.
    const std::vector<Row> rows = {
        { Point(308, 236), "RequestForEnterPVP" },
        { Point(296, 614), "RequestForEnterBattleMainUI" },
        { Point(450, 700), "RequestForEnterTowerMainUI" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.builder);
        openHome();
        takeSent();
        plat::AudioEngine::getInstance().clearCalls();
        tapAt(row.point);
        EXPECT_EQ(takeSent(), std::vector<std::string> { row.builder });
        const std::vector<std::string> sounds = plat::AudioEngine::getInstance().getCalls();
        // Stops here when no sound was played, because front() on an empty list is undefined.
        ASSERT_FALSE(sounds.empty());
        EXPECT_NE(sounds.front().find("sound/mon_up.mp3"), std::string::npos) << sounds.front();
    }
    // A touch that ends on no house and no button does nothing.
    openHome();
    takeSent();
    // x 0 is left of every house; house 2, the leftmost, begins at x 50.
    tapAt(Point(0, 330));
    EXPECT_EQ(takeSent(), std::vector<std::string>());
}

}  // namespace

namespace {

TEST_F(MainMenuLayerTest, PotionDialogsNameTheCountAndTheRestoreTimeAndOkUsesAPotion)
{
    UserData* user = UserData::sharedUserData();
    user->getProductData()->setStaminaMedicament(3);
    user->getProductData()->setPowerMedicament(0);
    // AP full in 40 * 180 s, BC in 10 * 60 s.
    struct Row {
        const char* button;
        const char* titleKeys[2];
        const char* textKeys[2];
        std::string count;
        std::string time;
        int tag;
        const char* builder;
    };
    // The full restore times are 40 * 180 = 7200 s, or 02:00:00, and 10 * 60 = 600 s, or 00:10:00.
    // The BC row has no potion left, yet OK still sends its request: the dialog does not check the
    // count.
    const std::vector<Row> rows = {
        { "apButton", { "strTitle_01", "strTitle_02" }, { "strDesc_01", "strDesc_02" }, "3", "02:00:00", 500,
          "RequestForUseStaminaMedic" },
        { "bcButton", { "strTitle_01z", "strTitle_02z" }, { "strDesc_01z", "strDesc_02z" }, "0", "00:10:00", 501,
          "RequestForUsePowerMedic" },
    };
    for (const Row& row : rows) {
        for (const char* answer : { "cancel", "ok" }) {
            SCOPED_TRACE(std::string(row.button) + " " + answer);
            openHome();
            takeSent();
            plat::AudioEngine::getInstance().clearCalls();
            ASSERT_TRUE(tap(row.button));
            // Title and text are each two strings with a value between them, the potion count in
            // the title and the time in the text.
            expectPopBox(text(kMain, row.titleKeys[0]) + row.count + text(kMain, row.titleKeys[1]),
                         text(kMain, row.textKeys[0]) + row.time + text(kMain, row.textKeys[1]), row.tag);
            const std::vector<std::string> sounds = plat::AudioEngine::getInstance().getCalls();
            EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const std::string& call) {
                return call.find("potion") != std::string::npos;
            })) << ::testing::PrintToString(sounds);
            ASSERT_TRUE(tap(answer));
            // The answered box is looked for only after a frame has run.
            step();
            expectNoPopBox();
            EXPECT_EQ(takeSent(), std::string(answer) == "ok" ? std::vector<std::string> { row.builder }
                                                              : std::vector<std::string>());
        }
    }
}

TEST_F(MainMenuLayerTest, TheBackKeyAsksOnceWhetherToQuit)
{
    openHome();
    pressBack();
    // The second press must not stack another box while the first is open.
    pressBack();
    expectPopBox(text(kMain, "mainExitTitle"), text(kMain, "mainExitDec"), MainMenuLayer::kExitTag);
    EXPECT_TRUE(home()->isExitBoxOpen());

    ASSERT_TRUE(tap("cancel"));
    step();
    expectNoPopBox();
    // Cancelling has to clear this state, or the next back key would be ignored and the player
    // could no longer quit this way.
    EXPECT_FALSE(home()->isExitBoxOpen());
    EXPECT_FALSE(director.isEnded());

    pressBack();
    expectPopBox(text(kMain, "mainExitTitle"), text(kMain, "mainExitDec"), MainMenuLayer::kExitTag);
    ASSERT_TRUE(tap("ok"));
    EXPECT_TRUE(director.isEnded());
    EXPECT_FALSE(home()->isExitBoxOpen());
}

TEST_F(MainMenuLayerTest, HoldingASoulOrCashPanelShowsItsInfoUntilReleased)
{
    struct Row {
        const char* panel;
        const char* title;
        const char* text;
    };
    for (const Row& row : { Row { "cashPanel", "StoneClickTitle", "StoneClickDesc" },
                            Row { "soulPanel", "HunClickTitle", "HunClickDesc" } }) {
        SCOPED_TRACE(row.panel);
        openHome();
        const Point at = plat::TouchInjector::worldCentreOf(find(row.panel));
        // The second round shows that releasing leaves the panel ready to open its info again.
        for (int press = 0; press < 2; ++press) {
            plat::TouchInjector finger;
            finger.press(at);
            ASSERT_NE(home()->getdetailLayer(), nullptr);
            expectLabel("title", text(kMain, row.title));
            expectLabel("text", text(kMain, row.text));
            finger.release();
            // The layer's pointer is cleared in the release itself, while the node is looked for
            // only after the next frame.
            EXPECT_EQ(home()->getdetailLayer(), nullptr);
            step();
            EXPECT_EQ(find("detail"), nullptr);
        }
    }
}

TEST_F(MainMenuLayerTest, TheNewsBoardOpensInTheHostWebViewScaledToTheFrame)
{
    offerWebView();
    plat::HostBridge& host = plat::HostBridge::getInstance();
    // Twice 640x960 in both directions, so one factor of 2 applies to the whole rectangle.
    director.setFrameSize(1280, 1920);
    openHome();
    ASSERT_TRUE(tap("boardButton"));
    const std::vector<std::string> calls = host.getCallTexts();
    const auto called = [&calls](const std::string& text) {
        return std::any_of(calls.begin(), calls.end(),
                           [&text](const std::string& call) { return call.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(called("displayWebView(0, 30, 1260, 1800)")) << ::testing::PrintToString(calls);
    EXPECT_TRUE(called("updateURL(\"http://" + std::string(BuildConfig::kWebHost) + "/android/morvandel/main.html\")"))
        << ::testing::PrintToString(calls);
}

TEST_F(MainMenuLayerTest, TheNewsBoardPictureIsAPlainPackageFileOrTheDefault)
{
    const std::string folder = MainMenuLayer::kBoardFolder;
    const std::string fallback = folder + MainMenuLayer::kDefaultBoardPicture;
    struct Row {
        const char* name;
        std::string picture;
    };
    // A name is used only when it is a plain file name and the file exists. Path separators, dot
    // names and a space lead to the default picture, as do a null or empty name and a file that is
    // not there.
    const std::vector<Row> rows = {
        { nullptr, fallback },
        { "", fallback },
        { "main_board.png", folder + "main_board.png" },
        { "missing.png", fallback },
        { "../numbg.png", fallback },
        { "..", fallback },
        { ".", fallback },
        { "sub/main_board.png", fallback },
        { "/etc/passwd", fallback },
        { "main board.png", fallback },
        { "main_board.png\\..", fallback },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name ? row.name : "(null)");
        // The rule is checked twice, in the function and on the opened screen, so a button that
        // bypassed boardPictureFor would show up.
        EXPECT_EQ(MainMenuLayer::boardPictureFor(row.name), row.picture);
        UserData::sharedUserData()->setBackgroundIcon(row.name ? plat::String::create(row.name) : nullptr);
        openHome();
        EXPECT_EQ(pictureOf(find("boardButton")), row.picture);
    }
}

TEST_F(MainMenuLayerTest, TheTaskButtonDoesNothingWhileTheTaskPopUpShows)
{
    openHome();
    ASSERT_TRUE(tap("taskButton"));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForTaskInfo" });
    // Plays the part of the reply to the task request: it puts up the pop-up that the button then
    // has to respect.
    scenes->updateMainMenuUIofTask();
    step();
    ASSERT_NE(home()->getTasksUILayer(), nullptr);
    // Under the pop-up the button gets no touch, and called directly it does nothing.
    ASSERT_TRUE(tap("taskButton"));
    // A direct call goes round the touch handling, so here the method's own check for an open
    // pop-up must stop the request.
    home()->onTaskClick(nullptr);
    EXPECT_EQ(takeSent(), std::vector<std::string>());
}

}  // namespace

namespace {

TEST_F(MainMenuLayerTest, EnteringRunsTheBarsUpAndTheCloudsAcross)
{
    // Uses openScreen because the bars must be caught while still rising; after openHome has run
    // its frames they would already be full.
    openScreen([] { SceneMgr::goMainMenuUI(); });
    const float early = fillOf("apBar");
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 50.0f);
    // 0.3 s is enough for the run-up to end at the real fill, 40 of 80 and 10 of 20, both 50
    // percent.
    tickSeconds(0.3);
    EXPECT_EQ(fillOf("apBar"), 50.0f);
    EXPECT_EQ(fillOf("bcBar"), 50.0f);

    // The first cloud (k = 7) starts at x 0: 14 s to the right edge, 7 s of
    // rest, then from -(its width) across again in (640 + width) * 7 / 320 s.
    plat::Node* cloud = find("cloud1");
    ASSERT_NE(cloud, nullptr);
    const float width = cloud->getContentSize().width;
    // 640 * 7 / 320 = 14 s for the first crossing; the 0.3 s and the frame already run are taken
    // off.
    tickSeconds(14.0 - 0.3 - 1.0 / 60.0);
    EXPECT_NEAR(cloud->getPositionX(), 640.0f, 0.5f);
    // The extra frame carries the cloud past the end of its rest, so it is seen just after the
    // jump to the left side.
    tickSeconds(7.0 + 1.0 / 60.0);
    EXPECT_NEAR(cloud->getPositionX(), -width, 1.0f);
    EXPECT_EQ(cloud->getPositionY(), 772.0f);
    // From -width the way is longer by the cloud's own width: a width of 160 would take 800 * 7 /
    // 320 = 17.5 s.
    tickSeconds((640.0 + width) * 7.0 / 320.0);
    EXPECT_NEAR(cloud->getPositionX(), 640.0f, 0.5f);
}

}  // namespace
