#pragma once

#include "platform/base/Point.h"
#include "platform/base/Rect.h"
#include "platform/base/RefPtr.h"
#include "platform/base/Size.h"
#include "platform/input/Touch.h"
#include "platform/scene/Layer.h"

namespace plat {

class ScrollViewDelegate;

enum class ScrollViewDirection { None, Horizontal, Vertical, Both };

// A window (the view size) onto a larger content node (the container) that
// the player drags. The content offset is the container's position: (0, 0)
// shows the container's bottom-left corner at the view's bottom-left corner;
// scrolling towards the end of a vertical list makes the offset's y grow
// from minContainerOffset().y (view height - content height) to 0.
//
// Touches: a targeted handler at the layer's priority (0 by default) that
// does not swallow, so menus in the rows get the same touches. A touch is
// taken when the view and its ancestors are visible, no other touch is
// being tracked and the touch lies inside the view rectangle. The entry
// points (onTouchBegan and the rest) may be called directly by an owner that
// passes its own touches on.
// - A move counts as a drag once the finger has gone kMoveThreshold points
//   from where it went down (along the scroll direction; in both axes for
//   Both); from then the content follows the finger (from the press point),
//   while the finger is inside the view.
// - Releasing after a drag starts the deceleration: the speed is the last
//   move's distance, taken as the distance of one 1/60 s frame, and it is
//   multiplied by kDecelerationRate every 1/60 s. It is stepped by the
//   frame delta (a step of dt moves by the exact sum of the dt * 60 frames
//   it covers, so the frame rate does not change the path). It ends when the
//   speed is at most 1 point per frame in both axes, or the content has gone
//   past its bounds by more than kInsetRatio of the view (only possible when
//   bouncing; without bouncing, when it reaches a bound).
// - Then the content is put back inside its bounds (animated over
//   kBounceDuration when it is outside) and the delegate hears
//   scrollViewDidAdjustScroll once it rests there. A cancelled drag does the
//   same at once, without deceleration. A tap (no drag) neither moves the
//   content nor sends the notice; neither do offsets set by code.
// - A new touch stops a deceleration or bounce in progress and holds the
//   content; when it ends without a drag, the content is put back inside
//   its bounds and the notice follows, as after a deceleration. An offset
//   animated by code goes on under a tap and stops when a drag starts.
//
// Offsets set by code: without bouncing they are clamped to the bounds;
// with bouncing only drags and decelerations may leave the bounds. When the
// content is smaller than the view the bounds collapse to the minimum
// offset (the content sits at the top of a vertical view).
//
// Children added to the scroll view go into the container, anchored at
// (0, 0) (removing them works likewise). The scroll view's own content size
// is its view size; setContentSize/getContentSize on a ScrollView are the
// container's (the content). With clipping on (the default) drawing is
// clipped to the view rectangle, recorded in the draw list.
//
// Leaving the scene drops the touch being tracked; a deceleration or
// animation pauses with the view and goes on when it enters again.
class ScrollView : public Layer {
public:
    static constexpr float kMoveThreshold = 7.0f;
    static constexpr float kDecelerationRate = 0.95f;
    static constexpr float kInsetRatio = 0.2f;
    static constexpr float kBounceDuration = 0.15f;

    static ScrollView* create();
    // Without a container an empty node is made.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);

    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    // --- Content ------------------------------------------------------------------
    void setViewSize(const Size& size);
    [[nodiscard]] const Size& getViewSize() const { return m_viewSize; }
    // The content size is the container's.
    void setContentSize(const Size& size) override;
    [[nodiscard]] const Size& getContentSize() const;
    // Replaces the container (null is ignored).
    void setContainer(Node* container);
    [[nodiscard]] Node* getContainer() const { return m_container.get(); }

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // --- Offsets -----------------------------------------------------------------
    // Animated moves take kBounceDuration.
    void setContentOffset(const Point& offset, bool animated = false);
    [[nodiscard]] Point getContentOffset() const;
    // Moves linearly to the offset over the duration (0 or less: at once).
    void setContentOffsetInDuration(const Point& offset, float duration);
    [[nodiscard]] Point minContainerOffset() const;
    [[nodiscard]] Point maxContainerOffset() const;

    void setDirection(ScrollViewDirection direction) { m_direction = direction; }
    [[nodiscard]] ScrollViewDirection getDirection() const { return m_direction; }
    void setBounceable(bool bounceable) { m_bounceable = bounceable; }
    [[nodiscard]] bool isBounceable() const { return m_bounceable; }
    void setClippingToBounds(bool clipping) { m_clippingToBounds = clipping; }
    [[nodiscard]] bool isClippingToBounds() const { return m_clippingToBounds; }

    // Not retained.
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] ScrollViewDelegate* getDelegate() const { return m_delegate; }

    // --- State -------------------------------------------------------------------
    [[nodiscard]] bool isDragging() const { return m_dragging; }
    [[nodiscard]] bool isTouchMoved() const { return m_touchMoved; }
    [[nodiscard]] bool isDecelerating() const { return m_decelerating; }
    [[nodiscard]] bool isAnimating() const { return m_animating; }
    // The view rectangle in world coordinates (the box around it when the
    // view is rotated).
    [[nodiscard]] Rect getViewRect() const;
    // Whether the node's box (in world coordinates) meets the view rectangle.
    [[nodiscard]] bool isNodeVisible(const Node* node) const;

    // --- Touches -----------------------------------------------------------------
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    // --- Drawing -----------------------------------------------------------------
    void visit(DrawList& list) const override;
    [[nodiscard]] const char* getTypeName() const override { return "ScrollView"; }
    // Appends " view=(w,h) offset=(x,y)".
    void describeExtra(std::string& line) const override;

protected:
    ScrollView() = default;

    // Every change of the offset ends here; the base tells the delegate.
    virtual void onScrolled();
    // The came-to-rest notice; the base tells the delegate.
    virtual void onCameToRest();

    [[nodiscard]] bool isVisibleInTree() const;
    // The offset moved inside [minContainerOffset, maxContainerOffset].
    [[nodiscard]] Point clampToBounds(const Point& offset) const;
    // The touch being tracked, if any.
    [[nodiscard]] Touch* getTrackedTouch() const { return m_touch.get(); }

    void exitTreeInternal() override;

private:
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void startDeceleration();
    void stopDeceleration();
    void startAnimation(const Point& to, float duration, bool notifyRest);
    void stopAnimation();
    // Puts the content back inside its bounds, then sends the notice.
    void relocateContainer();
    // Moves the container there and reports the scroll.
    void applyOffset(const Point& offset);
    void dropTouch();

    Size m_viewSize;
    RefPtr<Node> m_container;
    ScrollViewDirection m_direction = ScrollViewDirection::Both;
    bool m_bounceable = true;
    bool m_clippingToBounds = true;
    ScrollViewDelegate* m_delegate = nullptr;

    RefPtr<Touch> m_touch;
    Point m_pressPoint;
    Point m_touchPoint;
    Point m_scrollDistance;
    bool m_dragging = false;
    bool m_touchMoved = false;
    bool m_interruptedScroll = false;

    bool m_decelerating = false;
    bool m_animating = false;
    bool m_animationNotifiesRest = false;
    Point m_animationFrom;
    Point m_animationTo;
    float m_animationDuration = 0.0f;
    float m_animationElapsed = 0.0f;
};

}  // namespace plat
