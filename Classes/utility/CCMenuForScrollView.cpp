/*
 * Handles the taps of a menu inside a scrolling list and tells a tap from a drag. onTouchBegan
 * claims the touch, selects the item under it and records the start point; onTouchEnded resets the
 * menu and then activates the item if the finger stayed close enough. Both factories named create
 * end in createWithArray.
 */
#include "Classes/utility/CCMenuForScrollView.h"

#include "Classes/utility/MenuItemList.h"
#include "platform/input/Touch.h"
#include "platform/menu/MenuItem.h"

#include <cmath>

CCMenuForScrollView* CCMenuForScrollView::create()
{
    return createWithArray(nullptr);
}

CCMenuForScrollView* CCMenuForScrollView::create(plat::MenuItem* item, ...)
{
    va_list rest;
    va_start(rest, item);
    plat::Array* items = menuItemArrayFromList(item, rest);
    va_end(rest);
    return createWithArray(items);
}

CCMenuForScrollView* CCMenuForScrollView::createWithArray(plat::Array* items)
{
    auto* menu = new CCMenuForScrollView;
    return plat::finishCreate(menu, menu->initWithArray(items));
}

bool CCMenuForScrollView::insideCanTouchRect(const plat::Point& worldPoint) const
{
    // Tested first so that an empty rectangle refuses even a point on its own origin.
    if (m_canTouchRect.size.width <= 0.0f || m_canTouchRect.size.height <= 0.0f)
        return false;
    return m_canTouchRect.containsPoint(worldPoint);
}

bool CCMenuForScrollView::onTouchBegan(plat::Touch* touch)
{
    if (!touch || getState() != plat::MenuState::Waiting || !isEnabled() || !isVisibleInTree())
        return false;
    if (!insideCanTouchRect(touch->getLocation()))
        return false;
    plat::MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    setSelectedItem(item);
    item->selected();
    setState(plat::MenuState::TrackingTouch);
    m_touchStart = touch->getLocation();
    return true;
}

void CCMenuForScrollView::onTouchEnded(plat::Touch* touch)
{
    if (getState() != plat::MenuState::TrackingTouch)
        logInvalidState("ccTouchEnded");
    // The local reference keeps the item alive while its handler runs, and the menu is back in the
    // Waiting state before that.
    plat::RefPtr<plat::MenuItem> item = getSelectedItem();
    setSelectedItem(nullptr);
    setState(plat::MenuState::Waiting);
    if (!item || !touch)
        return;
    item->unselected();
    const plat::Point end = touch->getLocation();
    // Only vertical travel counts: 19.9 points truncate to 19 and still fire, 20 do not.
    const int travel = static_cast<int>(std::fabs(end.y - m_touchStart.y));
    if (insideCanTouchRect(end) && travel <= kMaxTapTravel && canActivate(item.get()))
        item->activate();
}
