#pragma once

#include "data/player/HurtInfoData.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

// The hit points of a boss, the BC a fight against it costs and its damage
// log.
class BehemothDetailData : public plat::Object {
public:
    static BehemothDetailData* create();

    virtual int getCurHP() const { return m_CurHP; }
    virtual void setCurHP(int value) { m_CurHP = value; }
    virtual int getPower() const { return m_Power; }
    virtual void setPower(int value) { m_Power = value; }
    virtual HurtInfoData* getHurtData() const { return m_HurtData; }
    virtual void setHurtData(HurtInfoData* value) { m_HurtData = value; }
    virtual int getMaxHP() const { return m_MaxHP; }
    virtual void setMaxHP(int value) { m_MaxHP = value; }

protected:
    BehemothDetailData() = default;
    bool init();

private:
    int m_CurHP = 0;
    int m_Power = 0;
    plat::RefPtr<HurtInfoData> m_HurtData;
    int m_MaxHP = 0;
};
