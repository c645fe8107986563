/*
 * Declares the equipment bag screen and the table row it shows. The layer plugs itself into the
 * table, the sort picker and the pop boxes through their delegate interfaces, so one object holds
 * the state all of them act on: the kind, the sort order, the sell mode and the rows as uid
 * strings. Level-up data and results come in through the hooks, which carry the same materials and
 * cash cost that the level-up dialog takes. The sale state, meaning selection, materials and
 * totals, is kept beside the rows and not inside the cells.
 */
#pragma once

#include "Classes/Common/CustomSortPickerViewDelegate.h"
#include "app/PopBoxDelegate.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "platform/scroll/TableViewCell.h"
#include "platform/scroll/TableViewDataSource.h"
#include "platform/scroll/TableViewDelegate.h"
#include "screens/equipment/EquipmentRows.h"

#include <string>
#include <vector>

class CustomSortPickerView;
class EquipmentInfoData;
class ScreenRegistry;

namespace plat {
class Dictionary;
class LabelTTF;
class MenuItem;
class Sprite;
class TableView;
}  // namespace plat

// A row of the equipment bag: the equipment row with the attached marker,
// the sell frame in sell mode, the check icon and the level-up button.
class EquipmentItemCell : public plat::TableViewCell {
public:
    static EquipmentItemCell* create();
    // The uid is passed as a number next to the record, while the equipment dictionary is keyed by
    // the same uid as text. Use equipment_rows::uidOf and std::to_string to go from one form to
    // the other.
    void updateItemInfo(const plat::Dictionary* strings, const EquipmentInfoData& item, unsigned uid, bool sellMode,
                        bool attached);
    void setSprsel(plat::Sprite* sprite);
    // Null removes the button; a row with a button only takes the tag.
    void setLvMenuItem(plat::MenuItem* button);
    void reset() override;

    [[nodiscard]] unsigned getEquipmentUid() const { return m_uid; }
    [[nodiscard]] plat::Sprite* getSprsel() const { return m_check.get(); }
    [[nodiscard]] plat::MenuItem* getLvMenuItem() const { return m_button.get(); }

    [[nodiscard]] const char* getTypeName() const override { return "EquipmentItemCell"; }

protected:
    EquipmentItemCell() = default;

private:
    unsigned m_uid = 0;
    plat::RefPtr<plat::Sprite> m_check;
    plat::RefPtr<plat::MenuItem> m_button;
    // A plain pointer, unlike the check icon and the button, which the row holds by reference. It
    // does not keep the menu alive, so it must be cleared when the menu node goes.
    plat::Node* m_menu = nullptr;
};

