#pragma once

#include "screens/combat/BattleMainLayer.h"

#include <string>
#include <vector>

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

    // The rows' order: chapter or stage ids ascending, the order in which
    // the campaign record holds them.
    [[nodiscard]] static bool sortComparator(const std::string& left, const std::string& right);

    [[nodiscard]] const char* getTypeName() const override { return "GuideBattleMainLayer"; }

protected:
    GuideBattleMainLayer() = default;

    // Without the equipment icons of the chapters' rewards.
    void initTexture() override;
    void orderRows(std::vector<std::string>& keys) const override;
};

void registerGuideBattleMainLayer(ScreenRegistry& registry);
