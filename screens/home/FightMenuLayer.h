#pragma once

#include "app/PopBoxDelegate.h"
#include "platform/base/RefPtr.h"
#include "screens/home/CategoryMenuLayer.h"

#include <string>

class ScreenRegistry;

namespace plat {
class LabelTTF;
class MenuItem;
class Object;
class ProgressTimer;
}  // namespace plat

// The fight category menu (screen id 1003): bosses, PvP, the tower, the
// top-10 ranking, the PvP grade log, and the BC (power) bar that refills
// each second with its power-potion dialog.
class FightMenuLayer : public CategoryMenuLayer, public PopBoxDelegate {
public:
    static constexpr const char* kSheet = "menu/fightmenu.plist";
    static constexpr const char* kStrings = "font/bcap_strings.xml";
    static constexpr int kPowerPotionTag = 500;

    static FightMenuLayer* create();
    bool init() override;

    void initMenu() override;
    void onEnterTransitionDidFinish() override;

    void onBossClick(plat::Object* sender);
    void onPVPClick(plat::Object* sender);
    void onTowerClick(plat::Object* sender);
    void onTopTenClick(plat::Object* sender);
    void onGradeClick(plat::Object* sender);
    void onAddPowerClick(plat::Object* sender);

    void showUseBCView();
    void popBoxCallBack(int buttonTag, int boxTag) override;
    [[nodiscard]] static std::string stringFromRestoreTime(int seconds);
    // Every second: the BC bar and its label.
    void updateRestore(float dt);

    [[nodiscard]] const char* getTypeName() const override { return "FightMenuLayer"; }

protected:
    FightMenuLayer();

private:
    void refreshBar();

    plat::RefPtr<plat::ProgressTimer> m_bcBar;
    plat::RefPtr<plat::MenuItem> m_bossTile;
    plat::RefPtr<plat::MenuItem> m_pvpTile;
    plat::RefPtr<plat::MenuItem> m_towerTile;
    plat::RefPtr<plat::MenuItem> m_blankTile1;
    plat::RefPtr<plat::MenuItem> m_blankTile2;
    plat::RefPtr<plat::MenuItem> m_topTenTile;
    plat::RefPtr<plat::MenuItem> m_gradeTile;
    plat::RefPtr<plat::LabelTTF> m_bcLabel;
};

void registerFightMenuLayer(ScreenRegistry& registry);
