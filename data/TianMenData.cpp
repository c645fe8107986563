/*
 * Holds a list of rewards that is replaced as a whole.
 */
#include "data/TianMenData.h"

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
    // Emptied and refilled in place; passing this same array in would lose its contents.
    m_ArReward->removeAllObjects();
    m_ArReward->addObjectsFromArray(rewards);
}
