// Which progression and combat replies pass the required-field check, and
// what an undeclared enumeration number does to them.

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game_block.pb.h"
#include "proto/HexExampleTable.h"
#include "proto/ProgressionSamples.h"

using namespace google::protobuf;
using namespace progression_samples;

namespace {

// Checks that a reply parses only when its required fields are present at every depth, and that an
// enumeration number the schema doesn't declare counts as a missing field. Two tables hold named
// rows with a closure that builds a message; make creates and fills it and returns it as a plain
// Message, so one loop can handle unrelated types. The tests turn each message into bytes, parse
// them into a fresh message of the same type and compare the result with the row. The last test
// repeats the enumeration check inside a nested list.
template <typename T>
std::unique_ptr<Message> make(const std::function<void(T&)>& fill)
{
    // Rows have to name T themselves, since a generic lambda gives nothing to deduce it from. Once
    // T is fixed, the lambda converts to the std::function parameter and its auto becomes T.
    auto message = std::make_unique<T>();
    fill(*message);
    return message;
}

// One row of the required-field test. The closure builds the message afresh on every call, so rows
// share no message and can't affect one another.
struct CompletenessCase {
    const char* name;
    std::function<std::unique_ptr<Message>()> build;
    // The expected result of ParseFromString: true when no required field is missing, in the
    // message or in any submessage it contains.
    bool complete;
};

// The table is a function-local static, built on the first call and kept until the program ends,
// so the returned reference stays valid. Building it runs no closure; a message is made only when
// a test calls build.
const std::vector<CompletenessCase>& completenessCases()
{
    using explore_success = subbattle_info_block_subbattle_enter_success;
    static const std::vector<CompletenessCase> cases = {
        {"exploring success as sent", [] { return make<explore_success>([](auto& m) {
             fillExploreSuccess(&m);
         }); }, true},
        {"exploring success without hasbehemoth after the optional fields", [] {
             return make<explore_success>([](auto& m) {
                 fillExploreSuccess(&m);
                 // Everything else the helper filled in stays set, so this one missing field alone
                 // must make the parse fail.
                 m.clear_hasbehemoth();
             }); }, false},
        {"a bonus with its type alone", [] { return make<explore_subbattle_reward_plus>([](auto& m) {
             // The type is the only required field, so a bonus that carries none of its other
             // fields still parses.
             m.set_type(explore_subbattle_reward_plus::MSG_RES_BEHEMOTH);
         }); }, true},
        {"a found boss without its element", [] { return make<explore_subbattle_behemoth>([](auto& m) {
             fillBehemoth(&m, "b1");
             m.clear_elemnt();
         }); }, false},
        {"a closed stage without its scene", [] {
             return make<bigbattle_info_block_bigbattle_enter_success>([](auto& m) {
                 fillStage(m.add_msubbattle_detail_block(), 1);
                 subbattle_detail_block* closed = m.add_msubbattle_detail_block();
                 fillStage(closed, 2);
                 // The first stage is complete and the second lacks only its scene. The check
                 // visits every element of a repeated field, and the closed state doesn't excuse
                 // the gap, since proto2 can't make a required field depend on another field's
                 // value.
                 closed->set_type(subbattle_detail_block::MSG_BIGBATTLE_DETAIL_NO);
                 closed->clear_scene();
             }); }, false},
        {"a stage without its empty collectible list", [] { return make<subbattle_detail_block>([](auto& m) {
             fillStage(&m, 1);
             // The list is itself a required submessage, so leaving it out isn't the same as
             // sending it empty; the next row is the counterpart.
             m.clear_msubbattle_card_visit_block();
         }); }, false},
        {"a stage with an empty collectible list", [] { return make<subbattle_detail_block>([](auto& m) {
             fillStage(&m, 1);
             // Clear empties the submessage but leaves it present in its parent. It still goes out
             // as a key with length 0, which satisfies the requirement.
             m.mutable_msubbattle_card_visit_block()->Clear();
         }); }, true},
        {"a chapter without its optional tower name", [] { return make<battle_detail_block>([](auto& m) {
             m.set_status(3);
             m.set_bigid(10002);
             m.set_name("Ember Vale");
             // Zero and false count as set in proto2, because presence is tracked apart from the
             // value. The next two lines rely on this too.
             m.set_item_id(0);
             m.set_item_num(0);
             m.set_activity(false);
         }); }, true},
        {"a tower fight reply without its boss id", [] { return make<tower_fight_block>([](auto& m) {
             m.set_type(tower_fight_block::MSG_TOWER_FIGHT_SUCCESS);
             // The success body is complete; what is missing is a field of the block around it.
             fillTowerFightSuccess(m.mutable_mtower_fight_success());
         }); }, false},
        {"a tower boss reply without its boss id", [] { return make<tower_boss_info_block>([](auto& m) {
             m.set_type(tower_boss_info_block::MSG_TOWER_BOSS_INFO_FAILURE);
             // The boss id is required on failures too, so an error code alone isn't enough for
             // the reply to parse.
             m.mutable_mtower_boss_info_failure()->set_error_code(1302);
         }); }, false},
        {"a tower reward without cash, coins or soul lamp", [] { return make<tower_fight_reward_block>([](auto& m) {
             m.set_exp_add(3);
             m.set_level_up(false);
         }); }, true},
        {"a tower reward whose card result lacks its uid", [] {
             return make<tower_fight_block_tower_fight_success>([](auto& m) {
                 fillTowerFightSuccess(&m);
                 // The gap sits two levels below the message being parsed: reward block, then card
                 // result. The index 0 requires that fillTowerFightSuccess adds at least one card
                 // result.
                 m.mutable_mtower_fight_reward_block()->mutable_mcard_result_block(0)->clear_card_uid();
             }); }, false},
        {"a tower reward without level_up", [] { return make<tower_fight_reward_block>([](auto& m) {
             m.set_exp_add(3);
             // Compare the row with exp_add and level_up above: adding the optional cash doesn't
             // make up for the missing level_up.
             m.set_cash_add(4);
         }); }, false},
        {"a boss fight reply without mult", [] { return make<boss_fight_block>([](auto& m) {
             m.set_type(boss_fight_block::MSG_BOSS_FIGHT_FAILURE);
             m.set_boss_uid("abc");
             m.mutable_mboss_fight_failure()->set_error_code(1800);
         }); }, false},
        {"a boss fight success without the points and awakened boss", [] {
             return make<boss_fight_block_boss_fight_success>([](auto& m) {
                 // This row depends on fillBossFightSuccess leaving the points and the awakened
                 // boss unset. If the helper starts to fill them, the row still passes but no
                 // longer shows that they are optional.
                 fillBossFightSuccess(&m);
             }); }, true},
        {"a boss fight reward whose fragment lacks its name", [] {
             return make<boss_fight_block_boss_fight_success>([](auto& m) {
                 fillBossFightSuccess(&m);
                 // Repeated elements are reached by index, so the helper has to add at least one
                 // fragment before this line can clear its name.
                 m.mutable_mboss_fight_reward_block()->mutable_mfragment_info_block(0)->clear_fragment_name();
             }); }, false},
        {"a boss fight reward without coin_add", [] {
             return make<boss_fight_block_boss_fight_success>([](auto& m) {
                 fillBossFightSuccess(&m);
                 // The coin amount is required in the boss reward, while the tower reward above
                 // parses without coins. The two blocks don't share the same rules.
                 m.mutable_mboss_fight_reward_block()->clear_coin_add();
             }); }, false},
        {"a boss's details without the base record it repeats", [] {
             return make<boss_detail_info_block>([](auto& m) {
                 m.set_hp_now(0);
                 m.set_hp_max(1000);
                 m.set_cost(3);
             }); }, false},
        {"a boss list entry without its finder's icon", [] {
             return make<boss_enter_block_boss_enter_success>([](auto& m) {
                 fillBossBase(m.add_mboss_base_info_block(), "b1");
                 fillBossBase(m.add_mboss_base_info_block(), "b2");
                 // Index 1 is the second entry, \"b2\". One incomplete entry fails the whole list,
                 // even though \"b1\" is complete.
                 m.mutable_mboss_base_info_block(1)->clear_find_icon();
             }); }, false},
        {"a reward collection with boss_get alone", [] { return make<boss_get_block_boss_get_success>([](auto& m) {
             // False is written to the wire like any other set value, so the required flag is
             // present and the empty lists don't matter.
             m.set_boss_get(false);
         }); }, true},
        {"a reward collection whose card lacks its type", [] {
             return make<boss_get_block_boss_get_success>([](auto& m) {
                 m.set_boss_get(true);
                 *m.add_mcard_info_block() = samples::cardResult().mcard_info_block();
                 // The card record is copied from a complete sample and then loses one field, so
                 // the failure can come only from cardtype.
                 m.mutable_mcard_info_block(0)->clear_cardtype();
             }); }, false},
        {"a reward collection without boss_get", [] { return make<boss_get_block_boss_get_success>([](auto& m) {
             m.add_boss_list("b1");
         }); }, false},
        {"a PvP details reply without the player id", [] { return make<pvp_get_info_block>([](auto& m) {
             m.set_type(pvp_get_info_block::MSG_PVP_GET_INFO_FAILURE);
             m.mutable_mpvp_get_info_failure()->set_error_code(1);
         }); }, false},
        {"a PvP details page without the player's code", [] {
             return make<pvp_get_info_block>([](auto& m) {
                 m.set_type(pvp_get_info_block::MSG_PVP_GET_INFO_SUCCESS);
                 m.set_player_uid(300);
                 *m.mutable_mpvp_get_info_success()->mutable_mfriend_detail_block() = samples::friendDetail();
                 // The player id is set here, so the failure comes from code_id, two submessages
                 // below the block.
                 m.mutable_mpvp_get_info_success()->mutable_mfriend_detail_block()->clear_code_id();
             }); }, false},
        {"a grade log failure without bc_cost", [] { return make<pvp_grade_block>([](auto& m) {
             m.set_type(pvp_grade_block::MSG_PVP_GRADE_FAILURE);
             m.mutable_mpvp_grade_failure()->set_error_code(1411);
         }); }, false},
        {"a PvP hub without the optional event points", [] {
             return make<pvp_enter_block_pvp_enter_success>([](auto& m) {
                 m.set_soullamp(1);
                 m.set_soullamp_effect(0);
                 m.set_soullamp_plus(0);
                 m.set_point_victory(3);
                 m.set_point_lose(4);
                 m.set_fight_now(5);
                 m.set_fight_max(20);
                 m.set_fight_lasttime(1400000000);
                 m.set_end_time(1400086400);
                 // The list entry has required fields of its own, so it is filled as well. Its
                 // type 0 and false flag count as present.
                 pvp_card_block* card = m.add_card_list();
                 card->set_card_type(0);
                 card->set_is_has(false);
                 m.set_bc_cost(2);
             }); }, true},
        {"a PvP fight success without the event points", [] {
             return make<pvp_fight_block_pvp_fight_success>([](auto& m) {
                 fillPvpFightSuccess(&m);
             }); }, true},
        {"a PvP reward without level_up", [] {
             return make<pvp_fight_block_pvp_fight_success>([](auto& m) {
                 fillPvpFightSuccess(&m);
                 m.mutable_mpvp_fight_reward_block()->clear_level_up();
             }); }, false},
        {"a stage fight success without coin", [] {
             return make<stage_fight_block_stage_fight_success>([](auto& m) {
                 fillStageFightSuccess(&m);
                 m.clear_coin();
             }); }, false},
        {"a stage reward whose item lacks its count", [] {
             return make<stage_fight_block_stage_fight_success>([](auto& m) {
                 fillStageFightSuccess(&m);
                 // Item counts are required even inside a reward that is otherwise complete. The
                 // helper must have added an item for index 0 to exist.
                 m.mutable_mstage_fight_reward_block()->mutable_mitem_block(0)->clear_item_num();
             }); }, false},
        {"a stage reward without life coins", [] {
             return make<stage_fight_block_stage_fight_success>([](auto& m) {
                 fillStageFightSuccess(&m);
                 // The only row that clears a filled field and still expects success: life_coin is
                 // optional, in contrast to the item count in the row above.
                 m.mutable_mstage_fight_reward_block()->clear_life_coin();
             }); }, true},
        {"an annex reply without the main card's uid", [] { return make<card_annex_block>([](auto& m) {
             m.set_type(card_annex_block::MSG_ANNEX_FAILURE);
             m.mutable_mcard_annex_failure()->set_error_code(1509);
         }); }, false},
        {"a troop success without iconid", [] { return make<card_troop_block>([](auto& m) {
             m.set_type(card_troop_block::MSG_TROOP_SUCCESS);
             m.mutable_mcard_troop_success()->set_troop("11");
         }); }, false},
        {"an empty sale request", [] { return make<card_sale_block>([](auto& m) {
             m.set_type(card_sale_block::MSG_SALE_REQUEST);
             // The request has no required fields, so an empty body is enough. The success body in
             // the next row is empty too but fails, because cash is required there.
             m.mutable_mcard_sale_request();
         }); }, true},
        {"a sale success without cash", [] { return make<card_sale_block>([](auto& m) {
             m.set_type(card_sale_block::MSG_SALE_SUCCESS);
             m.mutable_mcard_sale_success();
         }); }, false},
        {"a compose success whose card result lacks its type", [] {
             return make<card_compose_block_card_compose_success>([](auto& m) {
                 m.set_cash(1);
                 m.set_coin(2);
                 *m.mutable_mcard_result_block() = samples::cardResult();
                 // The sample result is complete before this line, and cash and coin are set, so
                 // the missing type alone decides the outcome.
                 m.mutable_mcard_result_block()->clear_type();
             }); }, false},
        {"a compose request without the formula", [] {
             return make<card_compose_block_card_compose_request>([](auto& m) {
                 m.add_card_list("11");
             }); }, false},
        {"a formula list with one formula short of its price", [] {
             return make<card_compose_block_card_compose_enter>([](auto& m) {
                 card_compose_fig_block* fig = m.add_mcard_compose_fig_block();
                 fig->set_compose_type(3);
                 fig->set_src_cards("101,102");
                 fig->set_des_card(205);
                 // The formula is still one required field short after this line, which is enough
                 // to fail the whole list.
                 fig->set_cost_cash(100);
             }); }, false},
        {"an illustration reply without its string", [] { return make<game_block>([](auto& m) {
             m.set_type(game_block::MSG_ENTER_ILLUSTRATION);
             m.mutable_mcard_illustration_block();
         }); }, false},
        {"an empty equipment sale request", [] {
             return make<equipment_sale_block_equipment_sale_request>([](auto&) {}); }, true},
        {"a level-up success as sent", [] {
             return make<equipment_upgrade_block_equipment_upgrade_success>([](auto& m) {
                 *m.mutable_meuipment_info_block() = equipment(9);
                 // Cash and next_cash are both required. The following row leaves out next_cash
                 // and fails, although the equipment record is complete.
                 m.set_cash(10);
                 *m.add_mitem_block() = samples::item();
                 m.set_next_cash(20);
             }); }, true},
        {"a level-up success without next_cash", [] {
             return make<equipment_upgrade_block_equipment_upgrade_success>([](auto& m) {
                 *m.mutable_meuipment_info_block() = equipment(9);
                 m.set_cash(10);
             }); }, false},
        {"a level-up success whose next material lacks its count", [] {
             return make<equipment_upgrade_block_equipment_upgrade_success>([](auto& m) {
                 *m.mutable_meuipment_info_block() = equipment(9);
                 m.set_cash(10);
                 m.set_next_cash(20);
                 // The list of next materials may be empty, as the complete row shows, but an
                 // element that is present must have its count.
                 m.add_mnext_item_block()->set_item_id(5015);
             }); }, false},
        {"an equipment sale success with an empty bag", [] {
             return make<equipment_sale_block_equipment_sale_success>([](auto& m) {
                 // A repeated field has no minimum length, so a bag without elements is simply
                 // absent from the bytes and the cash alone completes the reply.
                 m.set_cash(10);
             }); }, true},
        {"a level-up data success without the uid asked about", [] {
             return make<equipment_upgrade_data_block_equipment_upgrade_data_success>([](auto& m) {
                 m.set_cash(10);
             }); }, false},
        {"an equipment screen success without the bag's capacity", [] {
             return make<equipment_enter_block>([](auto& m) {
                 m.set_type(equipment_enter_block::MSG_ENTER_SUCCESS);
                 m.mutable_mequipment_enter_success()->set_equip_now_num(3);
             }); }, false},
        {"a stage overview without rule or milestones", [] {
             return make<stage_enter_block_stage_enter_success>([](auto& m) {
                 m.set_door_progress(1);
                 m.set_door_pro_max(30);
                 m.set_sky_progress(1);
                 m.set_sky_pro_max(30);
                 m.set_fight_num(5);
             }); }, true},
    };
    return cases;
}

// One row of the enumeration test. The message is built without the enumeration, whose bytes are
// appended later, because the generated setter accepts only declared values.
struct EnumCase {
    const char* name;
    std::function<std::unique_ptr<Message>()> build;  // everything but the enumeration
    // The field's name as the schema spells it. The test looks it up at run time, so a wrong name
    // isn't caught by the compiler but stops the test at its null check.
    const char* field;
    const char* enumBytes;                             // the enumeration field on the wire
    // True when the number is declared. The other required fields must be filled by build, or the
    // row would fail for another reason.
    bool parses;
};

const std::vector<EnumCase>& enumCases()
{
    // Several rows come in pairs with a declared number next to an undeclared one: stage state 2
    // and 3, bonus 8 and 9, tower fight 4 and 5, boss status 5 and 6, compose 4 and 5. The pair
    // shows that only the number makes the difference. The bytes are a key and a value, so 08 03
    // is field 1 with value 3.
    static const std::vector<EnumCase> cases = {
        {"exploration wrapper 0", [] { return std::make_unique<player_battle_block>(); }, "type", "08 00", false},
        {"exploration wrapper 5", [] { return std::make_unique<player_battle_block>(); }, "type", "08 05", false},
        {"chapter entry 4", [] { return make<bigbattle_info_block>([](auto& m) { m.set_bigid(1); }); },
         "type", "08 04", false},
        {"stage state 3", [] { return make<subbattle_detail_block>([](auto& m) {
             fillStage(&m, 1);
             // The helper has already set a valid type, which has to go. Otherwise the parser
             // would keep that value, put the undeclared 3 aside as unknown, and accept the
             // message as complete.
             m.clear_type();
         }); }, "type", "08 03", false},
        {"stage state 2", [] { return make<subbattle_detail_block>([](auto& m) {
             fillStage(&m, 1);
             m.clear_type();
         }); }, "type", "08 02", true},
        {"exploring step 4", [] { return make<subbattle_info_block>([](auto& m) {
             m.set_subid(1);
             m.set_bigid(10001);
         }); }, "type", "08 04", false},
        {"bonus 9", [] { return std::make_unique<explore_subbattle_reward_plus>(); }, "type", "08 09", false},
        {"bonus 8", [] { return std::make_unique<explore_subbattle_reward_plus>(); }, "type", "08 08", true},
        {"stage wrapper 4", [] { return std::make_unique<game_stage_block>(); }, "type", "08 04", false},
        {"tower wrapper 4", [] { return std::make_unique<boss_tower_block>(); }, "type", "08 04", false},
        {"tower fight relive 4", [] { return make<tower_fight_block>([](auto& m) { m.set_bossid(7); }); },
         "type", "08 04", true},
        {"tower fight 5", [] { return make<tower_fight_block>([](auto& m) { m.set_bossid(7); }); },
         "type", "08 05", false},
        {"boss wrapper 6", [] { return std::make_unique<game_boss_block>(); }, "type", "08 06", false},
        {"boss status 6", [] { return make<boss_base_info_block>([](auto& m) {
             fillBossBase(&m, "b1");
             // The status is field 6, so its key is 6 * 8 = 0x30. As with the stage type, a status
             // left over from the helper would hide the undeclared number.
             m.clear_status();
         }); }, "status", "30 06", false},
        {"boss status 5", [] { return make<boss_base_info_block>([](auto& m) {
             fillBossBase(&m, "b1");
             m.clear_status();
         }); }, "status", "30 05", true},
        {"PvP wrapper 6", [] { return std::make_unique<game_pvp_block>(); }, "type", "08 06", false},
        {"PvP fight 4", [] { return std::make_unique<pvp_fight_block>(); }, "type", "08 04", false},
        {"card wrapper 7", [] { return std::make_unique<game_card_block>(); }, "type", "08 07", false},
        {"compose enter 4", [] { return std::make_unique<card_compose_block>(); }, "type", "08 04", true},
        {"compose 5", [] { return std::make_unique<card_compose_block>(); }, "type", "08 05", false},
        {"equipment wrapper 6", [] { return std::make_unique<game_equipment_block>(); }, "type", "08 06", false},
        {"equipment attach 4", [] { return std::make_unique<equipment_attach_block>(); }, "type", "08 04", false},
    };
    return cases;
}

}  // namespace

