/*
 * Creates menus from nothing, from an argument list or from an array, all through createWithArray,
 * and changes just how the menu signs up for touches.
 */
#include "Classes/Common/CCButtonMenu.h"

#include "Classes/utility/MenuItemList.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/menu/MenuItem.h"

CCButtonMenu* CCButtonMenu::create()
{
    return createWithArray(nullptr);
}

CCButtonMenu* CCButtonMenu::create(plat::MenuItem* item, ...)
{
    va_list rest;
    va_start(rest, item);
    plat::Array* items = menuItemArrayFromList(item, rest);
    va_end(rest);
    return createWithArray(items);
}

CCButtonMenu* CCButtonMenu::createWithArray(plat::Array* items)
{
    auto* menu = new CCButtonMenu;
    return plat::finishCreate(menu, menu->initWithArray(items));
}

void CCButtonMenu::registerWithTouchDispatcher()
{
    // Lower numbers are asked first, hence the minus one; the final true makes the handler swallow
    // the touches it claims.
    plat::TouchDispatcher::getInstance().addTargetedHandler(this, getTouchPriority() - 1, true);
}
