#pragma once

#include "platform/menu/Menu.h"

// A menu that wins over an ordinary menu at the same place: the engine
// menu's rule, with its swallowing handler registered one step ahead of its
// own touch priority (-128, so -129 by default). getHandlerPriority reports
// the menu's priority, not the registered one.
class CCButtonMenu : public plat::Menu {
public:
    static CCButtonMenu* create();
    // A null-terminated list of items.
    static CCButtonMenu* create(plat::MenuItem* item, ...);
    static CCButtonMenu* createWithArray(plat::Array* items);

    void registerWithTouchDispatcher() override;

    [[nodiscard]] const char* getTypeName() const override { return "CCButtonMenu"; }

protected:
    CCButtonMenu() = default;
};
