#pragma once

#include "platform/scene/Layer.h"

#include <string>
#include <vector>

class CCTouchMenu;

namespace plat {
class LabelTTF;
}  // namespace plat

// The troop editor's operations that its panels call.
class CardTroopPanelOwner {
public:
    virtual ~CardTroopPanelOwner() = default;
    // The slot pop-up: take the card out, make it the leader, replace it.
    virtual void onPutClick(plat::Object* sender) = 0;
    virtual void onHeadClick(plat::Object* sender) = 0;
    virtual void onChangeClick(plat::Object* sender) = 0;
    // The effect bar's buttons, on press and on release.
    virtual void onZhenClick(plat::Object* sender) = 0;
    virtual void onComboClick(plat::Object* sender) = 0;
};

// What a working troop (the six slot entries, "-1"/"0" for an empty slot)
// earns in fights, as the troop editor shows it.
namespace troop_effects {

struct Formation {
    int element = 0;  // the lowest element four or more cards share; 0 for none
    int count = 0;
    int filled = 0;  // slots holding a card
};
[[nodiscard]] Formation formationOf(const std::vector<std::string>& slots);

// The combos whose two card types both stand in the troop, once each, by
// the lower slot and then the table's order.
[[nodiscard]] std::vector<std::string> combosOf(const std::vector<std::string>& slots);

// The first two slots whose card is one of the combo's two types.
[[nodiscard]] std::vector<int> comboSlots(const std::vector<std::string>& slots, const std::string& comboId);

}  // namespace troop_effects

// The small panel under a filled troop slot: the card's cost, HP and ATK,
// and the owner's take-out, leader and replace buttons. While it shows it
// takes every touch; a touch off its buttons hides it.
class CardTroopIconChangeLayer : public plat::Layer {
public:
    static CardTroopIconChangeLayer* createWithTarget(CardTroopPanelOwner* target);
    bool initWithTarget(CardTroopPanelOwner* target);
    // The card's values; a uid without a record leaves them as they are.
    void updateInfoWithCID(const std::string& uid);
    void setVisible(bool visible) override;

    void onPut(plat::Object* sender);
    void onHead(plat::Object* sender);
    void onChange(plat::Object* sender);

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;

    [[nodiscard]] const char* getTypeName() const override { return "CardTroopIconChangeLayer"; }

protected:
    CardTroopIconChangeLayer() = default;

private:
    CardTroopPanelOwner* m_owner = nullptr;
    plat::LabelTTF* m_cost = nullptr;
    plat::LabelTTF* m_hp = nullptr;
    plat::LabelTTF* m_atk = nullptr;
};

// The bar of effect buttons under the troop slots: the formation, the troop
// size and each combo; a button acts on press and on release (hold to show
// its description).
class CardTroopZhenAndComboLayer : public plat::Layer {
public:
    static constexpr float kFirstX = 50.0f;
    static constexpr float kStep = 74.0f;

    static CardTroopZhenAndComboLayer* createWithTarget(CardTroopPanelOwner* target);
    void updateWithZhenElm(int element, int count, int filled, const std::vector<std::string>& combos);
    void onZhen(plat::Object* sender);
    void onCombo(plat::Object* sender);

    [[nodiscard]] CCTouchMenu* getMenu() const { return m_menu; }

    [[nodiscard]] const char* getTypeName() const override { return "CardTroopZhenAndComboLayer"; }

protected:
    CardTroopZhenAndComboLayer() = default;

private:
    CardTroopPanelOwner* m_target = nullptr;
    CCTouchMenu* m_menu = nullptr;
};

// The description of one effect over the editor; it takes no touches.
class CardTroopZhenComboDescLayer : public plat::Layer {
public:
    static CardTroopZhenComboDescLayer* createWithZhenElm(int element, int count);
    // -1 one card, -2 two cards, 2-6 the troop size.
    static CardTroopZhenComboDescLayer* createWithZhenMaxnum(int size);
    static CardTroopZhenComboDescLayer* createWithComboID(const std::string& comboId);

    [[nodiscard]] std::string getTitle() const { return m_title; }
    [[nodiscard]] std::string getText() const { return m_text; }

    bool onTouchBegan(plat::Touch*) override { return false; }

    [[nodiscard]] const char* getTypeName() const override { return "CardTroopZhenComboDescLayer"; }

protected:
    CardTroopZhenComboDescLayer() = default;

private:
    static CardTroopZhenComboDescLayer* createWith(const std::string& title, const std::string& text, float titleSize,
                                                   float textSize);

    std::string m_title;
    std::string m_text;
};
