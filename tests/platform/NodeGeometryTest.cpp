/*
 * Checks where nodes lie and how they are drawn. Tables of placements are turned into node chains
 * by place(), and points, sizes and boxes are compared as printed text, so expected strings depend
 * on the number formatting as well as on the geometry. Later tests cover the defaults of layers
 * and scenes, the passing of opacity and colour from parent to child, and the order in which
 * visit() fills a draw list.
 */
#include "platform/base/NumberFormat.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/Layer.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using plat::Node;
using plat::Point;
using plat::Rect;
using plat::Size;

std::string text(const Rect& rect)
{
    return "(" + plat::formatNumber(rect.origin.x) + "," + plat::formatNumber(rect.origin.y) + ","
        + plat::formatNumber(rect.size.width) + "," + plat::formatNumber(rect.size.height) + ")";
}

// The tables fill this by position in braces, so reordering the fields would silently change the
// meaning of their rows. The defaults let a row stop after the size or after any later field it
// needs.
struct Placement {
    Point position;
    Point anchor { 0.5f, 0.5f };
    Size size;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    bool ignoreAnchor = false;
};

Node* place(const Placement& p)
{
    Node* node = Node::create();
    node->setPosition(p.position);
    node->setAnchorPoint(p.anchor);
    node->setContentSize(p.size);
    node->setScale(p.scaleX, p.scaleY);
    node->setRotation(p.rotation);
    node->ignoreAnchorPointForPosition(p.ignoreAnchor);
    return node;
}

class NodeGeometry : public SceneFixture { };

TEST_F(NodeGeometry, ConvertsBetweenNodeAndWorldThroughNestedParents)
{
    struct Case {
        const char* name;
        std::vector<Placement> chain;  // outermost first; the last is the node
        Point nodePoint;
        const char* world;
    };
    // Worked by hand: in the first row the child's anchor offset is (10,5), so its corner sits at
    // (0,15) in the parent and at (100,215) in the world. In the second, scaling by 2 about the
    // centre moves the parent's corner to (0,0), so (50,50) plus (10,0) doubles to (120,100). With
    // the anchor ignored, the position sets the unscaled corner, yet scaling still turns on the
    // anchor at (200,150), giving (0,50).
    const std::vector<Case> cases = {
        { "anchored child of a corner-anchored parent",
          { { { 100, 200 }, { 0, 0 }, { 50, 50 } }, { { 10, 20 }, { 0.5f, 0.5f }, { 20, 10 } } },
          { 0, 0 },
          "(100,215)" },
        { "parent scaled about its centre",
          { { { 100, 100 }, { 0.5f, 0.5f }, { 100, 100 }, 2, 2 }, { { 50, 50 }, { 0, 0 }, { 10, 10 } } },
          { 10, 0 },
          "(120,100)" },
        { "parent turned a quarter clockwise",
          { { { 0, 0 }, { 0, 0 }, { 100, 100 }, 1, 1, 90 }, { { 10, 0 }, { 0, 0 }, { 10, 10 } } },
          { 0, 0 },
          "(0,-10)" },
        { "anchor ignored for position, scaled about the anchor",
          { { { 100, 100 }, { 0.5f, 0.5f }, { 200, 100 }, 2, 2, 0, true } },
          { 0, 0 },
          "(0,50)" },
        { "three levels with separate scales",
          { { { 10, 10 }, { 0, 0 }, { 10, 10 }, 0.5f, 0.5f },
            { { 100, 0 }, { 0, 0 }, { 10, 10 }, 1, 2 },
            { { 0, 10 }, { 0, 0 }, { 10, 10 } } },
          { 4, 4 },
          "(62,24)" },
        { "rotated and scaled node of its own",
          { { { 300, 300 }, { 0.5f, 0.5f }, { 40, 20 }, 2, 1, -90 } },
          { 40, 20 },
          "(290,340)" },
    };
    // Each placement becomes the child of the one before it, so node ends as the innermost. An
    // empty chain would leave root null and stop at the ASSERT before node is used.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = nullptr;
        Node* node = nullptr;
        for (const Placement& p : c.chain) {
            Node* next = place(p);
            if (node)
                node->addChild(next);
            else
                root = next;
            node = next;
        }
        ASSERT_NE(root, nullptr);
        const Point world = node->convertToWorldSpace(c.nodePoint);
        EXPECT_EQ(plat::formatPoint(world), c.world);
        // The way back must undo the whole chain, including unequal scales and rotation. In the
        // last row, (40,20) is (20,10) from the anchor, scales to (40,10), turns counterclockwise
        // to (-10,40) and lands on (290,340).
        EXPECT_EQ(plat::formatPoint(node->convertToNodeSpace(world)), plat::formatPoint(c.nodePoint));
        // The AR forms count node coordinates from the anchor point.
        const Point fromAnchor = c.nodePoint - node->getAnchorPointInPoints();
        EXPECT_EQ(plat::formatPoint(node->convertToWorldSpaceAR(fromAnchor)), c.world);
        EXPECT_EQ(plat::formatPoint(node->convertToNodeSpaceAR(world)), plat::formatPoint(fromAnchor));
    }
}

