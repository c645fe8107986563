/*
 * Checks the home screen's notice strip: how a notice is cut into coloured labels, how the line of
 * labels runs across and ends, and how drawing is held inside the strip. show() puts a fresh strip
 * on a scene of its own and runs one frame, and the tests go on from that moment. Timing is
 * checked by ticking the clock to chosen points. Clipping is checked first in the list of draw
 * commands and then in the pixels of an offscreen picture.
 */
#include "screens/HomeFixture.h"

#include "platform/graphics/SpriteFrameCache.h"
#include "platform/render/Renderer.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/Layer.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Scene.h"
#include "platform/text/LabelTTF.h"
#include "screens/home/BulletinLayer.h"
#include "screens/home/MainMenuLayer.h"

#include <string>
#include <vector>

namespace {

using plat::Point;
using plat::Rect;

// Gives the channels as decimal text, so a row can hold a label's words and colour in one string
// and a mismatch can be read directly.
std::string colourText(const plat::Color3B& colour)
{
    return "(" + std::to_string(colour.r) + "," + std::to_string(colour.g) + "," + std::to_string(colour.b) + ")";
}

// A strip of the notice on a scene of its own, inside a parent at `parentAt`.
class BulletinLayerTest : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        if (IsSkipped())
            return;
        // Loaded by hand, because show() puts the strip on a bare scene and does not go through
        // the main menu.
        plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(MainMenuLayer::kSheet);
    }

    // The strip hangs in the scene made here. Use the returned pointer only until the next show()
    // replaces that scene.
    BulletinLayer* show(const char* notice, const Point& parentAt = Point(0, 0))
    {
        plat::Scene* scene = plat::Scene::create();
        plat::Layer* parent = plat::Layer::create();
        parent->setPosition(parentAt);
        scene->addChild(parent);
        BulletinLayer* strip = BulletinLayer::create();
        // An EXPECT, since a fatal ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(strip->initWithBulletin(notice, 640, 60));
        strip->setPosition(Point(0, 750));
        parent->addChild(strip, 2);
        // The first call finds no running scene and has to start one; later calls within a test
        // replace it.
        if (director.getRunningScene())
            director.replaceScene(scene);
        else
            director.runWithScene(scene);
        // This frame counts as 1/60 s of the strip's time, which the timing test allows for.
        step();
        return strip;
    }

    // The text, colour and place of every label of the text line.
    static std::vector<std::string> segments(const BulletinLayer* strip)
    {
        std::vector<std::string> found;
        // Relies on the text line holding labels and nothing else.
        for (const auto& child : strip->getTextLine()->getChildren()) {
            auto* label = dynamic_cast<plat::LabelTTF*>(child.get());
            found.push_back("\"" + label->getString() + "\" " + colourText(label->getColor()));
        }
        return found;
    }
};

