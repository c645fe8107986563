/*
 * Implements the scene tree: owning and ordering children, carrying nodes into and out of the
 * running tree, and working out transforms, displayed colour and draw order. Adding a child to a
 * tree that accepts it enters the child at once, and removing one exits it before the link is cut.
 * Hooks may change the tree in the middle of this, so the enter and exit walks go over snapshots
 * of references and check each child's parent again. Actions and callbacks live in the shared
 * ActionManager and Scheduler under the node's address, and are paused when the node exits.
 */
#include "platform/scene/Node.h"

#include "platform/actions/Action.h"
#include "platform/actions/ActionManager.h"
#include "platform/app/Director.h"
#include "platform/base/Log.h"
#include "platform/base/NumberFormat.h"
#include "platform/scene/DrawList.h"
#include "platform/text/DumpText.h"

#include <algorithm>

namespace plat {

namespace {

unsigned long long nextOrderOfArrival()
{
    // Shared by all nodes and only ever rising, so two children with the same z order still have a
    // definite order.
    static unsigned long long counter = 0;
    return ++counter;
}

std::uint8_t scaleChannel(std::uint8_t own, std::uint8_t parent)
{
    // Adding 127 rounds to the nearest value. 255 leaves the other channel as it is and 0 gives 0;
    // 128 with 128 gives (16384 + 127) / 255 = 64.
    return static_cast<std::uint8_t>((static_cast<unsigned>(own) * parent + 127) / 255);
}

}  // namespace

Node::Node() = default;

Node* Node::create()
{
    auto* node = new Node;
    return finishCreate(node, node->init());
}

Node::~Node()
{
    // A node dies outside a running tree; what it still owns in the frame
    // loop must not outlive it.
    ActionManager::getInstance().forgetTarget(this);
    sharedScheduler().unscheduleAllForTarget(this);
    if (m_children) {
        // A child that someone else still holds lives on, so its parent pointer is cleared before
        // this node's reference goes.
        for (RefPtr<Node>& child : *m_children)
            child->m_parent = nullptr;
        m_children.reset();
    }
}

const Node::ChildList& Node::noChildren()
{
    static const ChildList none;
    return none;
}

// --- Children ---------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : kInvalidTag); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->m_tag : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child->m_parent) {
        log("Node::addChild: the child already has a parent; ignored");
        return;
    }
    // isAncestorOf starts at the parent, so the node itself is tested apart. A cycle would make
    // the walks up and down the tree endless.
    if (child == this || child->isAncestorOf(this)) {
        log("Node::addChild: a node cannot be its own descendant; ignored");
        return;
    }
    child->m_tag = tag;
    insertChild(child, zOrder);
    child->m_parent = this;
    if (acceptsEntering()) {
        // The child's enter hooks may remove it again; the guard keeps it alive for the parent
        // check that follows.
        RefPtr<Node> guard(child);
        child->enterTree();
        if (m_enterTransitionFinished && child->m_parent == this)
            child->finishEnterTransitionTree();
    }
}

// Children are kept sorted by z order, then by arrival, with a new arrival number on each
// insertion. indexOfChild searches by that pair, so neither value may change while the child is in
// the list.
void Node::insertChild(Node* child, int zOrder)
{
    child->m_zOrder = zOrder;
    child->m_orderOfArrival = nextOrderOfArrival();
    if (!m_children)
        m_children = std::make_unique<ChildList>();
    ChildList& children = *m_children;
    if (children.empty() || children.back()->m_zOrder <= zOrder) {
        children.emplace_back(child);
        return;
    }
    // The first child with a higher z order: for 0, 0, 5 a new 0 goes in at index 2, after its
    // equals.
    auto place = std::upper_bound(children.begin(), children.end(), zOrder,
                                  [](int z, const RefPtr<Node>& existing) { return z < existing->m_zOrder; });
    children.insert(place, RefPtr<Node>(child));
}

