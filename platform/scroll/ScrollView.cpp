/*
 * Moves a container node behind a fixed view rectangle in answer to touches, timed steps and calls
 * from code. Drags, deceleration steps, animation steps and direct sets of the offset meet in
 * applyOffset, which positions the container and then calls onScrolled. A released drag runs from
 * onTouchEnded through deaccelerateScrolling to relocateContainer, which leads to onCameToRest at
 * once or after a bounce animation. The flags m_decelerating and m_animating record that the
 * matching step is scheduled, so they should change only together with schedule and unschedule.
 */
#include "platform/scroll/ScrollView.h"

#include "platform/app/Director.h"
#include "platform/base/AffineTransform.h"
#include "platform/base/NumberFormat.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/DrawList.h"
#include "platform/scroll/ScrollViewDelegate.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

constexpr float kFramesPerSecond = 60.0f;
// Points per 1/60 s frame, the unit of m_scrollDistance. A speed of 1 would still travel at most 1
// / (1 - 0.95) = 20 points if it were left to run out.
constexpr float kStopDistance = 1.0f;

bool scrollsHorizontally(ScrollViewDirection direction)
{
    return direction == ScrollViewDirection::Horizontal || direction == ScrollViewDirection::Both;
}

bool scrollsVertically(ScrollViewDirection direction)
{
    return direction == ScrollViewDirection::Vertical || direction == ScrollViewDirection::Both;
}

}  // namespace

ScrollView* ScrollView::create()
{
    return create(Size(200.0f, 200.0f));
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container)
{
    auto* view = new ScrollView;
    return finishCreate(view, view->initWithViewSize(viewSize, container));
}

