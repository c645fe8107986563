/*
 * Fills protobuf messages with fixed values, so that tests can start from populated stages,
 * bosses, fight results and equipment. The fill functions write through a pointer into a message
 * the caller owns, so a stand-alone message and a sub-message reached through a mutable_ or add_
 * accessor serve equally well, while the equipment record is returned by value. Setters overwrite
 * but add_ calls append, so filling the same message twice doubles its lists. Nested card results,
 * fragments and items are copied in from the samples namespace, so a change there also changes the
 * records built here.
 */
#include "proto/ProgressionSamples.h"

namespace progression_samples {

void fillStage(subbattle_detail_block* stage, uint32 subid)
{
    stage->set_type(subbattle_detail_block::MSG_BIGBATTLE_DETAIL_YES);
    stage->set_subid(subid);
    stage->set_progress(40);
    // The mutable_ call creates the visit block if it is absent and marks it present; add_ then
    // appends one flag. The returned pointer belongs to the stage and must not be deleted.
    subbattle_card_flag_block* flag =
        stage->mutable_msubbattle_card_visit_block()->add_msubbattle_card_flag_block();
    flag->set_cardtype(12003);
    // Setting false still matters: in proto2 an explicit set marks the field present, so it is
    // written even when it equals the default.
    flag->set_status(false);
    flag->set_rarity(true);
    stage->set_name("Misty Ford,Part 1");
    stage->set_big_id(10001);
    stage->set_num(3);
    stage->set_cost(4);
    stage->set_scene("stage1.png");
    stage->set_is_end(false);
}

void fillBehemoth(explore_subbattle_behemoth* boss, const std::string& uid)
{
    boss->set_behemothid(uid);
    boss->set_behemoth_type(3005);
    boss->set_level(12);
    boss->set_find_time(1400000000);
    boss->set_hp_now(900);
    boss->set_hp_max(1000);
    boss->set_cost(3);
    boss->set_find_name("Ysolde");
    boss->set_beast_name("Ashmaw");
    boss->set_beast_image_path("3005");
    boss->set_elemnt(2);
    boss->set_rare_lv(4);
    boss->set_rest_time(120);
}

void fillBossBase(boss_base_info_block* boss, const std::string& uid)
{
    // Type, level, find time, names, image path and the last three values repeat those in
    // fillBehemoth. Called with the same uid, the two functions describe one boss in two message
    // types, so change them together.
    boss->set_boss_uid(uid);
    boss->set_boss_type(3005);
    boss->set_boss_level(12);
    boss->set_find_time(1400000000);
    boss->set_find_name("Ysolde");
    boss->set_status(boss_base_info_block::MSG_BOSS_BASE_FIGHTING);
    boss->set_find_icon(103005);
    boss->set_find_scene(7);
    boss->set_beast_name("Ashmaw");
    boss->set_beast_image_path("3005");
    boss->set_elemnt(2);
    boss->set_rare_lv(4);
    boss->set_rest_time(120);
}

void fillBossFightSuccess(boss_fight_block_boss_fight_success* body)
{
    body->set_cleanup(true);
    body->mutable_mboss_fight_detaillog_block()->set_fight_log("troops##rounds");
    boss_fight_reward_block* reward = body->mutable_mboss_fight_reward_block();
    reward->set_cash_add(50);
    reward->set_exp_add(20);
    reward->set_levelup(false);
    // A negative amount is valid here because the field is a signed int32.
    reward->set_coin_add(-1);
    *reward->add_mcard_result_block() = samples::cardResult();
    *reward->add_mfragment_info_block() = samples::fragment();
    body->set_exp_now(1200);
    body->set_body_now(30);
    body->set_body_max(60);
    body->set_fight_now(7);
    body->set_fight_max(20);
    body->set_cash(5050);
    body->set_body_lasttime(1400000100);
    body->set_fight_lasttime(1400000200);
    body->set_coin(88);
}

void fillTowerFightSuccess(tower_fight_block_tower_fight_success* body)
{
    body->set_fight_now(5);
    body->set_fight_lasttime(1400000200);
    body->set_exp(1300);
    body->set_issuccess(true);
    tower_fight_detail_block* detail = body->mutable_mtower_fight_detail_block();
    detail->set_ishigh(false);
    detail->set_fight_log("troops##rounds");
    detail->set_story_in(11);
    detail->set_store_out(12);
    // cash_add, coin_add and soullamp_add stay unset in this reward, so a test that needs all
    // seven of its fields has to set those itself.
    tower_fight_reward_block* reward = body->mutable_mtower_fight_reward_block();
    reward->set_exp_add(30);
    *reward->add_mcard_result_block() = samples::cardResult();
    *reward->add_mfragment_info_block() = samples::fragment();
    reward->set_level_up(true);
    body->set_is_relive(false);
    body->set_soul(400);
    body->set_coin(90);
    body->set_cash(6000);
    body->set_soullamp(2);
    body->set_soullamp_plus(1);
}

void fillPvpFightSuccess(pvp_fight_block_pvp_fight_success* body)
{
    body->set_issuccess(false);
    body->set_soullamp(2);
    body->set_fight_log("troops##rounds");
    body->set_exp_now(1400);
    body->set_body_now(31);
    body->set_body_max(60);
    body->set_fight_now(4);
    body->set_fight_max(20);
    body->set_cash(6100);
    body->set_body_lasttime(1400000300);
    body->set_fight_lasttime(1400000400);
    body->set_soullamp_effect(1400003600);
    body->set_soullamp_plus(3);
    pvp_fight_reward_block* reward = body->mutable_mpvp_fight_reward_block();
    reward->set_exp_add(10);
    reward->set_coin_add(-2);
    reward->set_level_up(false);
    body->set_coin(91);
}

void fillStageFightSuccess(stage_fight_block_stage_fight_success* body)
{
    body->set_issuccess(true);
    body->set_soullamp(2);
    body->set_fight_log("troops##rounds");
    body->set_exp_now(1500);
    body->set_body_now(32);
    body->set_body_max(60);
    body->set_fight_now(6);
    body->set_fight_max(20);
    body->set_cash(6200);
    body->set_body_lasttime(1400000500);
    body->set_fight_lasttime(1400000600);
    body->set_soullamp_effect(1400003600);
    body->set_soullamp_plus(3);
    stage_fight_reward_block* reward = body->mutable_mstage_fight_reward_block();
    reward->set_exp_add(15);
    reward->set_cash_add(25);
    reward->set_level_up(false);
    reward->set_life_coin(2);
    *reward->add_mitem_block() = samples::item();
    body->set_coin(92);
}

// Sets eleven fields. A caller that wants the full set of fourteen adds point_activity, the plus
// reward and the finish block.
void fillExploreSuccess(subbattle_info_block_subbattle_enter_success* body)
{
    body->set_exp_now(1105);
    body->set_body_now(26);
    body->set_body_max(60);
    body->set_body_lasttime(1400000700);
    body->set_fight_now(9);
    body->set_fight_max(20);
    body->set_fight_lasttime(1400000800);
    body->set_cash(105);
    body->set_progress(100);
    explore_subbattle_reward* reward = body->mutable_mexplore_subbattle_reward();
    // The totals above and the rewards here are separate literals: changing this 5 does not move
    // the cash total of 105.
    reward->set_cash(5);
    reward->set_exp(3);
    reward->set_levelup(true);
    body->set_hasbehemoth(false);
}

euipment_info_block equipment(uint32 uid)
{
    euipment_info_block record;
    // card_uid is left unset and so reads as absent, which differs from being present with the
    // value 0.
    record.set_equipment_uid(uid);
    record.set_equipment_id(20003);
    record.set_equipment_lv(4);
    record.set_equipment_time(1400000900);
    return record;
}

}  // namespace progression_samples
