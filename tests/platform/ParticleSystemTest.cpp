#include "platform/particles/ParticleSystem.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "support/CapturedLog.h"
#include "support/SceneFixture.h"
#include "support/ScratchPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace plat;

// A particle list as an effects editor writes it: numbers as reals and
// integers, one as text.
const char* const kBurst = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>angle</key><real>90</real>
    <key>angleVariance</key><real>180</real>
    <key>blendFuncDestination</key><integer>1</integer>
    <key>blendFuncSource</key><integer>770</integer>
    <key>duration</key><real>1</real>
    <key>emitterType</key><real>0</real>
    <key>finishColorAlpha</key><real>0</real>
    <key>gravityx</key><real>0</real>
    <key>gravityy</key><real>-60</real>
    <key>maxParticles</key><real>10</real>
    <key>maxRadius</key><real>0</real>
    <key>particleLifespan</key><real>0.5</real>
    <key>particleLifespanVariance</key><real>0.2</real>
    <key>sourcePositionVariancex</key><string>40</string>
    <key>speed</key><real>120</real>
    <key>startColorRed</key><real>1</real>
    <key>startColorGreen</key><real>0.85</real>
    <key>startParticleSize</key><real>24</real>
    <key>textureFileName</key><string>lz_fra_spark.png</string>
    <key>textureImageData</key><string>H4sIAAAAAAAAA+3BMQEAAADCoPVPbQwfoAAAAAAAAAAAAAAAAAAAAIC3AYbSVKsAQAAA</string>
</dict>
</plist>
)";

class ParticleSystemTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        package.write("fragment/lz_fra_get.plist", kBurst);
        scene = Scene::create();
        runScene(scene);
    }

    testing_support::ScratchPackage package;
    Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, KeepsTheParametersOfTheList)
{
    ParticleSystem* system = ParticleSystem::create("fragment/lz_fra_get.plist");
    ASSERT_NE(system, nullptr);
    const ParticleConfig& config = system->getConfig();
    EXPECT_EQ(config.maxParticles, 10);
    EXPECT_FLOAT_EQ(config.duration, 1.0f);
    EXPECT_FLOAT_EQ(config.lifespan, 0.5f);
    EXPECT_FLOAT_EQ(config.lifespanVariance, 0.2f);
    EXPECT_FLOAT_EQ(config.emissionRate, 20.0f) << "maxParticles / lifespan";
    EXPECT_EQ(config.emitterType, ParticleConfig::EmitterType::Gravity);
    EXPECT_EQ(config.gravity, Point(0, -60));
    EXPECT_EQ(config.sourcePositionVariance, Point(40, 0));
    EXPECT_FLOAT_EQ(config.startColor.g, 0.85f);
    EXPECT_FLOAT_EQ(config.finishColor.a, 0.0f);
    EXPECT_EQ(config.blendSource, 770);
    EXPECT_EQ(config.textureFileName, "lz_fra_spark.png");
    EXPECT_TRUE(config.hasEmbeddedTexture);
    EXPECT_EQ(system->getParameters()->count(), 20u);
    EXPECT_EQ(system->getFileName(), "fragment/lz_fra_get.plist");
}

TEST_F(ParticleSystemTest, RemovesItselfOnceItsDurationAndLastParticleAreOver)
{
    // The loading screen's effect: free position type, scale 1.3, removed when it finishes.
    ParticleSystem* effect = ParticleSystem::create("fragment/lz_fra_get.plist");
    effect->setPositionType(ParticlePositionType::Free);
    effect->setPosition(320, 600);
    effect->setScale(1.3f);
    effect->setAutoRemoveOnFinish(true);
    scene->addChild(effect, 0, 7);
    RefPtr<ParticleSystem> watch = effect;

    tick(0.25f);
    EXPECT_EQ(effect->getParticleCount(), 5u);
    tick(0.25f, 3);  // 1.0 s: the emitter stops
    EXPECT_FALSE(effect->isActive());
    EXPECT_EQ(effect->getParticleCount(), 5u) << "the last ones still live";
    EXPECT_EQ(scene->getChildByTag(7), effect);
    tick(0.25f);  // 1.25 s: the last particles have died
    EXPECT_EQ(scene->getChildByTag(7), nullptr);
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_TRUE(effect->getScheduledCallbacks().empty());
}

