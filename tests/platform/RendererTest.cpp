/*
 * Draws small scenes and checks single pixels of the result, covering sprites, clipping, labels,
 * timers, particles, render textures, transitions and screenshots. Most tests add nodes to the
 * fixture's running scene, capture a frame and compare it with a list of probes, each a point and
 * its expected colour. Probes count from the bottom-left corner as the scene does, while image
 * rows run from the top, and the comparison turns one into the other. At the design size of
 * 640x960 a point is one pixel, so positions can be probed directly. The last two tests make a
 * renderer of their own.
 */
#include "platform/render/Renderer.h"

#include "platform/graphics/SpriteFrame.h"
#include "platform/graphics/Texture2D.h"
#include "platform/graphics/TextureCache.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/plist/PropertyList.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TransitionFade.h"
#include "platform/sprites/ClippingRectangleNode.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/sprites/RenderTexture.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteBatchNode.h"
#include "platform/text/LabelAtlas.h"
#include "platform/text/LabelTTF.h"
#include "platform/text/TextMetrics.h"
#include "support/CapturedLog.h"
#include "support/SceneFixture.h"
#include "support/ScratchFolder.h"
#include "support/ScratchPackage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace plat;

// Colours are 0xRRGGBB without alpha, whereas Image::pixelAt gives 0xRRGGBBAA; colourAt shifts the
// alpha away before comparing.
constexpr unsigned kBlack = 0x000000;
constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kGreen = 0x00FF00;
constexpr unsigned kBlue = 0x0000FF;
constexpr unsigned kWhite = 0xFFFFFF;

// The one real font used here. The test that needs it is skipped when the file cannot be opened.
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A picture of four coloured quarters (opaque), top rows first.
Image quarters(int width, int height, unsigned topLeft, unsigned topRight, unsigned bottomLeft, unsigned bottomRight)
{
    std::vector<unsigned char> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer halves: with an odd width the middle column counts as right, and with an odd
            // height the middle row counts as bottom. At width 5, columns 0 and 1 are left and 2
            // to 4 are right.
            const bool left = x < width / 2;
            const bool top = y < height / 2;
            const unsigned rgb = top ? (left ? topLeft : topRight) : (left ? bottomLeft : bottomRight);
            pixels.insert(pixels.end(), { static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                                          static_cast<unsigned char>(rgb), 255 });
        }
    }
    Image image;
    image.initWithRawData(width, height, std::move(pixels));
    return image;
}

Image solid(int width, int height, unsigned rgb) { return quarters(width, height, rgb, rgb, rgb, rgb); }

// The colour at a point of the frame, in frame pixels counted from the
// bottom-left corner (the GL convention of the scene).
testing::AssertionResult colourAt(const Image& frame, int x, int y, unsigned rgb, int tolerance = 0)
{
    // Turns the bottom-up y into a row counted from the top: in a 960-high frame, y = 0 reads row
    // 959. The point must lie inside the frame.
    const unsigned pixel = frame.pixelAt(x, frame.getHeight() - 1 - y);
    const int got[3] = { int(pixel >> 24), int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff) };
    const int want[3] = { int(rgb >> 16), int((rgb >> 8) & 0xff), int(rgb & 0xff) };
    for (int i = 0; i < 3; ++i) {
        // The tolerance holds for each channel by itself and includes its limit, so 2 accepts 0x7E
        // to 0x82 for 0x80. Alpha is not compared.
        if (std::abs(got[i] - want[i]) > tolerance) {
            char text[96];
            std::snprintf(text, sizeof text, "at (%d,%d): %06X, expected %06X", x, y, pixel >> 8, rgb);
            // Stops at the first channel that differs, since the message already shows the whole
            // colour. The result carries the point, so a failure inside a probe list can be told
            // from its neighbours.
            return testing::AssertionFailure() << text;
        }
    }
    return testing::AssertionSuccess();
}

struct Probe {
    int x;
    int y;
    unsigned rgb;
};

