/*
 * Carries the name and number of a drawn fragment; with no message factory here, whoever calls
 * create has to set both values, and the number reads 0 until then.
 */
#pragma once

#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

// The fragment that the last raffle draw gave.
class RaffleFragData : public plat::Object {
public:
    static RaffleFragData* create();

    virtual plat::String* getFragName() const { return m_FragName; }
    virtual void setFragName(plat::String* value) { m_FragName = value; }
    virtual int getFragNum() const { return m_FragNum; }
    virtual void setFragNum(int value) { m_FragNum = value; }

protected:
    RaffleFragData() = default;
    bool init();

private:
    plat::RefPtr<plat::String> m_FragName;
    int m_FragNum = 0;
};
