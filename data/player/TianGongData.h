#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

// The sky line of the stage-challenge modes: progress, reward rows and the
// troop rule that the line imposes.
class TianGongData : public plat::Object {
public:
    static TianGongData* create();

    virtual int getCurProgress() const { return m_CurProgress; }
    virtual void setCurProgress(int value) { m_CurProgress = value; }
    virtual int getMaxProgress() const { return m_MaxProgress; }
    virtual void setMaxProgress(int value) { m_MaxProgress = value; }
    virtual plat::Array* getArReward() const { return m_ArReward; }
    virtual void setArReward(plat::Array* value) { m_ArReward = value; }
    virtual int getRuleID() const { return m_RuleID; }
    virtual void setRuleID(int value) { m_RuleID = value; }
    virtual plat::String* getRuleName() const { return m_RuleName; }
    virtual void setRuleName(plat::String* value) { m_RuleName = value; }
    virtual plat::String* getRuleDesc() const { return m_RuleDesc; }
    virtual void setRuleDesc(plat::String* value) { m_RuleDesc = value; }

    // As TianMenData::replaceRewards.
    void replaceRewards(plat::Array* rewards);
    // A reply that carries a rule replaces the stored one; a reply without one
    // does not call this, so the previous rule stays.
    void setRule(int ruleId, plat::String* name, plat::String* desc);
    // The same from the reply's stage blocks.
    void replaceRewardsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::stage_info_block>& blocks);
    // The rule of a reply that carries one.
    void setRuleWithBlock(const google::protobuf::stage_rule_block& block);

protected:
    TianGongData() = default;
    bool init();

private:
    int m_CurProgress = 0;
    int m_MaxProgress = 0;
    plat::RefPtr<plat::Array> m_ArReward;
    int m_RuleID = 0;
    plat::RefPtr<plat::String> m_RuleName;
    plat::RefPtr<plat::String> m_RuleDesc;
};
