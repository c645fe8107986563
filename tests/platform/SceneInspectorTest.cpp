/*
 * Builds a small running scene and checks what the inspector says about it: the tree dump, the
 * lookups by tag path, name and type, and the lists of running actions and schedules. SetUp
 * assembles the nodes, runs the scene and then starts two actions and one schedule; the tests read
 * that state through SceneInspector, partly after moving time on or changing a node. The expected
 * strings fix the order of fields, the number format and the order of children, so a change to the
 * node set-up or to the output has to be matched here.
 */
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeTo.h"
#include "platform/actions/Sequence.h"
#include "platform/scene/Layer.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "support/RecordingNode.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace plat;

// A running scene: a layer (tag 1) with a dimmed backdrop (111, z -1), a
// hidden turned node (3) holding a recording node (4), and a title (2).
class SceneInspection : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer, 0, 1);
        layer->addChild(LayerColor::create(Color4B(0, 0, 0, 180)), -1, 111);

        title = Node::create();
        title->setName("title");
        title->setPosition(320, 946);
        title->setAnchorPoint(Point(0, 1));
        title->setContentSize(Size(200, 40));
        // Added before the turned node but with z 1 against its 0, so the dump shows that children
        // are listed by z and not by order of adding.
        layer->addChild(title, 1, 2);

        Node* turned = Node::create();
        // These values differ from those of a plain new node, so a field that the dump did not
        // really read would show up as wrong.
        turned->setPosition(10, 20);
        turned->setScale(2.0f, 0.5f);
        turned->setRotation(90);
        turned->setVisible(false);
        turned->setFlipY(true);
        turned->setColor(Color3B(166, 166, 166));
        layer->addChild(turned, 0, 3);
        leaf = RecordingNode::create("x", &journal);
        turned->addChild(leaf, 0, 4);

        runScene(scene);
        title->runAction(FadeTo::create(1.0f, 0));
        // Ends after half a second, while the one-second fade on the title is still running.
        leaf->runAction(Sequence::create({ DelayTime::create(0.5f), CallFunc::create([] {}) }));
        leaf->schedule(&RecordingNode::tick, 1.0f);
    }

    RecordingNode::Journal journal;
    Scene* scene = nullptr;
    Node* title = nullptr;
    RecordingNode* leaf = nullptr;
};

TEST_F(SceneInspection, DumpsTheTreeAsStableText)
{
    // Two spaces of indent mark each level. The name, flipY, label and actions parts appear just
    // for nodes that have them.
    EXPECT_EQ(SceneInspector::dump(scene),
              "Scene tag=-1 z=0 pos=(0,0) anchor=(0,0) size=(640,960) scale=(1,1) rot=0 visible=1 opacity=255 "
              "color=(255,255,255)\n"
              "  Layer tag=1 z=0 pos=(0,0) anchor=(0,0) size=(640,960) scale=(1,1) rot=0 visible=1 opacity=255 "
              "color=(255,255,255)\n"
              "    LayerColor tag=111 z=-1 pos=(0,0) anchor=(0,0) size=(640,960) scale=(1,1) rot=0 visible=1 "
              "opacity=180 color=(0,0,0)\n"
              "    Node tag=3 z=0 pos=(10,20) anchor=(0.5,0.5) size=(0,0) scale=(2,0.5) rot=90 visible=0 opacity=255 "
              "color=(166,166,166) flipY\n"
              "      Recording tag=4 z=0 pos=(0,0) anchor=(0.5,0.5) size=(0,0) scale=(1,1) rot=0 visible=1 "
              "opacity=255 color=(255,255,255) label=x actions=[Sequence(DelayTime(0.5),CallFunc)]\n"
              "    Node name=\"title\" tag=2 z=1 pos=(320,946) anchor=(0,1) size=(200,40) scale=(1,1) rot=0 visible=1 "
              "opacity=255 color=(255,255,255) actions=[FadeTo(1,0)]\n");
    EXPECT_EQ(dumpRunningScene(), SceneInspector::dump(scene));

    // At 0.6 s the fade has 40% left, 255 * 0.4 = 102, and the half-second sequence is over, so
    // the leaf's line has no actions part.
    tickSeconds(0.6);
    EXPECT_EQ(SceneInspector::findByTagPath(scene, "1/3/4")->describe(),
              "Recording tag=4 z=0 pos=(0,0) anchor=(0.5,0.5) size=(0,0) scale=(1,1) rot=0 visible=1 opacity=255 "
              "color=(255,255,255) label=x");
    EXPECT_NE(title->describe().find("opacity=102 "), std::string::npos) << title->describe();

    // A name that holds quotes or line ends stays on its line.
    title->setName("a \"b\"\nc");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(title->describe().rfind("Node name=\"a \\\"b\\\"\\nc\" tag=2 ", 0), 0u) << title->describe();
}

TEST_F(SceneInspection, FindsNodesByTagPathNameAndType)
{
    struct Case {
        const char* path;
        Node* expected;
    };
    // Paths start below the root. An unknown tag, an empty segment, a segment that is no number
    // and a step below a leaf all give null.
    const std::vector<Case> cases = {
        { "1/3/4", leaf }, { "1/2", title }, { "1", scene->getChildByTag(1) }, { "1/9", nullptr },
        { "1//3", nullptr }, { "1/x", nullptr }, { "", nullptr }, { "1/3/4/5", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(SceneInspector::findByTagPath(scene, c.path), c.expected);
    }
    EXPECT_EQ(SceneInspector::findByTagPath(scene, std::vector<int> { 1, 3, 4 }), leaf);
    // An empty list takes no step and so ends at the root.
    EXPECT_EQ(SceneInspector::findByTagPath(scene, std::vector<int> {}), scene);
    EXPECT_EQ(SceneInspector::findByName(scene, "title"), title);
    EXPECT_EQ(SceneInspector::findByName(scene, "missing"), nullptr);
    // The type name must match exactly: the title and the turned node count, the layers and the
    // recording node do not.
    EXPECT_EQ(SceneInspector::findAllOfType(scene, "Node").size(), 2u);
}

TEST_F(SceneInspection, ListsRunningActionsAndSchedulesByPath)
{
    // The order is that of the dump, so the leaf under z 0 comes before the title at z 1, although
    // the title's action was started first.
    EXPECT_EQ(SceneInspector::listRunningActions(scene),
              (std::vector<std::string> { "Scene/Layer#1/Node#3/Recording#4: Sequence(DelayTime(0.5),CallFunc)",
                                          "Scene/Layer#1/Node#2: FadeTo(1,0)" }));
    // The 2 s are a delay and not an interval, so the entry reads as every frame with one call to
    // go.
    leaf->scheduleOnce(&RecordingNode::update, 2.0f);
    EXPECT_EQ(SceneInspector::listSchedules(scene),
              (std::vector<std::string> { "Scene/Layer#1/Node#3/Recording#4: method every 1s forever",
                                          "Scene/Layer#1/Node#3/Recording#4: method every frame 1 more" }));

    // Takes the leaf's sequence and both its schedules out of the lists; the title's fade is the
    // one action left.
    leaf->removeFromParent();
    EXPECT_EQ(SceneInspector::listRunningActions(scene).size(), 1u);
    EXPECT_TRUE(SceneInspector::listSchedules(scene).empty());
}

}  // namespace
