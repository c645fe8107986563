/*
 * Follows sprites from their creation out of files, textures and named frames, through frame
 * changes and animation, to the draw commands a batch emits. The fixture writes pictures and lists
 * into a scratch package and loads one sheet into the shared frame cache, from which the sprites
 * take frames by name. Results are read from the sprites' sizes and rectangles, from the text they
 * add to a node dump, and from a draw list filled by visiting a batch. Files must be in the
 * package before a cache is asked for them.
 */
#include "platform/sprites/Sprite.h"

#include "platform/actions/Animate.h"
#include "platform/actions/Animation.h"
#include "platform/actions/RepeatForever.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/graphics/TextureCache.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/Scene.h"
#include "platform/sprites/SpriteBatchNode.h"
#include "support/CapturedLog.h"
#include "support/SceneFixture.h"
#include "support/ScratchPackage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace plat;

// Frames of a small sheet: a plain frame, a rotated one and a trimmed one
// (source 64x64, the 30x26 left over placed 3 left of and 4 above centre).
const char* const kSheet = R"(<plist><dict><key>frames</key><dict>
    <key>elm_1.png</key><dict><key>frame</key><string>{{0,0},{40,40}}</string></dict>
    <key>elm_2.png</key><dict><key>frame</key><string>{{40,0},{20,40}}</string><key>rotated</key><true/></dict>
    <key>starani_1.png</key><dict><key>frame</key><string>{{0,40},{30,26}}</string>
        <key>offset</key><string>{-3,4}</string><key>sourceSize</key><string>{64,64}</string></dict>
</dict><key>metadata</key><dict><key>textureFileName</key><string>elm.png</string></dict></dict></plist>)";

// Kept apart from the first sheet because its texture is supplied by the tests themselves, once as
// a readable compressed picture and once as one that cannot be decoded.
const char* const kCompressedSheet = R"(<plist><dict><key>frames</key><dict>
    <key>f_gyg.png</key><dict><key>frame</key><string>{{0,0},{32,30}}</string></dict>
</dict><key>metadata</key><dict><key>textureFileName</key><string>gybig.pvr.ccz</string></dict></dict></plist>)";

// Builds on the scene fixture, which supplies runScene and tick for the animation test; the other
// tests work on sprites outside a running scene.
class SpriteTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        package.writePng("info/elm.png", 128, 128);
        package.write("info/elm.plist", kSheet);
        package.write("fight/gybig.plist", kCompressedSheet);
        package.writePng("list/ml_normalbg.png", 626, 146);
        package.writePng("list/ml_highlightbg.png", 626, 146);
        package.writePng("connect/conecting01.png", 96, 96);
        package.writePng("connect/conecting02.png", 96, 96);
        // Comes after the writes because it reads both the list and the texture it names. The
        // second sheet is not loaded here, as its texture does not exist yet.
        SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("info/elm.plist");
    }

    // describeExtra appends to the string it is given, and each part starts with a space. That is
    // why the expected texts begin with one and a sprite without a picture gives an empty string.
    static std::string extra(const Node* node)
    {
        std::string line;
        node->describeExtra(line);
        return line;
    }

    testing_support::ScratchPackage package;
};

