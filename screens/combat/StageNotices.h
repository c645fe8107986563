#pragma once

#include "platform/scene/LayerColor.h"

// The two overlays of the stage-challenge modes, each gone at the first
// touch that ends on it; both take every touch at -128.

// How the last run ended, on the mode select: the life coins won, or the
// stage at which it failed.
class StageNoticeLayer : public plat::LayerColor {
public:
    static StageNoticeLayer* create(int failedStage, int stageType, int coins);
    using LayerColor::init;
    bool init(int failedStage, int stageType, int coins);
    void initUI(int failedStage, int stageType, int coins);

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;

    [[nodiscard]] const char* getTypeName() const override { return "StageNoticeLayer"; }

protected:
    StageNoticeLayer() = default;
};

class StageRewardLayerDelegate {
public:
    virtual ~StageRewardLayerDelegate() = default;
    virtual void afterTipShow() {}
};

// A stage's life-coin reward on the run screen: type 1 the notice after a
// won stage (its end lets the next run start), type 2 the reward view.
class StageRewardLayer : public plat::LayerColor {
public:
    static StageRewardLayer* create(int type);
    using LayerColor::init;
    bool init(int type);
    void initUI(int type);
    // The stage the overlay is about, its coins and the next stage with a
    // reward; the caller sets all three to 0 first.
    static void getInfoDetail(int& stage, int& coins, int& next, int type);
    void getInfoDetail(int& stage, int& coins, int& next) const { getInfoDetail(stage, coins, next, m_type); }
    void starAni();

    void setDelegate(StageRewardLayerDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] int getType() const { return m_type; }

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;

    [[nodiscard]] const char* getTypeName() const override { return "StageRewardLayer"; }

protected:
    StageRewardLayer() = default;

private:
    StageRewardLayerDelegate* m_delegate = nullptr;
    int m_type = 0;
};