std::size_t Node::indexOfChild(const Node* child) const
{
    const ChildList& children = getChildren();
    // The first and the last child are the ones most often removed.
    if (!children.empty() && children.front().get() == child)
        return 0;
    if (!children.empty() && children.back().get() == child)
        return children.size() - 1;
    auto found = std::lower_bound(children.begin(), children.end(), child,
        [](const RefPtr<Node>& existing, const Node* wanted) {
            if (existing->m_zOrder != wanted->m_zOrder)
                return existing->m_zOrder < wanted->m_zOrder;
            return existing->m_orderOfArrival < wanted->m_orderOfArrival;
        });
    if (found == children.end() || found->get() != child)
        return children.size();
    return static_cast<std::size_t>(found - children.begin());
}

bool Node::isAncestorOf(const Node* node) const
{
    for (const Node* walk = node ? node->m_parent : nullptr; walk; walk = walk->m_parent) {
        if (walk == this)
            return true;
    }
    return false;
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->m_parent != this)
        return;
    detachChild(indexOfChild(child), cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup)
{
    RefPtr<Node> child = (*m_children)[index];
    // The exit hooks still see the parent; they may change the tree, so the
    // child is looked up again afterwards.
    child->exitTree();
    if (cleanup)
        child->cleanup();
    // A hook has already removed the child or moved it elsewhere, so there is nothing left to
    // erase.
    if (child->m_parent != this)
        return;
    child->m_parent = nullptr;
    m_children->erase(m_children->begin() + static_cast<std::ptrdiff_t>(indexOfChild(child)));
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    Node* child = getChildByTag(tag);
    if (child)
        removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Children that a hook has already taken away are skipped by removeChild; ones that a hook
    // adds stay.
    const std::vector<RefPtr<Node>> snapshot = childSnapshot();
    for (const RefPtr<Node>& child : snapshot)
        removeChild(child, cleanup);
}

// The parent may hold the last reference, so the node may be gone when this returns.
void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->m_parent != this)
        return;
    // Erasing drops the list's reference, so one is kept until the child is back. The parent is
    // unchanged and the child neither exits nor enters; its new arrival number puts it last among
    // its equals even for the same z order.
    RefPtr<Node> keep(child);
    m_children->erase(m_children->begin() + static_cast<std::ptrdiff_t>(indexOfChild(child)));
    insertChild(child, zOrder);
}

Node* Node::getChildByTag(int tag) const
{
    if (tag == kInvalidTag)
        return nullptr;
    // Only direct children are searched, in drawing order, so of several with one tag the first
    // wins.
    for (const RefPtr<Node>& child : getChildren()) {
        if (child->m_tag == tag)
            return child.get();
    }
    return nullptr;
}

void Node::setZOrder(int zOrder)
{
    if (m_parent)
        m_parent->reorderChild(this, zOrder);
    else
        m_zOrder = zOrder;
}

// Ends actions and callbacks for good in the whole subtree, where exitTree only pauses them.
void Node::cleanup()
{
    RefPtr<Node> guard(this);
    stopAllActions();
    unscheduleAllSelectors();
    const std::vector<RefPtr<Node>> snapshot = childSnapshot();
    for (const RefPtr<Node>& child : snapshot)
        child->cleanup();
}

// --- Enter and exit -----------------------------------------------------------

void Node::enterTree()
{
    if (m_running)
        return;
    RefPtr<Node> guard(this);
    // Set before the hooks, so entering again from inside one of them does nothing.
    m_running = true;
    resumeSchedulerAndActions();
    enterTreeInternal();
    onEnter();
    const std::vector<RefPtr<Node>> snapshot = childSnapshot();
    for (const RefPtr<Node>& child : snapshot) {
        // Asked before each child, since a hook of an earlier one may have taken this node out of
        // the tree.
        if (!acceptsEntering())
            break;
        if (child->m_parent == this)
            child->enterTree();
    }
}

