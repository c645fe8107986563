#pragma once

#include "app/PopBoxDelegate.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "screens/combat/StageNotices.h"

#include <string>
#include <vector>

class ScreenRegistry;

namespace plat {
class MenuItemSprite;
class Sprite;
}  // namespace plat

// The scrolling ground of the stage run: two tiles that leapfrog, moving
// left by their width less one pixel every 4 s.
class StageGroundLayer : public plat::Layer {
public:
    static constexpr float kTileTime = 4.0f;

    static StageGroundLayer* create(int type);
    void initUI(int type);
    void startRun();
    void stopRun();
    void actionFinishedWithSprite(plat::Node* tile);

    [[nodiscard]] plat::Sprite* getTile(int index) const { return index == 0 ? m_a : m_b; }

    [[nodiscard]] const char* getTypeName() const override { return "StageGroundLayer"; }

protected:
    StageGroundLayer() = default;

private:
    void moveTile(plat::Node* tile, float distance, float duration);

    plat::Sprite* m_a = nullptr;
    plat::Sprite* m_b = nullptr;
    float m_width = 0.0f;
};

// The running hero: shadow, sword and the hero's twelve frames, bobbing.
class StageRoleLayer : public plat::Layer {
public:
    static StageRoleLayer* create();
    bool init() override;
    void roleRun();

    [[nodiscard]] const char* getTypeName() const override { return "StageRoleLayer"; }

protected:
    StageRoleLayer() = default;

private:
    plat::Sprite* m_hero = nullptr;
};

// One stage of a stage-challenge mode (screen id 1058): the opponent, the
// run progress, the player's troop as heads with its totals and, in the
// TianGong mode, the troop rule; cards that break it are greyed and
// labelled, and the fight stays off. A new stage first shows the hero's run
// to the gate; only then do the buttons act.
class StageSubLayer : public plat::Layer, public StageRewardLayerDelegate, public PopBoxDelegate {
public:
    static constexpr int kTimeOutTag = 503;
    static constexpr float kGateTime = 2.5841184f;
    static constexpr const char* kStrings = "font/stage_strings.xml";

    static StageSubLayer* create();
    ~StageSubLayer() override;
    bool init() override;

    void initTexture();
    void initUI();
    void checkForRule();
    void playerDetailInfo(int& hp, int& atk, int& def) const;
    void tipsShow();
    void beStay();
    void roleRun();
    void menRun();
    void stopRun();
    void afterTipShow() override;
    void showStageTimeOut();
    void popBoxCallBack(int buttonTag, int boxTag) override;

    void onFightClick(plat::Object* sender);
    void onTroopClick(plat::Object* sender);
    void onAnnexClick(plat::Object* sender);
    void onRewardClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void onEnterTransitionDidFinish() override;

    // A card of the troop as a rule judges it.
    struct TroopCard {
        int element = 0;
        int rare = 0;
        int cost = 0;
    };
    // Which troop cards break the rule (the texts of their label when they do).
    [[nodiscard]] static std::vector<std::pair<std::string, std::string>> ruleBreaks(int rule,
                                                                                     const std::vector<TroopCard>& cards);

    [[nodiscard]] bool getRunStopped() const { return m_runStopped; }
    [[nodiscard]] bool getFightAllowed() const { return m_fightAllowed; }
    [[nodiscard]] plat::MenuItemSprite* getFightButton() const { return m_fightButton; }

    [[nodiscard]] const char* getTypeName() const override { return "StageSubLayer"; }

protected:
    StageSubLayer() = default;

private:
    [[nodiscard]] std::vector<std::string> troopUids() const;
    [[nodiscard]] std::string text(const char* key) const;

    plat::RefPtr<plat::Dictionary> m_strings;
    StageGroundLayer* m_ground = nullptr;
    StageRoleLayer* m_role = nullptr;
    bool m_runStopped = false;
    plat::MenuItemSprite* m_fightButton = nullptr;
    bool m_fightAllowed = true;
};

void registerStageSubLayer(ScreenRegistry& registry);
