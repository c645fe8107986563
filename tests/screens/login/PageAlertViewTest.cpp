/*
 * Tests the version and server-error alerts, which share one layout and differ in message, button
 * picture and web page. Most tests run over the table from alerts(), showing each alert through
 * SceneMgr on top of the mail list. The button must hand the host one page to open and close the
 * alert, while a tap elsewhere just closes it. The last test takes the whole path instead, from an
 * error reply of the server to the alert on the screen.
 */
#include "screens/login/ServerErrorAlertView.h"
#include "screens/login/VersionAlertView.h"

#include "BuildConfig.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/WebPages.h"
#include "net/LoadingService.h"
#include "platform/scene/SceneInspector.h"
#include "platform/sprites/Sprite.h"
#include "support/AlertFixture.h"
#include "support/ScreenReplies.h"

#include "protocol_block.pb.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using plat::Point;
using Calls = std::vector<std::string>;

// What sets one alert apart from the other; show raises it, and type is the node type by which the
// tests find it again.
struct Alert {
    const char* type;
    std::function<void(SceneMgr*)> show;
    const char* messageKey;
    const char* buttonPicture;
    std::string address;
};

// The version page is written out by hand rather than taken from WebPages, so that the button test
// can compare the two. That test relies on the version alert being the first entry.
const std::vector<Alert>& alerts()
{
    static const std::vector<Alert> all = {
        { "VersionAlertView", [](SceneMgr* s) { s->showVersionUpdateView(); }, "TypeVersionerror", "tips/versionbt.png",
          "http://" + std::string(BuildConfig::kWebHost) + "/android/qzb/update.jsp?ispCode=25" },
        { "ServerErrorAlertView", [](SceneMgr* s) { s->showServerErrorView(); }, "TypeServererror", "tips/webbt.png",
          BuildConfig::kRepairUrl },
    };
    return all;
}

// Builds the text under which the fixture's host records the call: the method, its quoted argument
// and the Java signature, one String in and nothing returned.
std::string openPage(const std::string& address)
{
    return "object#1.openUpdateGrailwick(\"" + address + "\") (Ljava/lang/String;)V";
}

// The version and server-error alerts over the mail list.
class PageAlert : public AlertFixture {
protected:
    [[nodiscard]] bool showing(const char* type) const { return !allOfType(type).empty(); }
};

TEST_F(PageAlert, ShowsTheNoticeTitleItsMessageAndItsButton)
{
    for (const Alert& alert : alerts()) {
        SCOPED_TRACE(alert.type);
        alert.show(scenes);
        ASSERT_TRUE(showing(alert.type)) << dump();
        plat::Node* shown = allOfType(alert.type).front();
        auto* layer = dynamic_cast<plat::Layer*>(shown);
        EXPECT_EQ(layer->getTouchPriority(), PageAlertView::kTouchPriority);
        expectLabel("title", textOf("font/gameParse_strings.xml", "parseError"));
        expectLabel("message", textOf("font/gameParse_strings.xml", alert.messageKey));
        auto* button = plat::SceneInspector::findByName(shown, "page");
        ASSERT_NE(button, nullptr) << dump();
        EXPECT_EQ(button->getTag(), PageAlertView::kButtonTag);
        EXPECT_EQ(button->getPosition(), Point(320, 450));
        EXPECT_NE(plat::SceneInspector::dump(button).find(alert.buttonPicture), std::string::npos) << plat::SceneInspector::dump(button);
        // Nothing has closed this alert, and the next round looks up title, message and page by
        // name, so it must be gone by then.
        shown->removeFromParent();
    }
}

TEST_F(PageAlert, TheButtonHandsTheHostExactlyOnePageAndClosesTheAlert)
{
    for (const Alert& alert : alerts()) {
        SCOPED_TRACE(alert.type);
        alert.show(scenes);
        // Showing the alert comes first, so that the log holds just what the tap causes.
        clearLog();
        ASSERT_TRUE(tap("page")) << dump();
        // Comparing the whole list, not searching it, also catches a page that is opened twice.
        EXPECT_EQ(host->takeCalls(), Calls { openPage(alert.address) });
        EXPECT_FALSE(showing(alert.type)) << dump();
        EXPECT_EQ(currentScreen(), ScreenId::kMailList) << "the screen below stays";
        EXPECT_EQ(screenStack(), std::vector<int> { ScreenId::kMailList });
    }
    EXPECT_EQ(alerts().front().address, WebPages::update());
    EXPECT_TRUE(touches.empty()) << "no touch reached the screen behind";
}

TEST_F(PageAlert, TheVersionAlertLogsTheUpdatePage)
{
    scenes->showVersionUpdateView();
    clearLog();
    ASSERT_TRUE(tap("page"));
    EXPECT_TRUE(logHas(WebPages::update())) << "log:\n" << ::testing::PrintToString(logLines());
}

TEST_F(PageAlert, ATapAnywhereButTheButtonClosesItAndOpensNothing)
{
    for (const Alert& alert : alerts()) {
        // The button sits at (320, 450), so two of the points lie close by, 50 above and 40 below
        // it, and the other two are near opposite corners of the screen.
        for (Point at : { Point(5, 5), Point(320, 500), Point(320, 410), Point(600, 940) }) {
            SCOPED_TRACE(std::string(alert.type) + " at " + std::to_string(at.x) + "," + std::to_string(at.y));
            alert.show(scenes);
            tapAt(at);
            EXPECT_FALSE(showing(alert.type));
            // Taking the calls at each point ties a wrongly opened page to the point that opened
            // it.
            EXPECT_EQ(host->takeCalls(), Calls {});
        }
    }
    EXPECT_TRUE(touches.empty()) << "the touch that closes it goes no further";
}

TEST_F(PageAlert, TheServersVersionAndServerErrorsShowThem)
{
    struct Row {
        google::protobuf::protocol_block::Type type;
        const char* alert;
    };
    const std::vector<Row> rows = {
        { google::protobuf::protocol_block::PROTOCOL_TYPE_VERSIONERROR, "VersionAlertView" },
        { google::protobuf::protocol_block::PROTOCOL_TYPE_SERVERERROR, "ServerErrorAlertView" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.alert);
        google::protobuf::protocol_block envelope;
        envelope.set_type(row.type);
        envelope.set_game_version(BuildConfig::kGameVersion);
        serverReplies(envelope);
        // Any request would do to draw the prepared reply; the type in the reply's envelope
        // decides which alert appears, not what was asked for.
        LoadingService::RequestForBacktoMainUI();
        ASSERT_TRUE(settle());
        EXPECT_TRUE(showing(row.alert)) << dump();
        // The alert replaces the wait for the reply, so the loading sign and the touch block must
        // both be gone, or its button could not be used.
        EXPECT_FALSE(loadingShown());
        EXPECT_FALSE(touchBlocked());
        allOfType(row.alert).front()->removeFromParent();
    }
}

}  // namespace
