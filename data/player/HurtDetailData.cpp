/*
 * Turns one entry of a boss fight log into an attacker record.
 */
#include "data/player/HurtDetailData.h"
#include "game_block.pb.h"

HurtDetailData* HurtDetailData::create()
{
    auto* record = new HurtDetailData;
    return plat::finishCreate(record, record->init());
}

bool HurtDetailData::init()
{
    return true;
}

HurtDetailData* HurtDetailData::createWithBlock(const google::protobuf::boss_fightlog_block& block)
{
    HurtDetailData* hurt = create();
    // Kept unsigned without a cast, unlike the numbers below.
    hurt->setUID(block.uid());
    hurt->set_Name(plat::String::create(block.nickname()));
    hurt->setIconID(static_cast<int>(block.icon_id()));
    // The block's round becomes the number of attacks, and its damage the total.
    hurt->setAttackNum(static_cast<int>(block.round()));
    hurt->setAttackTotal(static_cast<int>(block.damage()));
    return hurt;
}
