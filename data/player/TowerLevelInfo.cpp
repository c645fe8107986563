/*
 * Turns a tower level block into a new record. createWithBlock takes a fresh record from create(),
 * casts the level number to int and wraps each of the three texts in its own plat::String.
 */
#include "data/player/TowerLevelInfo.h"
#include "game_block.pb.h"

TowerLevelInfo* TowerLevelInfo::create()
{
    auto* record = new TowerLevelInfo;
    return plat::finishCreate(record, record->init());
}

bool TowerLevelInfo::init()
{
    return true;
}

TowerLevelInfo* TowerLevelInfo::createWithBlock(const google::protobuf::tower_level_info& block)
{
    TowerLevelInfo* level = create();
    level->setTower_lv(static_cast<int>(block.tower_lv()));
    level->setTowerName(plat::String::create(block.tower_name()));
    level->setTowerHeadIcons(plat::String::create(block.tower_head_icons()));
    level->setTipWords(plat::String::create(block.tip_words()));
    return level;
}
