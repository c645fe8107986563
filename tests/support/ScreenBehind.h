#pragma once

#include "platform/scene/Layer.h"

#include <string>
#include <vector>

// The screen behind the controls and dialogs under test: a full-screen
// layer that takes every touch at its priority (0, behind every menu, by
// default) and journals "screen".
class ScreenBehind : public plat::Layer {
public:
    static ScreenBehind* create(std::vector<std::string>* log, int priority = 0);
    bool onTouchBegan(plat::Touch* touch) override;

private:
    std::vector<std::string>* m_log = nullptr;
};
