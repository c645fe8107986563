#pragma once

#include "platform/base/Array.h"
#include "platform/base/RefPtr.h"
#include "platform/menu/MenuItem.h"

#include <initializer_list>

namespace plat {

// A menu item that cycles through sub-items (a switch: "off" item, "on"
// item). Only the selected sub-item is a child of the toggle (tag
// kCurrentItemTag), centred on it; the toggle takes its content size.
//
// Activating it first advances the selected index to the next sub-item
// (after the last comes the first) and then runs the callback, so the
// handler reads the new state with getSelectedIndex. Highlighting and the
// enabled flag are passed to the sub-items. Starts at index 0.
class MenuItemToggle : public MenuItem {
public:
    static constexpr int kCurrentItemTag = 0x0c0c5001;
    static constexpr unsigned kNoSelection = static_cast<unsigned>(-1);

    static MenuItemToggle* create();
    static MenuItemToggle* create(MenuItem* item);
    static MenuItemToggle* createWithCallback(Callback callback, std::initializer_list<MenuItem*> items);
    static MenuItemToggle* createWithTarget(Object* target, SEL_MenuHandler handler,
                                            std::initializer_list<MenuItem*> items);
    template <class T>
    static MenuItemToggle* createWithTarget(T* target, void (T::*handler)(Object*),
                                            std::initializer_list<MenuItem*> items)
    {
        return createWithTarget(target, menu_selector(handler), items);
    }

    virtual bool initWithItems(Callback callback, std::initializer_list<MenuItem*> items);

    // Adds one more sub-item at the end; the first one added becomes selected.
    void addSubItem(MenuItem* item);
    // The sub-items in order (retained by the toggle).
    [[nodiscard]] Array* getSubItems() const { return m_subItems.get(); }
    // Replaces the sub-items and selects the first (none when empty).
    void setSubItems(Array* items);

    // Shows the sub-item at the index; out of range does nothing.
    void setSelectedIndex(unsigned index);
    [[nodiscard]] unsigned getSelectedIndex() const { return m_selectedIndex; }
    // The sub-item shown; null without sub-items.
    [[nodiscard]] MenuItem* selectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    [[nodiscard]] const char* getTypeName() const override { return "MenuItemToggle"; }
    // Appends " index=N".
    void describeExtra(std::string& line) const override;

protected:
    MenuItemToggle() = default;

private:
    RefPtr<Array> m_subItems;
    unsigned m_selectedIndex = kNoSelection;
};

}  // namespace plat
