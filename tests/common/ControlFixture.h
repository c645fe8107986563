#pragma once

#include "support/ScreenBehind.h"
#include "support/TouchSceneFixture.h"

#include <string>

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
