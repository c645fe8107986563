/*
 * Declares a scene layer that shows and edits a troop and serves as the owner its panels call
 * back. Button presses in the slot pop-up and the effect bar arrive through the
 * CardTroopPanelOwner overrides, while drags and taps on the slots arrive through the touch
 * overrides. The troop itself has no field here: slots() and leader() read it and setSlot() writes
 * it. The fields hold view state, such as the labels, the touched slot, the dragged sprite, the
 * combo ids and the open description.
 */
#pragma once

#include "platform/base/Point.h"
#include "platform/base/Rect.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "screens/cards/CardTroopPanels.h"

#include <string>
#include <vector>

class CardTroopZhenComboDescLayer;
class ScreenRegistry;
class StarLevel;

namespace plat {
class LabelTTF;
class Sprite;
}  // namespace plat

// The troop editor (1025): six slots, one of them the leader, edited on the
// card collection's working troop. Slots are filled through the card
// manager, rearranged by dragging, emptied, the leader named; the client
// can build a troop itself; only the save sends a request.
class CardTroopLayer : public plat::Layer, public CardTroopPanelOwner {
public:
    static constexpr int kHeadTag = 100;
    static constexpr int kComboHeadTag = 3;
    static constexpr int kTutorialTag = 501;
    static constexpr const char* kStrings = "font/cardtroop_strings.xml";

    static CardTroopLayer* create();
    ~CardTroopLayer() override;
    bool init() override;

    // --- Slots -------------------------------------------------------------------
    [[nodiscard]] static plat::Rect slotRect(int slot);
    // The slot geometry is static and takes only the index, so it can be used without a layer
    // instance.
    [[nodiscard]] static plat::Point slotCentre(int slot);
    [[nodiscard]] static plat::Point headCorner(int slot);
    [[nodiscard]] static plat::Point leaderCorner(int slot);
    // The slot whose rectangle holds the point, or -1.
    [[nodiscard]] static int slotAt(const plat::Point& point);

    // --- Editing -------------------------------------------------------------------
    void firstCard();
    void endForMoved(int slot);
    void autoTroop(plat::Object* sender);
    void onPutAllClick(plat::Object* sender);
    void onOKClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void onKeyBack() override;
    void updateIcon();
    void updateInfo();
    void updateForOtherTutorial();

    // --- Panels --------------------------------------------------------------------
    void onPutClick(plat::Object* sender) override;
    void onHeadClick(plat::Object* sender) override;
    void onChangeClick(plat::Object* sender) override;
    // The sender's tag tells which effect was pressed: element * 10 + count for a formation, the
    // card count for the troop size, or -1 or -2 for a troop of one or two cards.
    void onZhenClick(plat::Object* sender) override;
    // The sender's tag is the combo id as a number, while iconLightWithCombID() takes the id as
    // text.
    void onComboClick(plat::Object* sender) override;
    void iconLightWithCombID(const std::string& comboId);
    void iconUnLight();

    [[nodiscard]] int getTouchedSlot() const { return m_touched; }
    [[nodiscard]] CardTroopIconChangeLayer* getSlotPopUp() const { return m_popUp; }
    [[nodiscard]] const std::vector<std::string>& getComboList() const { return m_combos; }
    [[nodiscard]] CardTroopZhenComboDescLayer* getOpenDesc() const { return m_desc.get(); }
    [[nodiscard]] plat::Sprite* getDragSprite() const { return m_drag; }

    // --- Touches ---------------------------------------------------------------------
    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchMoved(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;
    void onTouchCancelled(plat::Touch* touch) override;

    [[nodiscard]] const char* getTypeName() const override { return "CardTroopLayer"; }

protected:
    CardTroopLayer() = default;

private:
    void initUI();
    void initForTutorials();
    void placeLeaderMark();
    void removeDrag();
    void showDesc(CardTroopZhenComboDescLayer* panel);
    // Returns a copy, so changing the vector leaves the troop as it was; edits go through
    // setSlot().
    [[nodiscard]] std::vector<std::string> slots() const;
    void setSlot(int slot, const std::string& entry);
    [[nodiscard]] std::string leader() const;
    void openCardManager();

    plat::LabelTTF* m_cost = nullptr;
    plat::LabelTTF* m_hp = nullptr;
    plat::LabelTTF* m_atk = nullptr;
    plat::LabelTTF* m_maxCost = nullptr;
    plat::LabelTTF* m_def = nullptr;
    StarLevel* m_level = nullptr;
    // Starts at -1, the value slotAt() gives for a point outside the slots, so test it before
    // using it as an index.
    int m_touched = -1;
    plat::Sprite* m_selection = nullptr;
    CardTroopIconChangeLayer* m_popUp = nullptr;
    plat::Sprite* m_leaderMark = nullptr;
    plat::Sprite* m_drag = nullptr;
    std::vector<std::string> m_combos;
    CardTroopZhenAndComboLayer* m_effects = nullptr;
    // The one panel held by a counted reference; the other members are plain pointers and keep
    // nothing alive.
    plat::RefPtr<CardTroopZhenComboDescLayer> m_desc;
};

void registerCardTroopLayer(ScreenRegistry& registry);
