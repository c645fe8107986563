#pragma once

#include "platform/base/Rect.h"
#include "platform/scene/Node.h"

#include <string>

namespace plat {

// A node whose children are drawn through the scissor test: only what falls
// inside its clipping rectangle shows.
//
// - The region is in the node's own coordinates; unset, it is the node's
//   content ((0, 0) to its content size).
// - The scissor rectangle is the region's box in the world (the scene, in
//   design points) converted to frame pixels by the director's viewport
//   (Director::convertToFramePixels), so it follows the frame size.
// - Drawing brackets the node and its children with a clip begin carrying
//   that rectangle and a clip end (DrawList); with clipping off the node
//   draws like a plain node. An invisible node draws nothing.
//
// Screens that clip inside their own drawing pass (a layer overriding
// visit) can do the same with DrawList::beginClip and clipRectInPixels.
//
// Dump: clip=(x,y,w,h) in node coordinates, or "clip=off".
class ClippingRectangleNode : public Node {
public:
    static ClippingRectangleNode* create();
    static ClippingRectangleNode* create(const Rect& region);

    void setClippingRegion(const Rect& region);
    // The region set, else the content rectangle.
    [[nodiscard]] Rect getClippingRegion() const;
    void setClippingEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isClippingEnabled() const { return m_enabled; }

    // The scissor rectangle of a node-space region of `node`, in frame pixels.
    [[nodiscard]] static Rect clipRectInPixels(const Node& node, const Rect& region);
    [[nodiscard]] Rect getClipRectInPixels() const { return clipRectInPixels(*this, getClippingRegion()); }

    void visit(DrawList& list) const override;

    [[nodiscard]] const char* getTypeName() const override { return "ClippingRectangleNode"; }
    void describeExtra(std::string& line) const override;

protected:
    ClippingRectangleNode() = default;

private:
    Rect m_region;
    bool m_hasRegion = false;
    bool m_enabled = true;
};

}  // namespace plat
