#pragma once

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "platform/scroll/TableViewDataSource.h"
#include "platform/scroll/TableViewDelegate.h"
#include "screens/common/ScreenKit.h"

#include <string>
#include <vector>

class ScreenRegistry;

namespace plat {
class LabelTTF;
class MenuItemSprite;
class TableView;
}  // namespace plat

// The behemoths the player may fight (screen id 1021): finished ones first,
// then those others found that are still fought, then the player's own,
// each group by find time; the top row selected. A second tap on the
// selected row asks for that behemoth's details; the get-all button
// collects every finished behemoth's reward and the reply shows what came
// in reward pages.
class BossListLayer : public plat::Layer, public plat::TableViewDataSource, public plat::TableViewDelegate {
public:
    static constexpr const char* kStrings = "font/Boss_strings.xml";
    static constexpr int kBadgeTag = 10;

    static BossListLayer* create();
    ~BossListLayer() override;
    bool init() override;
    BossListLayer* initWithType(int type);

    virtual plat::Array* getarBoss() const { return m_arBoss.get(); }
    virtual void setarBoss(plat::Array* value) { m_arBoss = value; }
    virtual plat::Dictionary* getXmlstring() const { return m_strings.get(); }
    virtual void setXmlstring(plat::Dictionary* value) { m_strings = value; }

    void initTexture();
    void initLayerButton();
    void sortTable();
    void initUI();
    void initTableView();
    void selectedCell(unsigned int row);
    // The row order of the behemoths under `keys` (the dictionary's records).
    [[nodiscard]] static std::vector<std::string> sortStatus(const std::vector<std::string>& keys,
                                                             const plat::Dictionary* behemoths,
                                                             const std::string& nickname);
    // "%02d/%02d %02d:%02d:%02d" (day, month, hour, minute, second) of the
    // stamp as UTC; "" when it cannot be converted.
    [[nodiscard]] static std::string stringFromDate(long long seconds);
    void updateUI(plat::Array* rewards);
    void updateButton() {}

    void onBackClick(plat::Object* sender);
    void onCardClick(plat::Object* sender);
    void onGetClick(plat::Object* sender);
    void onKeyBack() override;

    plat::Size cellSizeForTable(plat::TableView* table) override;
    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(plat::TableView* table) override;
    void tableCellTouched(plat::TableView* table, plat::TableViewCell* cell) override;
    void scrollViewDidScroll(plat::ScrollView*) override {}
    void scrollViewDidZoom(plat::ScrollView*) override {}

    [[nodiscard]] int getSelectedRow() const { return m_selection.getSelected(); }
    [[nodiscard]] plat::TableView* getTableView() const { return m_table; }

    [[nodiscard]] const char* getTypeName() const override { return "BossListLayer"; }

protected:
    BossListLayer() = default;

private:
    [[nodiscard]] std::string keyOfRow(int row) const;
    void updateCardCount();

    int m_type = 0;
    screen_kit::RowSelection m_selection;
    int m_rowCount = 0;
    plat::RefPtr<plat::Array> m_arBoss;
    plat::RefPtr<plat::Dictionary> m_strings;
    plat::TableView* m_table = nullptr;
    plat::LabelTTF* m_cardLabel = nullptr;
    plat::MenuItemSprite* m_getAll = nullptr;
};

void registerBossListLayer(ScreenRegistry& registry);
