/*
 * Makes empty boss records and refills one from a boss-info block through its setters, casting
 * each number to int. A refill gives the record a new name string and leaves the string it held
 * before unedited.
 */
#include "data/player/TowerBossInfo.h"
#include "game_block.pb.h"

TowerBossInfo* TowerBossInfo::create()
{
    auto* record = new TowerBossInfo;
    return plat::finishCreate(record, record->init());
}

bool TowerBossInfo::init()
{
    return true;
}

void TowerBossInfo::fillWithBlock(const google::protobuf::tower_boss_info& block)
{
    setBossId(static_cast<int>(block.boss_id()));
    setBossName(plat::String::create(block.boss_name()));
    setBossCardType(static_cast<int>(block.boss_card_type()));
    setTower_lv(static_cast<int>(block.tower_lv()));
    setBoss_lv(static_cast<int>(block.boss_lv()));
    setBoss_hp(static_cast<int>(block.boss_hp()));
    setUsed_bc(static_cast<int>(block.used_bc()));
}
