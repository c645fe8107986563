#pragma once

#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

// The outcome and rewards of the current fight, filled by the fight reply
// parsers (or the tutorial) and read by the result and card info screens.
class BattleResultData : public plat::Object {
public:
    // Numbers 0, flags false, no uid, three empty dictionaries.
    static BattleResultData* create();

    virtual int getExpAdd() const { return m_ExpAdd; }
    virtual void setExpAdd(int value) { m_ExpAdd = value; }
    // Coins gained; -1 the daily coin limit is reached, -2 the total limit.
    virtual int getCoinAdd() const { return m_CoinAdd; }
    virtual void setCoinAdd(int value) { m_CoinAdd = value; }
    virtual bool getCoinFull() const { return m_CoinFull; }
    virtual void setCoinFull(bool value) { m_CoinFull = value; }
    virtual int getCashAdd() const { return m_CashAdd; }
    virtual void setCashAdd(int value) { m_CashAdd = value; }
    virtual int getSoulLampAdd() const { return m_SoulLampAdd; }
    virtual void setSoulLampAdd(int value) { m_SoulLampAdd = value; }
    virtual int getActivePointAdd() const { return m_ActivePointAdd; }
    virtual void setActivePointAdd(int value) { m_ActivePointAdd = value; }
    virtual bool getIsVictory() const { return m_IsVictory; }
    virtual void setIsVictory(bool value) { m_IsVictory = value; }
    virtual bool getIsLevelUp() const { return m_IsLevelUp; }
    virtual void setIsLevelUp(bool value) { m_IsLevelUp = value; }
    // How many of the won cards the card info screen has shown.
    virtual int getCardShowIndex() const { return m_CardShowIndex; }
    virtual void setCardShowIndex(int value) { m_CardShowIndex = value; }
    // Card uid text -> Integer result type (1 new, 2 fed, 3 already owned).
    virtual plat::Dictionary* getDtCards() const { return m_DtCards; }
    virtual void setDtCards(plat::Dictionary* value) { m_DtCards = value; }
    // Uid of the boss that awoke after the fight; null when none.
    virtual plat::String* getBossWakeUID() const { return m_BossWakeUID; }
    virtual void setBossWakeUID(plat::String* value) { m_BossWakeUID = value; }
    // Fragment id text -> fragment record won.
    virtual plat::Dictionary* getDtFragLists() const { return m_DtFragLists; }
    virtual void setDtFragLists(plat::Dictionary* value) { m_DtFragLists = value; }
    // Item id text (such as "5014") -> Integer number gained.
    virtual plat::Dictionary* getDtItemLists() const { return m_DtItemLists; }
    virtual void setDtItemLists(plat::Dictionary* value) { m_DtItemLists = value; }

protected:
    BattleResultData() = default;
    ~BattleResultData() override;
    bool init();

private:
    int m_ExpAdd = 0;
    int m_CoinAdd = 0;
    bool m_CoinFull = false;
    int m_CashAdd = 0;
    int m_SoulLampAdd = 0;
    int m_ActivePointAdd = 0;
    bool m_IsVictory = false;
    bool m_IsLevelUp = false;
    int m_CardShowIndex = 0;
    plat::RefPtr<plat::Dictionary> m_DtCards;
    plat::RefPtr<plat::String> m_BossWakeUID;
    plat::RefPtr<plat::Dictionary> m_DtFragLists;
    plat::RefPtr<plat::Dictionary> m_DtItemLists;
};
