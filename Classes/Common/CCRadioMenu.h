#pragma once

#include "platform/base/RefPtr.h"
#include "platform/menu/Menu.h"

// The menu of tab bars: one item stays selected (highlighted) across
// touches; the menu's selected item is the selection.
//
// A touch highlights the item it goes down on (the touched item) and takes
// the highlight off the selection; sliding onto another item moves the
// highlight there, sliding off every item keeps it. When the touch ends over
// the touched item or over no item, the touched item becomes the selection,
// keeps its highlight and fires. Ending over another item, a cancellation or
// a touch dropped without an end puts the highlight back on the selection
// and fires nothing; so does the end of a touch whose touched item has
// meanwhile left the menu, been hidden or disabled.
class CCRadioMenu : public plat::Menu {
public:
    static CCRadioMenu* create();
    // A null-terminated list of items.
    static CCRadioMenu* create(plat::MenuItem* item, ...);
    static CCRadioMenu* createWithArray(plat::Array* items);

    // Unhighlights the selection, if any, and makes the item (or null) the
    // selection without highlighting it: callers highlight it themselves.
    void setSelectedItem(plat::MenuItem* item);
    // The item under the touch in progress, if any.
    [[nodiscard]] plat::MenuItem* getTouchedItem() const { return m_touchedItem.get(); }

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchMoved(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;
    void onTouchCancelled(plat::Touch* touch) override;

    [[nodiscard]] const char* getTypeName() const override { return "CCRadioMenu"; }

protected:
    CCRadioMenu() = default;

    void abandonTouch() override;

private:
    // The state before the touch: the touched item loses its highlight
    // unless it is the selection, the selection gets it back.
    void restoreSelection();

    plat::RefPtr<plat::MenuItem> m_touchedItem;
};
