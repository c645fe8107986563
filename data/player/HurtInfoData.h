#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

// The damage log of a boss, one HurtDetailData per attacker in reply order.
class HurtInfoData : public plat::Object {
public:
    static HurtInfoData* create();

    virtual plat::Array* getArHurt() const { return m_ArHurt; }
    virtual void setArHurt(plat::Array* value) { m_ArHurt = value; }

protected:
    HurtInfoData() = default;
    bool init();

private:
    plat::RefPtr<plat::Array> m_ArHurt;
};
