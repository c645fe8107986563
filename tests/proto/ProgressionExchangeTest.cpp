// One request, one success and one failure per progression and combat feature,
// each carried in game_block inside the envelope as the client and the server
// build them.

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "game_block.pb.h"
#include "protocol_block.pb.h"
#include "proto/ProgressionSamples.h"

using namespace google::protobuf;
using namespace progression_samples;

namespace {

// newEnvelope stamps this account on each envelope it builds, and the request test reads it back
// after the trip, so a lost or altered account shows up whatever feature is being carried.
constexpr uint32 kAccount = 4711;
// Stamped on the outer protocol_block rather than on the game_block, so reading it back checks
// that the envelope's own fields survive next to the nested message.
constexpr uint32 kGameVersion = 20140618;

// One row of the table that drives all three tests. The fill functions receive a game_block whose
// type and account newEnvelope has already set, so they add only the feature's nested block. The
// read functions receive the game_block as it comes out of the parse, never the one that was
// filled. A new feature therefore needs a new row and no new test code.
struct FeatureCase {
    // Goes into SCOPED_TRACE, so a failed expectation inside a shared lambda or loop names the row
    // it came from.
    const char* feature;
    // Written by newEnvelope, not by the fill functions, and compared again after the parse. Two
    // rows may share a value, as the two card rows do.
    game_block::Type type;
    // Only the request test uses this number. Zero can stand for none because protobuf field
    // numbers start at 1.
    int featureField;  // the game_block field that carries the block; 0 for none
    std::function<void(game_block&)> request;
    std::function<void(game_block&)> success;
    // Returns void, which lets a reader use the ASSERT macros. A failed ASSERT leaves only the
    // reader, so the loop in the test goes on to the next row.
    std::function<void(const game_block&)> readSuccess;
    std::function<void(game_block&)> failure;  // empty when the exchange has none
    // Has to equal the literal that the row's failure function passes to set_error_code, since the
    // failure test compares the two after the parse.
    uint32 errorCode;
    // Must be set whenever failure is set: the test calls it without a check, and calling an empty
    // std::function throws std::bad_function_call. As it returns a value, it can use the EXPECT
    // macros but not the ASSERT ones.
    std::function<uint32(const game_block&)> readError;
};

// Hands the same table to every test. The vector is built on the first call and lives until the
// program ends, so the references the test loops hold to its rows stay valid.
const std::vector<FeatureCase>& featureCases()
{
    // Rows are brace-initialized by position, so their values must follow the member order of
    // FeatureCase: name, type, field number, request, success, success reader, failure, error
    // code, error reader. Several members have the same function type, so swapping request and
    // success would still compile.
    static const std::vector<FeatureCase> cases = {
        {"exploration step", game_block::MSG_ENTER_BATTLE, 6,
         [](game_block& g) {
             // Calling a mutable_ accessor creates the submessage and marks it present even before
             // anything is set in it. That is what makes field 6 appear in presentBlockFields for
             // this row.
             player_battle_block* battle = g.mutable_mplayer_battle_block();
             // Each level of nesting carries its own type, separate from which submessage is
             // present. The path to the step therefore needs the selector here, the one on the
             // step, and the one newEnvelope puts on the game_block.
             battle->set_type(player_battle_block::MSG_BATTLE_SUB);
             subbattle_info_block* step = battle->mutable_msubbattle_info_block();
             step->set_type(subbattle_info_block::MSG_SUBBATTLE_ENTER_REQUEST);
             step->set_bigid(10001);
             step->set_subid(1);
         },
         [](game_block& g) {
             player_battle_block* battle = g.mutable_mplayer_battle_block();
             battle->set_type(player_battle_block::MSG_BATTLE_SUB);
             subbattle_info_block* step = battle->mutable_msubbattle_info_block();
             step->set_type(subbattle_info_block::MSG_SUBBATTLE_ENTER_SUCCESS);
             // The reply names the same step as the request, 10001 and 1, and the reader checks
             // both numbers.
             step->set_bigid(10001);
             step->set_subid(1);
             // The sample filler supplies the common body, including values the reader expects but
             // this function never sets, such as cash 105 and progress 100. Changing the filler
             // means changing those expectations too. The bonus and finish blocks below are added
             // on top of it.
             fillExploreSuccess(step->mutable_msubbattle_enter_success());
             explore_subbattle_reward_plus* bonus =
                 step->mutable_msubbattle_enter_success()->mutable_mexplore_subbattle_reward_plus();
             bonus->set_type(explore_subbattle_reward_plus::MSG_RES_STRANGER);
             stranger_info_block* stranger = bonus->mutable_mstranger_info_block();
             stranger->set_code_id(880011);
             stranger->set_nickname("Brannoc");
             stranger->set_iconid(50012);
             stranger->set_level(17);
             // Reached through the same mutable_ accessor as the bonus, which returns the existing
             // success body again instead of a new one, so the filler's values stay in place.
             finish_subbattle_block* finish =
                 step->mutable_msubbattle_enter_success()->mutable_mfinish_subbattle_block();
             finish->set_item_id(5014);
             finish->set_mail_id("m-77");
             finish->set_item_num(2);
         },
         [](const game_block& g) {
             // Getters on a block that is absent return a default instance and not a null pointer.
             // A reply with a block missing thus fails on the values below instead of crashing
             // here.
             const subbattle_info_block& step = g.mplayer_battle_block().msubbattle_info_block();
             EXPECT_EQ(step.type(), subbattle_info_block::MSG_SUBBATTLE_ENTER_SUCCESS);
             EXPECT_EQ(step.subid(), 1u);
             EXPECT_EQ(step.bigid(), 10001u);
             const auto& body = step.msubbattle_enter_success();
             EXPECT_EQ(body.cash(), 105u);
             EXPECT_EQ(body.progress(), 100u);
             EXPECT_EQ(body.body_lasttime(), 1400000700u);
             // Despite the similar spelling these two lines ask different things: hasbehemoth()
             // reads the value of a field with that name, while has_point_activity() asks whether
             // point_activity is present at all.
             EXPECT_FALSE(body.hasbehemoth());
             EXPECT_FALSE(body.has_point_activity());
             EXPECT_TRUE(body.mexplore_subbattle_reward().levelup());
             EXPECT_EQ(body.mexplore_subbattle_reward().cash(), 5u);
             EXPECT_EQ(body.mexplore_subbattle_reward_plus().type(),
                       explore_subbattle_reward_plus::MSG_RES_STRANGER);
             EXPECT_EQ(body.mexplore_subbattle_reward_plus().mstranger_info_block().iconid(), 50012u);
             EXPECT_EQ(body.mfinish_subbattle_block().item_id(), 5014u);
             EXPECT_EQ(body.mfinish_subbattle_block().item_num(), 2u);
         },
         [](game_block& g) {
             player_battle_block* battle = g.mutable_mplayer_battle_block();
             battle->set_type(player_battle_block::MSG_BATTLE_SUB);
             subbattle_info_block* step = battle->mutable_msubbattle_info_block();
             step->set_type(subbattle_info_block::MSG_SUBBATTLE_ENTER_FAILURE);
             step->set_bigid(10001);
             step->set_subid(1);
             // The error code sits in a failure message of its own beside the step's ids, so the
             // reply still tells which step was refused.
             step->mutable_msubbattle_enter_failure()->set_error_code(1202);
         },
         1202,
         [](const game_block& g) {
             // The type is checked here as well as the code, because the code alone would not show
             // that the selector on the step also says failure.
             const subbattle_info_block& step = g.mplayer_battle_block().msubbattle_info_block();
             EXPECT_EQ(step.type(), subbattle_info_block::MSG_SUBBATTLE_ENTER_FAILURE);
             return step.msubbattle_enter_failure().error_code();
         }},

        {"stage challenge fight", game_block::MSG_GAMESERVER_STAGE, 29,
         [](game_block& g) {
             game_stage_block* stage = g.mutable_mgame_stage_block();
             stage->set_type(game_stage_block::MSG_GAME_STAGE_FIGHT);
             stage->mutable_mstage_fight_block()->set_type(stage_fight_block::MSG_STAGE_FIGHT_REQUEST);
             // The fight type belongs to the nested request message, so that message must be
             // created too. The type on the fight block only says which of request, success or
             // failure to look at.
             stage->mutable_mstage_fight_block()->mutable_mstage_fight_request()->set_fight_type(1);
         },
         [](game_block& g) {
             game_stage_block* stage = g.mutable_mgame_stage_block();
             stage->set_type(game_stage_block::MSG_GAME_STAGE_FIGHT);
             stage_fight_block* fight = stage->mutable_mstage_fight_block();
             fight->set_type(stage_fight_block::MSG_STAGE_FIGHT_SUCCESS);
             // Everything the reader checks in the body, from the log text to the single reward
             // item, comes from this filler. The function itself sets only the selectors that lead
             // to it.
             fillStageFightSuccess(fight->mutable_mstage_fight_success());
         },
         [](const game_block& g) {
             const stage_fight_block& fight = g.mgame_stage_block().mstage_fight_block();
             EXPECT_EQ(fight.type(), stage_fight_block::MSG_STAGE_FIGHT_SUCCESS);
             const auto& body = fight.mstage_fight_success();
             EXPECT_TRUE(body.issuccess());
             EXPECT_EQ(body.fight_log(), "troops##rounds");
             EXPECT_EQ(body.coin(), 92u);
             EXPECT_EQ(body.soullamp_plus(), 3u);
             EXPECT_EQ(body.mstage_fight_reward_block().life_coin(), 2);
             // Guards the indexed reads below: element 0 of an empty repeated field is out of
             // range, so the reader has to stop here when the size is wrong.
             ASSERT_EQ(body.mstage_fight_reward_block().mitem_block_size(), 1);
             EXPECT_EQ(body.mstage_fight_reward_block().mitem_block(0).item_id(), 5014u);
             EXPECT_EQ(body.mstage_fight_reward_block().mitem_block(0).item_num(), 2u);
             // Checks presence and not value: a point_activity sent as zero would fail here, while
             // one left out passes. The PvP row covers the case where the field is sent.
             EXPECT_FALSE(body.has_point_activity());
         },
         [](game_block& g) {
             game_stage_block* stage = g.mutable_mgame_stage_block();
             stage->set_type(game_stage_block::MSG_GAME_STAGE_FIGHT);
             stage_fight_block* fight = stage->mutable_mstage_fight_block();
             fight->set_type(stage_fight_block::MSG_STAGE_FIGHT_FAILURE);
             fight->mutable_mstage_fight_failure()->set_error_code(2903);
         },
         2903,
         [](const game_block& g) {
             return g.mgame_stage_block().mstage_fight_block().mstage_fight_failure().error_code();
         }},

        {"tower fight", game_block::MSG_BOSS_TOWER, 7,
         [](game_block& g) {
             boss_tower_block* tower = g.mutable_mboss_tower_block();
             tower->set_type(boss_tower_block::MSG_TOWER_FIGHT);
             tower->mutable_mtower_fight_block()->set_type(tower_fight_block::MSG_TOWER_FIGHT_REQUEST);
             // The boss id is a field of the fight block itself, so this request needs no nested
             // request message. Both replies set the same 7 next to their own bodies.
             tower->mutable_mtower_fight_block()->set_bossid(7);
         },
         [](game_block& g) {
             boss_tower_block* tower = g.mutable_mboss_tower_block();
             tower->set_type(boss_tower_block::MSG_TOWER_FIGHT);
             tower_fight_block* fight = tower->mutable_mtower_fight_block();
             fight->set_type(tower_fight_block::MSG_TOWER_FIGHT_SUCCESS);
             fight->set_bossid(7);
             // Fills only the success body; the id and selectors set above belong to the enclosing
             // fight block.
             fillTowerFightSuccess(fight->mutable_mtower_fight_success());
         },
         [](const game_block& g) {
             const tower_fight_block& fight = g.mboss_tower_block().mtower_fight_block();
             EXPECT_EQ(fight.type(), tower_fight_block::MSG_TOWER_FIGHT_SUCCESS);
             const auto& body = fight.mtower_fight_success();
             EXPECT_TRUE(body.issuccess());
             EXPECT_EQ(body.soul(), 400u);
             EXPECT_EQ(body.mtower_fight_detail_block().story_in(), 11u);
             EXPECT_EQ(body.mtower_fight_detail_block().store_out(), 12u);
             EXPECT_TRUE(body.mtower_fight_reward_block().level_up());
             // The two reward fields are tested differently on purpose of meaning: coin_add is
             // compared by value, whereas soullamp_add must not be present, which a comparison
             // with zero could not tell apart from a zero that was sent.
             EXPECT_EQ(body.mtower_fight_reward_block().coin_add(), 0);
             EXPECT_FALSE(body.mtower_fight_reward_block().has_soullamp_add());
             ASSERT_EQ(body.mtower_fight_reward_block().mcard_result_block_size(), 1);
             EXPECT_EQ(body.mtower_fight_reward_block().mcard_result_block(0).card_uid(), "c-1002");
             // Each repeated field needs its own size check, since one card in the list says
             // nothing about how many fragments there are.
             ASSERT_EQ(body.mtower_fight_reward_block().mfragment_info_block_size(), 1);
             EXPECT_EQ(body.mtower_fight_reward_block().mfragment_info_block(0).fragment_id(), 6001u);
         },
         [](game_block& g) {
             boss_tower_block* tower = g.mutable_mboss_tower_block();
             tower->set_type(boss_tower_block::MSG_TOWER_FIGHT);
             tower_fight_block* fight = tower->mutable_mtower_fight_block();
             fight->set_type(tower_fight_block::MSG_TOWER_FIGHT_FAILURE);
             fight->set_bossid(7);
             fight->mutable_mtower_fight_failure()->set_error_code(1300);
         },
         1300,
         [](const game_block& g) {
             return g.mboss_tower_block().mtower_fight_block().mtower_fight_failure().error_code();
         }},

        {"boss fight", game_block::MSG_GAMESERVER_BOSS, 12,
         [](game_block& g) {
             game_boss_block* boss = g.mutable_mgame_boss_block();
             boss->set_type(game_boss_block::MSG_BOSS_FIGHT);
             boss->mutable_mboss_fight_block()->set_type(boss_fight_block::MSG_BOSS_FIGHT_REQUEST);
             // Here the id is a string, and like mult it sits directly on the fight block, outside
             // any request message. The replies repeat both values.
             boss->mutable_mboss_fight_block()->set_boss_uid("abc");
             boss->mutable_mboss_fight_block()->set_mult(1);
         },
         [](game_block& g) {
             game_boss_block* boss = g.mutable_mgame_boss_block();
             boss->set_type(game_boss_block::MSG_BOSS_FIGHT);
             boss_fight_block* fight = boss->mutable_mboss_fight_block();
             fight->set_type(boss_fight_block::MSG_BOSS_FIGHT_SUCCESS);
             fight->set_boss_uid("abc");
             fight->set_mult(1);
             fillBossFightSuccess(fight->mutable_mboss_fight_success());
             // Adds a behemoth to the sample body under the id abd, one letter away from the abc
             // of the boss being fought. The reader can then tell that the id it gets belongs to
             // the nested behemoth and not to the enclosing block.
             fillBehemoth(fight->mutable_mboss_fight_success()->mutable_mexplore_subbattle_behemoth(),
                          "abd");
         },
         [](const game_block& g) {
             const boss_fight_block& fight = g.mgame_boss_block().mboss_fight_block();
             EXPECT_EQ(fight.type(), boss_fight_block::MSG_BOSS_FIGHT_SUCCESS);
             const auto& body = fight.mboss_fight_success();
             EXPECT_TRUE(body.cleanup());
             EXPECT_EQ(body.mboss_fight_detaillog_block().fight_log(), "troops##rounds");
             // A negative change has to come back as -1, so this field must stay signed on the
             // wire; the neighbouring counts are compared with unsigned literals.
             EXPECT_EQ(body.mboss_fight_reward_block().coin_add(), -1);
             EXPECT_EQ(body.mboss_fight_reward_block().mfragment_info_block(0).fragment_icon(), 31u);
             EXPECT_EQ(body.fight_now(), 7u);
             EXPECT_FALSE(body.has_point_activity());
             // Without this check an absent behemoth would be read as a default instance, and the
             // failures below would look like wrong values rather than a missing block.
             ASSERT_TRUE(body.has_mexplore_subbattle_behemoth());
             EXPECT_EQ(body.mexplore_subbattle_behemoth().behemothid(), "abd");
             EXPECT_EQ(body.mexplore_subbattle_behemoth().elemnt(), 2u);
         },
         [](game_block& g) {
             game_boss_block* boss = g.mutable_mgame_boss_block();
             boss->set_type(game_boss_block::MSG_BOSS_FIGHT);
             boss_fight_block* fight = boss->mutable_mboss_fight_block();
             fight->set_type(boss_fight_block::MSG_BOSS_FIGHT_FAILURE);
             fight->set_boss_uid("abc");
             fight->set_mult(1);
             fight->mutable_mboss_fight_failure()->set_error_code(1801);
         },
         1801,
         [](const game_block& g) {
             return g.mgame_boss_block().mboss_fight_block().mboss_fight_failure().error_code();
         }},

        {"PvP fight", game_block::MSG_GAMESERVER_PVP, 14,
         [](game_block& g) {
             game_pvp_block* pvp = g.mutable_mgame_pvp_block();
             pvp->set_type(game_pvp_block::MSG_PVP_FIGHT);
             pvp->mutable_mpvp_fight_block()->set_type(pvp_fight_block::MSG_PVP_FIGHT_REQUEST);
             // The opponent is named inside the nested request, unlike the tower and boss rows,
             // where the target is a field of the fight block.
             pvp->mutable_mpvp_fight_block()->mutable_mpvp_fight_request()->set_player_id(300);
         },
         [](game_block& g) {
             game_pvp_block* pvp = g.mutable_mgame_pvp_block();
             pvp->set_type(game_pvp_block::MSG_PVP_FIGHT);
             pvp_fight_block* fight = pvp->mutable_mpvp_fight_block();
             fight->set_type(pvp_fight_block::MSG_PVP_FIGHT_SUCCESS);
             fillPvpFightSuccess(fight->mutable_mpvp_fight_success());
             // Set after the filler so that 120 is the value that stands whatever the filler put
             // there. It exercises the field that the exploration, stage and boss readers expect
             // to be absent.
             fight->mutable_mpvp_fight_success()->set_point_activity(120);
         },
         [](const game_block& g) {
             const pvp_fight_block& fight = g.mgame_pvp_block().mpvp_fight_block();
             EXPECT_EQ(fight.type(), pvp_fight_block::MSG_PVP_FIGHT_SUCCESS);
             const auto& body = fight.mpvp_fight_success();
             // A reply of the success type can still report a lost fight: the type says that the
             // request was handled, and issuccess says how the fight ended. The reward matches
             // that with a coin change of -2.
             EXPECT_FALSE(body.issuccess());
             EXPECT_EQ(body.soullamp_effect(), 1400003600u);
             EXPECT_EQ(body.point_activity(), 120u);
             EXPECT_EQ(body.mpvp_fight_reward_block().coin_add(), -2);
             EXPECT_EQ(body.mpvp_fight_reward_block().cash_add(), 0u);
         },
         [](game_block& g) {
             game_pvp_block* pvp = g.mutable_mgame_pvp_block();
             pvp->set_type(game_pvp_block::MSG_PVP_FIGHT);
             pvp_fight_block* fight = pvp->mutable_mpvp_fight_block();
             fight->set_type(pvp_fight_block::MSG_PVP_FIGHT_FAILURE);
             fight->mutable_mpvp_fight_failure()->set_error_code(1900);
         },
         1900,
         [](const game_block& g) {
             return g.mgame_pvp_block().mpvp_fight_block().mpvp_fight_failure().error_code();
         }},

        {"card troop save", game_block::MSG_GAMESERVER_CARDLIST, 9,
         [](game_block& g) {
             game_card_block* cards = g.mutable_mgame_card_block();
             cards->set_type(game_card_block::MSG_CARD_TROOP);
             card_troop_block* troop = cards->mutable_mcard_troop_block();
             troop->set_type(card_troop_block::MSG_TROOP_REQUEST);
             // The troop travels as one comma-separated string, not as a repeated field, and the
             // reader compares it whole, so order and separators count. The icon id is a string
             // here, while the stranger in the exploration row has a numeric one.
             troop->mutable_mcard_troop_request()->set_troop("11,12,14");
             troop->mutable_mcard_troop_request()->set_iconid("12");
         },
         [](game_block& g) {
             game_card_block* cards = g.mutable_mgame_card_block();
             cards->set_type(game_card_block::MSG_CARD_TROOP);
             card_troop_block* troop = cards->mutable_mcard_troop_block();
             troop->set_type(card_troop_block::MSG_TROOP_SUCCESS);
             troop->mutable_mcard_troop_success()->set_troop("11,12,14");
             troop->mutable_mcard_troop_success()->set_iconid("12");
         },
         [](const game_block& g) {
             const card_troop_block& troop = g.mgame_card_block().mcard_troop_block();
             EXPECT_EQ(troop.type(), card_troop_block::MSG_TROOP_SUCCESS);
             EXPECT_EQ(troop.mcard_troop_success().troop(), "11,12,14");
             EXPECT_EQ(troop.mcard_troop_success().iconid(), "12");
         },
         [](game_block& g) {
             game_card_block* cards = g.mutable_mgame_card_block();
             cards->set_type(game_card_block::MSG_CARD_TROOP);
             card_troop_block* troop = cards->mutable_mcard_troop_block();
             troop->set_type(card_troop_block::MSG_TROOP_FAILURE);
             troop->mutable_mcard_troop_failure()->set_error_code(1503);
         },
         1503,
         [](const game_block& g) {
             return g.mgame_card_block().mcard_troop_block().mcard_troop_failure().error_code();
         }},

        {"card compose", game_block::MSG_GAMESERVER_CARDLIST, 9,
         [](game_block& g) {
             game_card_block* cards = g.mutable_mgame_card_block();
             // This row shares its game_block type and field number 9 with the troop row. Only
             // this selector and the nested block below tell the two apart, so the request test's
             // field check alone could not notice them being swapped.
             cards->set_type(game_card_block::MSG_CARD_COMPOSE);
             card_compose_block* compose = cards->mutable_mcard_compose_block();
             compose->set_type(card_compose_block::MSG_COMPOSE_REQUEST);
             compose->mutable_mcard_compose_request()->set_compose_id(3);
             // Each call appends one entry, so the request carries the list 11, 12 in that order.
             compose->mutable_mcard_compose_request()->add_card_list("11");
             compose->mutable_mcard_compose_request()->add_card_list("12");
         },
         [](game_block& g) {
             game_card_block* cards = g.mutable_mgame_card_block();
             cards->set_type(game_card_block::MSG_CARD_COMPOSE);
             card_compose_block* compose = cards->mutable_mcard_compose_block();
             compose->set_type(card_compose_block::MSG_COMPOSE_SUCCESS);
             // Protobuf joins the names of nested messages with an underscore, which gives this
             // long type name. The card info and the card result are assigned through the returned
             // pointers, so the reply holds its own copies of the sample's data.
             card_compose_block_card_compose_success* body = compose->mutable_mcard_compose_success();
             *body->add_mcard_info_block() = samples::cardResult().mcard_info_block();
             body->set_cash(700);
             body->set_coin(30);
             *body->mutable_mcard_result_block() = samples::cardResult();
         },
         [](const game_block& g) {
             const card_compose_block& compose = g.mgame_card_block().mcard_compose_block();
             EXPECT_EQ(compose.type(), card_compose_block::MSG_COMPOSE_SUCCESS);
             EXPECT_EQ(compose.mcard_compose_success().cash(), 700u);
             EXPECT_EQ(compose.mcard_compose_success().coin(), 30u);
             // EXPECT is enough because no element is read from the list afterwards; the card uid
             // below comes from the separate result block.
             EXPECT_EQ(compose.mcard_compose_success().mcard_info_block_size(), 1);
             const card_result_block& result = compose.mcard_compose_success().mcard_result_block();
             EXPECT_EQ(result.type(), card_result_block::MSG_CARD_RESULT_ANNEX);
             EXPECT_EQ(result.card_uid(), "c-1002");
         },
         [](game_block& g) {
             game_card_block* cards = g.mutable_mgame_card_block();
             cards->set_type(game_card_block::MSG_CARD_COMPOSE);
             card_compose_block* compose = cards->mutable_mcard_compose_block();
             compose->set_type(card_compose_block::MSG_COMPOSE_FAILURE);
             compose->mutable_mcard_compose_failure()->set_error_code(1517);
         },
         1517,
         [](const game_block& g) {
             return g.mgame_card_block().mcard_compose_block().mcard_compose_failure().error_code();
         }},

        // The catalogue request is the bare game_block; its reply has no failure.
        {"illustration catalogue", game_block::MSG_ENTER_ILLUSTRATION, 0,
         [](game_block&) {},
         [](game_block& g) { g.mutable_mcard_illustration_block()->set_illustration("0123"); },
         [](const game_block& g) {
             // Compared as text, so the leading zero has to survive. The three blanks after this
             // reader make the failure test skip the row: the empty failure function is what it
             // looks at, and the code 0 and empty error reader are then never used.
             EXPECT_EQ(g.mcard_illustration_block().illustration(), "0123");
         },
         {}, 0, {}},

        {"equipment attach", game_block::MSG_GAMESERVER_EQUIPMENT, 28,
         [](game_block& g) {
             game_equipment_block* equipment = g.mutable_mgame_equipment_block();
             equipment->set_type(game_equipment_block::MSG_GAME_EQUIPMENT_ATTACH);
             equipment_attach_block* attach = equipment->mutable_mequipment_attach_block();
             attach->set_type(equipment_attach_block::MSG_ATTACH_REQUEST);
             attach->mutable_mequipment_attach_request()->set_card_uid("11");
             attach->mutable_mequipment_attach_request()->add_equip_uid(5);
             // This is the largest signed 32-bit value, so the row also covers the upper edge of
             // that range beside the small uid 5.
             attach->mutable_mequipment_attach_request()->add_equip_uid(2147483647);
         },
         [](game_block& g) {
             game_equipment_block* equipment = g.mutable_mgame_equipment_block();
             equipment->set_type(game_equipment_block::MSG_GAME_EQUIPMENT_ATTACH);
             equipment_attach_block* attach = equipment->mutable_mequipment_attach_block();
             attach->set_type(equipment_attach_block::MSG_ATTACH_SUCCESS);
             attach->mutable_mequipment_attach_success()->set_card_uid("11");
             attach->mutable_mequipment_attach_success()->add_equip_uid(5);
             attach->mutable_mequipment_attach_success()->add_equip_uid(2147483647);
         },
         [](const game_block& g) {
             const equipment_attach_block& attach = g.mgame_equipment_block().mequipment_attach_block();
             EXPECT_EQ(attach.type(), equipment_attach_block::MSG_ATTACH_SUCCESS);
             EXPECT_EQ(attach.mequipment_attach_success().card_uid(), "11");
             // Makes the read of index 1 valid. Repeated fields keep their order, so the second
             // entry must be the large uid that was added last.
             ASSERT_EQ(attach.mequipment_attach_success().equip_uid_size(), 2);
             EXPECT_EQ(attach.mequipment_attach_success().equip_uid(1), 2147483647u);
         },
         [](game_block& g) {
             game_equipment_block* equipment = g.mutable_mgame_equipment_block();
             equipment->set_type(game_equipment_block::MSG_GAME_EQUIPMENT_ATTACH);
             equipment_attach_block* attach = equipment->mutable_mequipment_attach_block();
             attach->set_type(equipment_attach_block::MSG_ATTACH_FAILURE);
             attach->mutable_mequipment_attach_failure()->set_error_code(2707);
         },
         2707,
         [](const game_block& g) {
             return g.mgame_equipment_block().mequipment_attach_block().mequipment_attach_failure().error_code();
         }},
    };
    return cases;
}

// Builds the complete message around one fill function. Type and account are set before fill runs,
// so a function that does nothing, like the catalogue request, still yields a game_block with
// both. Passing row.request, row.success or row.failure is the only difference between the tests'
// messages.
protocol_block newEnvelope(const FeatureCase& row, const std::function<void(game_block&)>& fill)
{
    protocol_block envelope;
    envelope.set_type(protocol_block::PROTOCOL_TYPE_GAMESERVER);
    envelope.set_game_version(kGameVersion);
    // The envelope owns this block, and the pointer is used only while the local envelope is
    // alive. Filling it in place saves copying a finished block into the envelope.
    game_block* block = envelope.mutable_mgame_block();
    block->set_type(row.type);
    block->set_account_uid(kAccount);
    fill(*block);
    return envelope;
}

// The numbers of the message fields that are present.
std::vector<int> presentBlockFields(const game_block& block)
{
    // ListFields reports only fields that are set, in order of field number, so the result can be
    // compared directly with an expected list.
    std::vector<const FieldDescriptor*> fields;
    block.GetReflection()->ListFields(block, &fields);
    std::vector<int> numbers;
    for (const FieldDescriptor* field : fields) {
        // Drops scalars such as type and account_uid, which newEnvelope sets every time. The tower
        // request therefore gives just 7, and the catalogue request gives an empty list.
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE)
            numbers.push_back(field->number());
    }
    return numbers;
}