void expectProbes(const Image& frame, const std::vector<Probe>& probes, int tolerance = 0)
{
    // EXPECT rather than ASSERT, so one wrong probe does not hide the others; the pattern of
    // failures often shows whether a picture is moved, flipped or missing.
    for (const Probe& probe : probes)
        EXPECT_TRUE(colourAt(frame, probe.x, probe.y, probe.rgb, tolerance));
}

// Gives each test an empty running scene and clears the shared state afterwards. The texture
// cache, the metrics override and the font cache are reached through static calls and would
// otherwise carry over into the next test.
class RendererTest : public SceneFixture {
protected:
    void SetUp() override
    {
        // The base class goes first, because running a scene needs what it sets up.
        SceneFixture::SetUp();
        scene = Scene::create();
        runScene(scene);
    }
    void TearDown() override
    {
        SceneFixture::TearDown();
        TextureCache::purgeSharedTextureCache();
        // Undone here rather than at the end of the test that sets it, so that it also happens
        // when an ASSERT leaves that test early.
        TextMetrics::setOverride(nullptr);
        TextMetrics::clearFontCache();
    }

    // A sprite of a picture, its bottom-left corner at (x, y).
    Sprite* addSprite(const Image& picture, float x, float y)
    {
        Sprite* sprite = Sprite::createWithTexture(Texture2D::create("test", picture));
        // With the anchor at the corner, the position plus a pixel offset inside the picture gives
        // the point to probe.
        sprite->setAnchorPoint(Point(0, 0));
        sprite->setPosition(x, y);
        scene->addChild(sprite);
        return sprite;
    }

    // Draws the scene as it stands at the call, so a later change to a node needs a new capture.
    static Image frame() { return Screenshot::capture(); }

    Scene* scene = nullptr;
};

