/*
 * Checks how a progress timer turns a percentage into the visible part of its sprite, as a bar and
 * as a radial sweep, and how progress actions drive that percentage over frames. The fixture makes
 * a 200 by 20 bar that fills from the left; tests then change its settings and read the shown
 * rectangle, the draw list or the percentage. Only the action test needs a running scene, since
 * the others ask for their results without letting time pass.
 */
#include "platform/sprites/ProgressTimer.h"

#include "platform/actions/ProgressFromTo.h"
#include "platform/actions/ProgressTo.h"
#include "platform/actions/Sequence.h"
#include "platform/graphics/TextureCache.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"
#include "support/ScratchPackage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace plat;

// The round size of 200 by 20 lets the expected rectangles be worked out by hand.
class ProgressTimerTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        package.writePng("info/bi_bcbar.png", 200, 20);
        bar = ProgressTimer::create(Sprite::create("info/bi_bcbar.png"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a null
        // bar.
        ASSERT_NE(bar, nullptr);
        bar->setType(ProgressTimerType::Bar);
        bar->setMidpoint(Point(0, 0));
        bar->setBarChangeRate(Point(1, 0));
    }
    testing_support::ScratchPackage package;
    ProgressTimer* bar = nullptr;
};

TEST_F(ProgressTimerTest, PercentageIsClampedToZeroToHundred)
{
    // NaN needs care of its own: comparisons with it are false, so a plain range check can let it
    // through. It has to end up as 0.
    const std::vector<std::pair<float, float>> rows = {
        { 0, 0 }, { 37.5f, 37.5f }, { 100, 100 }, { 150, 100 }, { -5, 0 },
        { std::numeric_limits<float>::quiet_NaN(), 0 }, { std::numeric_limits<float>::infinity(), 100 },
    };
    for (const auto& [given, kept] : rows) {
        SCOPED_TRACE(given);
        bar->setPercentage(given);
        EXPECT_EQ(bar->getPercentage(), kept);
    }
}

TEST_F(ProgressTimerTest, BarShowsThePartGivenByMidpointAndRate)
{
    struct Row {
        const char* name;
        Point midpoint;
        Point rate;
        float percentage;
        Rect shown;
    };
    // Along each axis the shown length is size * (1 - rate * (1 - percentage / 100)), and it
    // starts at midpoint * (size - length). From the right at 40%: 200 * 0.4 = 80, starting at 1 *
    // (200 - 80) = 120. At half rate and 0% half the width remains. A rate of 0 shows the whole
    // axis.
    const std::vector<Row> rows = {
        { "fills from the left", { 0, 0 }, { 1, 0 }, 40, { 0, 0, 80, 20 } },
        { "fills from the right", { 1, 0 }, { 1, 0 }, 40, { 120, 0, 80, 20 } },
        { "grows from the middle", { 0.5f, 0.5f }, { 1, 0 }, 50, { 50, 0, 100, 20 } },
        { "fills upwards", { 0, 0 }, { 0, 1 }, 25, { 0, 0, 200, 5 } },
        { "half rate", { 0, 0 }, { 0.5f, 0 }, 0, { 0, 0, 100, 20 } },
        { "full", { 0, 0 }, { 1, 1 }, 100, { 0, 0, 200, 20 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bar->setMidpoint(row.midpoint);
        bar->setBarChangeRate(row.rate);
        bar->setPercentage(row.percentage);
        EXPECT_EQ(bar->getShownRect(), row.shown);
    }
    // The bar still has the settings of the last row, so that is what the drawing and the
    // description show.
    DrawList list;
    bar->visit(list);
    EXPECT_EQ(list.describe(), "draw ProgressTimer bar \"info/bi_bcbar.png\" (0,0,200,20)\n");
    std::string line;
    bar->describeExtra(line);
    EXPECT_EQ(line, " type=bar percentage=100 midpoint=(0,0) rate=(1,1) sprite=\"info/bi_bcbar.png\"");
}

TEST_F(ProgressTimerTest, ProgressActionsRunThePercentage)
{
    Scene* scene = Scene::create();
    scene->addChild(bar);
    runScene(scene);
    // The home screen's bars run from 0 to their fill in 0.3 s; later a bar
    // runs on from where it stands.
    bar->runAction(Sequence::create({ ProgressFromTo::create(0.3f, 0, 60), ProgressTo::create(0.5f, 100) }));
    // At 60 frames a second 0.3 s are 18 frames and 0.5 s are 30. Frame 33 is halfway through the
    // second action, which starts from the 60 it finds: 60 + 40 / 2 = 80.
    const std::vector<std::pair<int, float>> checks = { { 9, 30 }, { 18, 60 }, { 33, 80 }, { 48, 100 } };
    int frames = 0;
    for (const auto& [frame, percentage] : checks) {
        // The checks hold frame numbers from the start, so only the difference to the last one is
        // ticked.
        tick(kFrame, frame - frames);
        frames = frame;
        SCOPED_TRACE(frame);
        EXPECT_NEAR(bar->getPercentage(), percentage, 0.01f);
    }
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
}

// No type is set here, so radial is the default. A sweep cuts no rectangle: at 25% the shown
// rectangle is still the whole sprite.
TEST_F(ProgressTimerTest, RadialTimerSweepsAndNullSpriteIsRefused)
{
    ProgressTimer* radial = ProgressTimer::create(Sprite::create("info/bi_bcbar.png"));
    radial->setPercentage(25);
    DrawList list;
    radial->visit(list);
    EXPECT_EQ(list.describe(), "draw ProgressTimer radial \"info/bi_bcbar.png\" 25%\n");
    EXPECT_EQ(radial->getShownRect(), Rect(0, 0, 200, 20));
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

}  // namespace