// Sends `sent` through serialization and a full, checked parse.
bool travel(const protocol_block& sent, protocol_block* received)
{
    // Kept in a named string so that the buffer outlives the parse. ParseFromArray clears the
    // target first and returns false for malformed bytes or a missing required field; the cast is
    // there because it takes the size as an int.
    const std::string bytes = bytesOf(sent);
    return received->ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

// Checks the request before and after the trip: first that it is complete and carries exactly the
// expected block, then that the parsed copy matches what was sent.
TEST(ProgressionExchange, RequestsCarryTheirOneBlockAndSurviveTheTrip)
{
    for (const FeatureCase& row : featureCases()) {
        SCOPED_TRACE(row.feature);
        const protocol_block request = newEnvelope(row, row.request);
        EXPECT_TRUE(request.IsInitialized()) << request.InitializationErrorString();
        std::vector<int> expected;
        // For the catalogue row the list stays empty, so the comparison then demands that no
        // message field is present at all.
        if (row.featureField != 0)
            expected.push_back(row.featureField);
        EXPECT_EQ(presentBlockFields(request.mgame_block()), expected);

        protocol_block received;
        // An ASSERT in the test body ends the whole test, so the rows after a failed parse are not
        // run. The readers' own ASSERT macros stop only the reader.
        ASSERT_TRUE(travel(request, &received));
        // Serializing the parsed copy again and comparing bytes covers all the nested feature
        // values at once, which is why requests need no reader of their own.
        EXPECT_EQ(bytesOf(received), bytesOf(request));
        EXPECT_EQ(received.game_version(), kGameVersion);
        EXPECT_EQ(received.mgame_block().type(), row.type);
        EXPECT_EQ(received.mgame_block().account_uid(), kAccount);
    }
}

// Runs each row's success reply through the trip and leaves the checking of its contents to the
// row's reader.
TEST(ProgressionExchange, SuccessRepliesParseWithWhatTheClientReads)
{
    for (const FeatureCase& row : featureCases()) {
        SCOPED_TRACE(row.feature);
        const protocol_block reply = newEnvelope(row, row.success);
        protocol_block received;
        // The message printed on failure lists the required fields missing from the reply that was
        // sent, which separates an incomplete sample from other parse trouble.
        ASSERT_TRUE(travel(reply, &received)) << reply.InitializationErrorString();
        EXPECT_EQ(received.mgame_block().type(), row.type);
        row.readSuccess(received.mgame_block());
    }
}

TEST(ProgressionExchange, FailureRepliesBringTheirErrorCode)
{
    for (const FeatureCase& row : featureCases()) {
        // An empty std::function tests as false. Skipping here also keeps readError from being
        // called on a row that has none.
        if (!row.failure)
            continue;
        SCOPED_TRACE(row.feature);
        const protocol_block reply = newEnvelope(row, row.failure);
        protocol_block received;
        ASSERT_TRUE(travel(reply, &received)) << reply.InitializationErrorString();
        // The code is read from the parsed copy, so for the tower row 1300 must have passed
        // through three nested messages inside the game_block to match.
        EXPECT_EQ(row.readError(received.mgame_block()), row.errorCode);
    }
}