TEST_F(RendererTest, SpriteShowsItsPictureUprightWhereItStands)
{
    // 40x40, red top-left, green top-right, blue bottom-left, white bottom-right.
    const Image picture = quarters(40, 40, kRed, kGreen, kBlue, kWhite);
    struct Row {
        const char* name;
        bool flipX;
        bool flipY;
        float rotation;
        std::vector<Probe> probes;
    };
    // The sprite's centre is at (120, 220); quarters are probed 10 points from it.
    const std::vector<Row> rows = {
        { "plain", false, false, 0,
          { { 110, 230, kRed }, { 130, 230, kGreen }, { 110, 210, kBlue }, { 130, 210, kWhite }, { 95, 220, kBlack } } },
        { "flipped across", true, false, 0,
          { { 110, 230, kGreen }, { 130, 230, kRed }, { 110, 210, kWhite }, { 130, 210, kBlue } } },
        { "flipped upside down", false, true, 0,
          { { 110, 230, kBlue }, { 130, 230, kWhite }, { 110, 210, kRed }, { 130, 210, kGreen } } },
        { "turned a quarter clockwise", false, false, 90,
          { { 110, 230, kBlue }, { 130, 230, kRed }, { 110, 210, kWhite }, { 130, 210, kGreen } } },
        { "turned half round", false, false, 180,
          { { 110, 230, kWhite }, { 130, 230, kBlue }, { 110, 210, kGreen }, { 130, 210, kRed } } },
        { "turned three quarters", false, false, 270,
          { { 110, 230, kGreen }, { 130, 230, kWhite }, { 110, 210, kRed }, { 130, 210, kBlue } } },
        { "flipped and turned", true, false, 90,
          { { 110, 230, kWhite }, { 130, 230, kGreen }, { 110, 210, kBlue }, { 130, 210, kRed } } },
        { "turned by 45 degrees", false, false, 45,
          { { 120, 235, kRed }, { 135, 220, kGreen }, { 105, 220, kBlue }, { 120, 205, kWhite } } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Sprite* sprite = addSprite(picture, 0, 0);
        // Replaces the corner anchor from addSprite, so that the rotation turns the picture about
        // its centre, which stays at (120, 220) in each row.
        sprite->setAnchorPoint(Point(0.5f, 0.5f));
        sprite->setPosition(120, 220);
        sprite->setFlipX(row.flipX);
        sprite->setFlipY(row.flipY);
        sprite->setRotation(row.rotation);
        expectProbes(frame(), row.probes);
        // Each row adds its own sprite, so the old one has to go before the next frame or it could
        // show through at a probe.
        sprite->removeFromParent();
    }
}

TEST_F(RendererTest, RotatedAndTrimmedFramesOfASheetShowUpright)
{
    // The picture of the other tests (red, green over blue, white), 20x30,
    // lies on the sheet turned a quarter clockwise over 30x20: its top edge
    // on the right, its left edge on top.
    Texture2D* sheet = Texture2D::create("sheet", quarters(30, 20, kBlue, kRed, kWhite, kGreen));
    // The rectangle gives the upright size, 20x30, although the area on the sheet is 30x20; the
    // true flag says that the two are swapped. The sprite then covers (100..120, 100..130), so its
    // quarters meet at (110, 115).
    SpriteFrame* turned = SpriteFrame::create(sheet, Rect(0, 0, 20, 30), true, Point(), Size(20, 30));
    Sprite* sprite = Sprite::createWithSpriteFrame(turned);
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    // A trimmed frame: the 10x10 kept of a 40x40 picture, 5 right of and 10
    // above its centre.
    SpriteFrame* trimmed =
        SpriteFrame::create(Texture2D::create("dot", solid(10, 10, kRed)), Rect(0, 0, 10, 10), false, Point(5, 10),
                            Size(40, 40));
    Sprite* dot = Sprite::createWithSpriteFrame(trimmed);
    dot->setAnchorPoint(Point(0, 0));
    dot->setPosition(300, 300);
    scene->addChild(dot);

    expectProbes(frame(), {
                              { 104, 125, kRed },    // upright top-left
                              { 115, 125, kGreen },  // upright top-right
                              { 104, 105, kBlue },   // upright bottom-left
                              { 115, 105, kWhite },  // upright bottom-right
                              { 325, 330, kRed },    // the kept part: (20..30, 25..35) from the corner
                              { 320, 320, kBlack },  // the trimmed-away centre
                          });
}

TEST_F(RendererTest, OpacityAndColourMultiplyThePicture)
{
    Sprite* dimmed = addSprite(solid(20, 20, kWhite), 10, 10);
    // Over the black background, opacity shows as brightness: white at 128 of 255 gives 0x80 in
    // each channel.
    dimmed->setOpacity(128);
    Sprite* tinted = addSprite(solid(20, 20, kWhite), 40, 10);
    tinted->setColor(Color3B(255, 128, 0));
    // A parent that cascades its opacity halves its child's.
    Node* parent = Node::create();
    // Without the cascade the parent's opacity would not reach the child, which would show full
    // red instead of 0x800000.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    scene->addChild(parent);
    Sprite* child = Sprite::createWithTexture(Texture2D::create("red", solid(20, 20, kRed)));
    child->setPosition(80, 20);
    parent->addChild(child);

    // A tolerance of 2 leaves room for rounding when opacity and colour are multiplied and
    // blended.
    expectProbes(frame(), { { 20, 20, 0x808080 }, { 50, 20, 0xFF8000 }, { 80, 20, 0x800000 } }, 2);
}

TEST_F(RendererTest, OpaquePicturesShowTheirOwnPixelsAndTranslucentOnesStillBlend)
{
    // Over blue: an opaque picture (drawn unblended), the same picture faded,
    // and a picture with a half-transparent quarter (blended).
    addSprite(solid(120, 40, kBlue), 0, 0);
    // The black quarter matters: with its alpha of 255 it has to hide the blue below rather than
    // let it through.
    addSprite(quarters(20, 20, kRed, kGreen, kWhite, kBlack), 10, 10);
    // The texture is as opaque as the one before, but the sprite's opacity means it must be
    // blended all the same. Skipping the blend on the texture's alpha alone would lose the fade.
    addSprite(quarters(20, 20, kRed, kGreen, kWhite, kBlack), 40, 10)->setOpacity(128);
    Image halfClear = quarters(20, 20, kRed, kRed, kRed, kRed);
    std::vector<unsigned char> pixels = halfClear.getData();
    // Alpha is the fourth byte of each pixel, so the loop starts at 3 and steps by 4. The data is
    // 20 * 20 * 4 = 1600 bytes with the top row first, so the first 800 are the upper ten rows.
    for (std::size_t at = 3; at < pixels.size() / 2; at += 4)
        pixels[at] = 128;  // the top rows half transparent
    Image translucent;
    translucent.initWithRawData(20, 20, std::move(pixels));
    addSprite(translucent, 80, 10);

    const Image shown = frame();
    expectProbes(shown, { { 14, 25, kRed }, { 25, 25, kGreen }, { 14, 14, kWhite }, { 25, 14, kBlack }, { 5, 5, kBlue } });
    // Half red over blue leaves about half of each: 0x80 red and 0x7F blue, within the tolerance
    // of 0x800080. In the third picture the upper half blends in the same way while the lower half
    // stays full red.
    expectProbes(shown, { { 44, 25, 0x800080 }, { 55, 25, 0x008080 } }, 2);
    expectProbes(shown, { { 85, 25, 0x800080 }, { 85, 14, kRed } }, 2);
}

TEST_F(RendererTest, DesignAreaIsLetterboxedIntoTheFrame)
{
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    // Drawn partly outside the design area: the part outside is not shown.
    Sprite* wide = addSprite(solid(200, 20, kRed), 560, 400);
    (void)wide;
    struct Row {
        const char* name;
        Size frame;
        std::vector<Probe> probes;
    };
    // The smaller of the two scales is used, so that the whole design area fits. On the tablet
    // that is 1024/960, not 768/640. Design x = 640 then falls at 42.7 + 682.7 = 725.3, so the
    // probe at 700 is still red, while 760 lies in the bar and must be black although the sprite
    // would reach it. Design y = 410 becomes about 437.
    const std::vector<Row> rows = {
        { "design frame", { 640, 960 }, { { 5, 5, kBlue }, { 600, 410, kRed }, { 635, 410, kRed } } },
        // 768x1024: scale 16/15, the design area 682.7 wide, bars of 42.7 at both sides.
        { "tablet", { 768, 1024 }, { { 10, 500, kBlack }, { 50, 500, kBlue }, { 760, 437, kBlack }, { 700, 437, kRed } } },
        // 640x1136: bars of 88 above and below.
        { "tall phone", { 640, 1136 }, { { 320, 40, kBlack }, { 320, 100, kBlue }, { 320, 1100, kBlack } } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        director.setFrameSize(row.frame.width, row.frame.height);
        const Image shot = frame();
        // The size is asserted before any probe, because the probes are meant for a frame of
        // exactly this size.
        ASSERT_EQ(shot.getWidth(), static_cast<int>(row.frame.width));
        ASSERT_EQ(shot.getHeight(), static_cast<int>(row.frame.height));
        expectProbes(shot, row.probes);
    }
}

TEST_F(RendererTest, ClippingShowsChildrenOnlyInsideTheRectangle)
{
    // The rectangle is in the node's own coordinates. With the node at (200, 300) it lets through
    // (200..300, 300..350) of the frame.
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(0, 0, 100, 50));
    clip->setAnchorPoint(Point(0, 0));
    clip->setPosition(200, 300);
    scene->addChild(clip);
    LayerColor* fill = LayerColor::create(Color4B(0, 255, 0, 255), 300, 300);
    // Placed relative to the clip, so the fill covers 150..450 by 250..550 and sticks out on all
    // sides. A black probe next to the rectangle therefore shows the clipping, not the end of the
    // fill.
    fill->setPosition(-50, -50);
    clip->addChild(fill);
    // A nested clip only narrows what its parent lets through.
    ClippingRectangleNode* inner = ClippingRectangleNode::create(Rect(80, 0, 100, 20));
    inner->setAnchorPoint(Point(0, 0));
    clip->addChild(inner, 1);
    inner->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 300, 300));

    expectProbes(frame(), {
                              { 210, 340, kGreen },
                              { 195, 340, kBlack },
                              { 210, 355, kBlack },
                              { 290, 310, kRed },    // both clips
                              { 305, 310, kBlack },  // the inner clip only
                          });
    // Both points were black before and lie inside the fill, so switching the clip off must bring
    // them out.
    clip->setClippingEnabled(false);
    expectProbes(frame(), { { 195, 340, kGreen }, { 210, 355, kGreen } });
}

