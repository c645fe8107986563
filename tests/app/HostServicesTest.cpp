#include "app/BoardView.h"
#include "app/CCWebView.h"
#include "app/NotificationManager.h"
#include "app/WebPages.h"
#include "app/notificationAndroid.h"
#include "BuildConfig.h"
#include "platform/base/Clock.h"
#include "platform/files/FileUtils.h"
#include "support/CapturedLog.h"
#include "support/HostActivityStandIn.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::HostActivityStandIn;
using Calls = std::vector<std::string>;

// The calendar time in seconds that delays are added to: 180 gives 1700000180.
constexpr std::int64_t kNow = 1700000000;

// The host services on a host that offers every method, at a fixed calendar time.
class HostServices : public WorldTest {
protected:
    void SetUp() override
    {
        plat::Clock::setTimeSource([] { return kNow; });
        plat::FileUtils::getInstance().setPackageFolder(GW_RESPACK_DIR);
    }

    static NotificationManager* notifications() { return NotificationManager::getNotificationManager(); }
    // Puts the expected address together from the build's web host, not from WebPages, so the
    // board test doesn't compare that class with itself.
    static std::string page(const char* path) { return "http://" + std::string(BuildConfig::kWebHost) + "/android" + path; }

    HostActivityStandIn host;
    CapturedLog log;
};

