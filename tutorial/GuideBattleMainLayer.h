#pragma once

#include "screens/combat/BattleMainLayer.h"

class ScreenRegistry;

// The tutorial's chapter list (1043) and stage list of chapter 10001
// (1041): a row tap only moves the tutorial on (step 7, then 8); at steps 6
// and 7 a touch window lets only the top row through.
class GuideBattleMainLayer : public BattleMainLayer {
public:
    static constexpr float kWindowX = 68.0f;
    static constexpr float kWindowY = 722.0f;

    static GuideBattleMainLayer* create();
    bool init() override;
    GuideBattleMainLayer* initWithViewType(int viewType);
    GuideBattleMainLayer* initWithBigBattleID(int chapterId);
    void initForGuide();

    void onItemSelected(plat::Object* sender) override;
    void onStaAddClick(plat::Object* sender) override;
    void onKeyBack() override {}

    [[nodiscard]] const char* getTypeName() const override { return "GuideBattleMainLayer"; }

protected:
    GuideBattleMainLayer() = default;
};

void registerGuideBattleMainLayer(ScreenRegistry& registry);
