#pragma once

#include "platform/base/DelegateLife.h"
#include "platform/scene/LayerColor.h"

class AlertViewInputDelegate;
class CursorTextTTF;
class ScreenRegistry;

namespace plat {
class Object;
}  // namespace plat

// The text-input dialog of exchange codes, friend codes and purchase counts
// (SceneMgr::showExchangeCode): a title and a CursorTextTTF on the
// "exchangeCode/" panel over a dark layer (black, opacity 180), with OK
// (tag 0) and cancel (tag 1). The keyboard opens with the dialog.
//
// Either button closes the dialog; when the field holds text, the delegate
// first hears alertViewInputBack(text, button, tag) -- so an empty field
// closes silently. The delegate is held weakly (a delegate that is gone
// hears nothing) and may be null.
//
// It takes every touch that begins (priority -128, swallowing); its menu
// and its field, registered after it, are asked first.
class AlertViewInput : public plat::LayerColor {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kOKTag = 0;
    static constexpr int kCancelTag = 1;

    // Null title: no title; null placeholder: none. Null when the dialog
    // cannot be built.
    static AlertViewInput* ShareAlertViewInput(const char* title, const char* placeholder,
                                               AlertViewInputDelegate* delegate, int tag);
    bool initWithTitle(const char* title, const char* placeholder, AlertViewInputDelegate* delegate, int tag);

    void buttonClicked(plat::Object* sender);

    // Null once the delegate is gone.
    [[nodiscard]] AlertViewInputDelegate* getDelegate() const;
    [[nodiscard]] int getInputTag() const { return m_tag; }
    [[nodiscard]] CursorTextTTF* getTextField() const { return m_textField; }

    bool onTouchBegan(plat::Touch* touch) override;
    [[nodiscard]] const char* getTypeName() const override { return "AlertViewInput"; }
    void describeExtra(std::string& line) const override;

private:
    AlertViewInput() = default;

    plat::WeakDelegate<AlertViewInputDelegate> m_delegate;
    int m_tag = 0;
    CursorTextTTF* m_textField = nullptr;  // a child
};

// Fills the registry's exchangeCodeInput slot.
void registerAlertViewInput(ScreenRegistry& registry);
