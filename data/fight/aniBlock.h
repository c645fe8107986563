#pragma once

#include "platform/base/Object.h"
#include "platform/base/RecycledBlocks.h"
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

    // A fight holds hundreds; their memory is recycled.
    static void* operator new(std::size_t size) { return plat::RecycledBlocks<aniBlock>::take(size); }
    static void operator delete(void* block, std::size_t size) { plat::RecycledBlocks<aniBlock>::give(block, size); }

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