TEST_F(RendererTest, LabelGlyphBoxesStandOnTheBaseline)
{
    // Fixed metric: 10 points an "A" at size 20, the baseline 16 below the
    // top, each glyph a box 8 wide and 14 tall, 1 in from its advance.
    TextMetrics::setOverride(TextMetrics::defaultMetrics());
    LabelTTF* label = LabelTTF::create("A B", "Helvetica", 20);
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(100, 500);
    label->setColor(Color3B(255, 255, 0));
    scene->addChild(label);
    // Three advances of 10 make the width 30; the space takes up room even though it has no glyph.
    ASSERT_EQ(label->getContentSize(), Size(30, 20));
    const auto& runs = *label->getGlyphRuns();
    ASSERT_EQ(runs.size(), 1u);
    // Measured from the bottom of the label: height 20 less the 16 from the top leaves 4.
    EXPECT_FLOAT_EQ(runs[0].baseline, 4.0f);
    ASSERT_EQ(runs[0].glyphs.size(), 2u) << "the space draws nothing";
    // The B follows two advances, so its box starts at 20 + 1 = 21. With the label at (100, 500)
    // it covers (121..129, 504..518), which is where the probe at (125, 510) falls.
    EXPECT_EQ(runs[0].glyphs[1].box, Rect(21, 4, 8, 14));

    expectProbes(frame(), {
                              { 105, 510, 0xFFFF00 },  // inside "A"
                              { 100, 510, kBlack },    // left of its box
                              { 105, 502, kBlack },    // below the baseline
                              { 115, 510, kBlack },    // the space
                              { 125, 510, 0xFFFF00 },  // inside "B"
                          });
}

