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
    // The troop editor's request without blocking input first.
    void onTroopClick(plat::Object* sender) override;
    // Back does nothing here, and the key is off.
    void onBackClick(plat::Object*) override {}
    void onKeyBack() override {}

    [[nodiscard]] const char* getTypeName() const override { return "GuidePVPListLayer"; }

protected:
    GuidePVPListLayer() = default;

    // No cost label; the row's level stands after the name; a row's
    // challenge button in a plain menu.
    void initFightCost() override {}
    void addRowPlayer(plat::Node* cell, const pvp_rows::Player& player) override;
    [[nodiscard]] plat::Menu* challengeMenu(plat::MenuItem* challenge) override;
};

void registerGuidePVPListLayer(ScreenRegistry& registry);