void Node::finishEnterTransitionTree()
{
    // Runs once per stay in the tree: exitTree clears the flag, and addChild calls this for
    // children that come later.
    if (!m_running || m_exiting || m_enterTransitionFinished)
        return;
    RefPtr<Node> guard(this);
    m_enterTransitionFinished = true;
    onEnterTransitionDidFinish();
    const std::vector<RefPtr<Node>> snapshot = childSnapshot();
    for (const RefPtr<Node>& child : snapshot) {
        if (!acceptsEntering())
            break;
        if (child->m_parent == this)
            child->finishEnterTransitionTree();
    }
}

void Node::exitTree()
{
    if (!m_running || m_exiting)
        return;
    RefPtr<Node> guard(this);
    // m_running stays true until the end, so the hooks still find a running node; this flag stops
    // a second exit from inside them.
    m_exiting = true;
    // The reverse of entering: children leave first, then the node's hook, then exitTreeInternal.
    const std::vector<RefPtr<Node>> snapshot = childSnapshot();
    for (const RefPtr<Node>& child : snapshot) {
        if (child->m_parent == this)
            child->exitTree();
    }
    onExit();
    exitTreeInternal();
    pauseSchedulerAndActions();
    m_running = false;
    m_exiting = false;
    m_enterTransitionFinished = false;
}

// --- Geometry -----------------------------------------------------------------

Point Node::getAnchorPointInPoints() const
{
    return { m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height };
}

void Node::setScale(float scaleX, float scaleY)
{
    m_scaleX = scaleX;
    m_scaleY = scaleY;
}