TEST_F(RendererTest, FontGlyphsAreDrawnInsideTheLabel)
{
    // A missing font is a matter of the machine, not of the renderer, so the test is skipped
    // instead of failed.
    if (!std::ifstream(kDejaVu).good())
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    LabelTTF* label = LabelTTF::create("HH", kDejaVu, 40);
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(100, 600);
    scene->addChild(label);
    const auto& runs = *label->getGlyphRuns();
    // Both counts are asserted because the first glyph is read by index right after them.
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].glyphs.size(), 2u);
    const Rect box = runs[0].glyphs[0].box;
    EXPECT_GE(box.getMinX(), 0.0f);
    EXPECT_NEAR(box.getMinY(), runs[0].baseline, 1.0f) << "an H stands on the baseline";
    EXPECT_LE(box.getMaxY(), label->getContentSize().height);

    // The left stem of the first H, a quarter of the box in and halfway up;
    // the gap between its stems at the height of no bar.
    const Image shot = frame();
    // The probes lie a tenth of the box in from its left edge and in its middle, both a fifth of
    // the way up. That height is below the crossbar, so the middle has to be empty.
    const int stemX = 100 + static_cast<int>(box.getMinX() + box.size.width * 0.1f);
    const int gapX = 100 + static_cast<int>(box.getMidX());
    const int y = 600 + static_cast<int>(box.getMinY() + box.size.height * 0.2f);
    // Smoothed glyph edges can leave a pixel a little off full white or black, hence the wide
    // tolerance of 40.
    EXPECT_TRUE(colourAt(shot, stemX, y, kWhite, 40));
    EXPECT_TRUE(colourAt(shot, gapX, y, kBlack, 40));
    // Nothing outside the label.
    EXPECT_TRUE(colourAt(shot, 98, 610, kBlack));
    // Two pixels past the right edge, to match the point two pixels before the left one; both must
    // be untouched background, without tolerance.
    EXPECT_TRUE(colourAt(shot, 100 + static_cast<int>(label->getContentSize().width) + 2, 610, kBlack));
}

