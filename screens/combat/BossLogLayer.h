/*
 * Declares the layer that is both the data source and the delegate of its own table, so the table
 * calls back into it for sizes, cells and taps. The log array and the strings are held by counted
 * references, while the table is a plain pointer. A behemoth key picks the log, and the row count
 * and selection are derived from it.
 */
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "platform/scroll/TableViewDataSource.h"
#include "platform/scroll/TableViewDelegate.h"
#include "screens/common/ScreenKit.h"

#include <string>

class ScreenRegistry;

namespace plat {
class String;
class TableView;
}  // namespace plat

// The players who fought one behemoth (screen id 1038), in the reply's
// order, with their rounds and damage; the top row selected. A second tap
// on the selected row opens that player's information.
class BossLogLayer : public plat::Layer, public plat::TableViewDataSource, public plat::TableViewDelegate {
public:
    static constexpr const char* kStrings = "font/BossLog_strings.xml";

    static BossLogLayer* create();
    ~BossLogLayer() override;
    bool init() override;
    BossLogLayer* initWithType(const char* uid);

    // Null until sortTable has found a log, so callers must check it.
    virtual plat::Array* getarLog() const { return m_arLog.get(); }
    virtual void setarLog(plat::Array* value) { m_arLog = value; }
    virtual plat::Dictionary* getXmlstring() const { return m_strings.get(); }
    virtual void setXmlstring(plat::Dictionary* value) { m_strings = value; }
    // The key under which sortTable looks the behemoth up; empty when none was given.
    virtual const std::string& getBossId() const { return m_uid; }
    virtual void setBossId(const std::string& value) { m_uid = value; }

    void initTexture();
    void initLayerButton();
    void initUI();
    void sortTable();
    void initTableView();
    // Expects a row index into the log; one out of range is ignored.
    void selectedCell(unsigned int row);
    void updateUI() {}
    void updateButton() {}
    void onBackClick(plat::Object* sender);
    void onKeyBack() override;

    plat::Size cellSizeForTable(plat::TableView* table) override;
    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(plat::TableView* table) override;
    void tableCellTouched(plat::TableView* table, plat::TableViewCell* cell) override;
    void scrollViewDidScroll(plat::ScrollView*) override {}
    void scrollViewDidZoom(plat::ScrollView*) override {}

    [[nodiscard]] int getSelectedRow() const { return m_selection.getSelected(); }
    // Null before initTableView has run.
    [[nodiscard]] plat::TableView* getTableView() const { return m_table; }

    [[nodiscard]] const char* getTypeName() const override { return "BossLogLayer"; }

protected:
    // Keeps construction behind create(), which also runs init().
    BossLogLayer() = default;

private:
    std::string m_uid;
    screen_kit::RowSelection m_selection;
    // Set once from the array's size in sortTable and not updated when the array changes.
    int m_rowCount = 0;
    // Keeps the shared array alive while the screen is open, even if the player data lets go of
    // it.
    plat::RefPtr<plat::Array> m_arLog;
    plat::RefPtr<plat::Dictionary> m_strings;
    plat::TableView* m_table = nullptr;
};

void registerBossLogLayer(ScreenRegistry& registry);
