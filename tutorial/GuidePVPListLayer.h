#pragma once

#include "screens/combat/PVPListLayer.h"

class ScreenRegistry;

// The tutorial's PvP list (1048): the one canned opponent; a touch window
// lets only the fight button through, which moves the tutorial to the
// scripted duel of step 31 without a request.
class GuidePVPListLayer : public PVPListLayer {
public:
    static constexpr int kWindowTag = 1000;

    static GuidePVPListLayer* create();
    bool init() override;
    GuidePVPListLayer* initWithType(int type);
    void onFightClick(plat::Object* sender) override;
    void onKeyBack() override {}

    [[nodiscard]] const char* getTypeName() const override { return "GuidePVPListLayer"; }

protected:
    GuidePVPListLayer() = default;
};

void registerGuidePVPListLayer(ScreenRegistry& registry);
