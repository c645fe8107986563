#pragma once

#include "platform/base/RefPtr.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Layer.h"
#include "platform/scene/LayerColor.h"

#include <string>
#include <vector>

class BattleScrollView;
class CardComposeData;
class ScreenRegistry;

namespace plat {
class LabelTTF;
class Sprite;
}  // namespace plat

// A row of rarity stars of the compose screen (at most 29, starsFor).
class StarLevelForCompose : public plat::Layer {
public:
    static StarLevelForCompose* starWithLevel(int level);
    // 0 leaves the row as it is.
    void updateLevel(int level);
    [[nodiscard]] int getShownLevel() const { return m_level; }

    [[nodiscard]] const char* getTypeName() const override { return "StarLevelForCompose"; }

protected:
    StarLevelForCompose() = default;

private:
    int m_level = 0;
};

// One material slot: the frame and the pick button, both tagged with the
// slot index; a ghost head of the type the formula asks for, or the head
// of the card picked.
class IconMenuForCompose : public plat::Layer {
public:
    static IconMenuForCompose* initWithTarget(plat::Object* target, plat::SEL_MenuHandler selector, int index);
    void updateCardTypeID(int type);
    void updateCardUID(const std::string& uid);

    [[nodiscard]] int getShownType() const { return m_type; }
    [[nodiscard]] const std::string& getShownUid() const { return m_uid; }
    [[nodiscard]] plat::Sprite* getHead() const { return m_head; }

    [[nodiscard]] const char* getTypeName() const override { return "IconMenuForCompose"; }

protected:
    IconMenuForCompose() = default;

private:
    void removeHead();

    int m_type = 0;
    std::string m_uid;
    plat::Sprite* m_head = nullptr;
    plat::LabelTTF* m_tip = nullptr;
};

class CardComposeLayer;

// The formula chooser over the compose screen: every formula as a row of
// its material heads and its result, smallest id at the top.
class CardComposeFormulaLayer : public plat::LayerColor {
public:
    static CardComposeFormulaLayer* initWithTarget(CardComposeLayer* target);
    void onItemSelected(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void onKeyBack() override;
    bool onTouchBegan(plat::Touch*) override { return true; }

    // The formula ids, largest first (row 0 at the bottom of the list).
    [[nodiscard]] static std::vector<int> formulaIds();
    [[nodiscard]] BattleScrollView* getList() const { return m_list; }

    [[nodiscard]] const char* getTypeName() const override { return "CardComposeFormulaLayer"; }

protected:
    CardComposeFormulaLayer() = default;

private:
    void initFormulaItem();

    CardComposeLayer* m_target = nullptr;
    BattleScrollView* m_list = nullptr;
};

// One formula row of the chooser.
class CardComposeFormulaItemLayer : public plat::Layer {
public:
    static CardComposeFormulaItemLayer* initWithFormulaID(int id, plat::Object* target, plat::SEL_MenuHandler selector);

    [[nodiscard]] const char* getTypeName() const override { return "CardComposeFormulaItemLayer"; }

protected:
    CardComposeFormulaItemLayer() = default;
};

// The compose screen (1051): a formula's material slots filled through the
// card manager, its result, and the one compose request.
class CardComposeLayer : public plat::Layer {
public:
    static constexpr int kSlots = 5;
    static constexpr int kChooserTag = 5;

    static CardComposeLayer* create();
    ~CardComposeLayer() override;
    bool init() override;
    using Layer::init;
    CardComposeLayer* initWithFormulaID(int id);

    void updateUIForCurFormulaID();
    void updateFormulaID();
    [[nodiscard]] bool checkForHighRare() const;

    void onFormulaClick(plat::Object* sender);
    void onItemSelClick(plat::Object* sender);
    void onComposeClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void onKeyBack() override;

    [[nodiscard]] int getShownFormula() const { return m_formula; }
    [[nodiscard]] IconMenuForCompose* getSlot(int index) const;

    [[nodiscard]] const char* getTypeName() const override { return "CardComposeLayer"; }

protected:
    CardComposeLayer() = default;

private:
    void initBG();
    void initUI();
    void openChooser();
    [[nodiscard]] CardComposeData* formula() const;

    int m_formula = 0;
    std::vector<IconMenuForCompose*> m_slots;
    plat::LabelTTF* m_name = nullptr;
    plat::LabelTTF* m_cost = nullptr;
    plat::LabelTTF* m_hp = nullptr;
    plat::LabelTTF* m_atk = nullptr;
    plat::LabelTTF* m_cash = nullptr;
    plat::LabelTTF* m_coin = nullptr;
    plat::Sprite* m_resultHead = nullptr;
    StarLevelForCompose* m_stars = nullptr;
    plat::Sprite* m_highRare = nullptr;
};

void registerCardComposeLayer(ScreenRegistry& registry);
