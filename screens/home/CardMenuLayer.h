#pragma once

#include "app/PopBoxDelegate.h"
#include "platform/base/RefPtr.h"
#include "screens/home/CategoryMenuLayer.h"

class ScreenRegistry;

namespace plat {
class LabelTTF;
class MenuItem;
class Object;
}  // namespace plat

// The card category menu (screen id 1004): troop, illustration catalogue,
// card compose, the card count and the card-capacity enlargement. Opened
// from the card-full dialog's enlarge choice (SceneMgr::getShouldEnlarge) it
// makes the enlarge button sparkle.
//
// During the first-run tutorial the troop tile moves the tutorial from step
// 23 to 24 and does nothing at any other step.
class CardMenuLayer : public CategoryMenuLayer, public PopBoxDelegate {
public:
    static constexpr const char* kSheet = "menu/cardmenu.plist";
    static constexpr const char* kStrings = "font/cardMenu_strings.xml";
    static constexpr int kEnlargeWithItemTag = 1;
    static constexpr int kEnlargeWithCashTag = 2;

    static CardMenuLayer* create();

    void initUI() override;
    void initMenu() override;
    void initForGuide();

    void onTroopClick(plat::Object* sender);
    void onIllustrationClick(plat::Object* sender);
    void onComposeClick(plat::Object* sender);
    void onEnlargeClick(plat::Object* sender);
    void popBoxCallBack(int buttonTag, int boxTag) override;
    // Rewrites the card count.
    void updateUI();

    [[nodiscard]] const char* getTypeName() const override { return "CardMenuLayer"; }

protected:
    CardMenuLayer();

private:
    void addSparkle(plat::MenuItem* button);

    plat::RefPtr<plat::MenuItem> m_troopTile;
    plat::RefPtr<plat::MenuItem> m_illustrationTile;
    plat::RefPtr<plat::MenuItem> m_composeTile;
    plat::RefPtr<plat::LabelTTF> m_cardCountLabel;
};

void registerCardMenuLayer(ScreenRegistry& registry);
