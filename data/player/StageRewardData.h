#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"

// The reward of one stage of a stage-challenge line (a `stage_info_block`).
class StageRewardData : public plat::Object {
public:
    static StageRewardData* create();
    // The reward row fill (the block's life-coin id is not kept).
    static StageRewardData* createWithBlock(const google::protobuf::stage_info_block& block);

    virtual int getIdx() const { return m_Idx; }
    virtual void setIdx(int value) { m_Idx = value; }
    virtual int getLifeCoin() const { return m_LifeCoin; }
    virtual void setLifeCoin(int value) { m_LifeCoin = value; }
    virtual int getCash() const { return m_Cash; }
    virtual void setCash(int value) { m_Cash = value; }
    virtual int getExp() const { return m_Exp; }
    virtual void setExp(int value) { m_Exp = value; }

protected:
    StageRewardData() = default;
    bool init();

private:
    int m_Idx = 0;
    int m_LifeCoin = 0;
    int m_Cash = 0;
    int m_Exp = 0;
};
