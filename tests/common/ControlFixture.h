#pragma once

#include "platform/scene/Layer.h"
#include "support/TouchSceneFixture.h"

#include <string>
#include <vector>

namespace plat {
class Node;
}  // namespace plat

// Input tests of the shared controls on the generated sample pack: the pack
// is the package folder, and the sheets and pictures a test loaded are
// dropped afterwards.
class ControlFixture : public TouchSceneFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The frame or picture a sprite shows ("" for no sprite).
    [[nodiscard]] static std::string pictureOf(const plat::Node* node);
};

// The screen behind the controls: a full-screen layer that takes every touch
// at its priority (0, behind every menu, by default) and journals "screen".
class ScreenBehind : public plat::Layer {
public:
    static ScreenBehind* create(std::vector<std::string>* log, int priority = 0);
    bool onTouchBegan(plat::Touch* touch) override;

private:
    std::vector<std::string>* m_log = nullptr;
};