// The dump names the source the sprite was made from: a frame name if it has one, otherwise the
// texture, with the rectangle added only when it covers less than the whole picture.
TEST_F(SpriteTest, MadeFromFileTextureOrFrameName)
{
    struct Row {
        const char* name;
        // A function rather than a finished sprite, so that each sprite is made inside the loop,
        // where a failure carries the row's name.
        std::function<Sprite*()> make;
        Size size;
        std::string dump;
    };
    // The content size is the size of the untrimmed picture. The rotated frame stays 20x40
    // although it is stored turned, and the trimmed one reports its 64x64 source, not the 30x26
    // part left of it.
    const std::vector<Row> rows = {
        { "file", [] { return Sprite::create("list/ml_normalbg.png"); }, { 626, 146 },
          " texture=\"list/ml_normalbg.png\"" },
        { "file and rect", [] { return Sprite::create("list/ml_normalbg.png", Rect(10, 20, 30, 40)); }, { 30, 40 },
          " texture=\"list/ml_normalbg.png\" rect=(10,20,30,40)" },
        { "texture",
          [] { return Sprite::createWithTexture(TextureCache::sharedTextureCache()->addImage("connect/conecting01.png")); },
          { 96, 96 }, " texture=\"connect/conecting01.png\"" },
        { "frame name", [] { return Sprite::createWithSpriteFrameName("elm_1.png"); }, { 40, 40 },
          " frame=\"elm_1.png\"" },
        { "rotated frame", [] { return Sprite::createWithSpriteFrameName("elm_2.png"); }, { 20, 40 },
          " frame=\"elm_2.png\"" },
        { "trimmed frame keeps its source size", [] { return Sprite::createWithSpriteFrameName("starani_1.png"); },
          { 64, 64 }, " frame=\"starani_1.png\"" },
        { "empty", [] { return Sprite::create(); }, { 0, 0 }, "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Sprite* sprite = row.make();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), row.size);
        EXPECT_EQ(extra(sprite), row.dump);
    }
}

// Factories signal failure by returning null, so callers must check before use. A name that cannot
// be found also gives exactly one log line containing that name.
TEST_F(SpriteTest, WhatCannotBeFoundGivesNullWithOneLogLine)
{
    const std::vector<std::pair<const char*, std::function<Sprite*()>>> rows = {
        { "no_such.png", [] { return Sprite::create("no_such.png"); } },
        { "no_frame.png", [] { return Sprite::createWithSpriteFrameName("no_frame.png"); } },
    };
    for (const auto& [name, make] : rows) {
        SCOPED_TRACE(name);
        // Created anew for each row, so the count of one belongs to a single failed creation.
        CapturedLog log;
        EXPECT_EQ(make(), nullptr);
        ASSERT_EQ(log.count(), 1u) << log.text();
        EXPECT_NE(log.lines()[0].find(name), std::string::npos);
    }
    // Null arguments are passed on as a null result. These checks stand outside the log capture
    // and say nothing about logging.
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
}

// The offset position is the lower left corner of the visible part within the untrimmed picture.
// It is half the difference in size plus the frame's offset: (64-30)/2-3 = 14 and (64-26)/2+4 =
// 23.
TEST_F(SpriteTest, TrimmedFrameIsPlacedByItsOffset)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("starani_1.png");
    // Centred in 64x64 the 30x26 part starts at (17, 19); the offset moves it by (-3, 4).
    EXPECT_EQ(sprite->getOffsetPosition(), Point(14, 23));
    // The texture rectangle stays in the texture's own coordinates; neither trimming nor the
    // offset shifts it.
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 40, 30, 26));
    EXPECT_FALSE(sprite->isTextureRectRotated());
    EXPECT_TRUE(Sprite::createWithSpriteFrameName("elm_2.png")->isTextureRectRotated());
}

TEST_F(SpriteTest, SetFrameAndSetTextureAndRect)
{
    Sprite* icon = Sprite::createWithSpriteFrameName("elm_1.png");
    SpriteFrame* second = SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("elm_2.png");
    // Changing the frame replaces the size and the name in the dump along with the picture: the
    // icon goes from 40x40 to 20x40.
    icon->setDisplayFrame(second);
    EXPECT_TRUE(icon->isFrameDisplayed(second));
    EXPECT_EQ(icon->displayFrame(), second);
    EXPECT_EQ(icon->getContentSize(), Size(20, 40));
    EXPECT_EQ(extra(icon), " frame=\"elm_2.png\"");
    {
        CapturedLog log;
        // Null is refused with one log line and the old frame stays, so a failed lookup passed
        // straight in does not blank the sprite.
        icon->setDisplayFrame(nullptr);
        EXPECT_EQ(log.count(), 1u);
        EXPECT_TRUE(icon->isFrameDisplayed(second)) << "a null frame changes nothing";
    }

    // A list row's background swaps between two whole pictures.
    Sprite* row = Sprite::create("list/ml_normalbg.png");
    // The sprite showed its whole picture, so after the swap it shows the whole of the new one and
    // the dump has no rectangle.
    row->setTexture(TextureCache::sharedTextureCache()->addImage("list/ml_highlightbg.png"));
    EXPECT_EQ(extra(row), " texture=\"list/ml_highlightbg.png\"");
    EXPECT_EQ(row->getTextureRect(), Rect(0, 0, 626, 146));

    // Part of a texture stays that part when the texture changes.
    row->setTextureRect(Rect(0, 0, 100, 146));
    row->setTexture(TextureCache::sharedTextureCache()->addImage("list/ml_normalbg.png"));
    EXPECT_EQ(extra(row), " texture=\"list/ml_normalbg.png\" rect=(0,0,100,146)");
    EXPECT_EQ(row->getContentSize(), Size(100, 146));

    // A frame set by hand after a texture: displayFrame describes texture and rect.
    SpriteFrame* made = row->displayFrame();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(row->isFrameDisplayed(made));
    EXPECT_EQ(made->getRect(), Rect(0, 0, 100, 146));
}

