// Serialized examples of the exploration, stage, tower, boss, PvP, card and
// equipment blocks.

#include "proto/HexExampleTable.h"

#include "game_block.pb.h"

namespace {

using namespace google::protobuf;

// Fixes the wire bytes of the exploration, boss, PvP, tower, stage, card and equipment messages.
// Each row pairs a builder lambda with the hex its message should serialize to, and the rows are
// handed to the shared HexExample suite at the end. A wrapper's type number and its body are
// independent fields, so a builder sets both. In the hex a key is the field number times 8 plus
// the wire type: 08 is field 1 as a varint, 12 is field 2 with a length. Coin amounts of -1 and -2
// are sign-extended to 64 bits and so take ten bytes after their key.
const std::vector<HexExampleRow> kProgressionRows = {
    // Exploration.
    hexRow<player_battle_block>("ChapterListRequestIsTheWrapperAlone",
        [](player_battle_block& m) { m.set_type(player_battle_block::MSG_BATTLE_MAIN); },
        "08 01"),

    hexRow<player_battle_block>("EnterChapter10001",
        [](player_battle_block& m) {
            // The wrapper's type doesn't equal the body's field number. In these rows the body
            // sits two fields higher: type 2 uses field 4, type 3 field 5 and type 4 field 6. So
            // the key here is 4 * 8 + 2 = 0x22.
            m.set_type(player_battle_block::MSG_BATTLE_BIG);
            m.mutable_mbigbattle_info_block()->set_type(bigbattle_info_block::MSG_BIGBATTLE_ENTER_REQUEST);
            // 10001 is 78 * 128 + 17. The low seven bits go first with the continuation bit set,
            // giving 91, and then 78 gives 4E. With the type the body is 2 + 3 = 5 bytes.
            m.mutable_mbigbattle_info_block()->set_bigid(10001);
        },
        "08 02"                    // type 2
        " 22 05 08 01 10 91 4E"),  // field 4 { type 1, bigid 10001 }

    hexRow<player_battle_block>("NextStageFromStage1",
        [](player_battle_block& m) {
            m.set_type(player_battle_block::MSG_BATTLE_SUB_NEXT);
            subbattle_next_block* next = m.mutable_msubbattle_next_block();
            next->set_type(subbattle_next_block::MSG_SUBBATTLE_NEXT_REQUEST);
            // Lengths add up from the inside: the request is 2 bytes, its key and length make 4,
            // and the type before it makes 6.
            next->mutable_msubbattle_next_request()->set_subid(1);
        },
        "08 04"                       // type 4
        " 32 06 08 01 12 02 08 01"),  // field 6 { type 1, request { subid 1 } }

    // The builder sets the chapter first; the stage still comes first.
    hexRow<player_battle_block>("ExploreStage1OfChapter10001",
        [](player_battle_block& m) {
            m.set_type(player_battle_block::MSG_BATTLE_SUB);
            subbattle_info_block* step = m.mutable_msubbattle_info_block();
            step->set_type(subbattle_info_block::MSG_SUBBATTLE_ENTER_REQUEST);
            // The three varints take 2 + 2 + 3 bytes, hence length 07, because only the chapter
            // number needs a second value byte.
            step->set_bigid(10001);
            step->set_subid(1);
        },
        "08 03"                          // type 3
        " 2A 07 08 01 10 01 18 91 4E"),  // field 5 { type 1, subid 1, bigid 10001 }

    // Bosses.
    hexRow<game_boss_block>("BossListRequest",
        [](game_boss_block& m) {
            // In the boss wrapper the body's field is the type plus one: list 1 and field 2,
            // details 2 and 3, fight 3 and 4, search 4 and 5, collection 5 and 6.
            m.set_type(game_boss_block::MSG_BOSS_ENTER);
            m.mutable_mboss_enter_block()->set_type(boss_enter_block::MSG_BOSS_ENTER_REQUEST);
        },
        "08 01 12 02 08 01"),

    hexRow<game_boss_block>("BossSearchRequest",
        [](game_boss_block& m) {
            // Type 4 puts the body in field 5, so its key is 5 * 8 + 2 = 0x2A.
            m.set_type(game_boss_block::MSG_BOSS_SEARCH);
            m.mutable_mboss_search_block()->set_type(boss_search_block::MSG_BOSS_SEARCH_REQUEST);
        },
        "08 04 2A 02 08 01"),

    hexRow<game_boss_block>("BossRewardCollectionRequest",
        [](game_boss_block& m) {
            m.set_type(game_boss_block::MSG_BOSS_GET);
            m.mutable_mboss_get_block()->set_type(boss_get_block::MSG_BOSS_GET_REQUEST);
        },
        "08 05 32 02 08 01"),

    hexRow<game_block>("BossListRequestInsideGameBlock",
        [](game_block& m) {
            // The last six bytes equal the whole of BossListRequest above; nesting adds only the
            // outer type, the key 12 * 8 + 2 = 0x62 and the length.
            m.set_type(game_block::MSG_GAMESERVER_BOSS);
            m.mutable_mgame_boss_block()->set_type(game_boss_block::MSG_BOSS_ENTER);
            // A repeated mutable call returns the same submessage, so this adds to the boss
            // wrapper whose type was set just before.
            m.mutable_mgame_boss_block()->mutable_mboss_enter_block()->set_type(
                boss_enter_block::MSG_BOSS_ENTER_REQUEST);
        },
        "08 0A"                     // type 10
        " 62 06 08 01 12 02 08 01"),  // field 12, the boss wrapper

    hexRow<game_boss_block>("DetailsOfBossAbc",
        [](game_boss_block& m) {
            m.set_type(game_boss_block::MSG_BOSS_INFO);
            m.mutable_mboss_info_block()->set_type(boss_info_block::MSG_BOSS_INFO_REQUEST);
            // The uid is a string: key 12, length 3 and three ASCII bytes. Those 5 bytes and the 2
            // of the type give the length 07.
            m.mutable_mboss_info_block()->set_boss_uid("abc");
        },
        "08 02"
        " 1A 07 08 01 12 03 61 62 63"),  // field 3 { type 1, boss_uid "abc" }

    hexRow<game_boss_block>("FightBossAbcWithMult1",
        [](game_boss_block& m) {
            m.set_type(game_boss_block::MSG_BOSS_FIGHT);
            boss_fight_block* fight = m.mutable_mboss_fight_block();
            fight->set_type(boss_fight_block::MSG_BOSS_FIGHT_REQUEST);
            fight->set_boss_uid("abc");
            // The mult field adds 18 01 to the 7 bytes that type and uid take, so the body grows
            // to 9.
            fight->set_mult(1);
        },
        "08 03"
        " 22 09 08 01 12 03 61 62 63 18 01"),  // field 4 { type 1, "abc", mult 1 }

    hexRow<boss_enter_block>("BossListFailure1805",
        [](boss_enter_block& m) {
            m.set_type(boss_enter_block::MSG_BOSS_ENTER_FAILURE);
            // 1805 is 14 * 128 + 13, written as 8D 0E. With its key the failure body is 3 bytes.
            m.mutable_mboss_enter_failure()->set_error_code(1805);
        },
        "08 03 1A 03 08 8D 0E"),

    hexRow<boss_fight_reward_block>("BossCoinDayLimit",
        [](boss_fight_reward_block& m) { m.set_coin_add(-1); },
        "28 FF FF FF FF FF FF FF FF FF 01"),

    hexRow<boss_fight_reward_block>("BossCoinTotalLimit",
        [](boss_fight_reward_block& m) { m.set_coin_add(-2); },
        "28 FE FF FF FF FF FF FF FF FF 01"),

    hexRow<boss_fight_block_boss_fight_success>("BossFightPointsAndAwakenedBossTags",
        [](boss_fight_block_boss_fight_success& m) {
            // Field 13 still has a one-byte key, 13 * 8 = 0x68. From field 16 on the key needs two
            // bytes, as the 80 01 in the PvP and stage rows shows.
            m.set_point_activity(5);
            // Calling the mutable accessor is enough to mark the submessage present, so it is
            // written as its key 72 and length 00.
            m.mutable_mexplore_subbattle_behemoth();
        },
        "68 05 72 00"),

    // PvP.
    hexRow<game_pvp_block>("PvpHubRequest",
        [](game_pvp_block& m) {
            // The PvP wrapper follows the boss wrapper's pattern, with the body one field above
            // the type: 1 and 2 here, up to 5 and 6 for the details request.
            m.set_type(game_pvp_block::MSG_PVP_ENTER);
            m.mutable_mpvp_enter_block()->set_type(pvp_enter_block::MSG_PVP_ENTER_REQUEST);
        },
        "08 01 12 02 08 01"),

    hexRow<game_pvp_block>("PvpOpponentListRequest",
        [](game_pvp_block& m) {
            m.set_type(game_pvp_block::MSG_PVP_LIST);
            m.mutable_mpvp_list_block()->set_type(pvp_list_block::MSG_PVP_LIST_REQUEST);
        },
        "08 02 1A 02 08 01"),

    hexRow<game_pvp_block>("PvpGradeLogRequest",
        [](game_pvp_block& m) {
            m.set_type(game_pvp_block::MSG_PVP_GRADE);
            m.mutable_mpvp_grade_block()->set_type(pvp_grade_block::MSG_PVP_GRADE_REQUEST);
        },
        "08 04 2A 02 08 01"),

    hexRow<game_pvp_block>("PvpFightAgainstPlayer300",
        [](game_pvp_block& m) {
            m.set_type(game_pvp_block::MSG_PVP_FIGHT);
            pvp_fight_block* fight = m.mutable_mpvp_fight_block();
            fight->set_type(pvp_fight_block::MSG_PVP_FIGHT_REQUEST);
            // The player id sits in a nested request: 3 bytes for 08 AC 02, 5 with key and length,
            // 7 with the type. 300 is 2 * 128 + 44, hence AC 02.
            fight->mutable_mpvp_fight_request()->set_player_id(300);
        },
        "08 03"
        " 22 07 08 01 12 03 08 AC 02"),  // field 4 { type 1, request { player_id 300 } }

    hexRow<game_pvp_block>("PvpDetailsOfPlayer300",
        [](game_pvp_block& m) {
            m.set_type(game_pvp_block::MSG_PVP_INFO);
            m.mutable_mpvp_get_info_block()->set_type(pvp_get_info_block::MSG_PVP_GET_INFO_REQUEST);
            // Unlike the fight, this request has no nested body. The id is a field of the block
            // itself, which keeps the length at 5.
            m.mutable_mpvp_get_info_block()->set_player_uid(300);
        },
        "08 05"
        " 32 05 08 01 10 AC 02"),  // field 6 { type 1, player_uid 300 }

    hexRow<pvp_fight_reward_block>("PvpCoinDayLimit",
        [](pvp_fight_reward_block& m) { m.set_coin_add(-1); },
        "18 FF FF FF FF FF FF FF FF FF 01"),

    hexRow<pvp_fight_reward_block>("PvpCoinTotalLimit",
        [](pvp_fight_reward_block& m) { m.set_coin_add(-2); },
        "18 FE FF FF FF FF FF FF FF FF 01"),

    hexRow<pvp_fight_block_pvp_fight_success>("PvpFightPointsTakeATwoByteTag",
        [](pvp_fight_block_pvp_fight_success& m) { m.set_point_activity(300); },
        "80 01 AC 02"),

    // Tower and stage challenge.
    hexRow<tower_fight_reward_block>("TowerCoinDayLimit",
        [](tower_fight_reward_block& m) { m.set_coin_add(-1); },
        "18 FF FF FF FF FF FF FF FF FF 01"),

    hexRow<stage_fight_reward_block>("StageLifeCoinMinusOne",
        [](stage_fight_reward_block& m) { m.set_life_coin(-1); },
        "20 FF FF FF FF FF FF FF FF FF 01"),

    hexRow<stage_fight_block_stage_fight_success>("StageFightPointsTakeATwoByteTag",
        [](stage_fight_block_stage_fight_success& m) { m.set_point_activity(300); },
        "80 01 AC 02"),

    // Cards.
    hexRow<card_troop_enter_block>("TroopEditorRequest",
        [](card_troop_enter_block& m) { m.set_type(card_troop_enter_block::MSG_TROOP_ENTER_REQUEST); },
        "08 01"),

    hexRow<card_enlarge_block>("CardLimitRequest",
        [](card_enlarge_block& m) { m.set_type(card_enlarge_block::MSG_ENLARGE_REQUEST); },
        "08 01"),

    hexRow<card_sale_block>("SaleRequestWithoutCardsKeepsItsBody",
        [](card_sale_block& m) {
            m.set_type(card_sale_block::MSG_SALE_REQUEST);
            // Without this call the body would be absent and the bytes would end after 08 01.
            m.mutable_mcard_sale_request();
        },
        "08 01 12 00"),

    hexRow<card_annex_block>("AnnexRequestWithoutMaterialsKeepsItsBody",
        [](card_annex_block& m) {
            m.set_type(card_annex_block::MSG_ANNEX_REQUEST);
            // Card uids are strings here, so "7" goes out as the ASCII byte 37, not as the number
            // 07.
            m.set_card_uid("7");
            m.mutable_mcard_annex_request();
        },
        "08 01"        // type 1
        " 12 01 37"    // card_uid "7"
        " 1A 00"),     // empty request body

    hexRow<card_compose_block>("ComposeFormulaListRequest",
        [](card_compose_block& m) { m.set_type(card_compose_block::MSG_COMPOSE_ENTER); },
        "08 04"),

    // Equipment.
    hexRow<equipment_attach_block_equipment_attach_request>("AttachRequestWritesOneTagPerUid",
        [](equipment_attach_block_equipment_attach_request& m) {
            m.set_card_uid("7");
            // Order of the add calls is the order on the wire. A packed field would instead share
            // one key and length, as 12 03 01 02 03.
            m.add_equip_uid(1);
            m.add_equip_uid(2);
            m.add_equip_uid(3);
        },
        "0A 01 37"              // card_uid "7"
        " 10 01 10 02 10 03"),  // equip_uid 1, 2, 3, unpacked
};

}  // namespace

// ValuesIn makes one test per row. The prefix keeps these tests apart from the other
// instantiations of the same suite, so it has to stay unique.
INSTANTIATE_TEST_SUITE_P(Progression, HexExample, ::testing::ValuesIn(kProgressionRows));
