#pragma once

#include "platform/base/DelegateLife.h"
#include "platform/scene/Layer.h"


class PopBoxDelegate;

namespace plat {
class Menu;
class Object;
}  // namespace plat

// The modal message box of SceneMgr::showPopBox: a background, an optional
// title and message and up to two buttons (OK, tag 0; cancel, tag 1).
//
// It takes every touch at priority -129 and swallows it, so nothing behind
// it can be touched; its button menu, registered after it at the same
// priority, is asked first. A box without buttons closes when a touch ends
// and tells nobody; a box with buttons closes only through a button, which
// reports (button tag, box tag) to the delegate. The delegate is not
// retained and may be null; a delegate destroyed while the box shows is
// never called (the box then closes and tells nobody).
//
// A picture that cannot be loaded is left out with a log line; a button
// without its picture is still a button of the picture's size.
class PopBox : public plat::Layer {
public:
    static constexpr int kTouchPriority = -129;

    // The factory of showPopBox: the box in the autorelease pool, or null
    // when its initialisation fails. title and message may be null.
    static PopBox* StarPopBox(const char* title, const char* message, bool withCancel, bool withOK,
                              PopBoxDelegate* delegate, int boxTag);
    bool initWithTexts(const char* title, const char* message, bool withCancel, bool withOK, PopBoxDelegate* delegate,
                       int boxTag);

    // The action of both buttons.
    void buttonClicked(plat::Object* sender);

    // The delegate while it lives; null once it has been destroyed.
    [[nodiscard]] PopBoxDelegate* getDelegate() const;
    [[nodiscard]] int getBoxTag() const { return m_boxTag; }
    [[nodiscard]] bool getHasButtons() const { return m_hasButtons; }

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;
    [[nodiscard]] const char* getTypeName() const override { return "PopBox"; }
    void describeExtra(std::string& line) const override;

private:
    PopBox() = default;

    void keepUntilFrameEnd();
    void addButton(plat::Menu* menu, const char* picture, const char* name, int tag, float x);

    plat::WeakDelegate<PopBoxDelegate> m_delegate;
    int m_boxTag = 0;
    bool m_hasButtons = false;
};
