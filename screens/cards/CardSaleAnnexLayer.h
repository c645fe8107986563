#pragma once

#include "app/PopBoxDelegate.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "platform/scroll/TableViewDataSource.h"
#include "platform/scroll/TableViewDelegate.h"

#include <string>

class ScreenRegistry;

namespace plat {
class Array;
class Dictionary;
class LabelTTF;
class MenuItem;
class ProgressTimer;
class Sprite;
class String;
class TableView;
}  // namespace plat

// The annex tab: feeds the picked materials into the picked main card. The
// picks are the card collection's own (`MainUID`, `ArAnnexSub`): a row
// deleted here leaves the selection too. One annex request; its reply
// opens the card info screen on the main card.
class CardAnnexLayer : public plat::Layer,
                       public plat::TableViewDataSource,
                       public plat::TableViewDelegate,
                       public PopBoxDelegate {
public:
    static constexpr const char* kStrings = "font/card_strings.xml";
    static constexpr int kConfirmTag = 500;

    static CardAnnexLayer* create();
    ~CardAnnexLayer() override;
    CardAnnexLayer* initWithCard(plat::String* mainUid, plat::Array* materials);

    void onAnnexClick(plat::Object* sender);
    void onSelMainClick(plat::Object* sender);
    void onSelAnnexClick(plat::Object* sender);
    void onAnnexTabClick(plat::Object* sender);
    void onSaleTabClick(plat::Object* sender);
    void btDelClicked(plat::Object* sender);
    void popBoxCallBack(int buttonTag, int boxTag) override;
    void onEnterTransitionDidFinish() override;

    // The feed's cash: the "cost" of each material's level.
    [[nodiscard]] int getPayCash() const;
    bool checkForRareCard();
    bool checkForSkillUp();
    [[nodiscard]] bool checkForLevelMaxUp() const;

    [[nodiscard]] plat::Array* getarAnnex() const { return m_annex.get(); }
    void setarAnnex(plat::Array* materials) { m_annex = materials; }
    [[nodiscard]] plat::String* getAnnexCardUID() const { return m_mainUid.get(); }
    void setAnnexCardUID(plat::String* uid) { m_mainUid = uid; }
    [[nodiscard]] unsigned int getRowCount() const { return m_rows; }

    plat::Size cellSizeForTable(plat::TableView* table) override;
    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(plat::TableView* table) override;
    void tableCellTouched(plat::TableView*, plat::TableViewCell*) override { }

    [[nodiscard]] const char* getTypeName() const override { return "CardAnnexLayer"; }

protected:
    CardAnnexLayer() = default;

private:
    void initUI();
    void initMainCard();
    void initAnnexCard();
    void showMaterialFrame(bool shown);
    [[nodiscard]] std::string text(const char* key) const;

    plat::RefPtr<plat::Array> m_annex;
    plat::RefPtr<plat::String> m_mainUid;
    plat::RefPtr<plat::Dictionary> m_strings;
    unsigned int m_rows = 0;
    plat::RefPtr<plat::TableView> m_table;
    plat::ProgressTimer* m_expBar = nullptr;
    plat::LabelTTF* m_rareWarning = nullptr;
    plat::LabelTTF* m_cost = nullptr;
    plat::MenuItem* m_mainItem = nullptr;
    plat::MenuItem* m_frameItem = nullptr;
    plat::MenuItem* m_materialFrame = nullptr;
    plat::LabelTTF* m_mainHint = nullptr;
    plat::LabelTTF* m_materialHint = nullptr;
    plat::Sprite* m_levelMaxUp = nullptr;
};

// The sale tab: sells the picked cards (`ArAnnexSale`, shared as above).
class CardSaleLayer : public plat::Layer,
                      public plat::TableViewDataSource,
                      public plat::TableViewDelegate,
                      public PopBoxDelegate {
public:
    static constexpr int kConfirmTag = 500;

    static CardSaleLayer* create();
    ~CardSaleLayer() override;
    CardSaleLayer* initWithSaleArray(plat::Array* cards);

    void onSaleClick(plat::Object* sender);
    void onSelSaleClick(plat::Object* sender);
    void onAnnexTabClick(plat::Object* sender);
    void onSaleTabClick(plat::Object* sender);
    void btDelClicked(plat::Object* sender);
    void popBoxCallBack(int buttonTag, int boxTag) override;
    void onEnterTransitionDidFinish() override;

    // "sold" of each card's level plus "sale_price" of its type.
    [[nodiscard]] int getPayCash() const;
    bool checkForRareCard();

    [[nodiscard]] plat::Array* getarSale() const { return m_sale.get(); }
    void setarSale(plat::Array* cards) { m_sale = cards; }
    [[nodiscard]] unsigned int getRowCount() const { return m_rows; }

    plat::Size cellSizeForTable(plat::TableView* table) override;
    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(plat::TableView* table) override;
    void tableCellTouched(plat::TableView*, plat::TableViewCell*) override { }

    [[nodiscard]] const char* getTypeName() const override { return "CardSaleLayer"; }

protected:
    CardSaleLayer() = default;

private:
    void initUI();
    void showFrame(bool shown);

    plat::RefPtr<plat::Array> m_sale;
    plat::RefPtr<plat::Dictionary> m_strings;
    unsigned int m_rows = 0;
    plat::RefPtr<plat::TableView> m_table;
    plat::LabelTTF* m_rareWarning = nullptr;
    plat::LabelTTF* m_price = nullptr;
    plat::MenuItem* m_frameItem = nullptr;
    plat::LabelTTF* m_hint = nullptr;
};

// The annex and sale screen: the two panels as tabs, id 1023 while the
// annex shows and 1024 while the sale does, kept on top of the screen
// stack so that going back returns to the tab last open.
class CardSaleAnnexLayer : public plat::Layer {
public:
    static CardSaleAnnexLayer* create();
    ~CardSaleAnnexLayer() override;
    bool init() override;
    using Layer::init;
    // 1024 the sale tab, 1023 the annex tab; other ids change nothing.
    CardSaleAnnexLayer* initWithType(int id);

    void ChangeToAnnex();
    void ChangeToSale();
    void onBackClick(plat::Object* sender);
    void onKeyBack() override;

    [[nodiscard]] CardAnnexLayer* getAnnexPanel() const { return m_annex; }
    [[nodiscard]] CardSaleLayer* getSalePanel() const { return m_sale; }

    [[nodiscard]] const char* getTypeName() const override { return "CardSaleAnnexLayer"; }

protected:
    CardSaleAnnexLayer() = default;

private:
    void initBG();
    void initForGuide();

    CardAnnexLayer* m_annex = nullptr;
    CardSaleLayer* m_sale = nullptr;
};

void registerCardSaleAnnexLayer(ScreenRegistry& registry);
