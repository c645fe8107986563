#include "support/AlertFixture.h"

#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "screens/ScreenList.h"
#include "support/RecordingScreens.h"
#include "support/ScreenBehind.h"

void AlertFixture::SetUp()
{
    ScreenFixture::SetUp();
    // A skip in the base SetUp ends only that function, so it is checked again here.
    if (IsSkipped())
        return;
    ScreenRegistry& registry = ScreenRegistry::shared();
    testing_support::registerRecordingScreens(registry, journal);
    registerAllScreens(registry);
    // Assigned after both registrations, so that this factory is the one left in the slot.
    registry.mailList = [this](int) -> plat::Layer* { return ScreenBehind::create(&touches); };
    openScreen([] { SceneMgr::goMailListUI(1); });
    // Drops whatever opening the mail list wrote.
    journal.clear();
    host = std::make_unique<testing_support::HostActivityStandIn>();
}

void AlertFixture::TearDown()
{
    host.reset();
    ScreenFixture::TearDown();
}

std::vector<std::string> AlertFixture::takeOpened()
{
    return testing_support::takeOpened(journal);
}

std::vector<plat::Node*> AlertFixture::allOfType(const char* type) const
{
    return plat::SceneInspector::findAllOfType(runningScene(), type);
}
