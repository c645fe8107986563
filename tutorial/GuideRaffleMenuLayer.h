#pragma once

#include "app/PopBoxDelegate.h"
#include "platform/scene/Layer.h"
#include "screens/raffle/RafflePot.h"

class BattleScrollView;
class CommonMenuLayer;
class ScreenRegistry;

// The tutorial's raffle pot (1046): the one tutorial raffle; its touch plays
// the card draw at once, without a request, and ends on the tutorial card
// info of card "2". At step 11 only the rows take touches.
class GuideRaffleMenuLayer : public plat::Layer, public PopBoxDelegate {
public:
    static constexpr int kWindowTag = 1000;

    static GuideRaffleMenuLayer* create();
    bool init() override;
    ~GuideRaffleMenuLayer() override;

    void onItemSelected(plat::Object* sender);
    void PlayGachaAni(int drawId);
    static void goToCardInfoUI();
    void onCoinClick(plat::Object* sender);
    void onSoulClick(plat::Object* sender);
    void onSoulplusClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void popBoxCallBack(int buttonTag, int boxTag) override;

    [[nodiscard]] BattleScrollView* getList() const { return m_list; }

    [[nodiscard]] const char* getTypeName() const override { return "GuideRaffleMenuLayer"; }

protected:
    GuideRaffleMenuLayer() = default;

private:
    void initUI();
    void initMenu();
    void initBG();
    void initForGuide();

    RafflePot m_pot;
    CommonMenuLayer* m_bottomBar = nullptr;
    BattleScrollView* m_list = nullptr;
    bool m_busy = false;
};

void registerGuideRaffleMenuLayer(ScreenRegistry& registry);
