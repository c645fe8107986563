#pragma once

#include "platform/scene/Layer.h"

class ScreenRegistry;

namespace plat {
class Object;
}  // namespace plat

// The dialog shown when the card storage is full (SceneMgr::
// showCardFullTipsView): the "title" and "desc" texts of
// "font/cardfull_strings.xml" with three buttons: cancel (tag 0) only
// closes it, feed (tag 1) opens the card annex to make room, enlarge
// (tag 2) sets SceneMgr's shouldEnlarge and opens the card menu, which then
// starts the storage enlargement. It closes after every button.
//
// It takes every touch that begins (priority -128, swallowing); its menu,
// registered after it, is asked first. The end of a touch off the buttons
// does nothing.
class CardFullAlert : public plat::Layer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kCancelTag = 0;
    static constexpr int kAnnexTag = 1;
    static constexpr int kEnlargeTag = 2;

    static CardFullAlert* create();
    bool init() override;

    void buttonClicked(plat::Object* sender);

    bool onTouchBegan(plat::Touch* touch) override;
    [[nodiscard]] const char* getTypeName() const override { return "CardFullAlert"; }

private:
    CardFullAlert() = default;
};

// Fills the registry's cardFullAlert slot.
void registerCardFullAlert(ScreenRegistry& registry);