TEST_F(RendererTest, CharacterMapShowsTheCellOfEachCharacter)
{
    // Set up before the label, which looks for the picture by its bare name.
    testing_support::ScratchPackage package;
    // Cells 10x10 from '0': '0' red, '1' green on the first row, '2' blue, '3' white below.
    package.writePng("digits.png", quarters(20, 20, kRed, kGreen, kBlue, kWhite));
    // A cell is chosen by the distance from '0', two cells to a row of the 20-wide picture: '3' is
    // index 3, second row and second column, so white. The text is out of order so that showing
    // the cells in sheet order would fail.
    LabelAtlas* digits = LabelAtlas::create("3102", "digits.png", 10, 10, '0');
    digits->setAnchorPoint(Point(0, 0));
    digits->setPosition(50, 50);
    scene->addChild(digits);
    expectProbes(frame(), { { 55, 55, kWhite }, { 65, 55, kGreen }, { 75, 55, kRed }, { 85, 55, kBlue } });
}

TEST_F(RendererTest, ProgressTimersShowThePartOfTheirPicture)
{
    struct Row {
        const char* name;
        ProgressTimerType type;
        Point midpoint;
        Point rate;
        bool reverse;
        float percentage;
        std::vector<Probe> probes;
    };
    // A 100x100 green picture, its bottom-left corner at (200, 200).
    const std::vector<Row> rows = {
        { "bar from the left at 30 %", ProgressTimerType::Bar, { 0, 0 }, { 1, 0 }, false, 30,
          { { 210, 250, kGreen }, { 225, 290, kGreen }, { 235, 250, kBlack } } },
        { "bar from the top at 50 %", ProgressTimerType::Bar, { 0, 1 }, { 0, 1 }, false, 50,
          { { 250, 290, kGreen }, { 250, 210, kBlack } } },
        { "radial quarter", ProgressTimerType::Radial, { 0.5f, 0.5f }, { 1, 1 }, false, 25,
          { { 280, 280, kGreen }, { 220, 280, kBlack }, { 280, 220, kBlack } } },
        { "radial three quarters", ProgressTimerType::Radial, { 0.5f, 0.5f }, { 1, 1 }, false, 75,
          { { 280, 280, kGreen }, { 280, 220, kGreen }, { 220, 220, kGreen }, { 220, 280, kBlack } } },
        { "radial quarter reversed", ProgressTimerType::Radial, { 0.5f, 0.5f }, { 1, 1 }, true, 25,
          { { 220, 280, kGreen }, { 280, 280, kBlack } } },
        { "nothing at 0 %", ProgressTimerType::Bar, { 0, 0 }, { 1, 0 }, false, 0, { { 210, 250, kBlack } } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(Texture2D::create("bar", solid(100, 100, kGreen))));
        timer->setType(row.type);
        timer->setMidpoint(row.midpoint);
        timer->setBarChangeRate(row.rate);
        timer->setReverseDirection(row.reverse);
        timer->setPercentage(row.percentage);
        timer->setAnchorPoint(Point(0, 0));
        timer->setPosition(200, 200);
        scene->addChild(timer);
        expectProbes(frame(), row.probes);
        // A timer left in the scene would go on showing green where the next row expects black.
        timer->removeFromParent();
    }
}

