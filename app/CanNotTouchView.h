#pragma once

#include "platform/scene/Layer.h"

// The invisible touch blocker of SceneMgr::canNotTouch: while attached it
// takes every touch at priority -1000 and swallows it. It draws nothing and
// has no children. One shared instance, kept for the whole run.
class CanNotTouchView : public plat::Layer {
public:
    static constexpr int kTouchPriority = -1000;

    static CanNotTouchView* create();
    bool init() override;

    bool onTouchBegan(plat::Touch* touch) override;
    [[nodiscard]] const char* getTypeName() const override { return "CanNotTouchView"; }

private:
    CanNotTouchView() = default;
};
