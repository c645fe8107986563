#pragma once

#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

class logData;

// One round block of a fight: player 1's action and player 2's answer. The
// second is null when the fight ended on player 1's action.
//
// Made by plain construction (`new aniBlock()`), both logs null; the maker
// owns the first reference.
class aniBlock : public plat::Object {
public:
    aniBlock();

    virtual logData* getLog1() const;
    virtual void setLog1(logData* value);
    virtual logData* getLog2() const;
    virtual void setLog2(logData* value);

protected:
    ~aniBlock() override;

private:
    plat::RefPtr<logData> m_Log1;
    plat::RefPtr<logData> m_Log2;
};
