/*
 * Builds and sends the three stage requests: entering, battle and fight. All use the
 * MSG_GAMESERVER_STAGE envelope and set a kind on the stage block, then fill the one block that
 * matches it. The methods are independent here, and no order between them is enforced.
 */
#include "net/LoadingService.h"

#include "net/RequestEnvelope.h"

using google::protobuf::game_block;
using google::protobuf::game_stage_block;
using google::protobuf::stage_battle_block;
using google::protobuf::stage_enter_block;
using google::protobuf::stage_fight_block;

void LoadingService::RequestForStageEnter()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_STAGE);
    game_stage_block* stage = request.game().mutable_mgame_stage_block();
    // The kind is set by hand here instead of through withType; it must name the same block that
    // is opened on the next line.
    stage->set_type(game_stage_block::MSG_GAME_STAGE_ENTER);
    stage->mutable_mstage_enter_block()->set_type(stage_enter_block::MSG_ENTER_REQUEST);
    request.send();
}

void LoadingService::RequestForStageBattle(int stageType)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_STAGE);
    game_stage_block* stage = request.game().mutable_mgame_stage_block();
    stage->set_type(game_stage_block::MSG_GAME_STAGE_BATTLE);
    stage_battle_block* battle = stage->mutable_mstage_battle_block();
    battle->set_type(stage_battle_block::MSG_STAGE_BATTLE_REQUEST);
    // The stage type goes into the nested request, not onto the battle block, whose own type field
    // only marks the message as a request.
    battle->mutable_mstage_battle_request()->set_stage_type(static_cast<unsigned>(stageType));
    request.send();
}

void LoadingService::RequestForStageFight(int fightType)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_STAGE);
    game_stage_block* stage = request.game().mutable_mgame_stage_block();
    stage->set_type(game_stage_block::MSG_GAME_STAGE_FIGHT);
    stage_fight_block* fight = stage->mutable_mstage_fight_block();
    fight->set_type(stage_fight_block::MSG_STAGE_FIGHT_REQUEST);
    // The fight request has the same shape, with its number in fight_type; the value is cast
    // without a check.
    fight->mutable_mstage_fight_request()->set_fight_type(static_cast<unsigned>(fightType));
    request.send();
}