TEST_F(NodeGeometry, BoundingBoxIsTheContentInTheParentsSpace)
{
    struct Case {
        const char* name;
        Placement placement;
        const char* box;
    };
    // A box is the upright rectangle around the transformed content. A quarter turn swaps 100x50
    // to 50x100 about the same centre, so its corner is (175,50). A negative scale must still give
    // a positive width, and the top-left anchor puts the bottom edge at 960 - 92 = 868.
    const std::vector<Case> cases = {
        { "centred", { { 200, 100 }, { 0.5f, 0.5f }, { 100, 50 } }, "(150,75,100,50)" },
        { "scaled", { { 200, 100 }, { 0.5f, 0.5f }, { 100, 50 }, 2, 2 }, "(100,50,200,100)" },
        { "turned", { { 200, 100 }, { 0.5f, 0.5f }, { 100, 50 }, 1, 1, 90 }, "(175,50,50,100)" },
        { "mirrored by a negative scale", { { 200, 100 }, { 0.5f, 0.5f }, { 100, 50 }, -1, 1 }, "(150,75,100,50)" },
        { "top-left anchor", { { 0, 960 }, { 0, 1 }, { 640, 92 } }, "(0,868,640,92)" },
        { "anchor ignored", { { 10, 20 }, { 0.5f, 0.5f }, { 640, 960 }, 1, 1, 0, true }, "(10,20,640,960)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(place(c.placement)->getBoundingBox()), c.box);
    }
}

TEST_F(NodeGeometry, LayersAndScenesCoverTheDesignAreaFromTheirCorner)
{
    for (Node* node : std::vector<Node*> { plat::Layer::create(), plat::Scene::create(), plat::LayerColor::create() }) {
        SCOPED_TRACE(node->getTypeName());
        EXPECT_EQ(plat::formatPoint(node->getAnchorPoint()), "(0,0)");
        EXPECT_TRUE(node->isIgnoreAnchorPointForPosition());
        EXPECT_EQ(plat::formatSize(node->getContentSize()), "(640,960)");
        // Moving the anchor to the middle must not shift the corner while the anchor is ignored
        // for position. If it counted, the corner would land at (5 - 320, 5 - 480) instead of
        // (5,5).
        node->setAnchorPoint(Point(0.5f, 0.5f));
        node->setPosition(Point(5, 5));
        EXPECT_EQ(plat::formatPoint(node->convertToWorldSpace(Point(0, 0))), "(5,5)");
    }
    EXPECT_EQ(plat::formatPoint(Node::create()->getAnchorPoint()), "(0.5,0.5)");
}

TEST_F(NodeGeometry, OpacityAndColourReachChildrenOnlyThroughACascadingParent)
{
    Node* menu = Node::create();
    Node* item = Node::create();
    Node* label = Node::create();
    menu->addChild(item);
    item->addChild(label);
    menu->setOpacity(128);
    menu->setColor(plat::Color3B(255, 0, 128));

    // Without cascading, the menu's values stay its own and the item still shows full opacity and
    // white.
    EXPECT_EQ(item->getDisplayedOpacity(), 255);
    EXPECT_EQ(item->getDisplayedColor(), plat::Color3B(255, 255, 255));

    menu->setCascadeOpacityEnabled(true);
    menu->setCascadeColorEnabled(true);
    EXPECT_EQ(item->getDisplayedOpacity(), 128);
    EXPECT_EQ(item->getDisplayedColor(), plat::Color3B(255, 0, 128));
    item->setOpacity(128);
    // Displayed opacity is the node's own times the parent's displayed value over 255: 128 * 128 /
    // 255 gives 64. The item's own value stays 128, so it can be combined afresh when the parent
    // changes.
    EXPECT_EQ(item->getDisplayedOpacity(), 64);
    EXPECT_EQ(item->getOpacity(), 128);
    // The item does not cascade: its label shows its own values.
    EXPECT_EQ(label->getDisplayedOpacity(), 255);
    item->setCascadeOpacityEnabled(true);
    // Turning cascading on updates the existing children at once, without another setOpacity call.
    EXPECT_EQ(label->getDisplayedOpacity(), 64);
}

TEST_F(NodeGeometry, DrawingGoesNegativeZThenTheNodeThenTheRestAndSkipsHiddenSubtrees)
{
    plat::LayerColor* parent = plat::LayerColor::create(plat::Color4B(10, 10, 10, 255), 100, 100);
    parent->setTag(1);
    // Children get distinct tags because the draw list names each entry by type and tag, which is
    // how the expected text tells them apart.
    auto child = [parent](int tag, int z) {
        plat::LayerColor* layer = plat::LayerColor::create(plat::Color4B(0, 0, 0, 100), 10, 10);
        parent->addChild(layer, z, tag);
        return layer;
    };
    child(2, 0);
    child(3, -1);
    child(4, 1);
    plat::LayerColor* hidden = child(5, 2);
    hidden->setVisible(false);
    // This child is visible itself, so its absence from the list shows that a hidden parent cuts
    // off its whole subtree.
    hidden->addChild(plat::LayerColor::create(), 0, 6);
    child(7, -1);

    plat::DrawList list;
    // Tags 3 and 7 share z -1 and come out in the order they were added, before the parent. Tags 2
    // and 4 follow it, as z 0 already counts as in front of the parent.
    parent->visit(list);
    EXPECT_EQ(list.describe(),
              "draw LayerColor#3 fill (0,0,0,100) (10,10)\n"
              "draw LayerColor#7 fill (0,0,0,100) (10,10)\n"
              "draw LayerColor#1 fill (10,10,10,255) (100,100)\n"
              "draw LayerColor#2 fill (0,0,0,100) (10,10)\n"
              "draw LayerColor#4 fill (0,0,0,100) (10,10)\n");
}

}  // namespace
