#pragma once

#include "platform/base/AffineTransform.h"
#include "platform/base/Color3B.h"
#include "platform/base/Object.h"
#include "platform/base/Point.h"
#include "platform/base/Rect.h"
#include "platform/base/RefPtr.h"
#include "platform/base/Size.h"
#include "platform/scheduler/Scheduler.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace plat {

class Action;
class DrawList;

// The element of the scene graph: a transform, a look (visible, opacity,
// colour, flips) and an ordered list of retained children. Sprites, labels,
// layers, scenes and the system's screens are subclasses.
//
// Tree
// - A parent retains its children; a child keeps a raw pointer to its parent.
// - Children are ordered by z, and among equal z by the order in which they
//   were added (or last reordered): a later one sorts after an earlier one.
//   Drawing and the enter/exit walks follow this order.
// - Adding null, a node that already has a parent, the node itself or one of
//   its ancestors logs one line and changes nothing.
// - Removing with cleanup (the default) stops the node's actions and
//   callbacks and those of its whole subtree; without cleanup they are only
//   paused by the exit and resume when the node is added again.
//
// Enter and exit
// - A node is running while it is part of a running scene. When it becomes
//   part of one -- its scene starts, or it is added to a running parent -- the
//   node and its subtree enter: parent before children, children in order.
//   Each gets onEnter, then (once the scene's entering transition has
//   finished, or at once when it already has) onEnterTransitionDidFinish,
//   again parent first. When it leaves, the subtree exits children first:
//   onExit runs on every child before it runs on the parent.
// - The hooks are for subclasses to override; the base versions do nothing,
//   so an override need not call them. The walk itself is not virtual: the
//   running state, and the resuming and pausing of the node's actions and
//   callbacks, are set around the hooks (running and resumed before onEnter,
//   paused and not running after onExit).
// - A hook may add or remove nodes anywhere, including itself: each node is
//   visited at most once per walk, a node removed on the way is not entered,
//   and a node added on the way enters or not by where it was added.
//
// Transform
// - Position is the anchor point's place in the parent; the anchor is a
//   fraction of the content size (default (0.5, 0.5)). A node that ignores
//   its anchor for positioning (layers, scenes) has its bottom-left corner
//   at the position instead, while scale and rotation still turn about the
//   anchor.
// - Rotation is in degrees, clockwise. Scale x and y are separate; getScale
//   answers scale x.
// - The world is the root of the tree (the scene), in design points.
//
// Look
// - Opacity (0-255) and colour are the node's own. What is displayed is its
//   own value times the displayed value of a parent that cascades
//   (setCascadeOpacityEnabled / setCascadeColorEnabled; off by default, on
//   for menus), divided by 255. Flip x/y are recorded for the subclasses
//   that draw (sprites mirror their picture); they change no coordinates.
//
// Main thread only.
class Node : public Object {
public:
    static constexpr int kInvalidTag = -1;
    // Children in order. A deque: removing the first or the last child costs
    // the same however many there are.
    using ChildList = std::deque<RefPtr<Node>>;

    static Node* create();
    ~Node() override;

    // Runs once from `create`; subclasses chain to their base's init.
    virtual bool init() { return true; }

