/*
 * Declares a table row and the screen that lists such rows for changing a card's equipment. The
 * screen is data source and delegate of its own table and also the delegate of the sort picker, so
 * row requests, row touches and sort choices come back to one object. That object holds the kind,
 * the sort order, the rows and the selection that those callbacks share. Two parallel arrays, one
 * current and one from the opening, give a change something to be compared with.
 */
#pragma once

#include "Classes/Common/CustomSortPickerViewDelegate.h"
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
class MenuItem;
class Sprite;
class TableView;
}  // namespace plat

// A candidate row of the equipment change screen: the equipment row with
// its check frame always shown.
class EquipmentChangeCell : public plat::TableViewCell {
public:
    static EquipmentChangeCell* create();
    // Rebuilt only for another uid than the one shown.
    void updateInfo(const plat::Dictionary* strings, unsigned uid);
    void setSprsel(plat::Sprite* sprite);
    void reset() override;

    [[nodiscard]] unsigned getEquipmentUid() const { return m_uid; }
    [[nodiscard]] plat::Sprite* getSprsel() const { return m_check.get(); }

    [[nodiscard]] const char* getTypeName() const override { return "EquipmentChangeCell"; }

protected:
    // Protected, so that outside code has to get its cells from create().
    EquipmentChangeCell() = default;

private:
    unsigned m_uid = 0;
    // Holds a counted reference, so the sprite behind getSprsel() stays alive even when the cell
    // no longer has it as a child.
    plat::RefPtr<plat::Sprite> m_check;
};

// The card manager's equipment change screen (no id, its child tag 6): the
// card's three slots and the candidates of one kind of the card's element;
// leaving with a slot changed sends one attach request for all three.
class EquipmentChangeLayer : public plat::Layer,
                             public plat::TableViewDataSource,
                             public plat::TableViewDelegate,
                             public CustomSortPickerViewDelegate {
public:
    static constexpr int kIconTag = 99;

    static EquipmentChangeLayer* create(int kind, const char* cardUid);
    // Defined out of line, where the forward-declared types held by the RefPtr members can be
    // complete when those members are released.
    ~EquipmentChangeLayer() override;

    void sortTable();
    [[nodiscard]] bool isSameWithPre() const;
    void updateCardEquipIcon();
    [[nodiscard]] static plat::Point postionOfAr(int kind);

    void onChangeClick(plat::Object* sender);
    void onSortClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void PickerSelectRow(int row) override;

    [[nodiscard]] int getCurKind() const { return m_kind; }
    [[nodiscard]] int getSortOrder() const { return m_sort; }
    [[nodiscard]] unsigned getCurrentUid(int kind) const;
    [[nodiscard]] const std::vector<std::string>& getRows() const { return m_rows; }
    [[nodiscard]] int getSelectedRow() const { return m_selected; }
    [[nodiscard]] plat::TableView* getTable() const { return m_table.get(); }

    plat::Size cellSizeForTable(plat::TableView* table) override;
    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(plat::TableView* table) override;
    void tableCellTouched(plat::TableView* table, plat::TableViewCell* cell) override;

    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchMoved(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;
    void onTouchCancelled(plat::Touch* touch) override;

    [[nodiscard]] const char* getTypeName() const override { return "EquipmentChangeLayer"; }

protected:
    EquipmentChangeLayer() = default;

private:
    // With its own parameters this overload would hide the base's init(); the using line below
    // keeps both reachable.
    bool init(int kind, const char* cardUid);
    using Layer::init;
    void initCurEquipUID();
    void initUI();
    void tellParent();
    void reloadFromTop();
    // The rows with their records, before the sort.
    [[nodiscard]] std::vector<equipment_rows::Listed> tableArrayForEquipType() const;

    std::string m_card;
    int m_kind = 1;
    int m_sort = 0;
    // Four entries leave room for a kind from 1 to 3 to be the index as it is, with no
    // subtraction.
    unsigned m_current[4] = {};
    unsigned m_opening[4] = {};
    std::vector<std::string> m_rows;
    // Starts at -1, which can't be mistaken for row 0.
    int m_selected = -1;
    int m_element = 0;
    bool m_tableTouch = false;
    plat::RefPtr<plat::Dictionary> m_strings;
    plat::RefPtr<plat::TableView> m_table;
    plat::RefPtr<CustomSortPickerView> m_picker;
    // A plain pointer, unlike the members above: it keeps nothing alive and is valid only while
    // something else holds the sprite.
    plat::Sprite* m_arrow = nullptr;
};

void registerEquipmentChangeLayer(ScreenRegistry& registry);