TEST_F(HostServices, EachOperationMakesItsHostCall)
{
    struct Row {
        const char* what;
        std::function<void()> call;
        Calls expected;
    };
    // The rows only store their calls; the loop below runs them one at a time, so a row that
    // changes the clock has to put it back before it ends.
    const std::vector<Row> rows = {
        { "a notification due the delay from now", [] { notifications()->notification("AP full", 180, 1, "123"); },
          { "pushMessage(\"AP full\", 1700000180L, 1) (Ljava/lang/String;JI)V" } },
        { "the daily reminder, a day ahead", [] { notifications()->notification("Daily", 86400, 7, "123"); },
          { "pushMessage(\"Daily\", 1700086400L, 7) (Ljava/lang/String;JI)V" } },
        { "a due time past 32 bits of seconds",
          [] {
              // 3000000000 is above 2147483647, the largest signed 32-bit number, so the sum
              // 3000000060 comes through whole only if it stays 64 bits wide up to the host's long
              // parameter.
              plat::Clock::setTimeSource([] { return std::int64_t { 3000000000 }; });
              notifications()->notification("BC full", 60, 0, "123");
              plat::Clock::setTimeSource([] { return kNow; });
          },
          { "pushMessage(\"BC full\", 3000000060L, 0) (Ljava/lang/String;JI)V" } },
        { "removing the notifications", [] { notifications()->RemoveNotification(); },
          { "object#1.removeNotification() ()V" } },
        { "allowing them", [] { notifications()->canPushNotification(true); },
          { "object#1.canPushNotification(true) (Z)V" } },
        { "forbidding them", [] { notifications()->canPushNotification(false); },
          { "object#1.canPushNotification(false) (Z)V" } },
        { "starting the service", [] { notifications()->StartNotifitionService(); },
          { "object#1.StartNotifitionService() ()V" } },
        { "opening a page", [] { notificationAndroid::shareNotificationAndroid()->openUpdateGrailwick("http://u/p"); },
          { "object#1.openUpdateGrailwick(\"http://u/p\") (Ljava/lang/String;)V" } },
        { "the web view, its frame cut to whole pixels",
          [] { CCWebView::create()->showWebView("http://w/x", 0.9f, 30.7f, 590.6f, 843.75f); },
          { "object#1.displayWebView(0, 30, 590, 843) (IIII)V",
            "object#1.updateURL(\"http://w/x\") (Ljava/lang/String;)V" } },
        { "loading another address", [] { CCWebView::create()->updateURL("http://w/y"); },
          { "object#1.updateURL(\"http://w/y\") (Ljava/lang/String;)V" } },
        { "removing the web view", [] { CCWebView::create()->removeWebView(); },
          { "object#1.removeWebView() ()V" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.call();
        // Taking the calls also empties the list, so one row's calls can't show up in the next.
        EXPECT_EQ(host.takeCalls(), row.expected);
    }
}

TEST_F(HostServices, PushLogsItsStartAndWhetherTheHostHasTheMethod)
{
    notifications()->notification("AP full", 180, 1, "123");
    EXPECT_EQ(log.lines(), (std::vector<std::string> { "java_push --->", "Find java_push isHaveone" }));
    // Drops the push just made; otherwise the empty list expected at the end would still hold it.
    host.takeCalls();

    log.clear();
    // A host method is named by its name and signature together, as in a JNI lookup, so both are
    // given here.
    host.lacks("pushMessage", "(Ljava/lang/String;JI)V");
    notifications()->notification("AP full", 180, 1, "123");
    // The first line is written before the method is looked up, the second only when it is found,
    // so one line remains.
    EXPECT_EQ(log.lines(), std::vector<std::string> { "java_push --->" });
    EXPECT_EQ(host.takeCalls(), Calls {});
}

TEST_F(HostServices, AMissingMethodIsSkipped)
{
    struct Row {
        const char* method;
        const char* signature;
        std::function<void()> call;
        Calls expected;
    };
    // The first four services make one call, so nothing is left without it. Showing the web view
    // makes two, and they don't depend on each other: without displayWebView the address is still
    // loaded, and without updateURL the frame is still shown.
    const std::vector<Row> rows = {
        { "removeNotification", "()V", [] { notifications()->RemoveNotification(); }, {} },
        { "canPushNotification", "(Z)V", [] { notifications()->canPushNotification(true); }, {} },
        { "StartNotifitionService", "()V", [] { notifications()->StartNotifitionService(); }, {} },
        { "openUpdateGrailwick", "(Ljava/lang/String;)V",
          [] { notificationAndroid::shareNotificationAndroid()->openUpdateGrailwick("http://u/p"); }, {} },
        { "displayWebView", "(IIII)V", [] { CCWebView::create()->showWebView("http://w/x", 0, 30, 600, 900); },
          { "object#1.updateURL(\"http://w/x\") (Ljava/lang/String;)V" } },
        { "updateURL", "(Ljava/lang/String;)V", [] { CCWebView::create()->showWebView("http://w/x", 0, 30, 600, 900); },
          { "object#1.displayWebView(0, 30, 600, 900) (IIII)V" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.method);
        HostActivityStandIn partial;
        partial.lacks(row.method, row.signature);
        row.call();
        EXPECT_EQ(partial.takeCalls(), row.expected);
    }
    // The web view says which method the host lacks.
    EXPECT_NE(log.text().find("CCWebView: the host has no displayWebView"), std::string::npos) << log.text();
    // The log isn't cleared between rows, so after the loop it still holds the lines of both web
    // view rows.
    EXPECT_NE(log.text().find("CCWebView: the host has no updateURL"), std::string::npos) << log.text();
}

TEST_F(HostServices, WithoutTheActivityObjectNoActivityMethodIsCalled)
{
    // These services reach their methods through the object that getJavaActivity returns. Without
    // it there is nothing to call them on, and both halves of showWebView drop out as well.
    host.lacks("getJavaActivity", "()Ljava/lang/Object;");
    notifications()->RemoveNotification();
    notifications()->canPushNotification(true);
    CCWebView::create()->showWebView("http://w/x", 0, 30, 600, 900);
    EXPECT_EQ(host.takeCalls(), Calls {});
}

TEST_F(HostServices, NotificationTextsComeFromTheirTableByIndex)
{
    struct Row {
        int index;
        Calls expected;
        bool scheduled;
    };
    // Indexes 0 and 5 have a text in the sample table, while 6 and -1 have none. The delay of 60
    // and the id 3 pass through unchanged, so the due time is 1700000060.
    const std::vector<Row> rows = {
        { 0, { "pushMessage(\"Your stamina is full!\", 1700000060L, 3) (Ljava/lang/String;JI)V" }, true },
        { 5, { "pushMessage(\"Come back for your daily reward!\", 1700000060L, 3) (Ljava/lang/String;JI)V" }, true },
        { 6, {}, false },
        { -1, {}, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        // Each row starts with an empty log, because a row without a text expects its one line to
        // be the whole log.
        log.clear();
        EXPECT_EQ(notifications()->notificationWithMessage(row.index, 60, 3, "123"), row.scheduled);
        EXPECT_EQ(host.takeCalls(), row.expected);
        // The log is compared only here, since a push that goes through writes lines of its own.
        if (!row.scheduled) {
            EXPECT_EQ(log.lines(), std::vector<std::string> { "NotificationManager: no notification text " +
                                                              std::to_string(row.index) + " in font/pushMsg_strings.xml" });
        }
    }
}

TEST_F(HostServices, BoardViewOpensTheNoticeBoardOrTheHelpPageBelowTheTopBar)
{
    struct Row {
        int type;
        std::string address;
    };
    const std::vector<Row> rows = {
        { BoardView::kNoticeBoard, page("/morvandel/main.html") },
        { BoardView::kHelp, page("/morvandel/help.html") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        // A 1080 x 1920 screen: the 630 x 900 design frame scaled.
        EXPECT_NE(BoardView::initWithFrame(1080.0f / 640 * 630, 1920.0f / 960 * 900, row.type), nullptr);
        // The width is 1080 / 640 * 630 = 1063.125, cut to 1063, and the height 1920 / 960 * 900 =
        // 1800. The left edge 0 and the top 30 don't scale with the screen.
        EXPECT_EQ(host.takeCalls(), (Calls { "object#1.displayWebView(0, 30, 1063, 1800) (IIII)V",
                                             "object#1.updateURL(\"" + row.address + "\") (Ljava/lang/String;)V" }));
    }

    // Type 3 is neither of the two pages, so no view comes back, the host isn't called and the log
    // names the type.
    EXPECT_EQ(BoardView::initWithFrame(600, 900, 3), nullptr);
    EXPECT_EQ(host.takeCalls(), Calls {});
    EXPECT_EQ(log.lines().back(), "BoardView: no page of type 3");
}

// Needs no fixture, because the addresses are plain text built without the host or the clock.
TEST(WebPages, AddressesPutTheWebHostAndAndroidInPlaceOfTheHost)
{
    const std::string host = std::string(BuildConfig::kWebHost) + "/android";
    EXPECT_EQ(WebPages::hostText(), host);
    EXPECT_EQ(WebPages::noticeBoard(), "http://" + host + "/morvandel/main.html");
    EXPECT_EQ(WebPages::help(), "http://" + host + "/morvandel/help.html");
    EXPECT_EQ(WebPages::update(), "http://" + host + "/qzb/update.jsp?ispCode=25");
    // The repair address is taken whole from the build settings; the web host isn't put into it.
    EXPECT_EQ(WebPages::repair(), BuildConfig::kRepairUrl);
}

}  // namespace
