#pragma once

#include "app/PopBoxDelegate.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Layer.h"

#include <string>

class BattleScrollView;
class BossTowerData;
class ScreenRegistry;

namespace plat {
class LabelTTF;
class ProgressTimer;
}  // namespace plat

// One floor of the tower list: its name and its bosses as head buttons
// (beaten or new); the floor above the highest reached one locked with a
// tip.
class TowerItemLayer : public plat::Layer {
public:
    static constexpr float kBossStep = 124.0f;
    static constexpr float kLastBossX = 394.0f;

    static TowerItemLayer* create();
    bool init() override { return Layer::init(); }
    TowerItemLayer* initwithTowerLevel(int floor, plat::Object* target, plat::SEL_MenuHandler selector);
    // The x of the first of `count` boss buttons; the last sits at 394.
    [[nodiscard]] static float firstBossX(int count) { return kLastBossX - kBossStep * static_cast<float>(count - 1); }

    [[nodiscard]] const char* getTypeName() const override { return "TowerItemLayer"; }

protected:
    TowerItemLayer() = default;
};

// The tower (screen id 1016): one row per floor from 1 to the floor after
// the highest reached, floor 1 lowest; a boss tap asks for its details.
// The BC bar and the power medicine. The BC values are those of the moment
// the screen was built.
class TowerMainLayer : public plat::Layer, public PopBoxDelegate {
public:
    static constexpr int kPowerMedicineTag = 500;
    static constexpr const char* kStrings = "font/Tower_strings.xml";

    static TowerMainLayer* create();
    ~TowerMainLayer() override;
    bool init() override;

    void initTexture();
    void initUI();
    void initTableView();
    // The highest floor reached as the list counts it: within 0 and the
    // number of floors the record describes (0 without a record); the list
    // has a row more, the floor above locked.
    [[nodiscard]] static int reachedFloor(const BossTowerData* record);
    [[nodiscard]] static int floorRows(const BossTowerData* record);
    [[nodiscard]] static std::string stringFromRestoreTime(int seconds);
    void onItemSelected(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void onBCAddClick(plat::Object* sender);
    void popBoxCallBack(int buttonTag, int boxTag) override;
    void onKeyBack() override;
    void onEnterTransitionDidFinish() override;

    [[nodiscard]] BattleScrollView* getList() const { return m_list; }

    [[nodiscard]] const char* getTypeName() const override { return "TowerMainLayer"; }

protected:
    TowerMainLayer() = default;

private:
    plat::ProgressTimer* m_bcBar = nullptr;
    plat::LabelTTF* m_bcLabel = nullptr;
    BattleScrollView* m_list = nullptr;
};

void registerTowerMainLayer(ScreenRegistry& registry);