TEST_F(ParticleSystemTest, EndlessSystemStaysUntilStopped)
{
    ParticleSystem* effect = ParticleSystem::create("fragment/lz_fra_get.plist");
    effect->setDuration(-1);
    effect->setAutoRemoveOnFinish(true);
    scene->addChild(effect, -2, 8);
    tickSeconds(10);
    EXPECT_TRUE(effect->isActive());
    EXPECT_EQ(effect->getParticleCount(), 10u) << "the pool stays full";
    std::string line;
    effect->describeExtra(line);
    EXPECT_EQ(line, " particles=\"fragment/lz_fra_get.plist\" active=1 count=10 positionType=free autoRemove");

    effect->stopSystem();
    tickSeconds(0.6);
    EXPECT_EQ(scene->getChildByTag(8), nullptr);
}

TEST_F(ParticleSystemTest, NothingRunsBeforeTheSystemIsInARunningScene)
{
    ParticleSystem* effect = ParticleSystem::create("fragment/lz_fra_get.plist");
    RefPtr<ParticleSystem> hold = effect;
    tickSeconds(2);
    EXPECT_TRUE(effect->isActive());
    EXPECT_EQ(effect->getElapsed(), 0.0);
}

// A list is outside data: whatever pool it asks for, no frame holds more
// than the bound. (Unbounded, the first two grow to millions, the last one
// fills a pool of a million in its first frame.)
TEST_F(ParticleSystemTest, ParticleCountIsBoundedWhateverTheListAsks)
{
    struct Row {
        const char* what;
        const char* maxParticles;
        const char* lifespan;
        const char* emissionRate;  // null: maxParticles / lifespan
        std::size_t firstFrame;    // live particles after one frame
    };
    const auto bound = static_cast<std::size_t>(ParticleConfig::kMaxParticles);
    const std::vector<Row> rows = {
        { "the largest integer", "<integer>2147483647</integer>", "1000", nullptr, 0 },
        { "twenty million", "<real>2e7</real>", "10", nullptr, bound / 10 / 60 },
        { "an emission rate of its own", "<integer>1000000</integer>", "5", "1e30", bound },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string list = std::string("<plist><dict><key>maxParticles</key>") + row.maxParticles
            + "<key>particleLifespan</key><real>" + row.lifespan + "</real>";
        if (row.emissionRate)
            list += std::string("<key>emissionRate</key><real>") + row.emissionRate + "</real>";
        package.write("flood.plist", list + "</dict></plist>");
        ParticleSystem* effect = ParticleSystem::create("flood.plist");
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getConfig().maxParticles, ParticleConfig::kMaxParticles);
        scene->addChild(effect);
        tick(1.0f / 60);
        EXPECT_EQ(effect->getParticleCount(), row.firstFrame);
        std::size_t most = 0;
        for (int frame = 0; frame < 120; ++frame) {
            tick(1.0f / 60);
            most = std::max(most, effect->getParticleCount());
        }
        EXPECT_LE(most, bound);
        effect->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, UnreadableListsGiveNullWithOneLogLine)
{
    package.write("empty.plist", "<plist><dict/></plist>");
    for (const char* name : { "lz_missing.plist", "empty.plist" }) {
        SCOPED_TRACE(name);
        CapturedLog log;
        EXPECT_EQ(ParticleSystem::create(name), nullptr);
        ASSERT_EQ(log.count(), 1u) << log.text();
        EXPECT_NE(log.lines()[0].find(name), std::string::npos);
    }
}

}  // namespace
