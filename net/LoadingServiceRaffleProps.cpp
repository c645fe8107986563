/*
 * Builds and sends the requests for raffles, props, user info, tasks and fragments, one envelope
 * kind for each of these areas. The arguments, where there are any, are set directly on the leaf
 * block, with no nested request message. Most methods go through two levels of kind below the
 * envelope; the user info request has only one. Nothing is checked or remembered here, so the
 * caller must pass ids that are meaningful to the server, and repeating a call sends the request
 * again.
 */
#include "net/LoadingService.h"

#include "net/RequestEnvelope.h"

using google::protobuf::game_block;
using google::protobuf::game_fragment_block;
using google::protobuf::game_fragment_compose_block;
using google::protobuf::game_fragment_overall_block;
using google::protobuf::game_props_block;
using google::protobuf::game_raffle_block;
using google::protobuf::game_task_block;
using google::protobuf::game_user_info_block;
using google::protobuf::props_body_med_block;
using google::protobuf::props_fight_med_block;
using google::protobuf::props_use_block;
using google::protobuf::raffle_enter_block;
using google::protobuf::raffle_gacha_block;
using google::protobuf::task_achieve_block;
using google::protobuf::task_status_block;

void LoadingService::RequestForEnterRaffle()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_RAFFLE);
    // Opening the raffle and drawing from it share the envelope and the raffle block; the kind set
    // here decides which leaf block is to be read.
    withType(request.game().mutable_mgame_raffle_block(), game_raffle_block::MSG_RAFFLE_ENTER)
        ->mutable_mraffle_enter_block()
        ->set_type(raffle_enter_block::MSG_RAFFLE_ENTER_REQUEST);
    request.send();
}

void LoadingService::RequestForRaffleGacha(int raffleId)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_RAFFLE);
    raffle_gacha_block* leaf
        = withType(request.game().mutable_mgame_raffle_block(), game_raffle_block::MSG_RAFFLE_GACHA)
              ->mutable_mraffle_gacha_block();
    leaf->set_type(raffle_gacha_block::MSG_RAFFLE_GACHA_REQUEST);
    // The id is needed to say which raffle is drawn; the enter request above carries none.
    leaf->set_raffle_id(static_cast<unsigned>(raffleId));
    request.send();
}

void LoadingService::RequestForUseStaminaMedic()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_PROPS);
    // The kind alone says which medic is used, so no item id is sent. RequestForUsePowerMedic
    // works the same way with its own kind and leaf block.
    withType(request.game().mutable_mgame_props_block(), game_props_block::MSG_PROPS_BODY)
        ->mutable_mprops_body_med_block()
        ->set_type(props_body_med_block::MSG_PROPS_BODY_MED_REQUEST);
    request.send();
}

void LoadingService::RequestForUsePowerMedic()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_PROPS);
    withType(request.game().mutable_mgame_props_block(), game_props_block::MSG_PROPS_FIGHT)
        ->mutable_mprops_fight_med_block()
        ->set_type(props_fight_med_block::MSG_PROPS_FIGHT_MED_REQUEST);
    request.send();
}

void LoadingService::RequestForUseItem(int itemId)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_PROPS);
    // Here the kind covers items in general, so unlike the two medic requests this one has to name
    // its item by id.
    props_use_block* leaf = withType(request.game().mutable_mgame_props_block(), game_props_block::MSG_PROPS_ITEMS)
                                ->mutable_mprops_use_block();
    leaf->set_type(props_use_block::MSG_PROPS_USE_REQUEST);
    leaf->set_item_id(static_cast<unsigned>(itemId));
    request.send();
}

void LoadingService::RequestForGetUserInfo()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_USERINFO);
    // This block carries its request type itself and has no leaf below it, which is why withType
    // is not used.
    request.game().mutable_mgame_user_info_block()->set_type(game_user_info_block::MSG_USER_INFO_REQUEST);
    request.send();
}

void LoadingService::RequestForTaskInfo()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_TASK);
    withType(request.game().mutable_mgame_task_block(), game_task_block::MSG_TASK_STATUS)
        ->mutable_mtask_status_block()
        ->set_type(task_status_block::MSG_TASK_STATUS_REQUEST);
    request.send();
}

void LoadingService::RequestForTaskAchieve(int taskId)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_TASK);
    // MSG_TASK_ACHIEVE goes with the achieve block, just as MSG_TASK_STATUS goes with the status
    // block above; the leaf's own type then marks the message as a request.
    task_achieve_block* leaf = withType(request.game().mutable_mgame_task_block(), game_task_block::MSG_TASK_ACHIEVE)
                                   ->mutable_mtask_achieve_block();
    leaf->set_type(task_achieve_block::MSG_TASK_ACHIEVE_REQUEST);
    // One task is named per request, so several tasks take several calls.
    leaf->set_task_id(static_cast<unsigned>(taskId));
    request.send();
}

void LoadingService::RequestForFragmentInfo()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_FRAGMENT);
    // The overall request takes no recipe and so asks about fragments as a whole; the compose
    // request below is the one tied to a single recipe.
    withType(request.game().mutable_mgame_fragment_block(), game_fragment_block::MSG_GAME_FRAGMENT_OVERALL)
        ->mutable_mgame_fragment_overall_block()
        ->set_type(game_fragment_overall_block::MSG_GAME_FRAGOVERALL_REQUEST);
    request.send();
}

void LoadingService::RequestForFragmentComposeInfo(int recipeId, bool useCommonFragments)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_FRAGMENT);
    game_fragment_compose_block* leaf
        = withType(request.game().mutable_mgame_fragment_block(), game_fragment_block::MSG_GAME_FRAGMENT_COMPOSE)
              ->mutable_mgame_fragment_compose_block();
    leaf->set_type(game_fragment_compose_block::MSG_GAME_FRAGCOMPOSE_REQUEST);
    // The recipe's id travels in the field named compose_id.
    leaf->set_compose_id(static_cast<unsigned>(recipeId));
    // The flag is set on every call, also when it is false, so the caller's choice is stated in
    // both cases.
    leaf->set_common_fragment_flag(useCommonFragments);
    request.send();
}
