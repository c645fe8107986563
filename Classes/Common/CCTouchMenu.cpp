/*
 * A menu whose items fire on press and again on release, with the base menu's selected item
 * serving as the one currently held down. Touch handlers set the state first and then call press
 * or releaseCurrent, since both run callbacks that may change the menu. Each handler that runs
 * callbacks holds a reference to the menu until it returns.
 */
#include "Classes/Common/CCTouchMenu.h"

#include "Classes/utility/MenuItemList.h"
#include "platform/menu/MenuItem.h"

CCTouchMenu* CCTouchMenu::create()
{
    return createWithArray(nullptr);
}

CCTouchMenu* CCTouchMenu::create(plat::MenuItem* item, ...)
{
    va_list rest;
    va_start(rest, item);
    plat::Array* items = menuItemArrayFromList(item, rest);
    va_end(rest);
    return createWithArray(items);
}

CCTouchMenu* CCTouchMenu::createWithArray(plat::Array* items)
{
    auto* menu = new CCTouchMenu;
    return plat::finishCreate(menu, menu->initWithArray(items));
}

void CCTouchMenu::press(plat::MenuItem* item)
{
    // The item becomes current before its callback runs, so a callback that ends the touch lets
    // releaseCurrent find it.
    setSelectedItem(item);
    item->selected();
    item->activate();
}

void CCTouchMenu::releaseCurrent()
{
    // Taken out first: the callback may start over, remove the item or the
    // menu, and must find nothing current.
    plat::RefPtr<plat::MenuItem> item = getSelectedItem();
    setSelectedItem(nullptr);
    if (!item)
        return;
    item->unselected();
    if (canActivate(item.get()))
        item->activate();
}

bool CCTouchMenu::onTouchBegan(plat::Touch* touch)
{
    if (getState() != plat::MenuState::Waiting || !isEnabled() || !isVisibleInTree())
        return false;
    plat::MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    // The callback may drop the last other reference to the menu, which would destroy it inside
    // its own handler.
    plat::RefPtr<CCTouchMenu> keep(this);
    setState(plat::MenuState::TrackingTouch);
    press(item);
    return true;
}

void CCTouchMenu::onTouchMoved(plat::Touch* touch)
{
    if (getState() != plat::MenuState::TrackingTouch)
        logInvalidState("ccTouchMoved");
    // Held by reference because the callback of the item being released may remove this one.
    // Sliding from one item to a gap gives null here: the first is released and nothing is pressed
    // until the finger reaches another.
    plat::RefPtr<plat::MenuItem> next = itemForTouch(touch);
    if (next.get() == getSelectedItem())
        return;
    plat::RefPtr<CCTouchMenu> keep(this);
    releaseCurrent();
    // The released item's callback may have changed the menu under the finger.
    if (next && canActivate(next.get()) && getState() == plat::MenuState::TrackingTouch)
        press(next.get());
}

void CCTouchMenu::onTouchEnded(plat::Touch* touch)
{
    (void)touch;
    if (getState() != plat::MenuState::TrackingTouch)
        logInvalidState("ccTouchEnded");
    plat::RefPtr<CCTouchMenu> keep(this);
    setState(plat::MenuState::Waiting);
    releaseCurrent();
}

void CCTouchMenu::onTouchCancelled(plat::Touch* touch)
{
    (void)touch;
    if (getState() != plat::MenuState::TrackingTouch)
        logInvalidState("ccTouchCancelled");
    plat::RefPtr<CCTouchMenu> keep(this);
    setState(plat::MenuState::Waiting);
    releaseCurrent();
}

void CCTouchMenu::abandonTouch()
{
    plat::RefPtr<CCTouchMenu> keep(this);
    setState(plat::MenuState::Waiting);
    releaseCurrent();
}
