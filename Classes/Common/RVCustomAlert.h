#pragma once

#include "platform/base/RefPtr.h"
#include "platform/base/Size.h"
#include "platform/scene/LayerColor.h"

#include <string>

namespace plat {
class Menu;
class MenuItem;
class Object;
class Sprite;
}  // namespace plat

// A modal alert over a dim layer (black, opacity 36) that takes every touch
// before any other layer (priority -2147483647, swallowing).
//
// - With a title and a message: both on the "tips/tv_bg.png" panel with OK
//   and NO buttons, which both just close it; it reports nothing.
// - Without a title: the message only, and the first touch that begins
//   anywhere closes it.
// - With a title and no message: only the dim layer, which takes no touch
//   and never closes by itself (the caller removes it).
//
// Touches reach the buttons through the alert: a touch that begins on a
// button belongs to the button until it ends or is cancelled; any other
// touch ends at the alert. Labels are "Arial": title 64, message 56.
class RVCustomAlert : public plat::LayerColor {
public:
    static constexpr int kTouchPriority = -2147483647;

    // Null title or message as above; null when initialisation fails.
    static RVCustomAlert* createAlertInit(const char* title, const char* message);
    // "%02d:%02d:%02d" (hours not limited to 24) above 0 seconds, else "00:00:00".
    [[nodiscard]] static std::string stringFromRestoreTime(int seconds);

    // Stops taking touches and leaves the scene.
    void deletePopup();
    void onOK(plat::Object* sender);
    void onCancel(plat::Object* sender);

    [[nodiscard]] bool getMessageOnly() const { return m_messageOnly; }

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchMoved(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;
    void onTouchCancelled(plat::Touch* touch) override;
    [[nodiscard]] const char* getTypeName() const override { return "RVCustomAlert"; }

private:
    RVCustomAlert() = default;

    bool initWithTexts(const char* title, const char* message);
    void addBackground();
    void addLabel(const char* text, float size, float dy, const char* name);
    void addButtons();

    plat::Size m_winSize;
    plat::RefPtr<plat::Sprite> m_background;
    plat::RefPtr<plat::MenuItem> m_okItem;
    plat::RefPtr<plat::MenuItem> m_noItem;
    plat::RefPtr<plat::Menu> m_menu;
    bool m_menuHasTouch = false;
    bool m_messageOnly = false;
};
