/*
 * Maintains the reward rows of a stage-challenge line, turning stage blocks into StageRewardData
 * rows and swapping them in for the previous ones.
 */
#include "data/player/TianMenData.h"

#include "data/player/StageRewardData.h"
#include "game_block.pb.h"

TianMenData* TianMenData::create()
{
    auto* record = new TianMenData;
    return plat::finishCreate(record, record->init());
}

bool TianMenData::init()
{
    m_ArReward = plat::Array::create();
    return true;
}

void TianMenData::replaceRewards(plat::Array* rewards)
{
    if (!m_ArReward)
        m_ArReward = plat::Array::create();
    // The held array is emptied and refilled, not exchanged, so earlier results of getArReward
    // show the new rows. For the same reason the argument must be a different array from the held
    // one.
    m_ArReward->removeAllObjects();
    m_ArReward->addObjectsFromArray(rewards);
}

void TianMenData::replaceRewardsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::stage_info_block>& blocks)
{
    plat::Array* rows = plat::Array::createWithCapacity(static_cast<std::size_t>(blocks.size()));
    for (const google::protobuf::stage_info_block& block : blocks)
        rows->addObject(StageRewardData::createWithBlock(block));
    replaceRewards(rows);
}