// Sends each message through its bytes and back. The expectation is on the receiving side, since
// ParseFromString returns false when a required field is missing even if the bytes themselves are
// well formed.
TEST(ProgressionCompleteness, RequiredFieldsDecideWhetherAReplyParses)
{
    for (const CompletenessCase& row : completenessCases()) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<Message> sent = row.build();
        // New creates an empty message of the same concrete type, so the loop needs no template
        // and no knowledge of the type.
        std::unique_ptr<Message> received(sent->New());
        // Incomplete messages are serialized here on purpose, so bytesOf must not insist on
        // required fields. On a mismatch the output lists the required fields that the sent
        // message lacks.
        EXPECT_EQ(received->ParseFromString(bytesOf(*sent)), row.complete)
            << sent->InitializationErrorString();
    }
}

// Parses each row twice: once with the required-field check, to see whether the message is
// accepted, and once without it, to see where the number ended up.
TEST(ProgressionCompleteness, UndeclaredEnumerationNumberLeavesTheFieldUnsetAndTheMessageIncomplete)
{
    for (const EnumCase& row : enumCases()) {
        SCOPED_TRACE(row.name);
        // Appending works because a serialized message has no end marker and its fields may come
        // in any order; the extra bytes read as one more top-level field.
        const std::string bytes = bytesOf(*row.build()) + fromHex(row.enumBytes);
        std::unique_ptr<Message> received(row.build()->New());
        EXPECT_EQ(received->ParseFromString(bytes), row.parses);

        received->Clear();
        // The partial parse skips the required-field check, so it succeeds for declared and
        // undeclared numbers alike and leaves a message that can be inspected.
        ASSERT_TRUE(received->ParsePartialFromString(bytes));
        const FieldDescriptor* field = received->GetDescriptor()->FindFieldByName(row.field);
        ASSERT_NE(field, nullptr);
        const Reflection* reflection = received->GetReflection();
        // A declared number sets the field. An undeclared one leaves it unset, which is why the
        // required-field check rejects the message.
        EXPECT_EQ(reflection->HasField(*received, field), row.parses);
        if (!row.parses) {
            const UnknownFieldSet& unknown = reflection->GetUnknownFields(*received);
            // The undeclared number isn't dropped but kept as the single unknown field. This has
            // to be an ASSERT, because the lines below read element 0.
            ASSERT_EQ(unknown.field_count(), 1);
            // The unknown entry keeps the original field number and wire type, so serializing the
            // message again would write the same key and value.
            EXPECT_EQ(unknown.field(0).number(), field->number());
            EXPECT_EQ(unknown.field(0).type(), UnknownField::TYPE_VARINT);
        }
    }
}

