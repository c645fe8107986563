#pragma once

#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

// A card that the last raffle, compose or fragment reply gave: its uid and how
// it came (1 a new card, 2 fed into an owned card, 3 already owned).
class CardGachaData : public plat::Object {
public:
    static CardGachaData* create();
    static constexpr int kStatusNew = 1;
    static constexpr int kStatusAnnex = 2;
    static constexpr int kStatusOld = 3;

    virtual plat::String* getCardID() const { return m_CardID; }
    virtual void setCardID(plat::String* value) { m_CardID = value; }
    int getCardStatus() const { return m_CardStatus; }
    void setCardStatus(int value) { m_CardStatus = value; }

protected:
    CardGachaData() = default;
    bool init();

private:
    plat::RefPtr<plat::String> m_CardID;
    int m_CardStatus = 0;
};
