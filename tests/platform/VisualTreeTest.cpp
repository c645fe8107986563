/*
 * Builds small node trees from a sprite sheet written to a scratch package, then compares what
 * comes out of them with exact text or numbers. Most checks draw the scene through the director
 * into a DrawList and look at the order, clip rectangles, transforms and colours of its commands;
 * others read the text of SceneInspector or the recorded content of a RenderTexture. The fixture
 * loads the sheet and runs an empty scene first, so each test just adds its nodes. Expected
 * strings rely on the tags given to the nodes, since these tell equal sprites apart.
 */
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/graphics/TextureCache.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/sprites/ClippingRectangleNode.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/sprites/RenderTexture.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "support/CapturedLog.h"
#include "support/SceneFixture.h"
#include "support/ScratchPackage.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using namespace plat;

// Frame rectangles are {{x,y},{width,height}} within the 640x256 sheet image. Tests repeat these
// numbers: the rectangle of elm_3.png, for one, is expected again as the texture region of a draw
// command.
const char* const kSheet = R"(<plist><dict><key>frames</key><dict>
    <key>bi_infobg2.png</key><dict><key>frame</key><string>{{0,0},{640,120}}</string></dict>
    <key>elm_3.png</key><dict><key>frame</key><string>{{0,120},{40,40}}</string></dict>
    <key>main_infobg.png</key><dict><key>frame</key><string>{{0,160},{640,60}}</string></dict>
</dict><key>metadata</key><dict><key>textureFileName</key><string>bossinfo.png</string></dict></dict></plist>)";

// Gives each test a running scene and the frames of the sheet. The files have to be in the package
// before the frame cache loads the plist, and the scene is run last, ready for children.
class VisualTree : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        package.writePng("info/bossinfo.png", 640, 256);
        package.write("info/bossinfo.plist", kSheet);
        package.writePng("info/bi_hpbar.png", 400, 24);
        SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("info/bossinfo.plist");
        scene = Scene::create();
        runScene(scene);
    }
    // A label with an outline of four copies (tags 1-4, z -1) and a shadow
    // (tag 5, z -2), the way the outlined-label helper builds it.
    static LabelTTF* outlinedLabel(const std::string& text)
    {
        LabelTTF* label = LabelTTF::create(text, "Helvetica-Bold", 30);
        const Point offsets[] = { { -1, 0 }, { 1, 0 }, { 0, 1 }, { 0, -1 } };
        // Children are placed from the label's lower left corner, so the copies start from the
        // label's own anchor point to lie over it. The first copy then ends up one point to the
        // left of the label's text.
        const Point middle = label->getAnchorPointInPoints();
        for (int tag = 1; tag <= 4; ++tag) {
            LabelTTF* copy = LabelTTF::create(text, "Helvetica-Bold", 30);
            copy->setColor(Color3B(85, 5, 5));
            copy->setPosition(middle + offsets[tag - 1]);
            // The tag doubles as the draw order among the copies: they share z -1, so they are
            // drawn as added, 1 to 4, after the shadow at -2 and before the label itself.
            label->addChild(copy, -1, tag);
        }
        LabelTTF* shadow = LabelTTF::create(text, "Helvetica-Bold", 30);
        shadow->setPosition(middle + Point(0, -2));
        label->addChild(shadow, -2, 5);
        return label;
    }

    testing_support::ScratchPackage package;
    // Set afresh in SetUp for each test; the fixture never deletes it.
    Scene* scene = nullptr;
};

