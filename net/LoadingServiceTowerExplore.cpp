#include "net/LoadingService.h"

#include "net/RequestEnvelope.h"
#include "platform/base/Log.h"

using google::protobuf::boss_tower_block;
using google::protobuf::game_block;
using google::protobuf::tower_enter_block;

void LoadingService::RequestForEnterBattleMainUI()
{
    plat::log("LoadingService::RequestForEnterBattleMainUI: not built yet");
}

void LoadingService::RequestForEnterBigBattleUIWithBigBattleID(int)
{
    plat::log("LoadingService::RequestForEnterBigBattleUIWithBigBattleID: not built yet");
}

void LoadingService::RequestForEnterSubBattleUIWithBigBattleID(int, int)
{
    plat::log("LoadingService::RequestForEnterSubBattleUIWithBigBattleID: not built yet");
}

void LoadingService::RequestForEnterNextSUbBattleUIWithSubBattleID(int)
{
    plat::log("LoadingService::RequestForEnterNextSUbBattleUIWithSubBattleID: not built yet");
}

void LoadingService::RequestForEnterTowerMainUI()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_BOSS_TOWER);
    boss_tower_block* tower = request.game().mutable_mboss_tower_block();
    tower->set_type(boss_tower_block::MSG_TOWER_ENTER);
    tower->mutable_mtower_enter_block()->set_type(tower_enter_block::MSG_TOWER_ENTER_REQUEST);
    request.send();
}

void LoadingService::RequestForFightTowerBossWithBossID(int)
{
    plat::log("LoadingService::RequestForFightTowerBossWithBossID: not built yet");
}

void LoadingService::RequestForTowerBossInfo(int)
{
    plat::log("LoadingService::RequestForTowerBossInfo: not built yet");
}
