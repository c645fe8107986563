/*
 * Builds complete success replies for a boss, a PvP, a tower and a stage fight, so that a test
 * states only the outcome it cares about. Each builder sets the type at every nesting level down
 * to the success message, then fills that message from the outcome and from fixed numbers. Two
 * templates hold the values that several message classes share by field name alone. Where a
 * builder takes a callback, it runs last, on the filled success message, and can add to or
 * overwrite what was set before. No state is kept between calls.
 */
#include "FightReplyBlocks.h"

#include "data/fight/BattleMgr.h"

using namespace google::protobuf;

namespace fight_blocks {

namespace {

// An empty log selects the sample fight, so an outcome alone cannot ask for a reply with an empty
// log. A test that needs an unreadable one passes other text, such as "not a fight".
std::string logOf(const Outcome& outcome)
{
    return outcome.log.empty() ? BattleMgr::sampleFightLog() : outcome.log;
}

// The values every fight kind but the tower sends alike.
template <class Success>
void fillPlayer(Success& success)
{
    success.set_exp_now(kExpNow);
    success.set_body_now(kStaminaNow);
    success.set_body_max(kStaminaMax);
    success.set_fight_now(kPowerNow);
    success.set_fight_max(kPowerMax);
    success.set_cash(kCashNow);
    success.set_body_lasttime(kStaminaStamp);
    success.set_fight_lasttime(kPowerStamp);
    success.set_coin(kCoinNow);
}

// The body a duel and a stage fight share; their rewards differ.
template <class Success>
void fillDuelForm(Success& success, const Outcome& outcome)
{
    success.set_issuccess(outcome.won);
    success.set_soullamp(2);
    success.set_fight_log(logOf(outcome));
    success.set_soullamp_effect(1403100000);
    success.set_soullamp_plus(6);
    fillPlayer(success);
    // Without points the field stays unset instead of being sent as 0, because its absence has an
    // effect of its own: after a stage fight the event is dropped, after a duel it is kept.
    if (outcome.points)
        success.set_point_activity(*outcome.points);
}

}  // namespace

game_block bossFight(const Outcome& outcome, const std::function<void(boss_fight_block::boss_fight_success&)>& more)
{
    game_block block;
    block.set_type(game_block::MSG_GAMESERVER_BOSS);
    game_boss_block* boss = block.mutable_mgame_boss_block();
    boss->set_type(game_boss_block::MSG_BOSS_FIGHT);
    boss_fight_block* fight = boss->mutable_mboss_fight_block();
    fight->set_type(boss_fight_block::MSG_BOSS_FIGHT_SUCCESS);
    fight->set_boss_uid("b-1");
    fight->set_mult(1);
    boss_fight_block::boss_fight_success* success = fight->mutable_mboss_fight_success();
    // The boss reply carries the win in cleanup; the other three kinds carry it in issuccess.
    success->set_cleanup(outcome.won);
    success->mutable_mboss_fight_detaillog_block()->set_fight_log(logOf(outcome));
    boss_fight_reward_block* reward = success->mutable_mboss_fight_reward_block();
    reward->set_cash_add(300);
    reward->set_exp_add(40);
    reward->set_levelup(outcome.levelUp);
    reward->set_coin_add(outcome.coinAdd);
    fillPlayer(*success);
    if (outcome.points)
        success->set_point_activity(*outcome.points);
    // Calling an empty std::function throws bad_function_call, and the default argument is empty,
    // hence the test.
    if (more)
        more(*success);
    return block;
}

game_block pvpFight(const Outcome& outcome)
{
    game_block block;
    block.set_type(game_block::MSG_GAMESERVER_PVP);
    game_pvp_block* pvp = block.mutable_mgame_pvp_block();
    pvp->set_type(game_pvp_block::MSG_PVP_FIGHT);
    pvp_fight_block* fight = pvp->mutable_mpvp_fight_block();
    fight->set_type(pvp_fight_block::MSG_PVP_FIGHT_SUCCESS);
    pvp_fight_block::pvp_fight_success* success = fight->mutable_mpvp_fight_success();
    fillDuelForm(*success, outcome);
    // The reward messages spell the level-up flag differently, level_up here and levelup in the
    // boss reward, so one template could not fill both.
    pvp_fight_reward_block* reward = success->mutable_mpvp_fight_reward_block();
    reward->set_exp_add(40);
    reward->set_cash_add(300);
    reward->set_coin_add(outcome.coinAdd);
    reward->set_level_up(outcome.levelUp);
    return block;
}

game_block towerFight(const Outcome& outcome, unsigned storyIn,
                      const std::function<void(tower_fight_block::tower_fight_success&)>& more)
{
    game_block block;
    block.set_type(game_block::MSG_BOSS_TOWER);
    boss_tower_block* tower = block.mutable_mboss_tower_block();
    tower->set_type(boss_tower_block::MSG_TOWER_FIGHT);
    tower_fight_block* fight = tower->mutable_mtower_fight_block();
    fight->set_type(tower_fight_block::MSG_TOWER_FIGHT_SUCCESS);
    fight->set_bossid(4);
    tower_fight_block::tower_fight_success* success = fight->mutable_mtower_fight_success();
    // Set one by one because fillPlayer would not compile here: this message has exp where the
    // others have exp_now. outcome.points is not read for this kind.
    success->set_fight_now(kPowerNow);
    success->set_fight_lasttime(kPowerStamp);
    success->set_exp(kExpNow);
    success->set_issuccess(outcome.won);
    tower_fight_detail_block* detail = success->mutable_mtower_fight_detail_block();
    detail->set_ishigh(false);
    detail->set_fight_log(logOf(outcome));
    detail->set_story_in(storyIn);
    // The closing talk follows the opening one: 8 gives 9. Without a talk it has to stay 0, since
    // 0 + 1 would announce talk 1.
    detail->set_store_out(storyIn ? storyIn + 1 : 0);
    tower_fight_reward_block* reward = success->mutable_mtower_fight_reward_block();
    reward->set_exp_add(40);
    reward->set_cash_add(300);
    reward->set_coin_add(outcome.coinAdd);
    reward->set_level_up(outcome.levelUp);
    success->set_is_relive(false);
    success->set_soul(12);
    success->set_coin(kCoinNow);
    success->set_cash(kCashNow);
    success->set_soullamp(2);
    success->set_soullamp_plus(6);
    if (more)
        more(*success);
    return block;
}

game_block stageFight(const Outcome& outcome, const std::function<void(stage_fight_block::stage_fight_success&)>& more)
{
    game_block block;
    block.set_type(game_block::MSG_GAMESERVER_STAGE);
    game_stage_block* stage = block.mutable_mgame_stage_block();
    stage->set_type(game_stage_block::MSG_GAME_STAGE_FIGHT);
    stage_fight_block* fight = stage->mutable_mstage_fight_block();
    fight->set_type(stage_fight_block::MSG_STAGE_FIGHT_SUCCESS);
    stage_fight_block::stage_fight_success* success = fight->mutable_mstage_fight_success();
    fillDuelForm(*success, outcome);
    stage_fight_reward_block* reward = success->mutable_mstage_fight_reward_block();
    // outcome.coinAdd has no effect on this reply, so a test that passes -1 here still has to
    // expect 0 coins in the result.
    reward->set_exp_add(40);
    reward->set_cash_add(300);
    reward->set_level_up(outcome.levelUp);
    if (more)
        more(*success);
    return block;
}

}  // namespace fight_blocks
