/*
 * Builds a boss progress record from a reply block. createWithBlock goes through create() first,
 * so the record has passed init and plat::finishCreate before its four fields are copied in
 * through the setters.
 */
#include "data/player/TowerBossProgressInfo.h"
#include "game_block.pb.h"

TowerBossProgressInfo* TowerBossProgressInfo::create()
{
    auto* record = new TowerBossProgressInfo;
    return plat::finishCreate(record, record->init());
}

bool TowerBossProgressInfo::init()
{
    return true;
}

TowerBossProgressInfo* TowerBossProgressInfo::createWithBlock(const google::protobuf::tower_boss_progress_block& block)
{
    TowerBossProgressInfo* boss = create();
    boss->setBossId(static_cast<int>(block.bossid()));
    boss->setIsWin(block.iswin());
    boss->setTower_lv(static_cast<int>(block.tower_lv()));
    boss->setCardType(static_cast<int>(block.card_type()));
    return boss;
}