TEST_F(BulletinLayerTest, TheNoticeSplitsIntoColouredSegments)
{
    struct Row {
        const char* notice;
        std::vector<std::string> segments;
    };
    // Pieces are parted by "|", and each is a number, "#" and the words. 2 gives yellow and 3 to 6
    // their own colours. 7, 0, -2 and "abc" fall back to white and keep their words. The space
    // before "today" is kept as well.
    const std::vector<Row> rows = {
        { "2#Double drops|1# today only", { "\"Double drops\" (255,255,0)", "\" today only\" (255,255,255)" } },
        { "3#g|4#b|5#v|6#o",
          { "\"g\" (41,254,26)", "\"b\" (57,149,245)", "\"v\" (222,84,242)", "\"o\" (240,128,12)" } },
        { "7#seven|abc#word|0#zero|-2#minus",
          { "\"seven\" (255,255,255)", "\"word\" (255,255,255)", "\"zero\" (255,255,255)",
            "\"minus\" (255,255,255)" } },
        // Three parts, one part, an empty text part: skipped.
        { "2#a#b|2#|#x|plain", {} },
        // Empty pieces are dropped: "##" splits like "#", "||" like "|".
        { "||2##x||3#y|", { "\"x\" (255,255,0)", "\"y\" (41,254,26)" } },
        { "2x#leading digits", { "\"leading digits\" (255,255,0)" } },
        { "", {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.notice);
        BulletinLayer* strip = show(row.notice);
        EXPECT_EQ(segments(strip), row.segments);
        float width = 0;
        float x = 0;
        for (const auto& child : strip->getTextLine()->getChildren()) {
            // Labels stand end to end at height 14. Widths of 90 and 70, say, would give places 0
            // and 90 and a total of 160. The real widths depend on the font, so they are measured
            // and not written down.
            EXPECT_EQ(child->getPosition(), Point(x, 14));
            x += child->getContentSize().width;
            width += child->getContentSize().width;
        }
        EXPECT_EQ(strip->getTotalWidth(), width);
    }
    BulletinLayer* none = BulletinLayer::create();
    // A null notice is accepted like an empty one: the text line exists, with no labels and no
    // width.
    ASSERT_TRUE(none->initWithBulletin(nullptr, 640, 60));
    EXPECT_EQ(none->getTotalWidth(), 0.0f);
    EXPECT_EQ(none->getTextLine()->getChildrenCount(), 0u);
}

TEST_F(BulletinLayerTest, TheLineRunsTwiceAtAHundredPointsASecondAndGoes)
{
    for (const char* notice : { "2#Double drops|1# today only", "" }) {
        SCOPED_TRACE(notice);
        BulletinLayer* strip = show(notice);
        // Held by a counted pointer, because the strip gives the line up after its last pass and
        // the line's parent is still read then.
        const plat::RefPtr<plat::Layer> line = strip->getTextLine();
        const float width = strip->getTotalWidth();
        // A pass: 0.5 s at the right edge, the run, 0.5 s past the left edge.
        const double run = (width + 640.0) / 100.0;
        // The empty notice has width 0 and still runs: 6.4 s across the 640 points, 7.4 s for the
        // pass.
        const double pass = 0.5 + run + 0.5;
        double now = 1.0 / 60.0;
        // Takes times counted from the strip's start and ticks only the difference, so calls must
        // come in rising order.
        const auto at = [&](double time) {
            tickSeconds(time - now);
            now = time;
        };
        EXPECT_EQ(strip->getPassCount(), 1);
        at(0.4);
        EXPECT_EQ(line->getPosition(), Point(640, 0));
        at(0.5 + run / 2);
        // Halfway through the run the line is halfway between 640 and -width. One frame at this
        // speed covers about 1.7 points, hence the tolerance of 2.
        EXPECT_NEAR(line->getPositionX(), 640.0f - (width + 640.0f) / 2, 2.0f);
        at(0.5 + run + 0.25);
        EXPECT_EQ(line->getPosition(), Point(-width, 0));
        EXPECT_EQ(strip->getPassCount(), 1);
        at(pass + 0.25);
        EXPECT_EQ(strip->getPassCount(), 2);
        EXPECT_EQ(line->getPosition(), Point(640, 0));
        at(pass + 0.5 + run + 0.25);
        EXPECT_EQ(line->getPosition(), Point(-width, 0));
        at(2 * pass + 0.25);
        // The count reads 3 once the second pass is over, but no third run follows: the line is
        // taken off instead.
        EXPECT_EQ(strip->getPassCount(), 3);
        EXPECT_EQ(strip->getTextLine(), nullptr);
        EXPECT_EQ(line->getParent(), nullptr);
        // The strip stays, with its frame and lights.
        EXPECT_NE(find("light1"), nullptr);
        EXPECT_NE(strip->getParent(), nullptr);
    }
}

TEST_F(BulletinLayerTest, TheScissorRectangleIsTheStripInFramePixels)
{
    struct Row {
        Point parentAt;
        float frameWidth;
        float frameHeight;
        Rect pixels;
    };
    // The design area is 640 by 960, scaled by the smaller of the two frame ratios and centred. At
    // 640 by 1136 the scale is 1 and (1136 - 960) / 2 = 88, so y is 750 + 88 = 838. At 768 by 1024
    // the x of 42.67 and the width of 682.67 appear with their fractions dropped.
    const std::vector<Row> rows = {
        { Point(0, 0), 640, 960, Rect(0, 750, 640, 60) },
        { Point(100, 50), 640, 960, Rect(100, 800, 640, 60) },
        { Point(0, 0), 1280, 1920, Rect(0, 1500, 1280, 120) },
        // Taller frame: the design area sits 88 pixels up.
        { Point(0, 0), 640, 1136, Rect(0, 838, 640, 60) },
        // Wider frame: 1.0667 pixels a point, 42.67 pixels in from the left.
        { Point(0, 0), 768, 1024, Rect(42, 800, 682, 64) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(rectText(row.pixels));
        director.setFrameSize(row.frameWidth, row.frameHeight);
        BulletinLayer* strip = show("2#x", row.parentAt);
        EXPECT_EQ(rectText(strip->getClipRectInPixels()), rectText(row.pixels));
        plat::DrawList list;
        director.drawScene(list);
        const auto& commands = list.getCommands();
        ASSERT_FALSE(commands.empty());
        // The strip is all that the scene draws, so its clip must open before the first command
        // and close after the last.
        EXPECT_EQ(commands.front().kind, plat::DrawList::Kind::BeginClip);
        EXPECT_EQ(rectText(commands.front().clipInPixels), rectText(row.pixels));
        EXPECT_EQ(commands.back().kind, plat::DrawList::Kind::EndClip);
        // A hidden strip must leave no commands at all, not even an empty pair of clip commands.
        strip->setVisible(false);
        list.clear();
        director.drawScene(list);
        EXPECT_TRUE(list.getCommands().empty());
    }
}

TEST_F(BulletinLayerTest, NothingOfTheStripIsDrawnOutsideItsRectangle)
{
    BulletinLayer* strip = show("2#x", Point(100, 50));
    // A fill far larger than the strip, drawn as one of its children.
    strip->addChild(plat::LayerColor::create({ 255, 0, 0, 255 }, 2000, 2000), 9);
    auto renderer = plat::Renderer::createOffscreen(640, 960);
    ASSERT_NE(renderer, nullptr);
    renderer->drawScene();
    const plat::Image pixels = renderer->readPixels();
    // Rows count from the top: the strip covers y 800 to 860 from the bottom.
    const auto red = [&pixels](int x, int yFromBottom) {
        return pixels.pixelAt(x, 959 - yFromBottom) == 0xff0000ffu;
    };
    // The strip starts at x 100 and y 800. Two probes lie inside, one of them a pixel in from the
    // corner, and the others lie just past its left, lower and upper edges.
    EXPECT_TRUE(red(320, 830));
    EXPECT_TRUE(red(101, 801));
    EXPECT_FALSE(red(99, 830));
    EXPECT_FALSE(red(320, 798));
    EXPECT_FALSE(red(320, 862));
}

}  // namespace
