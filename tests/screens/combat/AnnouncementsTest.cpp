/*
 * Checks two announcement layers laid over a running scene: one that a tap closes once its letters
 * are in, and one that plays a timeline and then asks for the boss info screen. The fixture loads
 * the tables and pictures, opens a host screen, stands in as the delegate that counts finishes,
 * and swaps the registry's boss info maker for a recorder. The tests drive time frame by frame, so
 * each check belongs to a known second.
 */
#include "screens/combat/BossWarnningLayer.h"
#include "screens/combat/ExploreFinishLayer.h"

#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "data/player/BehemothInfoData.h"
#include "data/player/UserBehemothData.h"
#include "data/player/UserData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "platform/menu/Menu.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"
#include "screens/common/ScreenKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class Announcements : public ScreenFixture, public ExploreFinishDelegate {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A skip inside the base SetUp returns only from that call, so it has to be tested again
        // here before any data is loaded.
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        ASSERT_TRUE(PackageFiles::copyData("monpic.zip"));
        openScreen([] { SceneMgr::goSettingUI(); });
        // Returning null keeps a real info screen from being supplied; the request survives only
        // as text in asked.
        ScreenRegistry::shared().bossInfo = [this](const char* uid, int kind) -> plat::Layer* {
            asked.push_back("bossInfo " + std::string(uid) + " " + std::to_string(kind));
            return nullptr;
        };
    }

    void afterFinish() override { ++finished; }

    int clearSounds() const
    {
        const std::vector<std::string> calls = plat::AudioEngine::getInstance().getCalls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
            return call.find("playEffect") != std::string::npos;
        }));
    }

    std::vector<std::string> asked;
    int finished = 0;
};

TEST_F(Announcements, TheStageClearedTakesATapOnlyOnceItsLettersAreIn)
{
    // Held here: the last tap removes it from the scene.
    const plat::RefPtr<ExploreFinishLayer> layer(ExploreFinishLayer::initWithTarget(runningScene()));
    ASSERT_NE(layer.get(), nullptr);
    layer->setDelegate(this);
    runningScene()->addChild(layer.get(), 102, 101);
    plat::AudioEngine::getInstance().clearCalls();
    step(60);
    tapAt(plat::Point(320, 480));
    EXPECT_EQ(finished, 0) << "a tap at 1.0 s";
    EXPECT_EQ(layer->getParent(), runningScene());
    // 60 frames made 1.0 s, so these 120 bring the layer to 3.0 s, when a tap may close it.
    step(2 * 60);
    EXPECT_TRUE(layer->getIsFinished());
    EXPECT_EQ(clearSounds(), 4);
    EXPECT_EQ(plat::SceneInspector::findAll(layer.get(), [](const plat::Node* node) { return node->getName() == "still"; }).size(),
              4u);
    // Two taps must still give exactly one afterFinish call.
    tapAt(plat::Point(320, 480));
    tapAt(plat::Point(320, 480));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(missingPictures(), std::vector<std::string>());
}

TEST_F(Announcements, TheBossWarningHoldsTouchesAndOpensTheBehemothAfterItsTimeline)
{
    UserBehemothData* behemoths = UserData::sharedUserData()->getBehemothData();
    BehemothInfoData* record = BehemothInfoData::create();
    record->setUID(plat::String::create("b5"));
    record->setBeast_image_path(plat::String::create("26_1"));
    behemoths->addBehemoth(record);
    behemoths->setCurFightUID(plat::String::create("b5"));

    // A button under the warning that must never hear a touch.
    struct Below : plat::Object {
        void onTap(plat::Object*) { ++taps; }
        int taps = 0;
    } below;
    // The menu sits at z 50 and the warning at 104, over the same tap point.
    plat::Menu* menu = screen_kit::addMenu(runningScene(), 50);
    screen_kit::addButton(menu, "eb_backbt.png", plat::Point(0.5f, 0.5f), plat::Point(320, 480), &below, &Below::onTap);

    BossWarnningLayer* warning = BossWarnningLayer::initWithPicID(26, 2);
    ASSERT_NE(warning, nullptr);
    runningScene()->addChild(warning, 104, 104);
    plat::AudioEngine::getInstance().clearCalls();
    warning->showAni();
    // 300 frames are 5.0 s, with ten taps at frames 0, 30 and so on to 270. The 60 frames after
    // the loop reach 6.0 s, past the 5.7 s mark.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        step();
        if (frame % 30 == 0)
            tapAt(plat::Point(320, 480));
    }
    EXPECT_EQ(below.taps, 0);
    EXPECT_TRUE(asked.empty()) << "before 5.7 s";
    EXPECT_NE(plat::SceneInspector::findByName(warning, "behemoth"), nullptr);
    step(60);
    // The uid b5 is the current fight set above, and 2 equals the second argument of
    // initWithPicID.
    EXPECT_EQ(asked, std::vector<std::string> { "bossInfo b5 2" });
    EXPECT_EQ(clearSounds(), 4);
}

}  // namespace
