/*
 * Runs particle systems through simulated frames and checks what they parse, emit, move, draw and
 * log. Tests write a list into a scratch package or build one in memory, create a system from it,
 * add it to the running scene and tick the clock. The results are then read from the live
 * particles, the draw list or the captured log. A system stands still until it is in the running
 * scene, so adding it has to come before ticking.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/base/Random.h"
#include "platform/graphics/TextureCache.h"
#include "platform/plist/PropertyList.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "support/CapturedLog.h"
#include "support/SceneFixture.h"
#include "support/ScratchPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <variant>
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

// GoogleTest builds a new fixture object for each test, so the package and the scene start afresh
// and no test depends on files or nodes left by another.
class ParticleSystemTest : public SceneFixture {
protected:
    // The list names a spark image that is not written here. Systems are therefore created without
    // that file unless a test adds it, and creation has to succeed all the same.
    void SetUp() override
    {
        SceneFixture::SetUp();
        package.write("fragment/lz_fra_get.plist", kBurst);
        scene = Scene::create();
        runScene(scene);
    }
    // The texture cache is shared by the whole process. Without the purge, a spark image loaded by
    // one test could still answer a later test whose package has no such file.
    void TearDown() override
    {
        SceneFixture::TearDown();
        TextureCache::purgeSharedTextureCache();
    }

    testing_support::ScratchPackage package;
    // A plain pointer that holds no reference; tests use it while the scene is the running one.
    Scene* scene = nullptr;
};

// Looks at keys that need handling on the way in: reals stored as integers, a number written as
// text, a missing key and a value that is derived from two others.
TEST_F(ParticleSystemTest, KeepsTheParametersOfTheList)
{
    ParticleSystem* system = ParticleSystem::create("fragment/lz_fra_get.plist");
    ASSERT_NE(system, nullptr);
    const ParticleConfig& config = system->getConfig();
    EXPECT_EQ(config.maxParticles, 10);
    EXPECT_FLOAT_EQ(config.duration, 1.0f);
    EXPECT_FLOAT_EQ(config.lifespan, 0.5f);
    EXPECT_FLOAT_EQ(config.lifespanVariance, 0.2f);
    // The list has no emissionRate key, so the rate is derived: 10 particles / 0.5 s = 20 a
    // second.
    EXPECT_FLOAT_EQ(config.emissionRate, 20.0f) << "maxParticles / lifespan";
    EXPECT_EQ(config.emitterType, ParticleConfig::EmitterType::Gravity);
    EXPECT_EQ(config.gravity, Point(0, -60));
    // The 40 stands in the list as a string and still counts as a number; there is no y key, so y
    // is 0.
    EXPECT_EQ(config.sourcePositionVariance, Point(40, 0));
    EXPECT_FLOAT_EQ(config.startColor.g, 0.85f);
    EXPECT_FLOAT_EQ(config.finishColor.a, 0.0f);
    EXPECT_EQ(config.blendSource, 770);
    // The name is kept as the list writes it. The list's folder is put in front only for the
    // texture itself.
    EXPECT_EQ(config.textureFileName, "lz_fra_spark.png");
    EXPECT_TRUE(config.hasEmbeddedTexture);
    // The raw dictionary keeps all 20 keys of kBurst, including those this test does not look at.
    EXPECT_EQ(system->getParameters()->count(), 20u);
    EXPECT_EQ(system->getFileName(), "fragment/lz_fra_get.plist");
}

// Follows one burst in steps of a quarter second. Reaching the duration only ends the emission;
// removal waits for the last particle, so the effect does not vanish while something is still on
// screen.
TEST_F(ParticleSystemTest, RemovesItselfOnceItsDurationAndLastParticleAreOver)
{
    // The loading screen's effect: free position type, scale 1.3, removed when it finishes.
    ParticleSystem* effect = ParticleSystem::create("fragment/lz_fra_get.plist");
    effect->setPositionType(ParticlePositionType::Free);
    effect->setPosition(320, 600);
    effect->setScale(1.3f);
    effect->setAutoRemoveOnFinish(true);
    scene->addChild(effect, 0, 7);
    // The scene lets go of the effect when it removes itself. This reference keeps the object
    // alive for the checks on its parent and callbacks that follow.
    RefPtr<ParticleSystem> watch = effect;

    // 20 particles a second for 0.25 s make 5, still below the pool of 10.
    tick(0.25f);
    EXPECT_EQ(effect->getParticleCount(), 5u);
    tick(0.25f, 3);  // 1.0 s: the emitter stops
    EXPECT_FALSE(effect->isActive());
    EXPECT_EQ(effect->getParticleCount(), 5u) << "the last ones still live";
    EXPECT_EQ(scene->getChildByTag(7), effect);
    tick(0.25f);  // 1.25 s: the last particles have died
    EXPECT_EQ(scene->getChildByTag(7), nullptr);
    EXPECT_EQ(effect->getParent(), nullptr);
    // Removal has to unschedule the update as well, or a system without a parent would go on being
    // ticked.
    EXPECT_TRUE(effect->getScheduledCallbacks().empty());
}

// A duration of -1 means no end, so auto-removal has nothing to act on until the system is stopped
// by hand.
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
    // describeExtra appends to the string it is given, hence the empty start and the leading blank
    // in the result. The position type was not set here, so "free" is the default.
    effect->describeExtra(line);
    EXPECT_EQ(line, " particles=\"fragment/lz_fra_get.plist\" active=1 count=10 positionType=free autoRemove");

    // Stopping by hand leads to the same removal as a duration that has run out.
    effect->stopSystem();
    tickSeconds(0.6);
    EXPECT_EQ(scene->getChildByTag(8), nullptr);
}

TEST_F(ParticleSystemTest, NothingRunsBeforeTheSystemIsInARunningScene)
{
    ParticleSystem* effect = ParticleSystem::create("fragment/lz_fra_get.plist");
    // The effect has no parent to own it, so this reference must carry it through the ticks.
    RefPtr<ParticleSystem> hold = effect;
    // Two seconds are twice the list's duration: a system that ran outside the scene would have
    // finished by now.
    tickSeconds(2);
    EXPECT_TRUE(effect->isActive());
    EXPECT_EQ(effect->getElapsed(), 0.0);
}

// A list is outside data: whatever pool it asks for, no frame holds more
// than the bound. (Unbounded, the first two grow to millions, the last one
// fills a pool of a million in its first frame.)
TEST_F(ParticleSystemTest, ParticleCountIsBoundedWhateverTheListAsks)
{
    // The values are text so that they can be pasted into the list. maxParticles brings its own
    // element, to try both integer and real; the other two are bare numbers.
    struct Row {
        const char* what;
        const char* maxParticles;
        const char* lifespan;
        const char* emissionRate;  // null: maxParticles / lifespan
        std::size_t firstFrame;    // live particles after one frame
    };
    const auto bound = static_cast<std::size_t>(ParticleConfig::kMaxParticles);
    // The pool is cut to the bound before the rate is derived. The first row then emits bound /
    // 1000 a second, less than one particle in a frame; the second emits bound / 10 a second, a
    // sixtieth of it per frame; the third has a rate of its own and fills the pool at once.
    const std::vector<Row> rows = {
        { "the largest integer", "<integer>2147483647</integer>", "1000", nullptr, 0 },
        { "twenty million", "<real>2e7</real>", "10", nullptr, bound / 10 / 60 },
        { "an emission rate of its own", "<integer>1000000</integer>", "5", "1e30", bound },
    };
    // Each row overwrites the same file, so a list remembered by name would give the later rows
    // the first row's numbers.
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
        // 120 frames are 2 s, shorter than the lifespans of 1000, 10 and 5 s, so the pool keeps
        // filling during the loop. The peak is recorded because a single frame above the bound is
        // already a failure.
        for (int frame = 0; frame < 120; ++frame) {
            tick(1.0f / 60);
            most = std::max(most, effect->getParticleCount());
        }
        EXPECT_LE(most, bound);
        effect->removeFromParent();
    }
}

// One name has no file, the other is a well-formed list without a single key. Both count as
// unreadable, and the log line has to name the list so that it can be found.
TEST_F(ParticleSystemTest, UnreadableListsGiveNullWithOneLogLine)
{
    package.write("empty.plist", "<plist><dict/></plist>");
    for (const char* name : { "lz_missing.plist", "empty.plist" }) {
        SCOPED_TRACE(name);
        // Made inside the loop so that the count starts from zero for each name.
        CapturedLog log;
        EXPECT_EQ(ParticleSystem::create(name), nullptr);
        ASSERT_EQ(log.count(), 1u) << log.text();
        EXPECT_NE(log.lines()[0].find(name), std::string::npos);
    }
}

// A particle list of the given numbers; one particle at a time unless set.
Dictionary* particleList(const std::vector<std::pair<std::string, double>>& values)
{
    // At 1000 a second the first frame already has a particle due, and the pool of one stops any
    // further ones. The single particle can then be followed by index 0.
    std::string xml = "<plist><dict><key>maxParticles</key><integer>1</integer>"
                      "<key>emissionRate</key><real>1000</real>";
    // The caller's values come after the two defaults. The reader keeps the last value of a
    // repeated key, so a caller can override either default.
    for (const auto& [key, value] : values)
        xml += "<key>" + key + "</key><real>" + std::to_string(value) + "</real>";
    xml += "</dict></plist>";
    return PropertyList::dictionaryFromData(xml);
}

TEST_F(ParticleSystemTest, GravityEmittersThrowTheirParticles)
{
    // Straight up at 100 points a second, pulled down by 100 per second squared.
    ParticleSystem* system = ParticleSystem::createWithDictionary(
        particleList({ { "particleLifespan", 5 }, { "angle", 90 }, { "speed", 100 }, { "gravityy", -100 } }), "throw");
    // Grouped positions are measured from the system itself, so they can be compared with the
    // formulas directly.
    system->setPositionType(ParticlePositionType::Grouped);
    scene->addChild(system);
    tickSeconds(1.0);
    ASSERT_EQ(system->getParticleCount(), 1u);
    const ParticleSystem::Particle& p = system->getParticles()[0];
    EXPECT_NEAR(p.position.x, 0.0f, 0.01f);
    EXPECT_NEAR(p.position.y, 50.0f, 1.0f) << "100 t - 100 t^2 / 2 at t = 1";
    // 100 - 100 * 1 = 0: the particle is at the top of its arc after one second.
    EXPECT_NEAR(p.velocity.y, 0.0f, 2.0f);
    tickSeconds(1.0);
    // The particle is fetched again rather than read through p, so the check does not rely on the
    // reference outlasting the ticks.
    EXPECT_NEAR(system->getParticles()[0].position.y, 0.0f, 2.0f) << "back down after 2 s";
}

// The lists give no angle, and the default of 0 points right.
TEST_F(ParticleSystemTest, RadialAndTangentialAccelerationsActFromTheEmissionPoint)
{
    // Moving right at 100; a radial pull of -100 slows it along its way, a
    // tangential push of 100 bends it upwards (counter-clockwise).
    struct Row {
        const char* name;
        double radial;
        double tangential;
        float minX;
        float maxX;
        float minY;
        float maxY;
    };
    // Radial: x = 100 - 100 / 2 = 50 and y stays 0, as the pull lies along the path. Tangential:
    // the push starts straight up, for at most about 50 in y, and turns with the particle, which
    // takes some of the way from x. The ranges leave room for that turning and for stepping by
    // frames.
    const std::vector<Row> rows = {
        { "radial pull", -100, 0, 45, 55, -0.1f, 0.1f },
        { "tangential push", 0, 100, 60, 100, 20, 60 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ParticleSystem* system = ParticleSystem::createWithDictionary(
            particleList({ { "particleLifespan", 5 }, { "speed", 100 }, { "radialAcceleration", row.radial },
                           { "tangentialAcceleration", row.tangential } }),
            "bend");
        system->setPositionType(ParticlePositionType::Grouped);
        scene->addChild(system);
        tickSeconds(1.0);
        const Point at = system->getParticles()[0].position;
        EXPECT_GE(at.x, row.minX);
        EXPECT_LE(at.x, row.maxX);
        EXPECT_GE(at.y, row.minY);
        EXPECT_LE(at.y, row.maxY);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, RadiusEmittersTurnTheirParticlesAroundTheEmissionPoint)
{
    // Radius 100 shrinking to 50 over the 2 s life, a quarter turn a second
    // from angle 0 (the particle starts on the left: -cos, -sin).
    ParticleSystem* system = ParticleSystem::createWithDictionary(
        particleList({ { "emitterType", 1 }, { "particleLifespan", 2 }, { "maxRadius", 100 }, { "minRadius", 50 },
                       { "rotatePerSecond", 90 } }),
        "orbit");
    system->setPositionType(ParticlePositionType::Grouped);
    scene->addChild(system);
    // The particle is moved in the frame that emits it, so it is already 1.5 degrees on: y = -100
    // * sin(1.5) = -2.6.
    tick(kFrame);
    const Point start = system->getParticles()[0].position;
    EXPECT_NEAR(start.x, -100.0f, 1.0f);
    EXPECT_NEAR(start.y, -2.6f, 0.1f) << "a frame's turn (1.5 degrees) on";
    tickSeconds(1.0);
    const Point later = system->getParticles()[0].position;
    // After one frame and one second the angle is 91.5 degrees and the radius about 74.6, so x is
    // about 1.95 and not 0; the tolerance of 2 covers that extra frame.
    EXPECT_NEAR(later.x, 0.0f, 2.0f);
    EXPECT_NEAR(later.y, -75.0f, 2.0f) << "a quarter turn on, the radius halfway";
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhatAParticleMovesWith)
{
    // A particle that stays where it was emitted; then the system and its
    // parent move.
    struct Row {
        const char* name;
        ParticlePositionType type;
        Point inNode;  // where the particle is seen from the system afterwards
    };
    // The particle is emitted at (100, 100). Afterwards the system stands at (130, 100) in its
    // parent and at (130, 150) in the world. Free: (100, 100) - (130, 150) = (-30, -50). Relative:
    // (100, 100) - (130, 100) = (-30, 0). Grouped: no difference.
    const std::vector<Row> rows = {
        { "free: stays in the world", ParticlePositionType::Free, { -30, -50 } },
        { "relative: moves with the parent", ParticlePositionType::Relative, { -30, 0 } },
        { "grouped: moves with the system", ParticlePositionType::Grouped, { 0, 0 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Node* parent = Node::create();
        scene->addChild(parent);
        // No speed is given, so the particle rests where it was emitted, and its life of 10 s
        // outlasts the test.
        ParticleSystem* system =
            ParticleSystem::createWithDictionary(particleList({ { "particleLifespan", 10 } }), "still");
        system->setPositionType(row.type);
        system->setPosition(100, 100);
        parent->addChild(system);
        tick(kFrame);
        ASSERT_EQ(system->getParticleCount(), 1u);
        // No tick follows the two moves: the position has to be worked out from where the nodes
        // stand when it is asked for, not from the last update.
        system->setPosition(130, 100);
        parent->setPosition(0, 50);
        const Point seen = system->particlePositionInNode(system->getParticles()[0]);
        EXPECT_NEAR(seen.x, row.inNode.x, 0.01f);
        EXPECT_NEAR(seen.y, row.inNode.y, 0.01f);
        DrawList list;
        scene->visit(list);
        // The parent draws nothing itself, so the one command is the system's. This also needs the
        // parent of the row before to be gone, which the end of the loop sees to.
        ASSERT_EQ(list.getCommands().size(), 1u);
        const auto& quads = std::get<ParticleQuads>(list.getCommands()[0].payload);
        EXPECT_NEAR(quads.particles[0].center.x, row.inNode.x, 0.01f);
        parent->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, SizeSpinAndColourRunToTheirFinishOverALife)
{
    ParticleSystem* system = ParticleSystem::createWithDictionary(
        particleList({ { "particleLifespan", 1 }, { "startParticleSize", 20 }, { "finishParticleSize", 0 },
                       { "rotationStart", 0 }, { "rotationEnd", 90 }, { "startColorRed", 1 },
                       { "startColorGreen", 0 }, { "startColorBlue", 0 }, { "startColorAlpha", 1 },
                       { "finishColorRed", 0 }, { "finishColorGreen", 0 }, { "finishColorBlue", 1 },
                       { "finishColorAlpha", 0 } }),
        "fade");
    scene->addChild(system);
    // Half of the 1 s life: size 20 to 0 gives 10, rotation 0 to 90 gives 45, and each colour
    // channel that changes stands at 0.5.
    tick(0.5f);
    ASSERT_EQ(system->getParticleCount(), 1u);
    const ParticleSystem::Particle& p = system->getParticles()[0];
    EXPECT_NEAR(p.size, 10.0f, 0.01f);
    EXPECT_NEAR(p.rotation, 45.0f, 0.01f);
    EXPECT_NEAR(p.color.r, 0.5f, 0.01f);
    EXPECT_NEAR(p.color.b, 0.5f, 0.01f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.01f);

    DrawList list;
    // Visiting the system alone makes its command the first in the list, whatever else the scene
    // holds.
    system->visit(list);
    const auto& quads = std::get<ParticleQuads>(list.getCommands()[0].payload);
    // 0.5 * 255 = 127.5, which rounds up to 128.
    EXPECT_EQ(quads.particles[0].color, Color4B(128, 0, 128, 128));
    // The list names no blend functions, and normal blending is the default.
    EXPECT_EQ(quads.blend, BlendMode::Normal);

    // A finish size of -1 keeps the start size.
    ParticleSystem* steady = ParticleSystem::createWithDictionary(
        particleList({ { "particleLifespan", 1 }, { "startParticleSize", 20 }, { "finishParticleSize", -1 } }),
        "steady");
    scene->addChild(steady);
    tick(0.5f);
    EXPECT_FLOAT_EQ(steady->getParticles()[0].size, 20.0f);
}

TEST_F(ParticleSystemTest, VariancesRepeatFromRunToRunAndLeaveTheAppsRandomAlone)
{
    // Gives the x of each live particle after half a second of a new system, which is removed
    // again so that the next call starts from the same scene.
    const auto positions = [&] {
        ParticleSystem* system = ParticleSystem::create("fragment/lz_fra_get.plist");
        system->setDuration(-1);
        scene->addChild(system);
        tickSeconds(0.5);
        std::vector<float> xs;
        for (const ParticleSystem::Particle& p : system->getParticles())
            xs.push_back(p.position.x);
        system->removeFromParent();
        return xs;
    };
    Random::seed(7);
    // The number the app's generator gives first after seed 7. Finding it uses it up, so the
    // generator is seeded again before the system runs.
    const long expected = [] {
        Random::seed(7);
        return Random::next();
    }();
    Random::seed(7);
    const std::vector<float> first = positions();
    EXPECT_EQ(Random::next(), expected) << "the app's sequence is untouched";
    ASSERT_EQ(first.size(), 10u);
    // The angle of 90 sends particles straight up, so without variance all of them would have an x
    // near 0.
    EXPECT_NE(first[0], first[1]) << "the variance is drawn";
    // A second system gives the very same floats, so each one starts its variances from the same
    // point and does not continue the sequence of the one before.
    EXPECT_EQ(positions(), first);
}

TEST_F(ParticleSystemTest, TextureComesFromBesideTheList)
{
    package.writePng("fragment/lz_fra_spark.png", 8, 8);
    // One log covers both halves of the test: it has to be silent while the image is found, so
    // that the single line counted at the end belongs to the missing one.
    CapturedLog log;
    ParticleSystem* system = ParticleSystem::create("fragment/lz_fra_get.plist");
    EXPECT_EQ(log.count(), 0u) << log.text();
    ASSERT_NE(system->getTexture(), nullptr);
    // The list names the image without a folder; the texture's name shows that it was looked up in
    // the list's own folder.
    EXPECT_EQ(system->getTexture()->getName(), "fragment/lz_fra_spark.png");
    EXPECT_EQ(system->getBlendMode(), BlendMode::Additive) << "source 770, destination 1";

    package.write("plain.plist", "<plist><dict><key>textureFileName</key><string>nowhere.png</string>"
                                 "<key>maxParticles</key><integer>3</integer></dict></plist>");
    ParticleSystem* plain = ParticleSystem::create("plain.plist");
    // A missing image costs the system its texture but not its life, unlike a missing list.
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getTexture(), nullptr);
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.text().find("nowhere.png"), std::string::npos) << log.text();
}

}  // namespace
