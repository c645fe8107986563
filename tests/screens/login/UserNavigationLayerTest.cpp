/*
 * Opens the login screen through SceneMgr and checks its parts, its login button and the lifetime
 * of its sprite sheet. The button test replaces a host method with a canned string, taps, and
 * reads back the recorded host calls and the log. The sheet test reopens screens one after another
 * and asks the shared frame cache what is still loaded.
 */
#include "screens/login/UserNavigationLayer.h"

#include "app/HostActivity.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/host/HostBridge.h"
#include "platform/menu/MenuItem.h"
#include "support/HostActivityStandIn.h"
#include "support/RecordingScreens.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

namespace {

class NavigationScreen : public ScreenFixture {
protected:
    // One frame stands for the whole sheet. The cache is shared, so the answer does not depend on
    // which screen is current.
    static bool sheetLoaded()
    {
        return plat::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame("nu_mac.png");
    }

    // Outlives the stand-in screens, which write to it when they go.
    std::vector<std::string> journal;
};

TEST_F(NavigationScreen, ShowsItsOneLoginButton)
{
    openScreen([] { SceneMgr::goNavigationUI(); });
    EXPECT_EQ(currentScreen(), ScreenId::kNavigation);
    for (const char* part : { "background", "effect", "title" })
        EXPECT_NE(find(part), nullptr) << part;
    plat::Node* login = find("login");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->getPosition().x, 58.0f);
    EXPECT_EQ(login->getPosition().y, 210.0f);
    EXPECT_EQ(login->getAnchorPoint().y, 1.0f);
    EXPECT_NE(dynamic_cast<plat::MenuItem*>(login), nullptr);
}

TEST_F(NavigationScreen, LoginButtonStartsTheChannelLoginAndLogsTheHostsTextAsText)
{
    testing_support::HostActivityStandIn host;
    // The reply consists of printf conversions, so the log check below passes only if the text is
    // logged as an argument and not used as the format.
    plat::HostBridge::getInstance().defineMethod(HostActivity::kClassName, "quorvelLogin", "()Ljava/lang/String;",
                                                 plat::HostBridge::returning(plat::HostValue::string("%s%n%x")));
    openScreen([] { SceneMgr::goNavigationUI(); });
    // Calls and log lines from opening the screen are dropped, so the exact comparison below sees
    // the tap's call alone.
    host.takeCalls();
    clearLog();

    ASSERT_TRUE(tap("login"));
    step();
    EXPECT_EQ(host.takeCalls(), (std::vector<std::string> { "object#1.quorvelLogin() ()Ljava/lang/String;" }));
    EXPECT_TRUE(logHas("UserNavigationLayer::onMacClick: %s%n%x")) << ::testing::PrintToString(logLines());
    // The screen stays until the channel's answer moves the login on.
    EXPECT_EQ(currentScreen(), ScreenId::kNavigation);
}

TEST_F(NavigationScreen, KeepsItsSheetOnlyForAnotherNavigationScreen)
{
    openScreen([] { SceneMgr::goNavigationUI(); });
    // Replaces a navigation screen with one of the same id, the case in which the sheet must
    // survive.
    openScreen([] { SceneMgr::goNavigationUI(); });
    step();
    EXPECT_TRUE(sheetLoaded());

    // A screen of another id.
    ScreenRegistry::shared().mainMenu = [this] { return testing_support::RecordingScreen::create("mainMenu", &journal); };
    openScreen([] { SceneMgr::goMainMenuUI(); });
    step();
    EXPECT_FALSE(sheetLoaded());
}

}  // namespace