bool ScrollView::init()
{
    return initWithViewSize(Size(200.0f, 200.0f));
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container)
{
    if (!Layer::init())
        return false;
    // The offset and content size methods work on a container, so one is made when the caller
    // passes none.
    if (!container) {
        container = Node::create();
        if (!container)
            return false;
    }
    setContainer(container);
    setViewSize(viewSize);
    m_direction = ScrollViewDirection::Both;
    m_bounceable = true;
    m_clippingToBounds = true;
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

// --- Content ---------------------------------------------------------------------

void ScrollView::setViewSize(const Size& size)
{
    m_viewSize = size;
    // Names Node explicitly because this class's own setContentSize would resize the container
    // instead of the view.
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size)
{
    if (!m_container) {
        Node::setContentSize(size);
        return;
    }
    m_container->setContentSize(size);
}

const Size& ScrollView::getContentSize() const
{
    return m_container ? m_container->getContentSize() : Node::getContentSize();
}

void ScrollView::setContainer(Node* container)
{
    // Setting the same container again must do nothing, otherwise it would be removed with cleanup
    // before being added back.
    if (!container || container == m_container.get())
        return;
    if (m_container)
        Layer::removeChild(m_container.get(), true);
    m_container = container;
    container->ignoreAnchorPointForPosition(false);
    // With the anchor at the bottom-left corner, the container's position can serve directly as
    // the content offset.
    container->setAnchorPoint(Point(0.0f, 0.0f));
    // Goes to Layer directly: the container is a child of the view itself, while addChild here
    // sends other nodes into the container.
    Layer::addChild(container, 0, container->getTag());
}

void ScrollView::addChild(Node* child, int zOrder, int tag)
{
    if (!child)
        return;
    child->ignoreAnchorPointForPosition(false);
    child->setAnchorPoint(Point(0.0f, 0.0f));
    if (m_container && child != m_container.get())
        m_container->addChild(child, zOrder, tag);
    else
        Layer::addChild(child, zOrder, tag);
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    // Only a direct child of the container is removed there. Anything else, including the
    // container itself, goes to the base class.
    if (child && m_container && child->getParent() == m_container.get())
        m_container->removeChild(child, cleanup);
    else
        Layer::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    // Empties the container but keeps it attached, so the view can be filled again.
    if (m_container)
        m_container->removeAllChildrenWithCleanup(cleanup);
}

// --- Offsets -----------------------------------------------------------------------

void ScrollView::setContentOffset(const Point& offset, bool animated)
{
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    // Without this, the next step of a running animation would overwrite the offset set here.
    stopAnimation();
    applyOffset(m_bounceable ? offset : clampToBounds(offset));
}

Point ScrollView::getContentOffset() const
{
    return m_container ? m_container->getPosition() : Point();
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float duration)
{
    const Point target = m_bounceable ? offset : clampToBounds(offset);
    if (duration <= 0.0f) {
        // A duration of zero must not reach performedAnimatedScroll, which divides by it. This
        // call takes the unanimated path, so the two setters do not call each other endlessly.
        setContentOffset(target);
        return;
    }
    startAnimation(target, duration, false);
}

Point ScrollView::minContainerOffset() const
{
    // The scaled content size is what counts. A view 200 high over content 250 high at scale 2
    // gives 200 - 500 = -300.
    if (!m_container)
        return Point();
    const Size& content = m_container->getContentSize();
    return Point(m_viewSize.width - content.width * m_container->getScaleX(),
                 m_viewSize.height - content.height * m_container->getScaleY());
}

Point ScrollView::maxContainerOffset() const
{
    return Point(0.0f, 0.0f);
}

Point ScrollView::clampToBounds(const Point& offset) const
{
    const Point low = minContainerOffset();
    const Point high = maxContainerOffset();
    // When the content is smaller than the view, low lies above high and wins.
    Point clamped = offset;
    // The outer max gives low the last word. With low -300 and high 0, an offset of 20 becomes 0
    // and -350 becomes -300. Content 120 long in a view of 200 has low 80, so an offset of 0
    // becomes 80.
    clamped.x = std::max(std::min(clamped.x, high.x), low.x);
    clamped.y = std::max(std::min(clamped.y, high.y), low.y);
    return clamped;
}

void ScrollView::applyOffset(const Point& offset)
{
    if (!m_container)
        return;
    // The container moves before the notice, so onScrolled and the delegate read the new offset.
    m_container->setPosition(offset);
    onScrolled();
}

void ScrollView::onScrolled()
{
    if (m_delegate)
        m_delegate->scrollViewDidScroll(this);
}

void ScrollView::onCameToRest()
{
    if (m_delegate)
        m_delegate->scrollViewDidAdjustScroll(this);
}

// --- Deceleration and animation ----------------------------------------------------

void ScrollView::startDeceleration()
{
    m_decelerating = true;
    schedule(&ScrollView::deaccelerateScrolling);
}

void ScrollView::stopDeceleration()
{
    if (!m_decelerating)
        return;
    m_decelerating = false;
    unschedule(&ScrollView::deaccelerateScrolling);
}

void ScrollView::deaccelerateScrolling(float dt)
{
    // A finger that holds the content takes precedence over a step that is still scheduled.
    if (m_dragging) {
        stopDeceleration();
        return;
    }
    // The speed is a distance per 1/60 s frame that shrinks by the rate every
    // frame; a step of dt covers n = dt * 60 frames: a geometric sum.
    const float frames = std::max(dt, 0.0f) * kFramesPerSecond;
    // A step of 1/30 s covers 2 frames: decay is 0.9025 and travelled is 0.0975 / 0.05 = 1.95. A
    // speed of 10 then moves the content 19.5 points, the same as 10 + 9.5 in two single frames,
    // and leaves a speed of 9.025.
    const float decay = std::pow(kDecelerationRate, frames);
    const float travelled = (1.0f - decay) / (1.0f - kDecelerationRate);
    const Point wanted(getContentOffset().x + m_scrollDistance.x * travelled,
                       getContentOffset().y + m_scrollDistance.y * travelled);
    m_scrollDistance = Point(m_scrollDistance.x * decay, m_scrollDistance.y * decay);

    const Point applied = m_bounceable ? wanted : clampToBounds(wanted);
    applyOffset(applied);

    bool stop = std::fabs(m_scrollDistance.x) <= kStopDistance && std::fabs(m_scrollDistance.y) <= kStopDistance;
    // A bouncing view may overshoot by a fifth of its size, 40 points for a view of 200, before
    // the scroll is cut off. Taking the larger of high and low keeps the upper limit right for
    // content smaller than the view.
    if (m_bounceable) {
        const Point low = minContainerOffset();
        const Point high = maxContainerOffset();
        const float insetX = m_viewSize.width * kInsetRatio;
        const float insetY = m_viewSize.height * kInsetRatio;
        stop = stop || applied.x > std::max(high.x, low.x) + insetX || applied.x < low.x - insetX
            || applied.y > std::max(high.y, low.y) + insetY || applied.y < low.y - insetY;
    } else {
        // Without bouncing, a clamped offset differs from the wanted one as soon as a bound is hit
        // on either axis.
        stop = stop || applied != wanted;
    }
    if (!stop)
        return;
    // The deceleration has to end before relocateContainer, or its next step would compete with
    // the bounce for the container's position.
    stopDeceleration();
    m_scrollDistance = Point();
    relocateContainer();
}

void ScrollView::relocateContainer()
{
    const Point current = getContentOffset();
    Point target = current;
    const Point clamped = clampToBounds(current);
    // An axis the direction does not scroll keeps its current offset, even when that lies outside
    // the bounds.
    if (scrollsHorizontally(m_direction))
        target.x = clamped.x;
    if (scrollsVertically(m_direction))
        target.y = clamped.y;
    // Nothing needs to move, so the notice goes out now; otherwise performedAnimatedScroll sends
    // it when the bounce ends.
    if (target == current) {
        onCameToRest();
        return;
    }
    startAnimation(target, kBounceDuration, true);
}

void ScrollView::startAnimation(const Point& to, float duration, bool notifyRest)
{
    // Starting over during an animation continues from the present offset with the clock at zero.
    // The step stays scheduled, so it is not scheduled twice.
    m_animationFrom = getContentOffset();
    m_animationTo = to;
    m_animationDuration = duration;
    m_animationElapsed = 0.0f;
    m_animationNotifiesRest = notifyRest;
    if (!m_animating) {
        m_animating = true;
        schedule(&ScrollView::performedAnimatedScroll);
    }
}

void ScrollView::stopAnimation()
{
    if (!m_animating)
        return;
    m_animating = false;
    m_animationNotifiesRest = false;
    unschedule(&ScrollView::performedAnimatedScroll);
}

void ScrollView::performedAnimatedScroll(float dt)
{
    m_animationElapsed += std::max(dt, 0.0f);
    // Capping at 1 keeps a long frame from overshooting: 0.2 s into a 0.15 s bounce gives 1, not
    // 1.33.
    const float t = std::min(m_animationElapsed / m_animationDuration, 1.0f);
    const Point at(m_animationFrom.x + (m_animationTo.x - m_animationFrom.x) * t,
                   m_animationFrom.y + (m_animationTo.y - m_animationFrom.y) * t);
    if (t < 1.0f) {
        applyOffset(at);
        return;
    }
    // Copied first because stopAnimation clears the flag. Stopping before the last applyOffset
    // also means an animation that a delegate starts from its scroll callback is not cancelled
    // here.
    const bool notifyRest = m_animationNotifiesRest;
    stopAnimation();
    // Uses the stored target instead of the interpolated point, so the content ends exactly there
    // without rounding error.
    applyOffset(m_animationTo);
    if (notifyRest)
        onCameToRest();
}

// --- Geometry ----------------------------------------------------------------------

Rect ScrollView::getViewRect() const
{
    return nodeToWorldTransform().applyToRect(Rect(Point(), m_viewSize));
}

bool ScrollView::isNodeVisible(const Node* node) const
{
    if (!node)
        return false;
    const Rect box = node->getBoundingBox();
    const Node* parent = node->getParent();
    // The bounding box is in the parent's space, so the parent's transform takes it to world
    // coordinates. A node without a parent has its box compared as it is.
    const Rect world = parent ? parent->nodeToWorldTransform().applyToRect(box) : box;
    return getViewRect().intersectsRect(world);
}

bool ScrollView::isVisibleInTree() const
{
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

// --- Touches -----------------------------------------------------------------------

void ScrollView::registerWithTouchDispatcher()
{
    TouchDispatcher::getInstance().addTargetedHandler(this, getTouchPriority(), false);
}

bool ScrollView::onTouchBegan(Touch* touch)
{
    if (!touch || !isVisibleInTree() || m_touch)
        return false;
    if (!getViewRect().containsPoint(touch->getLocation()))
        return false;
    m_touch = touch;
    // Points are kept in the view's own space, not the container's, so moving the content does not
    // change them.
    m_pressPoint = convertToNodeSpace(touch->getLocation());
    m_touchPoint = m_pressPoint;
    m_touchMoved = false;
    m_dragging = true;
    m_scrollDistance = Point();
    // The finger stops a scroll in progress; a bounce back stops as well
    // (the release puts the content back). An offset animated by code goes
    // on unless the finger drags.
    m_interruptedScroll = m_decelerating || (m_animating && m_animationNotifiesRest);
    stopDeceleration();
    if (m_animating && m_animationNotifiesRest)
        stopAnimation();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch)
{
    if (!touch || touch != m_touch.get() || !m_dragging)
        return;
    const Point newPoint = convertToNodeSpace(touch->getLocation());
    if (!m_touchMoved) {
        const Point fromPress = newPoint - m_pressPoint;
        float distance = 0.0f;
        switch (m_direction) {
        case ScrollViewDirection::Vertical:
            distance = std::fabs(fromPress.y);
            break;
        case ScrollViewDirection::Horizontal:
            distance = std::fabs(fromPress.x);
            break;
        default:
            distance = std::hypot(fromPress.x, fromPress.y);
            break;
        }
        // Until the threshold is reached m_touchPoint stays at the press point, so the first
        // accepted move covers the whole way. A finger that goes 4 and then 9 points moves the
        // content by nothing and then by 9.
        if (distance < kMoveThreshold)
            return;
        m_touchMoved = true;
        stopAnimation();
    }
    Point move = newPoint - m_touchPoint;
    // Updated even while the finger is outside the view, so the content does not jump by the
    // missed distance when it comes back. The release speed stays that of the last move inside.
    m_touchPoint = newPoint;
    if (!getViewRect().containsPoint(touch->getLocation()))
        return;
    if (!scrollsHorizontally(m_direction))
        move.x = 0.0f;
    if (!scrollsVertically(m_direction))
        move.y = 0.0f;
    m_scrollDistance = move;
    const Point offset = getContentOffset();
    applyOffset(m_bounceable ? offset + move : clampToBounds(offset + move));
}

void ScrollView::onTouchEnded(Touch* touch)
{
    if (!touch || touch != m_touch.get())
        return;
    // dropTouch clears both flags, so they are copied first. It also clears m_dragging, which
    // would make the first deceleration step give up.
    const bool moved = m_touchMoved;
    const bool interrupted = m_interruptedScroll;
    dropTouch();
    if (moved)
        startDeceleration();
    else if (interrupted)
        relocateContainer();
}

void ScrollView::onTouchCancelled(Touch* touch)
{
    if (!touch || touch != m_touch.get())
        return;
    const bool moved = m_touchMoved;
    const bool interrupted = m_interruptedScroll;
    dropTouch();
    if (moved || interrupted)
        relocateContainer();
}

void ScrollView::dropTouch()
{
    m_touch = nullptr;
    m_dragging = false;
    m_touchMoved = false;
    m_interruptedScroll = false;
}

void ScrollView::exitTreeInternal()
{
    // Leaving the tree could otherwise keep m_touch set, and onTouchBegan refuses new touches
    // while it is.
    dropTouch();
    Layer::exitTreeInternal();
}

// --- Drawing -----------------------------------------------------------------------

void ScrollView::visit(DrawList& list) const
{
    if (!isVisible())
        return;
    if (!m_clippingToBounds) {
        visitChildren(list);
        return;
    }
    // The clip is opened and closed around the children, and both calls name this view as its
    // owner.
    list.beginClip(this, Director::getInstance().convertToFramePixels(getViewRect()));
    visitChildren(list);
    list.endClip(this);
}

void ScrollView::describeExtra(std::string& line) const
{
    line += " view=" + formatSize(m_viewSize);
    line += " offset=" + formatPoint(getContentOffset());
}

}  // namespace plat
