/*
 * A tab-style menu that moves the highlight with the finger and changes the selection only when
 * the touch ends well. A touch runs from onTouchBegan through onTouchMoved to onTouchEnded or
 * onTouchCancelled, with m_touchedItem holding the highlighted candidate while the base menu's
 * selected item stays untouched. Whatever does not end in a choice goes through restoreSelection,
 * which also returns the state to Waiting.
 */
#include "Classes/Common/CCRadioMenu.h"

#include "Classes/utility/MenuItemList.h"
#include "platform/menu/MenuItem.h"

CCRadioMenu* CCRadioMenu::create()
{
    return createWithArray(nullptr);
}

CCRadioMenu* CCRadioMenu::create(plat::MenuItem* item, ...)
{
    va_list rest;
    va_start(rest, item);
    plat::Array* items = menuItemArrayFromList(item, rest);
    va_end(rest);
    return createWithArray(items);
}

CCRadioMenu* CCRadioMenu::createWithArray(plat::Array* items)
{
    auto* menu = new CCRadioMenu;
    return plat::finishCreate(menu, menu->initWithArray(items));
}

void CCRadioMenu::setSelectedItem(plat::MenuItem* item)
{
    if (plat::MenuItem* selection = getSelectedItem())
        selection->unselected();
    Menu::setSelectedItem(item);
}

bool CCRadioMenu::onTouchBegan(plat::Touch* touch)
{
    if (getState() != plat::MenuState::Waiting || !isEnabled() || !isVisibleInTree())
        return false;
    plat::MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    item->selected();
    m_touchedItem = item;
    plat::MenuItem* selection = getSelectedItem();
    if (selection && selection != item)
        selection->unselected();
    setState(plat::MenuState::TrackingTouch);
    return true;
}

void CCRadioMenu::onTouchMoved(plat::Touch* touch)
{
    if (getState() != plat::MenuState::TrackingTouch)
        logInvalidState("ccTouchMoved");
    plat::MenuItem* item = itemForTouch(touch);
    if (!item || item == m_touchedItem.get())
        return;
    if (m_touchedItem)
        m_touchedItem->unselected();
    item->selected();
    m_touchedItem = item;
}

void CCRadioMenu::onTouchEnded(plat::Touch* touch)
{
    if (getState() != plat::MenuState::TrackingTouch)
        logInvalidState("ccTouchEnded");
    plat::MenuItem* under = itemForTouch(touch);
    // Lifting over no item leaves `under` null, which still counts as a choice of the touched
    // item.
    if (!m_touchedItem || (under && under != m_touchedItem.get()) || !canActivate(m_touchedItem.get())) {
        restoreSelection();
        return;
    }
    // The touch is closed before the callback runs, so the callback finds the menu Waiting with no
    // touched item; the local reference keeps the item alive meanwhile.
    plat::RefPtr<plat::MenuItem> chosen = std::move(m_touchedItem);
    m_touchedItem = nullptr;
    setState(plat::MenuState::Waiting);
    // The base setter is called directly: the override would unhighlight the old selection, which
    // is the chosen item itself when the current tab is tapped again.
    Menu::setSelectedItem(chosen.get());
    chosen->activate();
}

void CCRadioMenu::onTouchCancelled(plat::Touch* touch)
{
    (void)touch;
    if (getState() != plat::MenuState::TrackingTouch)
        logInvalidState("ccTouchCancelled");
    restoreSelection();
}

void CCRadioMenu::abandonTouch()
{
    restoreSelection();
}

void CCRadioMenu::restoreSelection()
{
    plat::RefPtr<plat::MenuItem> touched = std::move(m_touchedItem);
    m_touchedItem = nullptr;
    plat::MenuItem* selection = getSelectedItem();
    if (touched && touched.get() != selection)
        touched->unselected();
    if (selection)
        selection->selected();
    setState(plat::MenuState::Waiting);
}
