/*
 * Adds row snapping to a vertical scroll view. The touch-down point is noted before the base class
 * handles a touch, and checkForMove later measures against it to tell a tap from a drag. Snapping
 * works straight on the container's children and their tags.
 */
#include "Classes/Common/BattleScrollView.h"

#include "platform/input/Touch.h"

#include <cmath>
#include <cstdlib>

BattleScrollView* BattleScrollView::create(const plat::Size& viewSize)
{
    auto* view = new BattleScrollView;
    return plat::finishCreate(view, view->initWithViewSize(viewSize));
}

bool BattleScrollView::initWithViewSize(const plat::Size& viewSize, plat::Node* container)
{
    if (!ScrollView::initWithViewSize(viewSize, container))
        return false;
    setDirection(plat::ScrollViewDirection::Vertical);
    setTouchPriority(kTouchPriority);
    m_canAdjust = true;
    return true;
}

int BattleScrollView::AdjustView()
{
    plat::Node* container = getContainer();
    if (!m_canAdjust || !container)
        return -1;
    const plat::Point offset = container->getPosition();
    for (const plat::RefPtr<plat::Node>& row : container->getChildren()) {
        // Row position plus container offset is the row's height in the view. A row at 500 with
        // offset -250 stands at 250, so the distance is -26 and it snaps: the new offset is 276 -
        // 500 = -224.
        const int distance = static_cast<int>(row->getPositionY() + offset.y - kSnapLine);
        if (std::abs(distance) < kSnapReach) {
            setContentOffset(plat::Point(offset.x, kSnapLine - row->getPositionY()), false);
            return row->getTag();
        }
    }
    // No row near: the content stays; a bounce back in progress goes on.
    return -1;
}

void BattleScrollView::canNotAdjustView()
{
    m_canAdjust = false;
}

bool BattleScrollView::checkForMove(const plat::Point& point) const
{
    return std::fabs(point.x - m_touchDown.x) > kMoveSlop || std::fabs(point.y - m_touchDown.y) > kMoveSlop;
}

bool BattleScrollView::onTouchBegan(plat::Touch* touch)
{
    if (touch)
        m_touchDown = touch->getLocation();
    return ScrollView::onTouchBegan(touch);
}

void BattleScrollView::onTouchCancelled(plat::Touch* touch)
{
    // The base class finishes its own handling first, so the snap has the last word on the offset.
    ScrollView::onTouchCancelled(touch);
    AdjustView();
}
