/*
 * Makes the reward rows that TianGongData and TianMenData collect, one row for each
 * stage_info_block.
 */
#include "data/player/StageRewardData.h"
#include "game_block.pb.h"

StageRewardData* StageRewardData::create()
{
    auto* record = new StageRewardData;
    return plat::finishCreate(record, record->init());
}

bool StageRewardData::init()
{
    return true;
}

StageRewardData* StageRewardData::createWithBlock(const google::protobuf::stage_info_block& block)
{
    StageRewardData* row = create();
    // The index comes from the message's progress_num, not from the row's position in the reply.
    row->setIdx(static_cast<int>(block.progress_num()));
    row->setLifeCoin(static_cast<int>(block.life_coin_num()));
    row->setCash(static_cast<int>(block.cash_add()));
    row->setExp(static_cast<int>(block.exp_add()));
    return row;
}
