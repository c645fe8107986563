#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

// The door line of the stage-challenge modes: its progress and one reward
// row per stage, in reply order.
class TianMenData : public plat::Object {
public:
    static TianMenData* create();

    virtual int getCurProgress() const { return m_CurProgress; }
    virtual void setCurProgress(int value) { m_CurProgress = value; }
    virtual int getMaxProgress() const { return m_MaxProgress; }
    virtual void setMaxProgress(int value) { m_MaxProgress = value; }
    virtual plat::Array* getArReward() const { return m_ArReward; }
    virtual void setArReward(plat::Array* value) { m_ArReward = value; }

    // Stage-mode entry: the reward rows are emptied and refilled with `rewards`
    // (StageRewardData, in order); the array stays, empty when there are none.
    void replaceRewards(plat::Array* rewards);
    // The same from the reply's stage blocks.
    void replaceRewardsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::stage_info_block>& blocks);

protected:
    TianMenData() = default;
    bool init();

private:
    int m_CurProgress = 0;
    int m_MaxProgress = 0;
    plat::RefPtr<plat::Array> m_ArReward;
};
