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
    // The skill in an OK/NO alert, without the bonus lines.
    void onSkillInfoClick(plat::Object* sender) override;
    void onTouchEnded(plat::Touch* touch) override;
    void onKeyBack() override {}

    // Cells without the ATK-bonus badge.
    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned int idx) override;

    [[nodiscard]] const char* getTypeName() const override { return "GuideCardManageLayer"; }

protected:
    GuideCardManageLayer();

    // No equipment panel, no ATK-bonus mark and none of their sheets; the
    // picker lower and smaller, the carousel the screen's height; the big
    // pictures stay in the texture cache; no equipment tutorial.
    void initTexture() override;
    void initAtkMark() override {}
    void initEquipmentPanel() override {}
    [[nodiscard]] plat::Rect pickerFrame() const override;
    [[nodiscard]] plat::Size carouselSize() const override;
    void releasePictureTexture(plat::Texture2D*) override {}
    void beginEquipmentTutorial() override {}

private:
    void setWindow(float x, float y);
};

void registerGuideCardManageLayer(ScreenRegistry& registry);