// Shows that one undeclared number in a single list entry rejects the entire reply, not just that
// entry. The faulty entry is made by a partial parse, placed second in an otherwise complete boss
// list and wrapped in the outer blocks.
TEST(ProgressionCompleteness, UndeclaredBossStatusDeepInAListFailsTheWholeGameBlock)
{
    boss_base_info_block complete;
    fillBossBase(&complete, "b2");
    // With the status removed, the appended 30 09 is the only status in the bytes. A valid one
    // left here would make the entry complete.
    complete.clear_status();
    boss_base_info_block odd;
    // Value 9 isn't declared, so odd ends up with no status and the number among its unknown
    // fields. Only the partial parse accepts this.
    ASSERT_TRUE(odd.ParsePartialFromString(bytesOf(complete) + fromHex("30 09")));

    game_block reply;
    reply.set_type(game_block::MSG_GAMESERVER_BOSS);
    game_boss_block* boss = reply.mutable_mgame_boss_block();
    boss->set_type(game_boss_block::MSG_BOSS_ENTER);
    boss->mutable_mboss_enter_block()->set_type(boss_enter_block::MSG_BOSS_ENTER_SUCCESS);
    auto* list = boss->mutable_mboss_enter_block()->mutable_mboss_enter_success();
    // The first entry is complete, so the failure can come only from the second, which is copied
    // from odd together with its unknown field.
    fillBossBase(list->add_mboss_base_info_block(), "b1");
    *list->add_mboss_base_info_block() = odd;

    // Unknown fields are written out again, so these bytes contain 30 09 just as a sender with
    // that status number would produce them.
    const std::string bytes = bytesOf(reply);
    game_block received;
    // The missing status lies below the game block, the boss wrapper, the enter block and the
    // success body. The check descends through them all, and the outermost parse reports the
    // failure.
    EXPECT_FALSE(received.ParseFromString(bytes));

    // With the status declared the same reply parses.
    list->mutable_mboss_base_info_block(1)->set_status(boss_base_info_block::MSG_BOSS_BASE_FAILURE);
    list->mutable_mboss_base_info_block(1)->mutable_unknown_fields()->Clear();
    // The same receiver is used again. ParseFromString clears the message first, so nothing from
    // the failed parse carries over into this result.
    EXPECT_TRUE(received.ParseFromString(bytesOf(reply)));
}