// The equipment bag (1060): one kind at a time, sorted, with the level-up
// dialog of an item and a sell mode that picks items for sale.
class EquipmentManagerLayer : public plat::Layer,
                              public plat::TableViewDataSource,
                              public plat::TableViewDelegate,
                              public CustomSortPickerViewDelegate,
                              public PopBoxDelegate {
public:
    static constexpr int kListTag = 5;
    static constexpr int kLvupTag = 7;
    static constexpr int kSellTag = 8;
    static constexpr int kRarePopTag = 9;
    static constexpr int kTutorialTag = 501;
    // Attached first, then rarer first: the order every opening starts in.
    static constexpr int kOpeningOrder = 6;

    // Despite its name this is the static factory. The constructor is protected, so outside code
    // gets a bag from here.
    static EquipmentManagerLayer* initWithType(int kind);
    ~EquipmentManagerLayer() override;

    // --- Hooks ---------------------------------------------------------------------
    void EquipmentUpgradeData(plat::Dictionary* materials, int cashCost, int unused);
    // Carries the price of the level after the one just reached, the same pair that
    // EquipmentManagerLvupLayer::upgradeSuccess takes, so an open dialog can show the next step at
    // once.
    void EquipmentUpgradeSuccess(plat::Dictionary* nextMaterials, int nextCashCost);
    void EquipmentSellSuccess();
    // The box tag comes with the button tag, so one callback can serve several boxes as long as
    // their tags differ.
    void popBoxCallBack(int buttonTag, int boxTag) override;
    void PickerSelectRow(int row) override;

    // --- Operations -----------------------------------------------------------------
    void sortTable();
    void SelectedElementUpdate(int kind);
    void setIsSellInterface(bool on);
    void updateEquipmentCount();
    void updateSellStone();
    [[nodiscard]] static int getStone(const EquipmentInfoData& item);
    void setSellIconDt(const EquipmentInfoData& item);
    void onWeaponClick(plat::Object* sender);
    void onArmorClick(plat::Object* sender);
    void onTrinketClick(plat::Object* sender);
    void onSortClick(plat::Object* sender);
    void onSellClick(plat::Object* sender);
    void onCancelClick(plat::Object* sender);
    void onSellOkClick(plat::Object* sender);
    void onLvupClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void onKeyBack() override;
    void updateForOtherTutorial();
    void onEnterTransitionDidFinish() override;

    [[nodiscard]] int getCurKind() const { return m_kind; }
    [[nodiscard]] int getSortOrder() const { return m_sort; }
    [[nodiscard]] bool getIsSell() const { return m_sell; }
    // A reference to the live list: copy it before doing anything that rebuilds or sorts the rows.
    [[nodiscard]] const std::vector<std::string>& getRows() const { return m_rows; }
    [[nodiscard]] int getTotalCount() const { return m_total; }
    [[nodiscard]] int getPickedCount() const { return m_picked; }
    [[nodiscard]] int getStoneTotal() const { return m_stones; }
    // A borrowed pointer, null while no selection is set; the layer keeps the ownership.
    [[nodiscard]] plat::Dictionary* getSaleSelection() const { return m_selection.get(); }
    [[nodiscard]] plat::Dictionary* getSaleMaterials() const { return m_materials.get(); }
    [[nodiscard]] plat::TableView* getTable() const { return m_table.get(); }
    [[nodiscard]] CustomSortPickerView* getPicker() const { return m_picker.get(); }

    // --- Table and touches ------------------------------------------------------
    plat::Size cellSizeForTable(plat::TableView* table) override;
    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(plat::TableView* table) override;
    void tableCellTouched(plat::TableView* table, plat::TableViewCell* cell) override;
    bool onTouchBegan(plat::Touch*) override { return true; }
    void onTouchEnded(plat::Touch* touch) override;

    [[nodiscard]] const char* getTypeName() const override { return "EquipmentManagerLayer"; }

protected:
    EquipmentManagerLayer() = default;

private:
    // This overload hides every init inherited from Layer, which is why the using declaration
    // below brings them back.
    bool init(int kind);
    using Layer::init;
    void initUI();
    void initPicker();
    void reload();
    // The rows with their records, before the sort.
    [[nodiscard]] std::vector<equipment_rows::Listed> tableArrayForEquipType();

    // Sorting by main stat (order 5) accepts kinds 1 to 3 only; with another kind
    // equipment_rows::sortListed leaves the list as it is.
    int m_kind = 1;
    // Orders 0 to 5 are the ones sortListed knows. The opening order 6 lies outside them and
    // sortListed would change nothing, so attached-first needs sortListedWornFirst.
    int m_sort = kOpeningOrder;
    bool m_sell = false;
    // Uids as text, the form equipment_rows::itemByUid looks up. The records stay in the user data
    // and are not owned here.
    std::vector<std::string> m_rows;
    int m_total = 0;
    plat::RefPtr<plat::Dictionary> m_selection;
    int m_picked = 0;
    int m_stones = 0;
    // EquipmentManagerSellLayer empties the dictionary it is given once it has drawn the amounts,
    // so do not count on the sums after a confirmation has opened.
    plat::RefPtr<plat::Dictionary> m_materials;
    unsigned m_lvupUid = 0;
    plat::RefPtr<plat::Dictionary> m_strings;
    plat::RefPtr<plat::TableView> m_table;
    plat::RefPtr<CustomSortPickerView> m_picker;
    // The labels and buttons from here on are plain pointers that keep nothing alive; they are
    // valid only while their nodes are.
    plat::LabelTTF* m_countLabel = nullptr;
    plat::LabelTTF* m_stoneLabel = nullptr;
    plat::MenuItem* m_sortButton = nullptr;
    plat::MenuItem* m_sellButton = nullptr;
    plat::MenuItem* m_cancelButton = nullptr;
    plat::MenuItem* m_sellOkButton = nullptr;
};

void registerEquipmentManagerLayer(ScreenRegistry& registry);
