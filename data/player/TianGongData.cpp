/*
 * Maintains the reward rows and the troop rule of the sky line. Stage blocks become
 * StageRewardData rows in a temporary array, which replaceRewards then copies into the array held
 * by the record. The rule takes a separate path, so updating one leaves the other as it was.
 */
#include "data/player/TianGongData.h"

#include "data/player/StageRewardData.h"
#include "game_block.pb.h"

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
    // setArReward may have stored null, so the array is created again if needed.
    if (!m_ArReward)
        m_ArReward = plat::Array::create();
    m_ArReward->removeAllObjects();
    m_ArReward->addObjectsFromArray(rewards);
}

void TianGongData::setRule(int ruleId, plat::String* name, plat::String* desc)
{
    setRuleID(ruleId);
    setRuleName(name);
    setRuleDesc(desc);
}

void TianGongData::replaceRewardsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::stage_info_block>& blocks)
{
    // Reserves room for one row per block; an empty reply gives no rows and so clears the old
    // rewards.
    plat::Array* rows = plat::Array::createWithCapacity(static_cast<std::size_t>(blocks.size()));
    for (const google::protobuf::stage_info_block& block : blocks)
        rows->addObject(StageRewardData::createWithBlock(block));
    replaceRewards(rows);
}

void TianGongData::setRuleWithBlock(const google::protobuf::stage_rule_block& block)
{
    setRule(static_cast<int>(block.rule_id()), plat::String::create(block.rule_name()), plat::String::create(block.rule_desc()));
}
