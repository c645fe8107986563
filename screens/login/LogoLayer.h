#pragma once

#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

class ScreenRegistry;

namespace plat {
class Sprite;
}

// The first screen of every start: two full-screen logo pictures, one
// second each, then the resource loading screen. Opened without a screen id.
class LogoLayer : public plat::Layer {
public:
    // Seconds each logo shows.
    static constexpr float kLogoSeconds = 1.0f;

    static LogoLayer* create();

    // Runs the logos once the scene has finished entering.
    void onEnterTransitionDidFinish() override;
    // Gives the second logo its picture, as its turn comes.
    void fillSecondLogo();
    // Opens the resource loading screen.
    void endGoto();

    [[nodiscard]] const char* getTypeName() const override { return "LogoLayer"; }

private:
    LogoLayer() = default;

    plat::RefPtr<plat::Sprite> m_logo1;
    plat::RefPtr<plat::Sprite> m_logo2;
};

void registerLogoLayer(ScreenRegistry& registry);