TEST_F(VisualTree, NegativeZDrawsBelowTheNodeTheRestAbove)
{
    // Tags are numbered in the expected draw order: 10 and 11 have negative z and come before the
    // panel (tag 1), then 12 at z 0, 13 and 14 at z 1, and the label 20 at z 2.
    Sprite* panel = Sprite::createWithSpriteFrameName("bi_infobg2.png");
    scene->addChild(panel, 0, 1);
    // Added out of order; equal z keep the order in which they came.
    panel->addChild(Sprite::createWithSpriteFrameName("elm_3.png"), 1, 13);
    panel->addChild(Sprite::createWithSpriteFrameName("elm_3.png"), -1, 11);
    panel->addChild(Sprite::createWithSpriteFrameName("elm_3.png"), 0, 12);
    panel->addChild(Sprite::createWithSpriteFrameName("elm_3.png"), -2, 10);
    panel->addChild(Sprite::createWithSpriteFrameName("elm_3.png"), 1, 14);
    // The label brings its own subtree, which is drawn as one block with the same rule: shadow 5,
    // copies 1 to 4, then the label 20. Its negative z values do not move the copies below the
    // panel.
    panel->addChild(outlinedLabel("1200/1200"), 2, 20);

    DrawList list;
    director.drawScene(list);
    EXPECT_EQ(list.describe(),
              "draw Sprite#10 \"elm_3.png\"\n"
              "draw Sprite#11 \"elm_3.png\"\n"
              "draw Sprite#1 \"bi_infobg2.png\"\n"
              "draw Sprite#12 \"elm_3.png\"\n"
              "draw Sprite#13 \"elm_3.png\"\n"
              "draw Sprite#14 \"elm_3.png\"\n"
              "draw LabelTTF#5 \"1200/1200\"\n"
              "draw LabelTTF#1 \"1200/1200\"\n"
              "draw LabelTTF#2 \"1200/1200\"\n"
              "draw LabelTTF#3 \"1200/1200\"\n"
              "draw LabelTTF#4 \"1200/1200\"\n"
              "draw LabelTTF#20 \"1200/1200\"\n");

    // Hiding the label takes its five children out of the drawing too, so no LabelTTF line is
    // expected below.
    panel->getChildByTag(20)->setVisible(false);
    // Sprite 13 goes from z 1 to z -3, which is below the -2 of sprite 10, so it moves from behind
    // the panel's own command to the very front of the list.
    panel->reorderChild(panel->getChildByTag(13), -3);
    // The list is used again, so it is emptied to keep the first pass out of the second
    // description.
    list.clear();
    director.drawScene(list);
    EXPECT_EQ(list.describe(),
              "draw Sprite#13 \"elm_3.png\"\n"
              "draw Sprite#10 \"elm_3.png\"\n"
              "draw Sprite#11 \"elm_3.png\"\n"
              "draw Sprite#1 \"bi_infobg2.png\"\n"
              "draw Sprite#12 \"elm_3.png\"\n"
              "draw Sprite#14 \"elm_3.png\"\n");
}

// The dump is one line per node, parents before children, indented two spaces per level. Common
// fields come first and those of the node's type last, so a change to the format or to a default
// value shows up here.
TEST_F(VisualTree, DumpShowsFramesTexturesLabelsAndBars)
{
    Layer* screen = Layer::create();
    scene->addChild(screen, 0, 1);
    Sprite* top = Sprite::createWithSpriteFrameName("bi_infobg2.png");
    // With the anchor at the upper left corner, y 960 puts the sprite against the top edge of the
    // 640x960 layer.
    top->setAnchorPoint(Point(0, 1));
    top->setPosition(0, 960);
    screen->addChild(top, 1, 2);
    LabelTTF* name = LabelTTF::create("Behemoth", "MINIZBHJ.ttf", 32);
    name->setAnchorPoint(Point(0, 0.5f));
    name->setPosition(208, 60);
    name->setColor(Color3B(255, 255, 0));
    top->addChild(name, 0, 3);
    ProgressTimer* hp = ProgressTimer::create(Sprite::create("info/bi_hpbar.png"));
    hp->setType(ProgressTimerType::Bar);
    // A midpoint at x 0 with a change rate of (1,0) makes the bar grow from the left in width
    // alone. The percentage leaves the content size as it is: the dump still expects 400x24.
    hp->setMidpoint(Point(0, 0));
    hp->setBarChangeRate(Point(1, 0));
    hp->setPercentage(75);
    hp->setAnchorPoint(Point(0, 1));
    hp->setPosition(92, 858);
    screen->addChild(hp, 1, 4);
    // The line break and the quotes must come out escaped, or the node would spill over its one
    // line of the dump. The explicit box becomes the content size and adds the box and align
    // fields, which the label above lacks.
    LabelTTF* tip = LabelTTF::create("line one\nline \"two\"", "Helvetica-Bold", 24, { 550, 180 },
                                     TextAlignment::Left);
    // A hidden node is still dumped, with visible=0, although it would not be drawn.
    tip->setVisible(false);
    screen->addChild(tip, 3, 5);

    EXPECT_EQ(SceneInspector::dump(screen),
              "Layer tag=1 z=0 pos=(0,0) anchor=(0,0) size=(640,960) scale=(1,1) rot=0 visible=1 opacity=255 "
              "color=(255,255,255)\n"
              "  Sprite tag=2 z=1 pos=(0,960) anchor=(0,1) size=(640,120) scale=(1,1) rot=0 visible=1 opacity=255 "
              "color=(255,255,255) frame=\"bi_infobg2.png\"\n"
              "    LabelTTF tag=3 z=0 pos=(208,60) anchor=(0,0.5) size=(128,32) scale=(1,1) rot=0 visible=1 "
              "opacity=255 color=(255,255,0) text=\"Behemoth\" font=\"MINIZBHJ.ttf\" size=32\n"
              "  ProgressTimer tag=4 z=1 pos=(92,858) anchor=(0,1) size=(400,24) scale=(1,1) rot=0 visible=1 "
              "opacity=255 color=(255,255,255) type=bar percentage=75 midpoint=(0,0) rate=(1,0) "
              "sprite=\"info/bi_hpbar.png\"\n"
              "  LabelTTF tag=5 z=3 pos=(0,0) anchor=(0.5,0.5) size=(550,180) scale=(1,1) rot=0 visible=0 "
              "opacity=255 color=(255,255,255) text=\"line one\\nline \\\"two\\\"\" font=\"Helvetica-Bold\" size=24 "
              "box=(550,180) align=left\n");
    // The path starts below the node passed in: 1 is the layer, 2 the sprite and 3 the label.
    EXPECT_EQ(SceneInspector::findByTagPath(scene, "1/2/3"), name);
}