    // --- Children -----------------------------------------------------------
    // The child's own z and tag are kept by the first two forms. Subclasses
    // override the three-argument form (with `using Node::addChild;`).
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);

    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    // Moves a child to its place for the new z, last among its equals.
    virtual void reorderChild(Node* child, int zOrder);

    // The first child with the tag in child order; null for kInvalidTag or none.
    [[nodiscard]] Node* getChildByTag(int tag) const;
    [[nodiscard]] const ChildList& getChildren() const { return m_children ? *m_children : noChildren(); }
    [[nodiscard]] std::size_t getChildrenCount() const { return m_children ? m_children->size() : 0; }
    [[nodiscard]] Node* getParent() const { return m_parent; }

    // Stops the actions and callbacks of this node and its subtree.
    virtual void cleanup();

    // --- Identity -----------------------------------------------------------
    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int getTag() const { return m_tag; }
    // Names are for inspection and look-up; nothing else reads them.
    void setName(const std::string& name) { m_name = name; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    // With a parent the child is moved to its new place.
    void setZOrder(int zOrder);
    [[nodiscard]] int getZOrder() const { return m_zOrder; }

    // --- Geometry -----------------------------------------------------------
    virtual void setPosition(const Point& position) { m_position = position; }
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    void setPositionX(float x) { setPosition(Point(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Point(m_position.x, y)); }
    [[nodiscard]] const Point& getPosition() const { return m_position; }
    [[nodiscard]] float getPositionX() const { return m_position.x; }
    [[nodiscard]] float getPositionY() const { return m_position.y; }

    virtual void setAnchorPoint(const Point& anchor) { m_anchorPoint = anchor; }
    [[nodiscard]] const Point& getAnchorPoint() const { return m_anchorPoint; }
    [[nodiscard]] Point getAnchorPointInPoints() const;
    void ignoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorPointForPosition = ignore; }
    [[nodiscard]] bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size) { m_contentSize = size; }
    [[nodiscard]] const Size& getContentSize() const { return m_contentSize; }

    void setScale(float scale) { setScale(scale, scale); }
    virtual void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, m_scaleY); }
    void setScaleY(float scaleY) { setScale(m_scaleX, scaleY); }
    [[nodiscard]] float getScale() const { return m_scaleX; }
    [[nodiscard]] float getScaleX() const { return m_scaleX; }
    [[nodiscard]] float getScaleY() const { return m_scaleY; }

    virtual void setRotation(float degrees) { m_rotation = degrees; }
    [[nodiscard]] float getRotation() const { return m_rotation; }

    // Parent space <- node space, and the chain up to the root.
    [[nodiscard]] AffineTransform nodeToParentTransform() const;
    [[nodiscard]] AffineTransform nodeToWorldTransform() const;
    [[nodiscard]] AffineTransform worldToNodeTransform() const;
    [[nodiscard]] Point convertToWorldSpace(const Point& nodePoint) const;
    [[nodiscard]] Point convertToNodeSpace(const Point& worldPoint) const;
    // The same, with node coordinates counted from the anchor point.
    [[nodiscard]] Point convertToWorldSpaceAR(const Point& nodePoint) const;
    [[nodiscard]] Point convertToNodeSpaceAR(const Point& worldPoint) const;
    // The content rectangle in the parent's space (the box around it when rotated).
    [[nodiscard]] Rect getBoundingBox() const;

    // --- Look ---------------------------------------------------------------
    virtual void setVisible(bool visible) { m_visible = visible; }
    [[nodiscard]] bool isVisible() const { return m_visible; }

    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    [[nodiscard]] std::uint8_t getOpacity() const { return m_opacity; }
    [[nodiscard]] std::uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    [[nodiscard]] bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }

    virtual void setColor(const Color3B& color) { m_color = color; }
    [[nodiscard]] const Color3B& getColor() const { return m_color; }
    [[nodiscard]] Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
    [[nodiscard]] bool isCascadeColorEnabled() const { return m_cascadeColor; }

    virtual void setFlipX(bool flip) { m_flipX = flip; }
    virtual void setFlipY(bool flip) { m_flipY = flip; }
    [[nodiscard]] bool isFlipX() const { return m_flipX; }
    [[nodiscard]] bool isFlipY() const { return m_flipY; }

    // --- Life in the scene --------------------------------------------------
    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] bool hasEnterTransitionFinished() const { return m_enterTransitionFinished; }

    virtual void onEnter() { }
    virtual void onEnterTransitionDidFinish() { }
    virtual void onExit() { }

    // Entry points of the director and of subclasses that hold nodes outside
    // the child list (transitions hold their two scenes): run the walks on a
    // root. They do nothing when the node is already in the state asked for.
    void enterTree();
    void finishEnterTransitionTree();
    void exitTree();

    // --- Actions ------------------------------------------------------------
    // Starts the action on this node (retained while it runs) and returns it;
    // on a node that is not running it waits until the node enters. Null, or
    // an action that already runs somewhere, logs one line and runs nothing.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    // Stops the first running action with the tag.
    void stopActionByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] std::size_t getNumberOfRunningActions() const;

    // Pauses or resumes this node's actions (and callbacks); entering and
    // exiting do this on their own. An action run while the node is paused
    // waits for the resume.
    virtual void pauseSchedulerAndActions();
    virtual void resumeSchedulerAndActions();

    // --- Scheduled callbacks --------------------------------------------------
    // Member functions of the node's own class called back by the director's
    // scheduler, every frame (interval 0) or every interval seconds, with the
    // scheduler's timing rules:
    //     schedule(&MainMenuLayer::updateRestore, 1.0f);
    // A node that is not running keeps its callbacks paused: scheduled before
    // it enters, they start when it enters; they pause when it exits and go
    // on when it enters again. Clean-up (removal by default) and the node's
    // destructor unschedule them all, so none reaches a dead node.
    template <class M>
    void schedule(void (M::*method)(float), float interval = 0.0f, unsigned repeat = Scheduler::kRepeatForever,
                  float delay = 0.0f)
    {
        static_assert(std::is_base_of_v<Node, M>, "the method must belong to a node class");
        M* self = dynamic_cast<M*>(this);
        if (!self || !method) {
            refuseSchedule();
            return;
        }
        prepareSchedule();
        sharedScheduler().schedule(self, method, interval, repeat, delay);
    }
    // Once, after the delay.
    template <class M>
    void scheduleOnce(void (M::*method)(float), float delay)
    {
        schedule(method, 0.0f, 0, delay);
    }
    template <class M>
    void unschedule(void (M::*method)(float))
    {
        if (M* self = dynamic_cast<M*>(this))
            sharedScheduler().unschedule(self, method);
    }
    template <class M>
    [[nodiscard]] bool isScheduled(void (M::*method)(float)) const
    {
        const M* self = dynamic_cast<const M*>(this);
        return self && sharedScheduler().isScheduled(const_cast<M*>(self), method);
    }
    // update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllSelectors();
    virtual void update(float dt) { (void)dt; }
    // The node's callbacks in the order they run.
    [[nodiscard]] std::vector<Scheduler::CallbackInfo> getScheduledCallbacks() const;

    // Hooks of the frame animation and the progress actions; the base does
    // nothing. Sprites apply the frame object their sheets made, progress
    // bars the percentage.
    virtual void applyAnimationFrame(Object* frame) { (void)frame; }
    [[nodiscard]] virtual Object* currentAnimationFrame() const { return nullptr; }
    virtual void applyProgressPercentage(float percentage) { (void)percentage; }
    [[nodiscard]] virtual float currentProgressPercentage() const { return 0.0f; }

    // --- Drawing and inspection ---------------------------------------------
    // Records the visible subtree in drawing order: the children of negative
    // z, the node itself (draw), then the other children. A node that is not
    // visible records nothing of its subtree.
    virtual void visit(DrawList& list) const;
    // What this node itself draws (at most one command, in the list's
    // current transform); the base draws nothing.
    virtual void draw(DrawList& list) const { (void)list; }
    // A short text of what draw records, for DrawList::describe ("" when
    // nothing).
    [[nodiscard]] virtual std::string describeDrawing() const { return std::string(); }

    // The type shown by the inspection dump ("Node", "Layer", "Sprite", ...);
    // screens may override it with their own class name.
    [[nodiscard]] virtual const char* getTypeName() const { return "Node"; }
    // One line: type, name, tag, z, position, anchor, size, scale, rotation,
    // visible, opacity, colour, flips, then describeExtra, then the running
    // actions.
    [[nodiscard]] std::string describe() const;
    // Subclasses append their own fields, each as " key=value".
    virtual void describeExtra(std::string& line) const { (void)line; }

