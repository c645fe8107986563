/*
 * Prepares the world in which home screen tests run and offers helpers to open the screen and
 * inspect it. SetUp fixes the clock before it stamps the player's times, and clears the log last
 * so that a test reads only its own entries. offerWebView replaces what the host bridge offers, so
 * a test calls it before the action that needs the web view.
 */
#include "screens/HomeFixture.h"

#include "Classes/Common/GuideCanTouchLayer.h"
#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "data/player/UserData.h"
#include "platform/base/Clock.h"
#include "platform/host/HostBridge.h"
#include "platform/scene/SceneInspector.h"
#include "support/SeasonedPlayer.h"

void HomeFixture::SetUp()
{
    ScreenFixture::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be checked here.
    if (IsSkipped())
        return;
    for (const char* archive : { "sbg.zip", "headicon.zip", "itemicon.zip" })
        ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
    plat::Clock::setTimeSource([] { return kNow; });
    holdUnanswered();

    // Every one-time tip was seen: the tests of the tips clear the flags they need.
    testing_support::makeSeasonedHomePlayer();
    UserData* user = UserData::sharedUserData();
    // Both stamps equal the fixed clock plus the server offset, so no time has passed since either
    // of them.
    user->setStaminaTime(static_cast<int>(kNow + UserData::kServerTimeOffset));
    user->setPowerTime(static_cast<int>(kNow + UserData::kServerTimeOffset));
    clearLog();
}

void HomeFixture::openHome()
{
    open([] { SceneMgr::goMainMenuUI(); });
}

void HomeFixture::offerWebView()
{
    const char* activity = "com/tarvent/GrailwickQV/GrailwickQV";
    plat::HostBridge& host = plat::HostBridge::getInstance();
    // Drops earlier definitions, leaving just the ones made below.
    host.reset();
    host.defineStaticMethod(activity, "getJavaActivity", "()Ljava/lang/Object;",
                            plat::HostBridge::returning(plat::HostValue::object(7)));
    host.defineMethod(activity, "displayWebView", "(IIII)V");
    host.defineMethod(activity, "updateURL", "(Ljava/lang/String;)V");
}

std::vector<std::string> HomeFixture::windowsUnder(plat::Node* root)
{
    std::vector<std::string> found;
    for (plat::Node* node : plat::SceneInspector::findAllOfType(root, "GuideCanTouchLayer")) {
        auto* window = dynamic_cast<GuideCanTouchLayer*>(node);
        std::string line = rectText(window->getCanTouchRect());
        if (window->getTag() != plat::Node::kInvalidTag)
            line += " tag " + std::to_string(window->getTag());
        found.push_back(line);
    }
    return found;
}
