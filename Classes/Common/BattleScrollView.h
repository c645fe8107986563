#pragma once

#include "platform/base/Point.h"
#include "platform/base/Size.h"
#include "platform/scroll/ScrollView.h"

// The vertical list whose rows snap onto a line 276 points above the view's
// bottom (chapter and stage lists, tower floors, raffle entries, compose
// formulas). It takes touches at -129 without swallowing, ahead of its rows'
// menus, which still get the same touches.
//
// AdjustView walks the container's rows in child order and brings the first
// whose position lies less than 46 points (whole points) from the line onto
// it, at once, returning its tag; when no row is that near, the content
// stays where it is (a bounce back in progress goes on) and -1 comes back,
// as it does with snapping off. The list screens call it after filling the
// list; a cancelled touch calls it too.
class BattleScrollView : public plat::ScrollView {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr float kSnapLine = 276.0f;
    static constexpr int kSnapReach = 46;
    static constexpr float kMoveSlop = 20.0f;

    // Snapping is on.
    static BattleScrollView* create(const plat::Size& viewSize);
    bool initWithViewSize(const plat::Size& viewSize, plat::Node* container = nullptr) override;

    int AdjustView();
    // Turns snapping off for good.
    void canNotAdjustView();
    [[nodiscard]] bool canAdjustView() const { return m_canAdjust; }
    // Whether the point lies more than 20 points (in x or in y) from where
    // the current touch went down.
    [[nodiscard]] bool checkForMove(const plat::Point& point) const;
    [[nodiscard]] const plat::Point& getTouchDownPoint() const { return m_touchDown; }

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchCancelled(plat::Touch* touch) override;

    [[nodiscard]] const char* getTypeName() const override { return "BattleScrollView"; }

protected:
    BattleScrollView() = default;

private:
    bool m_canAdjust = true;
    plat::Point m_touchDown;
};
