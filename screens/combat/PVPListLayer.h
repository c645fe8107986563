#pragma once

#include "app/PopBoxDelegate.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "platform/scroll/TableViewDataSource.h"
#include "platform/scroll/TableViewDelegate.h"
#include "screens/combat/PVPRows.h"
#include "screens/common/ScreenKit.h"

class ScreenRegistry;

namespace plat {
class Array;
class Dictionary;
class LabelTTF;
class Menu;
class MenuItem;
class ProgressTimer;
class TableView;
}  // namespace plat

// The PvP opponent list (screen id 1032): one row per opponent of the
// player's PvP record in the reply's order, the top row (the last key)
// selected; a second tap on the selected row opens the opponent's details,
// a row's challenge button or the fight button starts a duel. The BC bar
// with its restore timer, the power medicine, the troop editor and back.
class PVPListLayer : public plat::Layer,
                     public plat::TableViewDataSource,
                     public plat::TableViewDelegate,
                     public PopBoxDelegate {
public:
    static constexpr int kPowerMedicineTag = 500;
    static constexpr const char* kSheet = "pvp/pvplist.plist";

    static PVPListLayer* create();
    ~PVPListLayer() override;
    bool init() override;
    PVPListLayer* initWithType(int type);

    virtual plat::Array* getarPVP() const { return m_arPVP.get(); }
    virtual void setarPVP(plat::Array* value) { m_arPVP = value; }
    virtual plat::Dictionary* getXmlstring() const { return m_strings.get(); }
    virtual void setXmlstring(plat::Dictionary* value) { m_strings = value; }

    void initTexture();
    void initLayerButton();
    void sortTable();
    void initUI();
    void initTableView();
    void selectedCell(unsigned int row);
    void showUseBCView();
    [[nodiscard]] static std::string stringFromRestoreTime(int seconds);
    void updateRestore(float dt);
    void updateButton() {}
    void updateUI() {}

    void onButtonSelect(plat::Object* sender);
    // The tutorial's copy fights the canned opponent without a request.
    virtual void onFightClick(plat::Object* sender);
    virtual void onTroopClick(plat::Object* sender);
    virtual void onBackClick(plat::Object* sender);
    void onBCAddClick(plat::Object* sender);

    plat::Size cellSizeForTable(plat::TableView* table) override;
    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(plat::TableView* table) override;
    void tableCellTouched(plat::TableView* table, plat::TableViewCell* cell) override;
    void scrollViewDidScroll(plat::ScrollView*) override {}
    void scrollViewDidZoom(plat::ScrollView*) override {}

    void popBoxCallBack(int buttonTag, int boxTag) override;
    void onKeyBack() override;
    void onEnterTransitionDidFinish() override;

    [[nodiscard]] int getSelectedRow() const { return m_selection.getSelected(); }
    [[nodiscard]] plat::TableView* getTableView() const { return m_table; }

    [[nodiscard]] const char* getTypeName() const override { return "PVPListLayer"; }

protected:
    PVPListLayer() = default;

    // The parts the tutorial's copy lays out its own way: the fight's cost
    // label, the opponent's name and level on a row, and the menu of a
    // row's challenge button (limited to the list's window here).
    virtual void initFightCost();
    virtual void addRowPlayer(plat::Node* cell, const pvp_rows::Player& player);
    [[nodiscard]] virtual plat::Menu* challengeMenu(plat::MenuItem* challenge);

private:
    // The uid of the opponent of row `row`, 0 when it has none.
    [[nodiscard]] unsigned int uidOfRow(int row) const;

    screen_kit::RowSelection m_selection;
    int m_rowCount = 0;
    plat::RefPtr<plat::Array> m_arPVP;
    plat::RefPtr<plat::Dictionary> m_strings;
    plat::RefPtr<plat::ProgressTimer> m_bcBar;
    plat::RefPtr<plat::LabelTTF> m_bcLabel;
    plat::TableView* m_table = nullptr;
};

void registerPVPListLayer(ScreenRegistry& registry);
