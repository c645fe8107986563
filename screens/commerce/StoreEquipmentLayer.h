#pragma once

#include "app/PopBoxDelegate.h"
#include "platform/base/Color3B.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "platform/scene/LayerColor.h"

#include <string>
#include <vector>

class ScreenRegistry;

namespace plat {
class Dictionary;
class DrawList;
class LabelTTF;
class MenuItem;
class MenuItemSprite;
class Sprite;
}  // namespace plat

// The store's one-line ticker: the bulletin's lines, each sliding down into
// a clipped strip and staying 3 s; a line is segments "N#text" split at
// "|", N the colour code.
class BulletinMallLayer : public plat::Layer {
public:
    static constexpr float kStep = 40.0f;

    static BulletinMallLayer* create();
    BulletinMallLayer* initWithBulletin(const char* text, float width, float height);
    void parseString(const std::string& text);
    [[nodiscard]] static plat::Color3B labelFontColor(int code);
    void playScrollAction(plat::Node* container);
    void onEnterTransitionDidFinish() override;
    void visit(plat::DrawList& list) const override;

    [[nodiscard]] int getLineCount() const { return m_lines; }
    [[nodiscard]] plat::Node* getContainer() const { return m_container; }

    [[nodiscard]] const char* getTypeName() const override { return "BulletinMallLayer"; }

protected:
    BulletinMallLayer() = default;

private:
    void scrollStep();

    plat::Size m_clip;
    plat::Node* m_container = nullptr;
    int m_lines = 0;
    int m_counter = -1;
};

// The equipment store (1061): six server-chosen goods, a detail panel with
// the buy button, a paid refresh, the next refresh's time or the stock's
// countdown, the currency bar and the bulletin ticker.
class StoreEquipmentLayer : public plat::LayerColor, public PopBoxDelegate {
public:
    static constexpr int kBuyTag = 10;
    static constexpr int kRefreshTag = 11;
    static constexpr int kGoodsMenuTag = 12;

    static StoreEquipmentLayer* initWithType(int storeType, bool expired);
    ~StoreEquipmentLayer() override;

    void EquipBuySuccess(bool bought);
    void popBoxCallBack(int buttonTag, int boxTag) override;
    void onItemBgClick(plat::Object* sender);
    void showItemDetailed(int id, int num, int priceType, int price);
    void hideItemDetailed();
    void onButtonBuyClick(plat::Object* sender);
    void onRefreshBtClick(plat::Object* sender);
    void onBackClick(plat::Object* sender);
    void onKeyBack() override;
    void updateRestore(float elapsed);
    void onEnterTransitionDidFinish() override;

    // The clock's text for the store type, the mall's NextTime and the
    // device time in seconds.
    [[nodiscard]] static std::string NextRefreshTime(int storeType, int nextTime, long long now,
                                                     const plat::Dictionary* strings);
    [[nodiscard]] static int getMoney(int itemId);

    [[nodiscard]] int getShownId() const { return m_shownId; }
    [[nodiscard]] int getSelectedSlot() const { return m_selected; }
    [[nodiscard]] plat::MenuItemSprite* getBuyButton() const { return m_buy; }

    [[nodiscard]] const char* getTypeName() const override { return "StoreEquipmentLayer"; }

protected:
    StoreEquipmentLayer() = default;

private:
    bool init(int storeType, bool expired);
    using LayerColor::init;
    void createRefreshBt();
    void updateStoreInterface();
    void CreateMenuItem(plat::Node* menu, int index);
    void showBottomCash();
    void BottomCashUpdate();
    void expiredTips(float elapsed);
    [[nodiscard]] std::string text(const char* key) const;
    [[nodiscard]] std::string goodsName(int id) const;

    int m_type = 1;
    bool m_expired = false;
    plat::RefPtr<plat::Dictionary> m_strings;
    plat::Sprite* m_shop = nullptr;
    plat::Sprite* m_detail = nullptr;
    plat::Node* m_detailParts = nullptr;
    plat::MenuItemSprite* m_buy = nullptr;
    int m_shownId = -1;
    int m_selected = -1;
    plat::MenuItem* m_refresh = nullptr;
    plat::LabelTTF* m_refreshCost = nullptr;
    plat::LabelTTF* m_refreshCount = nullptr;
    plat::LabelTTF* m_clock = nullptr;
    plat::LabelTTF* m_money[3] = {};
};

void registerStoreEquipmentLayer(ScreenRegistry& registry);