TEST_F(RendererTest, ParticlesDrawAtTheirSimulatedPlaces)
{
    // One particle a second, living 10 s, rising at 50 points a second, 10
    // points wide, red, added to what is under it.
    Dictionary* list = PropertyList::dictionaryFromData(R"(<plist><dict>
        <key>maxParticles</key><integer>1</integer>
        <key>particleLifespan</key><real>10</real>
        <key>emissionRate</key><real>1</real>
        <key>angle</key><real>90</real>
        <key>speed</key><real>50</real>
        <key>startParticleSize</key><real>10</real>
        <key>finishParticleSize</key><real>-1</real>
        <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0</real>
        <key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>
        <key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0</real>
        <key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>1</real>
        <key>blendFuncSource</key><integer>770</integer>
        <key>blendFuncDestination</key><integer>1</integer>
    </dict></plist>)");
    // Added before the particles, so that it lies under them and there is a colour for them to add
    // to.
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    ParticleSystem* system = ParticleSystem::createWithDictionary(list, "rise");
    system->setPosition(300, 100);
    scene->addChild(system);
    tick(1.0f);  // emitted, and moved for the frame: 50 points up
    // Asserted first: without a live particle the probes would fail with nothing to say why.
    ASSERT_EQ(system->getParticleCount(), 1u);
    // The source and destination factors in the list, 770 and 1, are GL_SRC_ALPHA and GL_ONE,
    // which together add the particle to the background.
    EXPECT_EQ(system->getBlendMode(), BlendMode::Additive);

    // After one second the particle is at y = 100 + 50. Full red added to full blue gives
    // 0xFF00FF, where ordinary blending would give plain red. It is 10 wide, covering x =
    // 295..305, so 310 is still blue, and so is the starting point it has left.
    expectProbes(frame(), { { 300, 150, 0xFF00FF }, { 300, 100, kBlue }, { 310, 150, kBlue } }, 2);
}

TEST_F(RendererTest, RenderTextureHoldsWhatWasRenderedIntoIt)
{
    RenderTexture* canvas = RenderTexture::create(40, 20);
    canvas->setAnchorPoint(Point(0, 0));
    canvas->setPosition(400, 400);
    scene->addChild(canvas);
    // Drawing into the canvas is bracketed by this call and end(); its pixels are read after the
    // bracket is closed.
    canvas->beginWithClear(Color4B(0, 0, 255, 255));
    // Its left half, in the canvas's own pixels.
    canvas->render(LayerColor::create(Color4B(255, 0, 0, 255), 20, 20));
    canvas->end();
    const Image& pixels = canvas->getTexture()->getImage();
    // Read straight from the texture's image, so alpha is part of the value, unlike in the frame
    // probes. The red layer is 20 wide on a canvas of 40, which puts x = 5 inside it and x = 35 on
    // the clear colour.
    EXPECT_EQ(pixels.pixelAt(5, 5), 0xFF0000FFu);
    EXPECT_EQ(pixels.pixelAt(35, 5), 0x0000FFFFu);
    expectProbes(frame(), { { 405, 405, kRed }, { 435, 415, kBlue } });

    // Drawn again, the sprite shows the new pixels.
    canvas->beginWithClear(Color4B(0, 255, 0, 255));
    // Nothing is rendered between the calls, so the clear alone must replace the earlier red, and
    // the sprite already in the scene must pick that up.
    canvas->end();
    expectProbes(frame(), { { 405, 405, kGreen } });
}

TEST_F(RendererTest, FadeTransitionCoversTheScreenAtItsMiddle)
{
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    Scene* next = Scene::create();
    next->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    // Half a second in all: the first quarter fades the old scene to white, the second fades from
    // white to the new one.
    director.replaceScene(TransitionFade::create(0.5f, next, Color3B::white()));
    tick(kFrame);
    // One frame is a fifteenth of the first quarter second, and 255 / 15 = 17 = 0x11. Over red
    // that raises green and blue to 0x11 and leaves red at 0xFF.
    expectProbes(frame(), { { 320, 480, 0xFF1111 } }, 2);  // 17/255 white over red
    tick(kFrame, 14);
    // Frame 15 is the exact middle, where the cover is opaque and neither scene may show, so no
    // tolerance is given.
    expectProbes(frame(), { { 320, 480, kWhite } });
    tick(kFrame, 15);
    // Frame 30 ends the transition; pure blue means that no white is left over the new scene.
    expectProbes(frame(), { { 320, 480, kBlue } });
}

