#pragma once

#include "platform/base/Point.h"
#include "platform/base/Rect.h"
#include "platform/menu/Menu.h"

// The menu of the rows of a scrolling list. It takes a touch only inside its
// can-touch rectangle (the list's visible window, in world coordinates; an
// empty rectangle, the default, refuses every touch), and its item fires only
// when the touch ends inside that rectangle having travelled at most 19
// points up or down (truncated): a longer drag scrolls the list and presses
// nothing. Moves and cancellations follow the engine menu's rule.
class CCMenuForScrollView : public plat::Menu {
public:
    static constexpr int kMaxTapTravel = 19;

    static CCMenuForScrollView* create();
    // A null-terminated list of items.
    static CCMenuForScrollView* create(plat::MenuItem* item, ...);
    static CCMenuForScrollView* createWithArray(plat::Array* items);

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;

    [[nodiscard]] virtual plat::Rect getcanTouchRect() const { return m_canTouchRect; }
    virtual void setcanTouchRect(const plat::Rect& rect) { m_canTouchRect = rect; }

    [[nodiscard]] const char* getTypeName() const override { return "CCMenuForScrollView"; }

protected:
    CCMenuForScrollView() = default;

private:
    [[nodiscard]] bool insideCanTouchRect(const plat::Point& worldPoint) const;

    plat::Rect m_canTouchRect;
    plat::Point m_touchStart;
};
