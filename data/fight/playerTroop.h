#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

class playerCardDetail;

// One fighting side made of cards (the player, another player or a tower
// floor). The side's HP is one pool: `HpMax` is also its HP at the start.
class playerTroop : public plat::Object {
public:
    // An empty card array, everything else 0 or none.
    static playerTroop* create();

    // playerCardDetail objects in troop order.
    virtual plat::Array* getArCards() const { return m_ArCards; }
    virtual void setArCards(plat::Array* value) { m_ArCards = value; }
    virtual int getHpMax() const { return m_HpMax; }
    virtual void setHpMax(int value) { m_HpMax = value; }
    virtual int getIconID() const { return m_IconID; }
    virtual void setIconID(int value) { m_IconID = value; }
    virtual int getIconStatus() const { return m_IconStatus; }
    virtual void setIconStatus(int value) { m_IconStatus = value; }
    virtual plat::String* get_Name() const { return m_Name; }
    virtual void set_Name(plat::String* value) { m_Name = value; }
    // Combo ids as texts; null when the side has none.
    virtual plat::Array* getArCombs() const { return m_ArCombs; }
    virtual void setArCombs(plat::Array* value) { m_ArCombs = value; }

    // Lookups by card type id; with two cards of one type the first wins.
    [[nodiscard]] playerCardDetail* getCardByID(int id) const;
    [[nodiscard]] int getCardIndex(int id) const;  // -1 when absent
    // The index after that card's, the last wrapping to 0; -1 when absent.
    [[nodiscard]] int getNextCardIndex(int id) const;
    [[nodiscard]] playerCardDetail* getNextCardByID(int id) const;  // null when absent
    // The card at `index`, null outside the array (no log line).
    [[nodiscard]] playerCardDetail* getCardAtIndex(int index) const;

protected:
    playerTroop() = default;
    ~playerTroop() override;
    bool init();

private:
    plat::RefPtr<plat::Array> m_ArCards;
    int m_HpMax = 0;
    int m_IconID = 0;
    int m_IconStatus = 0;
    plat::RefPtr<plat::String> m_Name;
    plat::RefPtr<plat::Array> m_ArCombs;
};
