/*
 * Sends the requests that open the battle screens and the tower screens and start a tower fight.
 * Each function takes an envelope for one top-level game type, fills the nested blocks from the
 * outside in and hands the result over with send. A type is set at each level beside the block
 * that goes with it, and the two must be changed together. The block pointers lead into the
 * envelope's own message, so they are of use only while the local request lives. Nothing is
 * returned to the caller here.
 */
#include "net/LoadingService.h"

#include "net/RequestEnvelope.h"

using google::protobuf::bigbattle_info_block;
using google::protobuf::boss_tower_block;
using google::protobuf::game_block;
using google::protobuf::player_battle_block;
using google::protobuf::subbattle_info_block;
using google::protobuf::subbattle_next_block;
using google::protobuf::tower_boss_info_block;
using google::protobuf::tower_enter_block;
using google::protobuf::tower_fight_block;

void LoadingService::RequestForEnterBattleMainUI()
{
    // The chapter list is the wrapper alone.
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_ENTER_BATTLE);
    request.game().mutable_mplayer_battle_block()->set_type(player_battle_block::MSG_BATTLE_MAIN);
    request.send();
}

void LoadingService::RequestForEnterBigBattleUIWithBigBattleID(int bigId)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_ENTER_BATTLE);
    player_battle_block* battle = request.game().mutable_mplayer_battle_block();
    battle->set_type(player_battle_block::MSG_BATTLE_BIG);
    bigbattle_info_block* chapter = battle->mutable_mbigbattle_info_block();
    chapter->set_type(bigbattle_info_block::MSG_BIGBATTLE_ENTER_REQUEST);
    // The id is an int here and unsigned in the message. The cast leaves 7 as 7 but would turn -1
    // into 4294967295, so ids are expected to be zero or more.
    chapter->set_bigid(static_cast<unsigned>(bigId));
    request.send();
}

void LoadingService::RequestForEnterSubBattleUIWithBigBattleID(int bigId, int subId)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_ENTER_BATTLE);
    player_battle_block* battle = request.game().mutable_mplayer_battle_block();
    battle->set_type(player_battle_block::MSG_BATTLE_SUB);
    subbattle_info_block* step = battle->mutable_msubbattle_info_block();
    step->set_type(subbattle_info_block::MSG_SUBBATTLE_ENTER_REQUEST);
    step->set_subid(static_cast<unsigned>(subId));
    // The step goes out with its chapter, while the next-step request below names a step alone.
    step->set_bigid(static_cast<unsigned>(bigId));
    request.send();
}

void LoadingService::RequestForEnterNextSUbBattleUIWithSubBattleID(int subId)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_ENTER_BATTLE);
    player_battle_block* battle = request.game().mutable_mplayer_battle_block();
    battle->set_type(player_battle_block::MSG_BATTLE_SUB_NEXT);
    subbattle_next_block* next = battle->mutable_msubbattle_next_block();
    next->set_type(subbattle_next_block::MSG_SUBBATTLE_NEXT_REQUEST);
    // This id sits one level deeper than in the other battle requests, in a request message inside
    // the block and not on the block itself.
    next->mutable_msubbattle_next_request()->set_subid(static_cast<unsigned>(subId));
    request.send();
}

void LoadingService::RequestForEnterTowerMainUI()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_BOSS_TOWER);
    boss_tower_block* tower = request.game().mutable_mboss_tower_block();
    tower->set_type(boss_tower_block::MSG_TOWER_ENTER);
    // The enter block carries nothing but its type. Reaching it through the mutable accessor is
    // what makes it present in the message.
    tower->mutable_mtower_enter_block()->set_type(tower_enter_block::MSG_TOWER_ENTER_REQUEST);
    request.send();
}

void LoadingService::RequestForFightTowerBossWithBossID(int bossId)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_BOSS_TOWER);
    boss_tower_block* tower = request.game().mutable_mboss_tower_block();
    tower->set_type(boss_tower_block::MSG_TOWER_FIGHT);
    tower_fight_block* fight = tower->mutable_mtower_fight_block();
    fight->set_type(tower_fight_block::MSG_TOWER_FIGHT_REQUEST);
    // The fight block and the info block are separate message types that spell this field
    // differently, bossid here and boss_id there.
    fight->set_bossid(static_cast<unsigned>(bossId));
    request.send();
}

void LoadingService::RequestForTowerBossInfo(int bossId)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_BOSS_TOWER);
    boss_tower_block* tower = request.game().mutable_mboss_tower_block();
    tower->set_type(boss_tower_block::MSG_TOWER_INFO);
    tower_boss_info_block* info = tower->mutable_mtower_boss_info_block();
    info->set_type(tower_boss_info_block::MSG_TOWER_BOSS_INFO_REQUEST);
    info->set_boss_id(static_cast<unsigned>(bossId));
    request.send();
}
