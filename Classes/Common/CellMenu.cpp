/*
 * A menu for buttons in scrolling cells that filters touches by a visible rectangle before the
 * base menu sees them. Creation goes through initWithArray, which also sets the priority.
 */
#include "Classes/Common/CellMenu.h"

#include "Classes/utility/MenuItemList.h"
#include "platform/base/Log.h"
#include "platform/input/Touch.h"
#include "platform/menu/MenuItem.h"

CellMenu* CellMenu::create()
{
    return createWithArray(nullptr);
}

CellMenu* CellMenu::create(plat::MenuItem* item, ...)
{
    va_list rest;
    va_start(rest, item);
    plat::Array* items = menuItemArrayFromList(item, rest);
    va_end(rest);
    return createWithArray(items);
}

CellMenu* CellMenu::createWithArray(plat::Array* items)
{
    auto* menu = new CellMenu;
    return plat::finishCreate(menu, menu->initWithArray(items));
}

bool CellMenu::initWithArray(plat::Array* items)
{
    if (!Menu::initWithArray(items))
        return false;
    setTouchPriority(kCellMenuPriority);
    return true;
}

bool CellMenu::onTouchBegan(plat::Touch* touch)
{
    // Either side being zero turns the filter off: a 0 x 200 rectangle refuses nothing, while a
    // 300 x 200 one at the origin refuses a touch at (310, 50).
    if (touch && m_visibleRect.size.width != 0.0f && m_visibleRect.size.height != 0.0f) {
        const plat::Point location = touch->getLocation();
        if (!m_visibleRect.containsPoint(location)) {
            plat::log("CellMenu: touch (%g, %g) outside the visible rect", static_cast<double>(location.x),
                      static_cast<double>(location.y));
            return false;
        }
    }
    return Menu::onTouchBegan(touch);
}
