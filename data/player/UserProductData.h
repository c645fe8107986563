#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

// The player's currencies, soul lamp and items. `DtItems` holds the item
// counts as integer objects keyed by the decimal item id.
class UserProductData : public plat::Object {
public:
    static UserProductData* create();
    // Item ids with a field of their own.
    static constexpr int kItemCash = 5001;
    static constexpr int kItemCoin = 5002;
    static constexpr int kItemSoul = 5003;
    static constexpr int kItemSoulLampPlus = 5005;
    static constexpr int kItemStaminaMedicine = 5009;
    static constexpr int kItemPowerMedicine = 5010;
    static constexpr int kItemSkillRouleau = 5014;
    static constexpr int kItemLevelStone = 5015;

    virtual int getSkillRouleau() const { return m_SkillRouleau; }
    virtual void setSkillRouleau(int value) { m_SkillRouleau = value; }
    virtual int getLevelStone() const { return m_LevelStone; }
    virtual void setLevelStone(int value) { m_LevelStone = value; }
    virtual int getStaminaMedicament() const { return m_StaminaMedicament; }
    virtual void setStaminaMedicament(int value) { m_StaminaMedicament = value; }
    virtual int getPowerMedicament() const { return m_PowerMedicament; }
    virtual void setPowerMedicament(int value) { m_PowerMedicament = value; }
    virtual int getSoulLampEffect() const { return m_SoulLampEffect; }
    virtual void setSoulLampEffect(int value) { m_SoulLampEffect = value; }
    virtual int getSoulLamp() const { return m_SoulLamp; }
    virtual void setSoulLamp(int value) { m_SoulLamp = value; }
    virtual int getSoulLampPlus() const { return m_SoulLampPlus; }
    virtual void setSoulLampPlus(int value) { m_SoulLampPlus = value; }
    virtual int getSoul() const { return m_Soul; }
    virtual void setSoul(int value) { m_Soul = value; }
    virtual int getCash() const { return m_Cash; }
    virtual void setCash(int value) { m_Cash = value; }
    virtual int getCoin() const { return m_Coin; }
    virtual void setCoin(int value) { m_Coin = value; }
    virtual bool getIsFirst() const { return m_IsFirst; }
    virtual void setIsFirst(bool value) { m_IsFirst = value; }
    virtual int getCoinMax() const { return m_CoinMax; }
    virtual void setCoinMax(int value) { m_CoinMax = value; }
    virtual plat::Dictionary* getDtItems() const { return m_DtItems; }
    virtual void setDtItems(plat::Dictionary* value) { m_DtItems = value; }

    // The count under the item's decimal id; 0 when absent.
    [[nodiscard]] int getItemCount(int itemId) const;
    // Stores a count under the item's decimal id (a new integer object).
    void setItemCount(int itemId, int count);
    // Item count store: `count` is the player's new total. 5001 cash, 5002
    // coin, 5003 soul and 5005 soul lamp plus go to their fields only; 5014 skill
    // scrolls and 5015 level stones to their fields and the item counts; any
    // other id to the item counts.
    void storeItem(int itemId, int count);
    // The same for each item block of a reply, in order.
    void storeItemsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::item_block>& items);
    // Stage fight reward: `gain` is added to what the player has, by the same
    // ids; returns the new total.
    int addItemGain(int itemId, int gain);
    // Player resources: cash, coin, soul, soul lamp plus, first-use flag, soul lamp.
    void fillWithResBlock(const google::protobuf::player_res_block& block);
    // Player items: the medicines, level stones, skill scrolls and soul lamp
    // effect, and the item counts "5009", "5010", "5014" to "5023" and "5999".
    void fillWithPropsBlock(const google::protobuf::player_props_block& block);

protected:
    UserProductData() = default;
    bool init();

private:
    int m_SkillRouleau = 0;
    int m_LevelStone = 0;
    int m_StaminaMedicament = 0;
    int m_PowerMedicament = 0;
    int m_SoulLampEffect = 0;
    int m_SoulLamp = 0;
    int m_SoulLampPlus = 0;
    int m_Soul = 0;
    int m_Cash = 0;
    int m_Coin = 0;
    bool m_IsFirst = false;
    int m_CoinMax = 0;
    plat::RefPtr<plat::Dictionary> m_DtItems;
};
