#pragma once

#include "platform/menu/Menu.h"

// The menu of hold-to-show buttons: an item's callback runs when the finger
// comes down on it and again when the finger lifts, slides off it or the
// touch is cancelled; an item the finger slides onto is pressed the same way.
// The callback tells press and release apart by its own state.
//
// Every item it presses it releases once, and only while it still belongs
// to the menu, is enabled and visible: an item that a callback took out,
// hid or disabled is unhighlighted but not called again. A touch the menu
// stops tracking without an end (touches turned off, the scene left) is
// released as if it ended, and a move that arrives while no touch is
// tracked presses nothing.
class CCTouchMenu : public plat::Menu {
public:
    // An empty menu, for items added later.
    static CCTouchMenu* create();
    // A null-terminated list of items.
    static CCTouchMenu* create(plat::MenuItem* item, ...);
    static CCTouchMenu* createWithArray(plat::Array* items);

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchMoved(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;
    void onTouchCancelled(plat::Touch* touch) override;

    [[nodiscard]] const char* getTypeName() const override { return "CCTouchMenu"; }

protected:
    CCTouchMenu() = default;

    void abandonTouch() override;

private:
    // Makes the item current and presses it: highlight, then its callback.
    void press(plat::MenuItem* item);
    // Unhighlights the current item and runs its callback once more.
    void releaseCurrent();
};
