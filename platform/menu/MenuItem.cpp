/*
 * Gives a node a callback, an enabled flag and a hit test. Creation runs through initWithCallback,
 * and a target with a member function is wrapped into the same kind of callback, so activate has
 * one path for both. A disabled item or one without a callback ignores activate.
 */
#include "platform/menu/MenuItem.h"

#include "platform/base/RefPtr.h"

namespace plat {

MenuItem* MenuItem::create()
{
    return create(Callback());
}

MenuItem* MenuItem::create(Callback callback)
{
    auto* item = new MenuItem;
    return finishCreate(item, item->initWithCallback(std::move(callback)));
}

MenuItem* MenuItem::create(Object* target, SEL_MenuHandler handler)
{
    MenuItem* item = create();
    if (item)
        item->setTarget(target, handler);
    return item;
}

bool MenuItem::init()
{
    return initWithCallback(Callback());
}

bool MenuItem::initWithCallback(Callback callback)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    m_callback = std::move(callback);
    m_enabled = true;
    m_selected = false;
    return true;
}

void MenuItem::setTarget(Object* target, SEL_MenuHandler handler)
{
    if (!target || !handler) {
        m_callback = nullptr;
        return;
    }
    // The target is captured as a plain pointer and not retained, so it must outlive any
    // activation.
    m_callback = [target, handler](Object* sender) { (target->*handler)(sender); };
}

void MenuItem::setCallback(Callback callback)
{
    m_callback = std::move(callback);
}

void MenuItem::activate()
{
    if (!m_enabled || !m_callback)
        return;
    // The callback may remove the item (or its whole screen); keep both
    // alive until it returns.
    RefPtr<MenuItem> guard(this);
    // Running a copy lets the callback replace or clear the item's own callback while it executes.
    Callback callback = m_callback;
    callback(this);
}

Rect MenuItem::rect() const
{
    const Size& size = getContentSize();
    const Point& anchor = getAnchorPoint();
    // In parent coordinates, scale and rotation left out: a 100x40 item at (200, 100) with a
    // centred anchor starts at (150, 80).
    return Rect(getPositionX() - size.width * anchor.x, getPositionY() - size.height * anchor.y, size.width,
                size.height);
}

bool MenuItem::containsWorldPoint(const Point& worldPoint) const
{
    const Point local = convertToNodeSpace(worldPoint);
    return Rect(Point(), getContentSize()).containsPoint(local);
}

void MenuItem::describeExtra(std::string& line) const
{
    if (!m_enabled)
        line += " enabled=0";
    if (m_selected)
        line += " selected=1";
}

}  // namespace plat