// The design area of 640x960 is scaled evenly to fit the frame and centred in it. At 640x1136 the
// scale is 1 and each bar (1136-960)/2 = 88, so y is 750+88 = 838. At 768x1024 the scale is
// 1024/960, the area 2048/3 wide and the left bar 128/3, while y becomes 800 and the height 64.
TEST_F(VisualTree, ScissorRectangleIsInFramePixels)
{
    struct Row {
        const char* name;
        Size frame;
        Rect pixels;
    };
    // The bulletin strip: 640x60 at (0,750) of the home screen.
    const std::vector<Row> rows = {
        { "design frame", { 640, 960 }, { 0, 750, 640, 60 } },
        { "tall phone: bars above and below", { 640, 1136 }, { 0, 838, 640, 60 } },
        { "tablet: bars left and right", { 768, 1024 }, { 128.0f / 3, 800, 2048.0f / 3, 64 } },
        { "large tablet", { 1536, 2048 }, { 256.0f / 3, 1600, 4096.0f / 3, 128 } },
    };
    Layer* home = Layer::create();
    scene->addChild(home);
    ClippingRectangleNode* strip = ClippingRectangleNode::create();
    strip->setContentSize(Size(640, 60));
    strip->setAnchorPoint(Point(0, 0));
    strip->setPosition(0, 750);
    home->addChild(strip, 2, 9);
    Sprite* line = Sprite::createWithSpriteFrameName("main_infobg.png");
    // Lies at x 900, past the strip's right edge at 640. Its draw command is still expected,
    // between the clip commands: the strip cuts pixels and does not drop children.
    line->setPosition(900, 30);
    strip->addChild(line);

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        director.setFrameSize(row.frame.width, row.frame.height);
        DrawList list;
        director.drawScene(list);
        const auto& commands = list.getCommands();
        // An assertion that stops the test, because the lines below index three commands.
        ASSERT_EQ(commands.size(), 3u) << list.describe();
        EXPECT_EQ(commands[0].kind, DrawList::Kind::BeginClip);
        EXPECT_EQ(commands[1].node, line);
        EXPECT_EQ(commands[2].kind, DrawList::Kind::EndClip);
        const Rect& got = commands[0].clipInPixels;
        // Compared with a tolerance, as thirds such as 128/3 have no exact float value.
        EXPECT_NEAR(got.origin.x, row.pixels.origin.x, 0.01f);
        EXPECT_NEAR(got.origin.y, row.pixels.origin.y, 0.01f);
        EXPECT_NEAR(got.size.width, row.pixels.size.width, 0.01f);
        EXPECT_NEAR(got.size.height, row.pixels.size.height, 0.01f);
    }

    // A moved and scaled parent and an explicit region; clipping off draws plainly.
    director.setFrameSize(640, 960);
    // The frame is back at the design size, so one design unit is one pixel. The strip's corner
    // (0,750) goes to x 10 + 2*0 = 10 and y 20 + 2*750 = 1520, and the 100x30 region doubles to
    // 200x60.
    home->setPosition(10, 20);
    home->setScale(2.0f);
    home->setAnchorPoint(Point(0, 0));
    strip->setClippingRegion(Rect(0, 0, 100, 30));
    // Asked without drawing in between, so the rectangle has to follow the new position, scale and
    // region at once.
    EXPECT_EQ(strip->getClipRectInPixels(), Rect(10, 1520, 200, 60));
    strip->setClippingEnabled(false);
    DrawList plain;
    director.drawScene(plain);
    EXPECT_EQ(plain.describe(), "draw Sprite \"main_infobg.png\"\n");
}