// Runs two animations side by side: an endless one whose frames are whole textures, and a single
// pass over sheet frames that ends by putting the first picture back.
TEST_F(SpriteTest, FrameAnimationLoopsAndRestoresTheOriginalFrame)
{
    Scene* scene = Scene::create();
    // The scene has to be running for tick to advance the actions of the sprites in it.
    runScene(scene);
    TextureCache* textures = TextureCache::sharedTextureCache();
    // The spinner's animation: whole pictures as frames, 0.2 s each.
    Sprite* spinner = Sprite::create("connect/conecting01.png");
    scene->addChild(spinner);
    Animation* spin = Animation::createWithFrames(
        { SpriteFrame::create(textures->addImage("connect/conecting01.png")),
          SpriteFrame::create(textures->addImage("connect/conecting02.png")) },
        0.2f);
    spinner->runAction(RepeatForever::create(Animate::create(spin)));

    Sprite* icon = Sprite::createWithSpriteFrameName("elm_1.png");
    scene->addChild(icon);
    SpriteFrameCache* frames = SpriteFrameCache::sharedSpriteFrameCache();
    Animation* once = Animation::createWithFrames({ frames->spriteFrameByName("starani_1.png"),
                                                    frames->spriteFrameByName("elm_2.png") },
                                                  0.1f);
    // The pass takes two frames of 0.1 s. After 0.2 s the icon returns to elm_1.png, the frame it
    // had when the action began; without this flag the check at 0.25 s would not find it.
    once->setRestoreOriginalFrame(true);
    icon->runAction(Animate::create(once));

    struct Check {
        double at;
        const char* spinner;
        const char* icon;
    };
    // The sample times lie 0.05 s away from each change of picture, so small rounding errors in
    // the summed steps cannot tip a result. The spinner's round lasts 0.4 s: 0.45 is 0.05 into the
    // second round and shows the first picture, 0.65 is 0.25 into it and shows the second.
    const std::vector<Check> checks = {
        { 0.05, "connect/conecting01.png", "starani_1.png" },
        { 0.15, "connect/conecting01.png", "elm_2.png" },
        { 0.25, "connect/conecting02.png", "elm_1.png" },
        { 0.45, "connect/conecting01.png", "elm_1.png" },
        { 0.65, "connect/conecting02.png", "elm_1.png" },
    };
    double now = 0.0;
    for (const Check& check : checks) {
        // Turns the time since the last check into steps of 0.05 s, here 1, 2, 2, 4 and 4. Adding
        // 0.5 before the cast rounds to the nearest whole number; a quotient such as 1.9999 would
        // otherwise lose a step.
        tick(0.05f, static_cast<int>((check.at - now) / 0.05 + 0.5));
        now = check.at;
        SCOPED_TRACE(check.at);
        // The picture name is the texture's path for a whole picture and the frame's name for one
        // from a sheet.
        EXPECT_EQ(spinner->getPictureName(), check.spinner);
        EXPECT_EQ(icon->getPictureName(), check.icon);
    }
}

