#pragma once

#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "platform/scene/LayerColor.h"

class EquipmentInfoData;

namespace plat {
class Array;
class Dictionary;
class LabelTTF;
class MenuItemSprite;
class Sprite;
}  // namespace plat

// Told when the level-up animation reaches its shine.
class AnimationLevelUpDelegate {
public:
    virtual ~AnimationLevelUpDelegate() = default;
    virtual void afterLevelUpAniPlay() { }
};

// The level-up animation over the dialog: the full one (two hammer blows,
// 2.4 s to the shine, 3.6 s in all) or the shine alone (1.2 s). It takes
// every touch while it lasts.
class AnimationLevelUpLayer : public plat::Layer {
public:
    static constexpr float kFullToShine = 2.4f;

    static AnimationLevelUpLayer* create();
    void startAni(bool full);
    void shine();
    bool onTouchBegan(plat::Touch*) override { return true; }

    AnimationLevelUpDelegate* delegate = nullptr;

    [[nodiscard]] const char* getTypeName() const override { return "AnimationLevelUpLayer"; }

protected:
    AnimationLevelUpLayer() = default;

private:
    void build();
    void secondLight();

    plat::Node* m_dark = nullptr;
    plat::Sprite* m_sprite = nullptr;
    plat::Sprite* m_lights[2] = {};
    plat::Node* m_flash = nullptr;
};

// The level-up dialog of one equipment item over the bag: the cost in cash
// and materials, the stats now and next, and the button that sends the
// level-up, disabled for good when the item may not rise.
class EquipmentManagerLvupLayer : public plat::LayerColor, public AnimationLevelUpDelegate {
public:
    static EquipmentManagerLvupLayer* initWithTarget(plat::Dictionary* materials, int cashCost, EquipmentInfoData* item,
                                                     unsigned uid);
    void upgradeSuccess(plat::Dictionary* nextMaterials, int nextCashCost);
    void afterLevelUpAniPlay() override;
    void updateInfo();
    void onLvupClick(plat::Object* sender);
    void onCancelClick(plat::Object* sender);
    void onKeyBack() override;
    bool onTouchBegan(plat::Touch*) override { return true; }

    [[nodiscard]] plat::MenuItemSprite* getLvupButton() const { return m_lvup; }
    [[nodiscard]] bool isFirstLevelUp() const { return m_first; }

    [[nodiscard]] const char* getTypeName() const override { return "EquipmentManagerLvupLayer"; }

protected:
    EquipmentManagerLvupLayer() = default;

private:
    void initUI(plat::Dictionary* materials, int cashCost, EquipmentInfoData* item, unsigned uid);
    void refuse(plat::LabelTTF* label);

    unsigned m_uid = 0;
    plat::RefPtr<plat::Dictionary> m_materials;
    int m_cash = 0;
    bool m_first = true;
    plat::RefPtr<plat::Dictionary> m_strings;
    plat::Sprite* m_panel = nullptr;
    plat::Node* m_info = nullptr;
    plat::Node* m_stats = nullptr;
    plat::LabelTTF* m_cost = nullptr;
    plat::LabelTTF* m_level = nullptr;
    plat::MenuItemSprite* m_lvup = nullptr;
};

// The confirmation of a sale holding rare equipment: the materials it
// returns; OK sends the sale and waits for the reply.
class EquipmentManagerSellLayer : public plat::LayerColor {
public:
    static EquipmentManagerSellLayer* initWithTarget(plat::Dictionary* materials, plat::Array* uids);
    void onOkClick(plat::Object* sender);
    void onCancelClick(plat::Object* sender);
    void onKeyBack() override;
    bool onTouchBegan(plat::Touch*) override { return true; }

    [[nodiscard]] const char* getTypeName() const override { return "EquipmentManagerSellLayer"; }

protected:
    EquipmentManagerSellLayer() = default;

private:
    void initUI(plat::Dictionary* materials, plat::Array* uids);

    plat::RefPtr<plat::Dictionary> m_materials;
    plat::RefPtr<plat::Array> m_uids;
};
