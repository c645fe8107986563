/*
 * Holds a rule's id and texts together with a list of rewards.
 */
#include "data/TianGongData.h"

TianGongData* TianGongData::create()
{
    auto* record = new TianGongData;
    return plat::finishCreate(record, record->init());
}

bool TianGongData::init()
{
    m_ArReward = plat::Array::create();
    return true;
}

void TianGongData::replaceRewards(plat::Array* rewards)
{
    if (!m_ArReward)
        m_ArReward = plat::Array::create();
    // The array is refilled in place, so `rewards` must not be this same array: it would be
    // emptied before the copy.
    m_ArReward->removeAllObjects();
    m_ArReward->addObjectsFromArray(rewards);
}

void TianGongData::setRule(int ruleId, plat::String* name, plat::String* desc)
{
    setRuleID(ruleId);
    setRuleName(name);
    setRuleDesc(desc);
}
