#pragma once

#include "platform/base/Rect.h"
#include "platform/scene/Layer.h"

// The tutorial touch window: a full-screen layer that lets the player touch
// only one rectangle. It takes (and swallows) every touch that begins
// outside the window, at priority -129 -- ahead of the engine's menus --
// and leaves a touch that begins inside to the screen below, so the button
// under the window gets it. With two windows up a touch must lie inside
// both. A ring animation ("huaquan1.png" to "huaquan6.png" of the sheet
// "guide/huaquan.plist", 0.15 s a frame, forever, scale 1.2) points at the
// window's centre; without the sheet the window still works, ringless.
//
// The rectangle is in the layer's coordinates (x, y of its bottom-left
// corner); the layer sits at (0, 0), so these are design points. Callers
// add it at z 1000, with the tag 1000 when a later step removes it.
class GuideCanTouchLayer : public plat::Layer {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr const char* kRingSheet = "guide/huaquan.plist";

    static GuideCanTouchLayer* createWithRect(const plat::Rect& rect);
    virtual bool initWithCanTouchRect(const plat::Rect& rect);
    virtual void initTexture();
    virtual void initUI();

    bool onTouchBegan(plat::Touch* touch) override;

    [[nodiscard]] const plat::Rect& getCanTouchRect() const { return m_canTouchRect; }

    [[nodiscard]] const char* getTypeName() const override { return "GuideCanTouchLayer"; }

protected:
    GuideCanTouchLayer() = default;

private:
    plat::Rect m_canTouchRect;
};