TEST_F(VisualTree, RenderTextureKeepsSizeClearColourAndItsSprite)
{
    RenderTexture* canvas = RenderTexture::create(64, 32);
    ASSERT_NE(canvas, nullptr);
    scene->addChild(canvas, 0, 3);
    EXPECT_EQ(canvas->getContentSize(), Size(64, 32));
    ASSERT_NE(canvas->getSprite(), nullptr);
    EXPECT_EQ(canvas->getSprite()->getParent(), canvas);
    EXPECT_EQ(canvas->getSprite()->getContentSize(), Size(64, 32));

    // Rendering belongs between this call and end(); the checks on pixels and recorded commands
    // come after end().
    canvas->beginWithClear(Color4B(10, 20, 30, 255));
    canvas->render(Sprite::createWithSpriteFrameName("elm_3.png"));
    canvas->end();
    // The far corner of the 64x32 canvas still has the clear colour: 10, 20, 30, 255 are 0A, 14,
    // 1E, FF in RGBA order.
    EXPECT_EQ(canvas->getTexture()->getImage().pixelAt(63, 31), 0x0A141EFFu);
    EXPECT_EQ(canvas->getRendered().describe(), "draw Sprite \"elm_3.png\"\n");
    std::string line;
    canvas->describeExtra(line);
    EXPECT_EQ(line, " render=(64,32) clear=(10,20,30,255) drawn=1");

    // Created only now, so that it counts just the message of the refused render below.
    CapturedLog log;
    canvas->render(Sprite::create());
    EXPECT_EQ(log.count(), 1u) << "rendering outside begin/end is refused";
    // Works outside begin/end, and also drops the commands recorded so far.
    canvas->clear(Color4B(0, 0, 0, 0));
    EXPECT_TRUE(canvas->getRendered().getCommands().empty());
    for (const auto& [width, height] : std::vector<std::pair<int, int>> { { 0, 10 }, { 10, -1 }, { 20000, 1 } })
        EXPECT_EQ(RenderTexture::create(width, height), nullptr) << width << "x" << height;
}

TEST_F(VisualTree, CommandsCarryTheWorldTransformAndTheDisplayedLook)
{
    // A panel moved, doubled and turned a quarter; an icon inside it.
    Layer* panel = Layer::create();
    panel->setContentSize(Size(100, 100));
    panel->setPosition(200, 300);
    panel->setScale(2.0f);
    panel->setRotation(90);
    // Without the cascade the panel's opacity would stop at the panel. With it the icon, itself at
    // 255, is drawn at 128 while keeping its own red.
    panel->setCascadeOpacityEnabled(true);
    panel->setOpacity(128);
    scene->addChild(panel);
    Sprite* icon = Sprite::createWithSpriteFrameName("elm_3.png");
    icon->setAnchorPoint(Point(0, 0));
    icon->setPosition(10, 0);
    icon->setColor(Color3B(255, 0, 0));
    panel->addChild(icon);

    DrawList list;
    director.drawScene(list);
    // The panel is a plain layer and draws nothing, so the icon's command is the only one.
    ASSERT_EQ(list.getCommands().size(), 1u);
    const DrawList::Command& command = list.getCommands()[0];
    EXPECT_EQ(command.node, icon);
    // The point is the icon's upper right corner. Two routes through the parents must agree on it:
    // the node's own conversion and the transform stored in the command.
    const Point expected = icon->convertToWorldSpace(Point(40, 40));
    EXPECT_EQ(command.transform.apply(Point(40, 40)), expected);
    EXPECT_EQ(command.color, Color4B(255, 0, 0, 128));
    const auto& quad = std::get<TexturedQuad>(command.payload);
    // The region is the frame's place in the sheet, while the quad is in the icon's own space and
    // starts at 0,0; position, scale and rotation are left to the transform.
    EXPECT_EQ(quad.region.rect, Rect(0, 120, 40, 40));
    EXPECT_EQ(quad.quad, Rect(0, 0, 40, 40));

    // A pass that starts below the scene is in the space of its root's parent.
    list.clear();
    // The panel is not part of this pass, so its move, scale and turn are absent and the icon's
    // corner lands at its own position (10,0).
    icon->visit(list);
    ASSERT_EQ(list.getCommands().size(), 1u);
    EXPECT_EQ(list.getCommands()[0].transform.apply(Point(0, 0)), Point(10, 0));
    EXPECT_TRUE(list.currentTransform().isIdentity()) << "the pass leaves no transform behind";
}

}  // namespace
