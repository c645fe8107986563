/*
 * Runs a table of LoadingService request builders and compares the message each one sends with a
 * protocol_block written out by hand. Small helpers wrap a nested block in the outer game
 * envelope, so that a row spells out just the fields below it. The closing loop sends a row,
 * compares it, checks the loading overlay and settles the exchange before the next row starts. The
 * rows share one fixture, so each depends on the one before having left nothing outstanding.
 */
#include "RequestFixture.h"

#include "net/LoadingService.h"

#include "protocol_block.pb.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace google::protobuf;

// The campaign, tower, boss, PvP and stage-mode requests as the game server
// receives them.
using FightRequest = RequestFixture;

TEST_F(FightRequest, CampaignTowerBossDuelAndStageBuildersSendExactlyTheirFields)
{
    // The builder call is stored as a function and runs later, inside sentBy, while the expected
    // message is built at once as the table is initialised.
    struct Row {
        const char* name;
        std::function<void()> send;
        protocol_block expected;
    };
    // The outer block type and the nested block must belong together, which is why both are fixed
    // here and not in the rows. The inner lambda copies fill, so it does not depend on the
    // argument's lifetime. Calling the mutable accessor creates the nested block even if fill were
    // to set nothing in it.
    auto battle = [](const std::function<void(player_battle_block&)>& fill) {
        return game(game_block::MSG_ENTER_BATTLE, [fill](game_block& b) { fill(*b.mutable_mplayer_battle_block()); });
    };
    auto tower = [](const std::function<void(boss_tower_block&)>& fill) {
        return game(game_block::MSG_BOSS_TOWER, [fill](game_block& b) { fill(*b.mutable_mboss_tower_block()); });
    };
    auto boss = [](const std::function<void(game_boss_block&)>& fill) {
        return game(game_block::MSG_GAMESERVER_BOSS, [fill](game_block& b) { fill(*b.mutable_mgame_boss_block()); });
    };
    auto pvp = [](const std::function<void(game_pvp_block&)>& fill) {
        return game(game_block::MSG_GAMESERVER_PVP, [fill](game_block& b) { fill(*b.mutable_mgame_pvp_block()); });
    };
    // Expected messages set the types along the path as well as the ids, since a receiver finds
    // the right block by those types.
    const std::vector<Row> rows = {
        { "chapter list: the wrapper alone", [] { LoadingService::RequestForEnterBattleMainUI(); },
          battle([](player_battle_block& p) { p.set_type(player_battle_block::MSG_BATTLE_MAIN); }) },
        { "chapter entry", [] { LoadingService::RequestForEnterBigBattleUIWithBigBattleID(10001); },
          battle([](player_battle_block& p) {
              p.set_type(player_battle_block::MSG_BATTLE_BIG);
              p.mutable_mbigbattle_info_block()->set_type(bigbattle_info_block::MSG_BIGBATTLE_ENTER_REQUEST);
              p.mutable_mbigbattle_info_block()->set_bigid(10001);
          }) },
        { "explore step: chapter first, stage second", [] { LoadingService::RequestForEnterSubBattleUIWithBigBattleID(10002, 7); },
          battle([](player_battle_block& p) {
              p.set_type(player_battle_block::MSG_BATTLE_SUB);
              subbattle_info_block* step = p.mutable_msubbattle_info_block();
              step->set_type(subbattle_info_block::MSG_SUBBATTLE_ENTER_REQUEST);
              // The call passes 10002 and then 7, which must land as bigid 10002 and subid 7. Two
              // values so far apart make exchanged arguments show up in the comparison.
              step->set_subid(7);
              step->set_bigid(10002);
          }) },
        { "next stage", [] { LoadingService::RequestForEnterNextSUbBattleUIWithSubBattleID(3); },
          battle([](player_battle_block& p) {
              p.set_type(player_battle_block::MSG_BATTLE_SUB_NEXT);
              p.mutable_msubbattle_next_block()->set_type(subbattle_next_block::MSG_SUBBATTLE_NEXT_REQUEST);
              // Here the stage id sits one level deeper, in the request message, whereas the
              // explore step carries its subid directly on the block.
              p.mutable_msubbattle_next_block()->mutable_msubbattle_next_request()->set_subid(3);
          }) },
        { "tower fight", [] { LoadingService::RequestForFightTowerBossWithBossID(4); },
          tower([](boss_tower_block& t) {
              t.set_type(boss_tower_block::MSG_TOWER_FIGHT);
              t.mutable_mtower_fight_block()->set_type(tower_fight_block::MSG_TOWER_FIGHT_REQUEST);
              t.mutable_mtower_fight_block()->set_bossid(4);
          }) },
        { "tower boss", [] { LoadingService::RequestForTowerBossInfo(6); },
          tower([](boss_tower_block& t) {
              t.set_type(boss_tower_block::MSG_TOWER_INFO);
              t.mutable_mtower_boss_info_block()->set_type(tower_boss_info_block::MSG_TOWER_BOSS_INFO_REQUEST);
              t.mutable_mtower_boss_info_block()->set_boss_id(6);
          }) },
        { "boss fight", [] { LoadingService::RequestForFightBossWithBossID("b-9", 1); },
          boss([](game_boss_block& g) {
              g.set_type(game_boss_block::MSG_BOSS_FIGHT);
              g.mutable_mboss_fight_block()->set_type(boss_fight_block::MSG_BOSS_FIGHT_REQUEST);
              g.mutable_mboss_fight_block()->set_boss_uid("b-9");
              g.mutable_mboss_fight_block()->set_mult(1);
          }) },
        { "boss fight without a uid", [] { LoadingService::RequestForFightBossWithBossID(nullptr, 3); },
          boss([](game_boss_block& g) {
              g.set_type(game_boss_block::MSG_BOSS_FIGHT);
              g.mutable_mboss_fight_block()->set_type(boss_fight_block::MSG_BOSS_FIGHT_REQUEST);
              // A null uid has to travel as an empty string and must not stop the request. It is
              // set explicitly because, where a schema tracks presence, an empty field differs
              // from an absent one. The multiplier 3 shows that the second argument still gets
              // through.
              g.mutable_mboss_fight_block()->set_boss_uid("");
              g.mutable_mboss_fight_block()->set_mult(3);
          }) },
        { "boss search", [] { LoadingService::RequestForSearchBoss(); },
          boss([](game_boss_block& g) {
              g.set_type(game_boss_block::MSG_BOSS_SEARCH);
              // A search has no arguments, so the two types are the whole content.
              g.mutable_mboss_search_block()->set_type(boss_search_block::MSG_BOSS_SEARCH_REQUEST);
          }) },
        { "boss rewards", [] { LoadingService::RequestForGetAllBossReward(); },
          boss([](game_boss_block& g) {
              g.set_type(game_boss_block::MSG_BOSS_GET);
              g.mutable_mboss_get_block()->set_type(boss_get_block::MSG_BOSS_GET_REQUEST);
          }) },
        { "duel: the opponent in the request body", [] { LoadingService::RequestForPVPFightWithPlayer(900003); },
          pvp([](game_pvp_block& g) {
              g.set_type(game_pvp_block::MSG_PVP_FIGHT);
              g.mutable_mpvp_fight_block()->set_type(pvp_fight_block::MSG_PVP_FIGHT_REQUEST);
              g.mutable_mpvp_fight_block()->mutable_mpvp_fight_request()->set_player_id(900003);
          }) },
        { "opponent details: the uid on the leaf", [] { LoadingService::RequestForGetPVPPlayerInfoWithUID(900002); },
          pvp([](game_pvp_block& g) {
              g.set_type(game_pvp_block::MSG_PVP_INFO);
              g.mutable_mpvp_get_info_block()->set_type(pvp_get_info_block::MSG_PVP_GET_INFO_REQUEST);
              // Unlike the duel, which puts its player id in a nested request message, this
              // request puts 900002 straight on the block.
              g.mutable_mpvp_get_info_block()->set_player_uid(900002);
          }) },
        { "stage fight", [] { LoadingService::RequestForStageFight(2); },
          game(game_block::MSG_GAMESERVER_STAGE,
               [](game_block& b) {
                   // The one stage row builds its block in place, with the same nesting as the
                   // duel: block type, inner type, then the value inside the request message.
                   game_stage_block* stage = b.mutable_mgame_stage_block();
                   stage->set_type(game_stage_block::MSG_GAME_STAGE_FIGHT);
                   stage->mutable_mstage_fight_block()->set_type(stage_fight_block::MSG_STAGE_FIGHT_REQUEST);
                   stage->mutable_mstage_fight_block()->mutable_mstage_fight_request()->set_fight_type(2);
               }) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expectSame(sentBy(row.send), row.expected);
        // This has to be checked before settle, because the overlay is expected to be gone once
        // the reply has been handled.
        EXPECT_TRUE(loadingShown()) << "behind the loading overlay";
        // A row that does not settle ends the whole test, since its outstanding request and
        // overlay would falsify the checks of the rows after it.
        ASSERT_TRUE(settle());
        EXPECT_FALSE(loadingShown());
    }
}

}  // namespace
