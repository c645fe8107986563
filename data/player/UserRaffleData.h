#pragma once

#include "data/player/RaffleFragData.h"
#include "data/player/RaffleInfo.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

// The raffle pots: their ids as decimal texts in reply order, each pot
// keyed by the decimal id, and the fragment of the last draw.
class UserRaffleData : public plat::Object {
public:
    static UserRaffleData* create();

    virtual plat::Array* getArRaffles() const { return m_ArRaffles; }
    virtual void setArRaffles(plat::Array* value) { m_ArRaffles = value; }
    virtual plat::Dictionary* getDtItems() const { return m_DtItems; }
    virtual void setDtItems(plat::Dictionary* value) { m_DtItems = value; }
    virtual plat::Dictionary* getDtRaffleInfo() const { return m_DtRaffleInfo; }
    virtual void setDtRaffleInfo(plat::Dictionary* value) { m_DtRaffleInfo = value; }
    virtual int getCurRaffleIndex() const { return m_CurRaffleIndex; }
    virtual void setCurRaffleIndex(int value) { m_CurRaffleIndex = value; }
    virtual int getCurRaffleId() const { return m_CurRaffleId; }
    virtual void setCurRaffleId(int value) { m_CurRaffleId = value; }
    virtual RaffleFragData* getFragInfoData() const { return m_FragInfoData; }
    virtual void setFragInfoData(RaffleFragData* value) { m_FragInfoData = value; }

    // A raffle-entry reply on an existing record: the pot list and both
    // dictionaries are emptied and the fragment record dropped.
    void resetForEntry();
    // Appends a pot: its id text to ArRaffles and the pot under that id.
    void addRaffle(RaffleInfo* raffle);
    // Tutorial: the pot list gets the one id "1".
    void initForNewUser();

protected:
    UserRaffleData() = default;
    bool init();

private:
    plat::RefPtr<plat::Array> m_ArRaffles;
    plat::RefPtr<plat::Dictionary> m_DtItems;
    plat::RefPtr<plat::Dictionary> m_DtRaffleInfo;
    int m_CurRaffleIndex = 0;
    int m_CurRaffleId = 0;
    plat::RefPtr<RaffleFragData> m_FragInfoData;
};
