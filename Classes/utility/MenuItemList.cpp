/*
 * Walks a C argument list up to its first null pointer; the caller does va_start and va_end around
 * the call.
 */
#include "Classes/utility/MenuItemList.h"

#include "platform/base/Array.h"
#include "platform/menu/MenuItem.h"

plat::Array* menuItemArrayFromList(plat::MenuItem* first, va_list rest)
{
    plat::Array* items = plat::Array::create();
    for (plat::MenuItem* item = first; item; item = va_arg(rest, plat::MenuItem*))
        items->addObject(item);
    return items;
}
