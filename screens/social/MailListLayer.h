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
class LabelTTF;
class MenuItem;
class Sprite;
class TableView;
}  // namespace plat

// The mail screen (1031): tab 1 the mail with its attachments, tab 2 the
// messages friends sent; oldest at the bottom, the newest (top) row
// selected. A second tap on the selected row takes its attachment or marks
// the message read; a taken or read row does nothing.
class MailListLayer : public plat::Layer, public plat::TableViewDataSource, public plat::TableViewDelegate {
public:
    static constexpr const char* kStrings = "font/Mail_strings.xml";

    // What a mail attachment is by its item id.
    enum class Attachment { Card, Item, Fragment, Equipment };
    [[nodiscard]] static Attachment attachmentOf(int itemId);

    static MailListLayer* create();
    bool init() override;
    ~MailListLayer() override;
    MailListLayer* initWithType(int tab);

    virtual plat::Array* getarMail() const { return m_arMail.get(); }
    virtual void setarMail(plat::Array* value) { m_arMail = value; }
    virtual plat::Dictionary* getXmlstring() const { return m_strings.get(); }
    virtual void setXmlstring(plat::Dictionary* value) { m_strings = value; }

    plat::Size cellSizeForTable(plat::TableView* table) override;
    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(plat::TableView* table) override;
    void tableCellTouched(plat::TableView* table, plat::TableViewCell* cell) override;
    void scrollViewDidScroll(plat::ScrollView*) override {}
    void scrollViewDidZoom(plat::ScrollView*) override {}

    void updateMailListUI(float dt);
    void scheduleUpdate();
    void updateButton();
    void sortTable();
    // The taken (mail) or read (message) flag of a row's record.
    [[nodiscard]] bool checkGetStatus(unsigned int row) const;
    void selectedCell(unsigned int row);

    void onMailListClick(plat::Object* sender);
    void onTalkListClick(plat::Object* sender);
    void onGetMailClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void onKeyBack() override;

    [[nodiscard]] int getTab() const { return m_tab; }
    [[nodiscard]] int getSelected() const { return m_selection.getSelected(); }
    [[nodiscard]] int getRowCount() const { return m_rowCount; }
    [[nodiscard]] plat::TableView* getTable() const { return m_table; }

    [[nodiscard]] const char* getTypeName() const override { return "MailListLayer"; }

protected:
    MailListLayer() = default;

private:
    void initTexture();
    void initUI();
    void initTableView();
    void writeCounts();
    [[nodiscard]] const plat::Object* recordAt(unsigned int row) const;
    void setMark(plat::Node* cell, unsigned int row, bool selected) const;
    void addAttachmentIcon(plat::Node* cell, int itemId, int count) const;

    int m_tab = 1;
    screen_kit::RowSelection m_selection;
    int m_rowCount = 0;
    plat::RefPtr<plat::Array> m_arMail;
    plat::RefPtr<plat::Dictionary> m_strings;
    plat::LabelTTF* m_coins = nullptr;
    plat::LabelTTF* m_cards = nullptr;
    plat::LabelTTF* m_tips = nullptr;
    plat::TableView* m_table = nullptr;
    plat::Sprite* m_cardBar = nullptr;
    plat::MenuItem* m_takeAll = nullptr;
};

void registerMailListLayer(ScreenRegistry& registry);
