#pragma once

#include "app/PopBoxDelegate.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "platform/scene/Layer.h"

#include <string>

class ScreenRegistry;

namespace plat {
class LabelTTF;
class ProgressTimer;
class Sprite;
}  // namespace plat

// The boss info screen's bottom bar: annex and troop, and for a behemoth
// its fight log.
class BossBottomMenuLayer : public plat::Layer {
public:
    static BossBottomMenuLayer* create();
    BossBottomMenuLayer* initWithTarget(class BossInfoLayer* target, int kind);

    [[nodiscard]] const char* getTypeName() const override { return "BossBottomMenuLayer"; }

protected:
    BossBottomMenuLayer() = default;
};

// One boss before a fight: kind 1 a tower boss (screen id 1028), kind 2 a
// behemoth found while exploring (1029). Its picture, name, level, rarity,
// element, HP and fight cost, for a behemoth the time left, and the
// player's BC bar refreshed every second; fight, power medicine, annex,
// troop and (for a behemoth) the fight log.
class BossInfoLayer : public plat::Layer, public PopBoxDelegate {
public:
    static constexpr int kTowerBoss = 1;
    static constexpr int kBehemoth = 2;
    static constexpr int kPowerMedicineTag = 500;
    static constexpr int kLackBcTag = 501;
    static constexpr const char* kStrings = "font/Boss_strings.xml";

    static BossInfoLayer* create();
    ~BossInfoLayer() override;
    bool init() override;
    BossInfoLayer* initWithBossID(const char* uid, int kind);

    void initUI();
    void updateRestore(float dt);
    // The behemoth's time left: "%02d:%02d:%02d" of find time + rest time
    // - (now + 28800); "" (and the find time forgotten) once it has passed.
    std::string stringFromLeftTime(int findTime);
    [[nodiscard]] static std::string stringFromRestoreTime(int seconds);
    void showUseBCView();
    void checkForFightboss();
    void popBoxCallBack(int buttonTag, int boxTag) override;

    void onBackClick(plat::Object* sender);
    void onBCAddClick(plat::Object* sender);
    void onFightClick(plat::Object* sender);
    void onTroopClick(plat::Object* sender);
    void onAnnexClick(plat::Object* sender);
    void onBattleLogClick(plat::Object* sender);
    void onKeyBack() override;
    void onEnterTransitionDidFinish() override;

    [[nodiscard]] int getKind() const { return m_kind; }
    [[nodiscard]] const std::string& getBossId() const { return m_uid; }
    [[nodiscard]] int getCost() const { return m_cost; }

    [[nodiscard]] const char* getTypeName() const override { return "BossInfoLayer"; }

protected:
    BossInfoLayer() = default;

private:
    // Hanging from its top-left corner unless said.
    plat::LabelTTF* addLabel(const std::string& text, float size, const plat::Point& at, const char* name,
                             const plat::Color3B& colour = { 255, 255, 255 },
                             const plat::Point& anchor = plat::Point(0.0f, 1.0f));

    std::string m_uid;
    int m_kind = 0;
    BossBottomMenuLayer* m_bottom = nullptr;
    plat::ProgressTimer* m_hpBar = nullptr;
    plat::ProgressTimer* m_bcBar = nullptr;
    plat::LabelTTF* m_bcLabel = nullptr;
    plat::LabelTTF* m_timeLabel = nullptr;
    plat::Sprite* m_picture = nullptr;
    int m_findTime = 0;
    int m_restTime = 0;
    int m_hpPercent = 100;
    int m_cost = 0;
};

void registerBossInfoLayer(ScreenRegistry& registry);
