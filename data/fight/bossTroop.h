#pragma once

#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

class playerCardDetail;

// The boss side of a fight: a tower boss (type 1, also the tutorial's first
// fight) or a behemoth (type 2).
class bossTroop : public plat::Object {
public:
    // Numbers 0, a fresh empty boss card, not high.
    static bossTroop* create();

    virtual int getBossID() const { return m_BossID; }
    virtual void setBossID(int value) { m_BossID = value; }
    virtual int getBossLevel() const { return m_BossLevel; }
    virtual void setBossLevel(int value) { m_BossLevel = value; }
    virtual int getBeginHP() const { return m_BeginHP; }
    virtual void setBeginHP(int value) { m_BeginHP = value; }
    virtual int getMaxHP() const { return m_MaxHP; }
    virtual void setMaxHP(int value) { m_MaxHP = value; }
    virtual playerCardDetail* getBCard() const;
    virtual void setBCard(playerCardDetail* value);
    virtual bool getIsHigh() const { return m_IsHigh; }
    virtual void setIsHigh(bool value) { m_IsHigh = value; }
    virtual int getBossType() const { return m_BossType; }
    virtual void setBossType(int value) { m_BossType = value; }

protected:
    bossTroop();
    ~bossTroop() override;
    bool init();

private:
    int m_BossID = 0;
    int m_BossLevel = 0;
    int m_BeginHP = 0;
    int m_MaxHP = 0;
    plat::RefPtr<playerCardDetail> m_BCard;
    bool m_IsHigh = false;
    int m_BossType = 0;
};
