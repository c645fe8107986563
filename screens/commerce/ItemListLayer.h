/*
 * Declares two sibling list screens, each of which is its own table's data source and delegate and
 * also receives the answer of its dialog. They share no base of their own, just the same pattern:
 * an id vector, a selected index into it and a table that reads both. Item lists are ready after
 * create, while a mall must also go through initWithType before it has rows or labels.
 */
#pragma once

#include "Classes/Common/AlertViewInputDelegate.h"
#include "app/PopBoxDelegate.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "platform/scroll/TableViewDataSource.h"
#include "platform/scroll/TableViewDelegate.h"

#include <string>
#include <vector>

class ScreenRegistry;

namespace plat {
class Dictionary;
class LabelTTF;
class TableView;
}  // namespace plat

// The item list (1036): the owned items of types 1 (usable) and 4 (shown
// only), the first tap selecting a row and the second using its item after
// a question.
class ItemListLayer : public plat::Layer,
                      public plat::TableViewDataSource,
                      public plat::TableViewDelegate,
                      public PopBoxDelegate {
public:
    // Marks the use question, so that popBoxCallBack can tell its answer from that of another box.
    static constexpr int kUseTag = 500;

    static ItemListLayer* create();
    ~ItemListLayer() override;
    bool init() override;
    using Layer::init;

    void updateUI();
    // Removes items no longer owned and selects the last row; updateUI calls it before reloading
    // the table.
    void sortTable();
    void selectedCell();
    void popBoxCallBack(int buttonTag, int boxTag) override;
    void onBackClick(plat::Object* sender);
    void onKeyBack() override;

    [[nodiscard]] const std::vector<int>& getarItems() const { return m_items; }
    [[nodiscard]] int getSelected() const { return m_selected; }
    [[nodiscard]] plat::TableView* getTable() const { return m_table; }

    plat::Size cellSizeForTable(plat::TableView* table) override;
    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(plat::TableView* table) override;
    void tableCellTouched(plat::TableView* table, plat::TableViewCell* cell) override;

    [[nodiscard]] const char* getTypeName() const override { return "ItemListLayer"; }

protected:
    ItemListLayer() = default;

private:
    [[nodiscard]] static int typeOf(int itemId);

    std::vector<int> m_items;
    // Index into m_items, not an item id. It can lie outside the vector when the list is empty, so
    // it is checked before use.
    int m_selected = 0;
    plat::RefPtr<plat::Dictionary> m_strings;
    plat::TableView* m_table = nullptr;
};

// The mall (1037): goods bought with soul, the second tap buying after a
// count dialog (item 5013 one piece at once).
class MallListLayer : public plat::Layer,
                      public plat::TableViewDataSource,
                      public plat::TableViewDelegate,
                      public AlertViewInputDelegate {
public:
    static constexpr int kOneAtOnce = 5013;
    static constexpr int kFailureTag = 100;

    static MallListLayer* create();
    ~MallListLayer() override;
    // Builds the screen's contents and returns this layer, so that the registry can pass the
    // result straight on.
    MallListLayer* initWithType(int tab);

    void updateUI2();
    void buyFailure();
    // Refills m_items, m_prices and m_rows together from the mall data; the table shows the change
    // after its next reload.
    void sortTable();
    void selectedCell();
    void alertViewInputBack(const char* text, int buttonTag, int tag) override;
    void onMallListClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void onKeyBack() override;

    // A count typed in the dialog: all digits, 1 to 2147483647; else 0.
    [[nodiscard]] static int countOf(const char* text);

    [[nodiscard]] int getSelected() const { return m_selected; }
    [[nodiscard]] unsigned int getRowCount() const { return m_rows; }
    [[nodiscard]] plat::TableView* getTable() const { return m_table; }

    plat::Size cellSizeForTable(plat::TableView* table) override;
    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(plat::TableView* table) override;
    void tableCellTouched(plat::TableView* table, plat::TableViewCell* cell) override;

    [[nodiscard]] const char* getTypeName() const override { return "MallListLayer"; }

protected:
    MallListLayer() = default;

private:
    [[nodiscard]] int itemAt(int index) const;
    [[nodiscard]] int priceAt(int index) const;

    int m_tab = 1;
    std::vector<int> m_items;
    // Runs parallel to m_items: the price at an index belongs to the id at the same index.
    std::vector<int> m_prices;
    // Row count given to the table; sortTable keeps it equal to the size of m_items.
    unsigned int m_rows = 0;
    // Index into m_items, or -1 after an empty goods list has been read.
    int m_selected = 0;
    plat::RefPtr<plat::Dictionary> m_strings;
    // Plain pointers to children of this layer, null until initWithType has run.
    plat::LabelTTF* m_soul = nullptr;
    plat::Node* m_tip = nullptr;
    plat::TableView* m_table = nullptr;
};

void registerItemListLayer(ScreenRegistry& registry);