AffineTransform Node::nodeToParentTransform() const
{
    const Point anchor = getAnchorPointInPoints();
    double x = m_position.x;
    double y = m_position.y;
    // Moving the position by the anchor puts the bottom-left corner of an unscaled, unrotated node
    // at the position. With size 100 x 50, anchor (0.5, 0.5) and position (10, 20) the last
    // translation is (60, 45), and the corner lands on (-50, -25) + (60, 45) = (10, 20).
    if (m_ignoreAnchorPointForPosition) {
        x += anchor.x;
        y += anchor.y;
    }
    // Parent <- translate(position) * rotate * scale * translate(-anchor).
    return AffineTransform::translation(-anchor.x, -anchor.y)
        .then(AffineTransform::scaling(m_scaleX, m_scaleY))
        .then(AffineTransform::rotation(m_rotation))
        .then(AffineTransform::translation(x, y));
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform transform = nodeToParentTransform();
    for (const Node* walk = m_parent; walk; walk = walk->m_parent)
        transform = transform.then(walk->nodeToParentTransform());
    return transform;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Point Node::convertToWorldSpace(const Point& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Point Node::convertToNodeSpace(const Point& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const
{
    // The point is measured from the anchor: (0, 0) on a 100 x 50 node anchored at its middle is
    // (50, 25).
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const
{
    return nodeToParentTransform().applyToRect(Rect(0.0f, 0.0f, m_contentSize.width, m_contentSize.height));
}

// --- Look -----------------------------------------------------------------------

std::uint8_t Node::getDisplayedOpacity() const
{
    // The climb ends at the first parent that does not cascade, whatever lies above it.
    if (m_parent && m_parent->m_cascadeOpacity)
        return scaleChannel(m_opacity, m_parent->getDisplayedOpacity());
    return m_opacity;
}

Color3B Node::getDisplayedColor() const
{
    if (m_parent && m_parent->m_cascadeColor) {
        const Color3B parent = m_parent->getDisplayedColor();
        return { scaleChannel(m_color.r, parent.r), scaleChannel(m_color.g, parent.g),
                 scaleChannel(m_color.b, parent.b) };
    }
    return m_color;
}

// --- Actions --------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    if (action->isRunning()) {
        log("Node::runAction: the action already runs; ignored");
        return action;
    }
    // The action manager forgets the pause of a node without actions; the
    // scheduler keeps it.
    ActionManager::getInstance().addAction(action, this, !m_running || sharedScheduler().isTargetPaused(this));
    return action;
}

void Node::stopAction(Action* action) { ActionManager::getInstance().removeAction(action, this); }

void Node::stopAllActions() { ActionManager::getInstance().removeAllActionsFromTarget(this); }

void Node::stopActionByTag(int tag) { ActionManager::getInstance().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return ActionManager::getInstance().getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const
{
    return ActionManager::getInstance().getNumberOfRunningActionsInTarget(this);
}

void Node::pauseSchedulerAndActions()
{
    sharedScheduler().pauseTarget(this);
    ActionManager::getInstance().pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    sharedScheduler().resumeTarget(this);
    ActionManager::getInstance().resumeTarget(this);
}

// --- Scheduled callbacks ------------------------------------------------------------

Scheduler& Node::sharedScheduler() { return Director::getInstance().getScheduler(); }

void Node::prepareSchedule()
{
    // The scheduler keeps a pause for a target without callbacks, so the
    // callback scheduled next waits for the node to enter.
    if (!m_running)
        sharedScheduler().pauseTarget(this);
}

void Node::refuseSchedule() { log("Node::schedule: the method does not belong to this node; ignored"); }

void Node::scheduleUpdate()
{
    prepareSchedule();
    // The lambda holds a bare pointer to the node; the destructor unschedules it, so it is not
    // called on a dead node. unscheduleUpdate must use the same key.
    sharedScheduler().schedule(this, "update", [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { sharedScheduler().unschedule(this, "update"); }

void Node::unscheduleAllSelectors() { sharedScheduler().unscheduleAllForTarget(this); }

std::vector<Scheduler::CallbackInfo> Node::getScheduledCallbacks() const
{
    return sharedScheduler().getCallbacksForTarget(this);
}

// --- Drawing and inspection -------------------------------------------------------

void Node::visit(DrawList& list) const
{
    // A hidden node hides its whole subtree.
    if (!m_visible)
        return;
    visitChildren(list);
}

void Node::visitChildren(DrawList& list) const
{
    const DrawList::TransformScope scope(list, nodeToParentTransform());
    const ChildList& children = getChildren();
    // Children with a negative z order go beneath the node's own drawing, the rest above it: -1,
    // 0, 3 gives -1, the node, 0, 3. The list is walked without a snapshot, so draw must not add
    // or remove children.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->m_zOrder < 0; ++i)
        children[i]->visit(list);
    draw(list);
    for (; i < children.size(); ++i)
        children[i]->visit(list);
}

std::string Node::describe() const
{
    std::string line = getTypeName();
    if (!m_name.empty())
        line += " name=" + quoteDumpText(m_name);
    line += " tag=" + std::to_string(m_tag);
    line += " z=" + std::to_string(m_zOrder);
    line += " pos=" + formatPoint(m_position);
    line += " anchor=" + formatPoint(m_anchorPoint);
    line += " size=" + formatSize(m_contentSize);
    line += " scale=(" + formatNumber(m_scaleX) + "," + formatNumber(m_scaleY) + ")";
    line += " rot=" + formatNumber(m_rotation);
    line += m_visible ? " visible=1" : " visible=0";
    // The node's own opacity and colour, not the displayed ones that the parents scale.
    line += " opacity=" + std::to_string(m_opacity);
    line += " color=" + formatColor(m_color);
    if (m_flipX)
        line += " flipX";
    if (m_flipY)
        line += " flipY";
    describeExtra(line);
    const std::vector<Action*> actions = ActionManager::getInstance().getActionsForTarget(this);
    if (!actions.empty()) {
        line += " actions=[";
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (i)
                line += ",";
            line += actions[i]->describe();
        }
        line += "]";
    }
    return line;
}

}  // namespace plat