TEST_F(RendererTest, ScreenshotIsAPngOfTheFrame)
{
    // Half the design size on both axes, so the scale is 0.5 and there are no bars to allow for.
    director.setFrameSize(320, 480);
    addSprite(solid(64, 64, kGreen), 0, 0);
    testing_support::ScratchFolder folder;
    const std::string path = folder.path() + "shot.png";
    ASSERT_TRUE(Screenshot::save(path));
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
    Image read;
    // Decoded again as PNG, which checks the file itself rather than the picture it was made from.
    ASSERT_TRUE(read.initWithImageData(bytes.data(), bytes.size(), Image::Format::Png));
    EXPECT_EQ(read.getWidth(), 320);
    EXPECT_EQ(read.getHeight(), 480);
    EXPECT_TRUE(colourAt(read, 10, 10, kGreen)) << "half size: the 64-point sprite covers 32 pixels";
    EXPECT_TRUE(colourAt(read, 40, 10, kBlack));

    // Two different failures: a good picture with a folder that does not exist, and an empty
    // picture with a usable path. Either must return false and name the file in the log.
    for (const auto& [picture, name] : std::vector<std::pair<Image, std::string>> {
             { read, "no/such/folder/shot.png" }, { Image(), "empty.png" } }) {
        SCOPED_TRACE(name);
        CapturedLog log;
        EXPECT_FALSE(Screenshot::writePng(picture, folder.path() + name));
        EXPECT_NE(log.text().find(name), std::string::npos) << log.text();
    }
}

TEST_F(RendererTest, UploadsFollowChangedPixelsAndGoWhenUnused)
{
    // The same size as the design area, so sprite positions can be probed without scaling. Being
    // separate from the one behind frame(), its upload count starts with nothing from other
    // captures.
    auto renderer = Renderer::createOffscreen(640, 960);
    ASSERT_NE(renderer, nullptr);
    Sprite* sprite = addSprite(solid(20, 20, kRed), 0, 0);
    renderer->drawScene();
    EXPECT_TRUE(colourAt(renderer->readPixels(), 10, 10, kRed));
    EXPECT_EQ(renderer->getUploadCount(), 1u);

    sprite->getTexture()->updateWithImage(solid(20, 20, kGreen));
    renderer->drawScene();
    EXPECT_TRUE(colourAt(renderer->readPixels(), 10, 10, kGreen)) << "the new pixels are uploaded";
    // Still one: the count is of textures held, not of uploads made, so new pixels take the place
    // of the old ones.
    EXPECT_EQ(renderer->getUploadCount(), 1u);

    // Hidden, not removed: the sprite still has its texture, and the upload goes because it is no
    // longer drawn.
    sprite->setVisible(false);
    // With <= the loop draws kUnusedFrames + 1 frames, one more than the constant, so the limit
    // has surely been passed.
    for (unsigned i = 0; i <= Renderer::kUnusedFrames; ++i)
        renderer->drawScene();
    EXPECT_EQ(renderer->getUploadCount(), 0u);
}

// Uses TEST with a suite name of its own, since GoogleTest does not allow TEST and TEST_F in one
// suite. No scene is needed, as creation is refused before anything is drawn.
TEST(Renderer, OffscreenSizeOutOfRangeGivesNothing)
{
    CapturedLog log;
    for (const auto& [width, height] : std::vector<std::pair<int, int>> { { 0, 10 }, { 10, -1 }, { 20000, 10 } })
        EXPECT_EQ(Renderer::createOffscreen(width, height), nullptr) << width << "x" << height;
    // The log spans the whole loop: three refused sizes, one line each. The sizes cover zero, a
    // negative side and one that is too long.
    EXPECT_EQ(log.count(), 3u);
}

}  // namespace
