#pragma once

#include "screens/cards/CardInfoLayer.h"

class ScreenRegistry;

// The tutorial's card info (1044): the reveal of the card the tutorial
// handed out or changed; the touch that ends it moves the tutorial on by
// the screen that opened it (the exploration, the raffle, the annex).
class GuideCardInfoLayer : public CardInfoLayer {
public:
    static GuideCardInfoLayer* create();
    bool init() override;
    void onBackClick(plat::Object* sender) override;
    void onKeyBack() override {}

    [[nodiscard]] const char* getTypeName() const override { return "GuideCardInfoLayer"; }

    // The action that counts the level label up.
    static constexpr int kLevelCountTag = 30;

protected:
    GuideCardInfoLayer();

    // The ATK-bonus mark is never shown here.
    void showAtkMark() override {}
    // Counted by a repeated action rather than the scheduler.
    void countLevels(int levels) override;

private:
    bool m_handedOn = false;
};

void registerGuideCardInfoLayer(ScreenRegistry& registry);
