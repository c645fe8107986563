#pragma once

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "platform/scroll/TableViewDataSource.h"
#include "platform/scroll/TableViewDelegate.h"
#include "screens/common/ScreenKit.h"

#include <climits>

class ScreenRegistry;

namespace plat {
class TableView;
}

// The rankings (1035): one page of up to ten players of the PvP (3) or boss
// (5) ranking, the first record on top and selected; top ten, previous and
// next pages, the other type, the player's own rank. A second tap on the
// selected row asks for that player's info.
class RankListLayer : public plat::Layer, public plat::TableViewDataSource, public plat::TableViewDelegate {
public:
    static constexpr const char* kStrings = "font/Rank_strings.xml";
    static constexpr int kPvpPoints = 3;
    static constexpr int kBossPoints = 5;

    static RankListLayer* create();
    bool init() override;
    ~RankListLayer() override;
    RankListLayer* initWithType(int type);

    virtual plat::Array* getarRank() const { return m_arRank.get(); }
    virtual void setarRank(plat::Array* value) { m_arRank = value; }
    virtual int getCurType() const { return m_type; }
    virtual void setCurType(int value) { m_type = value; }
    virtual plat::Dictionary* getXmlstring() const { return m_strings.get(); }
    virtual void setXmlstring(plat::Dictionary* value) { m_strings = value; }

    plat::Size cellSizeForTable(plat::TableView* table) override;
    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(plat::TableView* table) override;
    void tableCellTouched(plat::TableView* table, plat::TableViewCell* cell) override;
    void scrollViewDidScroll(plat::ScrollView*) override {}
    void scrollViewDidZoom(plat::ScrollView*) override {}

    void sortTable();
    void selectedCell(unsigned int row);
    void updateButton() {}
    void updateUI() {}

    // The first ranks of the next and previous pages of a page whose top
    // record has rank `top` and whose bottom one has rank `bottom`.
    // A rank from the server at the highest int pages from that rank again.
    [[nodiscard]] static int nextBase(int bottom) { return bottom < INT_MAX ? bottom + 1 : INT_MAX; }
    [[nodiscard]] static int previousBase(int top) { return top > 10 ? top - 10 : 1; }
    // The badge picture of a rank.
    [[nodiscard]] static const char* badgeOf(int rank);

    void onPVPPointClick(plat::Object* sender);
    void onBossPointClick(plat::Object* sender);
    void onTop10Click(plat::Object* sender);
    void onPreClick(plat::Object* sender);
    void onNextClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void onKeyBack() override;

    [[nodiscard]] int getSelected() const { return m_selection.getSelected(); }
    [[nodiscard]] int getRowCount() const { return m_rowCount; }
    [[nodiscard]] plat::TableView* getTable() const { return m_table; }

    [[nodiscard]] const char* getTypeName() const override { return "RankListLayer"; }

protected:
    RankListLayer() = default;

private:
    void initTexture();
    void initUI();
    void initTableView();
    void switchType(int type);
    [[nodiscard]] int storedType() const;
    [[nodiscard]] int rankAt(unsigned int row) const;

    int m_type = kPvpPoints;
    screen_kit::RowSelection m_selection;
    int m_rowCount = 0;
    plat::RefPtr<plat::Array> m_arRank;
    plat::RefPtr<plat::Dictionary> m_strings;
    plat::TableView* m_table = nullptr;
};

void registerRankListLayer(ScreenRegistry& registry);
