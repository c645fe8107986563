#pragma once

#include "platform/scene/Layer.h"
#include "screens/common/ScreenKit.h"

namespace plat {
class Object;
}  // namespace plat

// The base of the version and server-error alerts: the "parseError" title
// and a message of "font/gameParse_strings.xml" on the tips panel with one
// button (tag 0, centred at (320, 450)) that has the host open a page.
//
// It takes every touch that begins (priority -128, swallowing); its menu,
// registered after it, is asked first. A touch that ends off the button
// closes the alert and opens nothing.
class PageAlertView : public plat::Layer {
public:
    static constexpr int kTouchPriority = screen_kit::kModalPriority;
    static constexpr int kButtonTag = 0;

    // Has the host open the page, then closes the alert.
    virtual void buttonClicked(plat::Object* sender) = 0;

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;

protected:
    PageAlertView() = default;

    bool initWithMessage(const char* messageKey, const char* buttonPicture);
    // Has the host open the address (after the button sound) and closes the alert.
    void openPage(const char* address);
    // Leaves the scene; the alert lives until the current dispatch is over.
    void close();
};
