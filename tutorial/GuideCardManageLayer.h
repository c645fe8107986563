#pragma once

#include "screens/cards/CardMangerLayer.h"

class ScreenRegistry;

// The tutorial's card picker (1045): the annex's main card (view 2, step
// 16), its material (view 3, step 18) and a troop slot (view 5, step 25),
// each from a fixed list; a touch window lets only the select button (and
// after the material's pick only OK) through; each pick moves the tutorial
// on instead of going back.
class GuideCardManageLayer : public CardMangerLayer {
public:
    static constexpr int kWindowTag = 1000;

    static GuideCardManageLayer* create();
    GuideCardManageLayer* initWithViewType(int viewType);
    void initForGuide();
    void nextStep();

    // The fixed list of a tutorial step (empty at other steps).
    [[nodiscard]] static std::vector<std::string> cardsForStep(int step);

    void sortTable() override;
    void onSpriteSelClick(plat::Object* sender) override;
    void onOKClick(plat::Object* sender) override;
    void onTouchEnded(plat::Touch* touch) override;
    void onKeyBack() override {}

    [[nodiscard]] const char* getTypeName() const override { return "GuideCardManageLayer"; }

protected:
    GuideCardManageLayer() = default;

private:
    void setWindow(float x, float y);
};

void registerGuideCardManageLayer(ScreenRegistry& registry);
