#pragma once

#include "app/PopBoxDelegate.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

#include <string>

class ScreenRegistry;

// The stage-challenge mode select (screen id 1057): the TianMen mode above,
// the TianGong mode (from level 30, with a troop rule) below, each with its
// progress and description; the challenges left and the life-coin rewards
// of both modes by stage. Coming back from a run that failed or finished a
// mode, a notice tells how it ended.
class StageMainLayer : public plat::Layer, public PopBoxDelegate {
public:
    static constexpr int kTimeOutTag = 503;
    static constexpr int kTianGongLevel = 30;
    static constexpr const char* kStrings = "font/stage_strings.xml";

    static StageMainLayer* create();
    ~StageMainLayer() override;
    bool init() override;

    void initUI();
    void initBG();
    void initStage();
    void initReward();
    void showStageTimeOut();
    // The reward list of a mode: its heading, then one line per reward.
    [[nodiscard]] static std::string rewardText(int stageType, const plat::Dictionary* strings);

    void onTianMenClick(plat::Object* sender);
    void onTianGongClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void popBoxCallBack(int buttonTag, int boxTag) override;
    void onEnterTransitionDidFinish() override;

    [[nodiscard]] const char* getTypeName() const override { return "StageMainLayer"; }

protected:
    StageMainLayer() = default;

private:
    [[nodiscard]] std::string text(const char* key) const;

    plat::RefPtr<plat::Dictionary> m_strings;
};

void registerStageMainLayer(ScreenRegistry& registry);
