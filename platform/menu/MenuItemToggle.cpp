/*
 * Keeps an ordered list of menu items and has just the selected one attached as a child. Changes
 * of the shown item go through setSelectedIndex, which detaches the old child, attaches the new
 * one and takes over its size. Activation advances the index before the callback runs, while
 * highlight and enabled state are forwarded to the sub-items.
 */
#include "platform/menu/MenuItemToggle.h"

#include "platform/base/Array.h"

namespace plat {

MenuItemToggle* MenuItemToggle::create()
{
    return createWithCallback(Callback(), {});
}

MenuItemToggle* MenuItemToggle::create(MenuItem* item)
{
    return createWithCallback(Callback(), { item });
}

MenuItemToggle* MenuItemToggle::createWithCallback(Callback callback, std::initializer_list<MenuItem*> items)
{
    auto* toggle = new MenuItemToggle;
    return finishCreate(toggle, toggle->initWithItems(std::move(callback), items));
}

MenuItemToggle* MenuItemToggle::createWithTarget(Object* target, SEL_MenuHandler handler,
                                                 std::initializer_list<MenuItem*> items)
{
    MenuItemToggle* toggle = createWithCallback(Callback(), items);
    if (toggle)
        toggle->setTarget(target, handler);
    return toggle;
}

bool MenuItemToggle::initWithItems(Callback callback, std::initializer_list<MenuItem*> items)
{
    if (!initWithCallback(std::move(callback)))
        return false;
    m_subItems = Array::create();
    // With no selection recorded, the setSelectedIndex(0) below is not taken for a repeat of the
    // current index and really attaches the first item.
    m_selectedIndex = kNoSelection;
    for (MenuItem* item : items) {
        if (item)
            m_subItems->addObject(item);
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item)
{
    if (!item)
        return;
    m_subItems->addObject(item);
    if (m_selectedIndex == kNoSelection)
        setSelectedIndex(0);
}

void MenuItemToggle::setSubItems(Array* items)
{
    // The shown item is detached before the list holding it is replaced; afterwards the index no
    // longer leads to it.
    if (Node* current = getChildByTag(kCurrentItemTag))
        removeChild(current, false);
    // The entries are copied into a new array, so later changes to the caller's array do not reach
    // the toggle.
    m_subItems = Array::create();
    if (items) {
        for (std::size_t i = 0; i < items->count(); ++i) {
            if (auto* item = items->objectAtIndexAs<MenuItem>(i))
                m_subItems->addObject(item);
        }
    }
    m_selectedIndex = kNoSelection;
    setSelectedIndex(0);
}

void MenuItemToggle::setSelectedIndex(unsigned index)
{
    // This also covers an empty list: with a count of 0 every index is out of range, and the
    // selection stays at kNoSelection.
    if (index >= m_subItems->count() || index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    // Removal without cleanup, since the item stays in the list and may be shown again.
    if (Node* current = getChildByTag(kCurrentItemTag))
        removeChild(current, false);
    auto* item = m_subItems->objectAtIndexAs<MenuItem>(index);
    if (item->getParent()) {
        // A sub-item shown elsewhere is taken over by the toggle.
        item->removeFromParentAndCleanup(false);
    }
    addChild(item, 0, kCurrentItemTag);
    const Size size = item->getContentSize();
    setContentSize(size);
    // An item of 80 by 40 gives the toggle that size and is placed at (40, 20); its anchor of
    // (0.5, 0.5) centres it there.
    item->setPosition(Point(size.width / 2.0f, size.height / 2.0f));
}

MenuItem* MenuItemToggle::selectedItem() const
{
    if (m_selectedIndex == kNoSelection)
        return nullptr;
    return m_subItems->objectAtIndexAs<MenuItem>(m_selectedIndex);
}

void MenuItemToggle::activate()
{
    // The base refuses to run the callback when disabled, but the check is needed here too, or the
    // index would advance without the handler hearing of it.
    if (!isEnabled())
        return;
    if (!m_subItems->empty()) {
        // With three sub-items, index 1 goes to 2, and index 2 goes to 3 % 3 = 0. With a single
        // one the index stays 0 and the callback still runs.
        const unsigned next = static_cast<unsigned>((m_selectedIndex + 1) % m_subItems->count());
        setSelectedIndex(next);
    }
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    if (MenuItem* item = selectedItem())
        item->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (MenuItem* item = selectedItem())
        item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    // The list does not exist until initWithItems has made it.
    if (!m_subItems)
        return;
    // The hidden sub-items get the flag as well, so the right state shows when the index moves to
    // them.
    for (std::size_t i = 0; i < m_subItems->count(); ++i) {
        if (auto* item = m_subItems->objectAtIndexAs<MenuItem>(i))
            item->setEnabled(enabled);
    }
}

void MenuItemToggle::describeExtra(std::string& line) const
{
    MenuItem::describeExtra(line);
    if (m_selectedIndex != kNoSelection)
        line += " index=" + std::to_string(m_selectedIndex);
}

}  // namespace plat
