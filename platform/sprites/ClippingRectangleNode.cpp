/*
 * Limits the drawing of a node's subtree to a rectangle given in the node's own coordinates. visit
 * takes the region, has clipRectInPixels turn it into frame pixels and brackets the children with
 * a clip begin and end in the draw list. The conversion runs on each visit, so a moved node needs
 * no update here.
 */
#include "platform/sprites/ClippingRectangleNode.h"

#include "platform/app/Director.h"
#include "platform/base/NumberFormat.h"
#include "platform/scene/DrawList.h"

#include <algorithm>

namespace plat {

ClippingRectangleNode* ClippingRectangleNode::create()
{
    auto* node = new ClippingRectangleNode;
    return finishCreate(node, node->init());
}

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& region)
{
    ClippingRectangleNode* node = create();
    if (node)
        node->setClippingRegion(region);
    return node;
}

void ClippingRectangleNode::setClippingRegion(const Rect& region)
{
    m_region = region;
    m_hasRegion = true;
}

Rect ClippingRectangleNode::getClippingRegion() const
{
    // The fallback is worked out on each call, so it follows later content size changes until a
    // region is set.
    return m_hasRegion ? m_region : Rect(Point(), getContentSize());
}

Rect ClippingRectangleNode::clipRectInPixels(const Node& node, const Rect& region)
{
    // The box of the region's four corners in the world.
    const Point corners[] = {
        node.convertToWorldSpace(Point(region.getMinX(), region.getMinY())),
        node.convertToWorldSpace(Point(region.getMaxX(), region.getMinY())),
        node.convertToWorldSpace(Point(region.getMinX(), region.getMaxY())),
        node.convertToWorldSpace(Point(region.getMaxX(), region.getMaxY())),
    };
    // Starting from a real corner, not from zero, keeps the box tight when it lies away from the
    // origin. A unit square turned by 45 degrees gives a box about 1.41 wide and high, so a
    // rotated node clips to that larger upright box.
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const Point& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return Director::getInstance().convertToFramePixels(Rect(minX, minY, maxX - minX, maxY - minY));
}

void ClippingRectangleNode::visit(DrawList& list) const
{
    if (!isVisible())
        return;
    if (!m_enabled) {
        Node::visit(list);
        return;
    }
    // The pair comes after both early returns, so neither of them leaves a clip open in the list.
    list.beginClip(this, getClipRectInPixels());
    visitChildren(list);
    list.endClip(this);
}

void ClippingRectangleNode::describeExtra(std::string& line) const
{
    if (!m_enabled) {
        line += " clip=off";
        return;
    }
    const Rect region = getClippingRegion();
    line += " clip=(" + formatNumber(region.origin.x) + "," + formatNumber(region.origin.y) + ","
        + formatNumber(region.size.width) + "," + formatNumber(region.size.height) + ")";
}

}  // namespace plat