protected:
    Node();

    // Work of the platform's own node classes on entering and leaving that
    // must happen whatever their subclasses' hooks do: enterTreeInternal
    // runs just before onEnter, exitTreeInternal just after onExit (layers
    // register and remove their input here). Overrides chain to the base.
    virtual void enterTreeInternal() { }
    virtual void exitTreeInternal() { }

    // Visits the children in order, calling draw between the negative and
    // the other z, in the node's transform; for subclasses that wrap their
    // children (clipping).
    void visitChildren(DrawList& list) const;

private:
    static Scheduler& sharedScheduler();
    void prepareSchedule();
    static void refuseSchedule();

    void insertChild(Node* child, int zOrder);
    void detachChild(std::size_t index, bool cleanup);
    [[nodiscard]] bool isAncestorOf(const Node* node) const;
    // By binary search: children sort by z, then order of arrival.
    [[nodiscard]] std::size_t indexOfChild(const Node* child) const;
    [[nodiscard]] std::vector<RefPtr<Node>> childSnapshot() const { return { getChildren().begin(), getChildren().end() }; }
    static const ChildList& noChildren();
    [[nodiscard]] bool acceptsEntering() const { return m_running && !m_exiting; }

    // Made with the first child: an empty deque allocates, and most nodes
    // are leaves.
    std::unique_ptr<ChildList> m_children;
    Node* m_parent = nullptr;
    unsigned long long m_orderOfArrival = 0;

    int m_tag = kInvalidTag;
    int m_zOrder = 0;
    std::string m_name;

    Point m_position;
    Point m_anchorPoint { 0.5f, 0.5f };
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    bool m_ignoreAnchorPointForPosition = false;

    bool m_visible = true;
    std::uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    bool m_flipX = false;
    bool m_flipY = false;

    bool m_running = false;
    bool m_exiting = false;
    bool m_enterTransitionFinished = false;
};

}  // namespace plat
