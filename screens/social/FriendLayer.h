#pragma once

#include "Classes/Common/AlertViewInputDelegate.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "platform/scroll/TableViewDataSource.h"
#include "platform/scroll/TableViewDelegate.h"
#include "screens/common/ScreenKit.h"

#include <string>

class CCRadioMenu;
class CursorTextTTF;
class ScreenRegistry;

namespace plat {
class LabelTTF;
class MenuItem;
class Sprite;
class TableView;
}  // namespace plat

// The friends screen (1017): tab 1 the friends, 2 the requests received,
// 3 players the server suggests. Rows fill from the bottom, the top row
// selected; a second tap on the selected row asks for that player's info.
// The bottom buttons act on the selected row; the add button of tab 1 asks
// for an invite code and needs no row.
class FriendLayer : public plat::Layer,
                    public plat::TableViewDataSource,
                    public plat::TableViewDelegate,
                    public AlertViewInputDelegate {
public:
    static constexpr const char* kStrings = "font/Friend_strings.xml";
    static constexpr int kCodeTag = 500;
    static constexpr int kBadgeTag = 10;

    static FriendLayer* create();
    bool init() override;
    ~FriendLayer() override;
    FriendLayer* initWithType(int tab);

    virtual plat::Array* getarFriends() const { return m_arFriends.get(); }
    virtual void setarFriends(plat::Array* value) { m_arFriends = value; }
    virtual plat::Dictionary* getXmlstring() const { return m_strings.get(); }
    virtual void setXmlstring(plat::Dictionary* value) { m_strings = value; }

    plat::Size cellSizeForTable(plat::TableView* table) override;
    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(plat::TableView* table) override;
    void tableCellTouched(plat::TableView* table, plat::TableViewCell* cell) override;
    void scrollViewDidScroll(plat::ScrollView*) override {}
    void scrollViewDidZoom(plat::ScrollView*) override {}

    void alertViewInputBack(const char* text, int buttonTag, int tag) override;

    void updateUI();
    [[nodiscard]] int getCurViewType() const { return m_tab; }
    void sortTable();
    void updateButton();
    void selectedCell(plat::TableView* table, plat::TableViewCell* cell);
    // "N" + "dayTitle_2" for N whole days since the stamp (server seconds
    // at UTC+8), else "dayTitle_1"; `now` is the device's UTC clock.
    [[nodiscard]] std::string stringFromDate(long long stamp, long long now) const;
    [[nodiscard]] std::string stringFromDate(long long stamp) const;

    void onFriendListClick(plat::Object* sender);
    void onRequClick(plat::Object* sender);
    void onSearchPlayerClick(plat::Object* sender);
    void onAddClick(plat::Object* sender);
    void onDelClick(plat::Object* sender);
    void OnAddPlayerClick(plat::Object* sender);
    void onRefreshClick(plat::Object* sender);
    void OnSendMsgClick(plat::Object* sender);
    void OnSendOutClick(plat::Object* sender);
    void onBackFriendListClick(plat::Object* sender);
    void onAdd2Click(plat::Object* sender);
    void onDel2Click(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void onKeyBack() override;

    [[nodiscard]] int getSelected() const { return m_selection.getSelected(); }
    [[nodiscard]] int getRowCount() const { return m_rowCount; }
    [[nodiscard]] plat::TableView* getTable() const { return m_table; }
    [[nodiscard]] CursorTextTTF* getMessageField() const { return m_field; }

    [[nodiscard]] const char* getTypeName() const override { return "FriendLayer"; }

protected:
    FriendLayer() = default;

private:
    void initTexture();
    void initLayerButton();
    void initUI();
    void initTableView();
    void showMessage(bool shown);
    [[nodiscard]] plat::Dictionary* currentList() const;
    // The uid of a row's record on the current tab (0 when none).
    [[nodiscard]] int uidAt(int row) const;
    [[nodiscard]] bool hasSelection() const;
    void switchTab(int tab);

    int m_tab = 1;
    screen_kit::RowSelection m_selection;
    int m_rowCount = 0;
    plat::RefPtr<plat::Array> m_arFriends;
    plat::RefPtr<plat::Dictionary> m_strings;
    plat::LabelTTF* m_tips = nullptr;
    plat::LabelTTF* m_count = nullptr;
    plat::TableView* m_table = nullptr;
    plat::Sprite* m_messageBg = nullptr;
    plat::LabelTTF* m_messageTitle = nullptr;
    plat::MenuItem* m_sendOut = nullptr;
    plat::MenuItem* m_closeMessage = nullptr;
    CursorTextTTF* m_field = nullptr;
    // Send message, add (code), delete, accept, reject, add (suggested), refresh.
    plat::MenuItem* m_buttons[7] = {};
    plat::MenuItem* m_tabs[3] = {};
};

void registerFriendLayer(ScreenRegistry& registry);