TEST_F(SpriteTest, CompressedSheetBatchDrawsItsSprites)
{
    package.writePvrCcz("fight/gybig.pvr.ccz", 64, 32, 0xFFCC00FF);
    // Capturing starts before the sheet is loaded, so a complaint from decoding, from the batch or
    // from any of the sprites would break the zero count below.
    CapturedLog log;
    ASSERT_TRUE(SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("fight/gybig.plist"));
    SpriteBatchNode* batch = SpriteBatchNode::create("fight/gybig.pvr.ccz", 29);
    ASSERT_NE(batch, nullptr);
    ASSERT_NE(batch->getTexture(), nullptr);
    // The batch and the sheet's frames must share one cached texture, since the batch draws its
    // children from its own.
    EXPECT_EQ(batch->getTexture(), TextureCache::sharedTextureCache()->textureForKey("fight/gybig.pvr.ccz"));
    for (int i = 0; i < 3; ++i) {
        Sprite* star = Sprite::createWithSpriteFrameName("f_gyg.png");
        star->setPosition(i * 34.0f, 0);
        batch->addChild(star);
    }
    EXPECT_EQ(log.count(), 0u) << log.text();
    EXPECT_EQ(extra(batch), " texture=\"fight/gybig.pvr.ccz\"");

    DrawList list;
    // Visiting the batch directly fills the list without a running scene. Three children give
    // three commands, so the batch adds none for itself.
    batch->visit(list);
    ASSERT_EQ(list.getCommands().size(), 3u) << list.describe();
    for (const DrawList::Command& command : list.getCommands()) {
        // Checked first because std::get throws if the command holds another kind of payload.
        ASSERT_TRUE(std::holds_alternative<TexturedQuad>(command.payload));
        EXPECT_EQ(std::get<TexturedQuad>(command.payload).texture, batch->getTexture());
        EXPECT_EQ(std::get<TexturedQuad>(command.payload).region.rect, Rect(0, 0, 32, 30));
    }
    // The third star stands at 2 * 34 = 68. The middle of its 32x30 picture, (16,15), lands
    // exactly there, so a sprite's position refers to its centre.
    EXPECT_EQ(list.getCommands()[2].transform.apply(Point(16, 15)), Point(68, 0)) << "the star's centre";
}

// A batch whose texture cannot be decoded is still created and still takes children. Layout code
// can therefore go on working with names, sizes and counts, while nothing is drawn.
TEST_F(SpriteTest, UndecodableBatchKeepsItsNameAndDrawsNothing)
{
    // A PVR of GPU-compressed pixels: the header of version 3 with no bits
    // per channel, and no pixels after it.
    std::string pvr = { 'P', 'V', 'R', 3 };
    // The header of this version is 52 bytes long. Its numbers are 32-bit little-endian, so
    // setting the lowest byte is enough for 32, and the zero fill supplies the remaining fields.
    pvr.resize(52, '\0');
    pvr[24] = 32;  // height
    pvr[28] = 32;  // width
    package.write("fight/gybig.pvr.ccz", pvr);
    CapturedLog log;
    ASSERT_TRUE(SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("fight/gybig.plist"));
    SpriteBatchNode* batch = SpriteBatchNode::create("fight/gybig.pvr.ccz", 29);
    // Here null would mean that creation failed, which an unreadable texture must not cause; the
    // null belongs to getTexture() below.
    ASSERT_NE(batch, nullptr);
    EXPECT_NE(log.text().find("GPU-compressed"), std::string::npos) << log.text();
    EXPECT_EQ(batch->getTexture(), nullptr);
    EXPECT_EQ(batch->getTextureName(), "fight/gybig.pvr.ccz");
    EXPECT_EQ(batch->getCapacity(), 29u);
    for (int i = 0; i < 4; ++i) {
        Sprite* star = Sprite::createWithSpriteFrameName("f_gyg.png");
        ASSERT_NE(star, nullptr);
        star->setPosition(i * 34.0f, 0);
        batch->addChild(star);
    }
    EXPECT_EQ(batch->getChildrenCount(), 4u);
    // The word "undecoded" tells this state apart in a dump from a batch with a working texture,
    // whose text ends after the name.
    EXPECT_EQ(extra(batch), " texture=\"fight/gybig.pvr.ccz\" undecoded");
    EXPECT_EQ(extra(batch->getChildren()[3]), " frame=\"f_gyg.png\"");
    // The size comes from the sheet's list and not from the texture, so it is right even without
    // pixels.
    EXPECT_EQ(batch->getChildren()[3]->getContentSize(), Size(32, 30));

    DrawList list;
    batch->visit(list);
    EXPECT_TRUE(list.getCommands().empty()) << list.describe();

    // The same steps with a readable texture do produce a command, so the empty list above comes
    // from the undecoded texture and not from visiting a batch outside a scene.
    SpriteBatchNode* decoded = SpriteBatchNode::create("info/elm.png");
    decoded->addChild(Sprite::createWithSpriteFrameName("elm_1.png"));
    list.clear();
    decoded->visit(list);
    EXPECT_EQ(list.describe(), "draw Sprite \"elm_1.png\"\n");
}

}  // namespace
