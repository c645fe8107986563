/*
 * Pins the error codes declared in errorcode_block against a table written out by hand. The first
 * test walks the generated descriptors and the table side by side, so a code that is renamed,
 * renumbered, moved, added or removed on one side shows up. The second probes the generated
 * IsValid functions around the edges of four enumerations. The third sends codes through two
 * failure replies, one under the gateway block and one under the game block, and reads them back.
 * Adding a code to the schema means adding it at the same place in the table.
 */
#include "proto/SampleMessages.h"

#include "errorcode_block.pb.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace google::protobuf;

// One enumeration nested in errorcode_block: its name and its number and name pairs. Position
// matters as well as content, because the test matches both the enumerations and their values by
// index.
struct ErrorEnum {
    const char* name;
    std::vector<std::pair<int, const char*>> values;
};

// The catalogue of error codes, in declaration order.
const std::vector<ErrorEnum> kErrorCodes = {
    {"errorcode_common", {{0, "SUCCESS_CODE"}, {900, "ERROR_SERVER_UNKOWN"}, {901, "ERROR_PROTOCOL"},
        {950, "ERROR_DB_CONNECT"}, {951, "ERROR_DB_EXCUTE"}, {952, "ERROR_DB_LOGIC"},
        {953, "ERROR_CASH_NOTENOUGH"}}},
    {"errorcode_login", {{1000, "ERROR_LOGIN_ACCOUNT"}, {1001, "ERROR_LOGIN_PASSWORD"},
        {1002, "ERROR_LOGIN_VERSION"}, {1003, "ERROR_LOGIN_FULL"}, {1004, "ERROR_LOGIN_MAC"},
        {1005, "ERROR_LOGIN_ACCOUNT_BLACK"}}},
    {"errorcode_new", {{1100, "ERROR_NEW_EXIST"}, {1101, "ERROR_NICKNAME_SENSITIVE"},
        {1102, "ERROR_NEW_NICKNAME_USED"}, {1103, "ERROR_NEW_UNKWON_CODE"}}},
    {"errorcode_battle", {{1200, "ERROR_BIGBATTLE_NO"}, {1201, "ERROR_BIGBATTLE_BOSS"},
        {1202, "ERROR_SUBBATTLE_LACK_BODY"}, {1203, "ERROR_SUBBATTLE_FULL"},
        {1204, "ERROR_NEXT_SUBBATTLE_NOEXIST"}, {1205, "ERROR_SUBBATTLE_NOEXIST"}}},
    {"errorcode_tower", {{1300, "ERROR_TOWER_LACK_FIGHT"}, {1301, "ERROR_TOWER_FULL"}, {1302, "ERROR_TOWER_NO"},
        {1303, "ERROR_TOWER_LACK_SOUL"}, {1304, "ERROR_TOWER_NO_RELIVE"}}},
    {"errorcode_friend", {{1400, "ERROR_FRIEND_ADD_EXIST"}, {1401, "ERROR_FRIEND_ADD_NOEXIST"},
        {1402, "ERROR_FRIEND_DEL_NOEXIST"}, {1403, "ERROR_FRIEND_ADD_REFUSE"}, {1404, "ERROR_FRIEND_ADD_SELF"},
        {1405, "ERROR_FRIEND_ADD_REPEAT"}, {1406, "ERROR_FRIEND_REQU_NOEXIST"}, {1407, "ERROR_FRIEND_REQU_FULL"},
        {1408, "ERROR_FRIEND_RESULT_NOEXIST"}, {1409, "ERROR_FRIEND_LIST_OTHER"},
        {1410, "ERROR_FRIEND_INFO_NOEXIST"}, {1411, "ERROR_FRIEND_NO_FRIENDS"},
        {1412, "ERROR_FRIEND_DEL_ONEDAY"}}},
    {"errorcode_card", {{1500, "ERROR_CARD_NOTEXIST"}, {1501, "ERROR_CARD_TROOP_NOEXIST"},
        {1502, "ERROR_CARD_TROOP_OVER"}, {1503, "ERROR_CARD_TROOP_REPEAT"},
        {1504, "ERROR_CARD_TRAIN_LACK_LEVELSTONE"}, {1505, "ERROR_CARD_TRAIN_LEVEL_MAX"},
        {1506, "ERROR_CARD_TRAIN_LACK_ROULEAU"}, {1507, "ERROR_CARD_TRAIN_SKILL_MAX"},
        {1508, "ERROR_CARD_SALE_NOEXIST"}, {1509, "ERROR_CARD_ANNEX_NOEXIST"}, {1510, "ERROR_CARD_ANNEX_MAX"},
        {1511, "ERROR_CARD_TROOP_ZERO"}, {1512, "ERROR_CARD_SALE_CANNOT"}, {1513, "ERROR_CARD_ENLARGE_LACK"},
        {1514, "ERROR_CARD_ENLARGE_MAX"}, {1515, "ERROR_CARD_COMPOSE_NOTEXIST"},
        {1516, "ERROR_CARD_COMPOSE_LEVEL"}, {1517, "ERROR_CARD_LACK_CASH"}, {1518, "ERROR_CARD_LACK_COIN"},
        {1519, "ERROR_CARD_ANNEX_BAN"}, {1520, "ERROR_CARD_COMPOSE_INUSING"}}},
    {"errorcode_mail", {{1600, "ERROR_MAIL_DB"}, {1601, "ERROR_MAIL_GET_NOEXIST"},
        {1602, "ERROR_MAIL_GETALL_CARD_MAX"}, {1603, "ERROR_MAIL_GETALL_COIN_MAX"},
        {1604, "ERROR_MAIL_GET_CARD_MAX"}, {1605, "ERROR_MAIL_GET_COIN_MAX"}, {1606, "ERROR_MAIL_NO_MAIL"},
        {1607, "ERROR_MAIL_FRAGMENT_MAX"}, {1608, "ERROR_MAIL_EQUIPMENT_FULL"}}},
    {"errorcode_raffle", {{1700, "ERROR_RAFFLE_LACK_COIN"}, {1701, "ERROR_RAFFLE_LACK_SOUL"},
        {1702, "ERROR_RAFFLE_LACK_SOULLAMPPLUS"}, {1703, "ERROR_RAFFLE_CARD_FULL"},
        {1704, "ERROR_RAFFLE_TIMES_UNENOUGH"}, {1705, "ERROR_RAFFLE_EQUIPMENT_FULL"}}},
    {"errorcode_boss", {{1800, "ERROR_BOSS_FIGHT_DEAD"}, {1801, "ERROR_BOSS_FIGHT_LACK_FIGHT"},
        {1802, "ERROR_BOSS_FIGHT_CARD_FULL"}, {1803, "ERROR_BOSS_FIGHT_NOEXIST"},
        {1804, "ERROR_BOSS_FIGHT_ESCAPE"}, {1805, "ERROR_BOSS_SEARCH_ZERO"}, {1806, "ERROR_BOSS_GET_CARD_FULL"},
        {1807, "ERROR_BOSS_NO_LOG"}, {1808, "ERROR_BOSS_DROP_BONUS_NOEXIST"}}},
    {"errorcode_pvp", {{1900, "ERROR_PVP_LACK_FIGHT"}, {1901, "ERROR_PVP_REPEAT"}, {1902, "ERROR_PVP_NO_RANK"}}},
    {"errorcode_props", {{2000, "ERROR_PROPS_LACK_BODY"}, {2001, "ERROR_PROPS_LACK_FIGHT"},
        {2002, "ERROR_PROPS_FULL_BODY"}, {2003, "ERROR_PROPS_FULL_FIGHT"}}},
    {"errorcode_talk", {{2200, "ERROR_TALK_DB"}, {2201, "ERROR_TALK_GET_NOEXIST"}, {2202, "ERROR_TALK_NO_TALKMSG"},
        {2203, "ERROR_TALK_FRIENDUID_NOEXIST"}, {2204, "ERROR_TALK_SEND_ERROR"}}},
    {"errorcode_exchange_code", {{2301, "ERROR_EXCHANGE_CODE_NOEXIST"}, {2302, "ERROR_EXCHANGE_CODE_USED"}}},
    {"errorcode_task", {{2401, "ERROR_TASK_NONE"}, {2402, "ERROR_TASK_NOEXIST"}, {2403, "ERROR_TASK_ACHIEVE"}}},
    {"errorcode_fragment", {{2601, "ERROR_FRAGMENT_UNENOUGH"}}},
    {"errorcode_equipment", {{2700, "ERROR_EQUIPMENT_CARD_NOTEXIST"}, {2701, "ERROR_EQUIPMENT_NOEXIST"},
        {2702, "ERROR_EQUIPMENT_UPGRADE_CASH"}, {2703, "ERROR_EQUIPMENT_UPGRADE_ENOUGH"},
        {2704, "ERROR_EQUIPMENT_UPGRADE_MAXLV"}, {2705, "ERROR_EQUIPMENT_UPGRADE_LIMIT"},
        {2706, "ERROR_EQUIPMENT_SALE_ATTACHED"}, {2707, "ERROR_EQUIPMENT_ATTACH_AGAIN"}}},
    {"errorcode_equipment_shop", {{2801, "ERROR_EQUIPMENT_SHOP_TIMESUNENOUGHT"},
        {2802, "ERROR_EQUIPMENT_SHOP_SOULUNENOUGHT"}, {2803, "ERROR_EQUIPMENT_SHOP_CLOSED"},
        {2804, "ERROR_EQUIPMENT_SHOP_EXPIRED"}, {2805, "ERROR_EQUIPMENT_MALL_NODATA"},
        {2806, "ERROR_EQUIPMENT_MALL_ITEM_OUT"}, {2807, "ERROR_EQUIPMENT_MALL_PRICE_UNENOUGH"},
        {2808, "ERROR_SHOP_EQUIPMENT_FULL"}}},
    {"errorcode_stage_challenge", {{2901, "ERRORCODE_STAGE_CHALLENGE_LEVELUNENOUGHT"},
        {2902, "ERRORCODE_STAGE_CHALLENGE_TIMESUNENOUGHT"}, {2903, "ERRORCODE_STAGE_CHALLENGE_RULENOTSUPPORTED"},
        {2904, "ERRORCODE_STAGE_CHALLENGE_EXPIRED"}}},
};

TEST(ErrorcodeBlock, DeclaresEveryCodeOfTheCatalogueInOrder)
{
    // The descriptor reflects the compiled schema and lists enumerations and values in the order
    // they were declared, which is what lets plain indexes line up with the table.
    const Descriptor* block = errorcode_block::descriptor();
    // The message has no fields: it serves as a scope for the enumerations and carries no data
    // itself.
    EXPECT_EQ(block->field_count(), 0);
    // An ASSERT, since the loop below uses the table's indexes on the descriptor: with unequal
    // counts enum_type(i) could be asked for an index it does not have.
    ASSERT_EQ(block->enum_type_count(), static_cast<int>(kErrorCodes.size()));
    for (size_t i = 0; i < kErrorCodes.size(); ++i) {
        const ErrorEnum& expected = kErrorCodes[i];
        SCOPED_TRACE(expected.name);
        const EnumDescriptor* declared = block->enum_type(static_cast<int>(i));
        // name() is a std::string, so this compares characters and not pointers.
        EXPECT_EQ(declared->name(), expected.name);
        // Guards value(v) in the same way. The return on failure also skips the remaining
        // enumerations, so one wrong count can hide later differences.
        ASSERT_EQ(declared->value_count(), static_cast<int>(expected.values.size()));
        for (size_t v = 0; v < expected.values.size(); ++v) {
            EXPECT_EQ(declared->value(static_cast<int>(v))->number(), expected.values[v].first);
            EXPECT_EQ(declared->value(static_cast<int>(v))->name(), expected.values[v].second);
        }
    }
}

TEST(ErrorcodeBlock, ValidityTestsAcceptTheListedValuesOnly)
{
    // The range takes in a negative number, the gaps between the groups of codes, and 1000, which
    // is the first login code and must not count as a common one.
    for (int n = -1; n <= 1000; ++n) {
        // States the seven accepted numbers a second time: 0, 900, 901 and 950 to 953. A new
        // common code below 1001 has to be added here as well as in the table.
        const bool listed = n == 0 || n == 900 || n == 901 || (n >= 950 && n <= 953);
        EXPECT_EQ(errorcode_block_errorcode_common_IsValid(n), listed) << n;
    }
    // This enumeration has a single value, so each neighbour on both sides must be refused.
    for (int n = 2590; n <= 2610; ++n)
        EXPECT_EQ(errorcode_block_errorcode_fragment_IsValid(n), n == 2601) << n;
    // 1006 is one past the last login code, 1005.
    EXPECT_FALSE(errorcode_block_errorcode_login_IsValid(1006));
    // 2904 is the last code of its enumeration. 2900 lies one before the first, 2901, so the round
    // number that might be expected to open the group is not valid.
    EXPECT_TRUE(errorcode_block_errorcode_stage_challenge_IsValid(2904));
    EXPECT_FALSE(errorcode_block_errorcode_stage_challenge_IsValid(2900));
}

TEST(ErrorcodeBlock, FailureBodyCarriesCodesOutsideEveryEnumeration)
{
    // 1 lies between 0 and 900, 2100 falls between the props and talk codes, and 3000 is above the
    // highest code, 2904. 1805 is a listed boss code and shows that known numbers travel the same
    // way.
    for (unsigned code : {1u, 2100u, 3000u, 1805u}) {
        SCOPED_TRACE(code);
        protocol_block gatewayReply;
        ASSERT_TRUE(gatewayReply.ParseFromString(samples::bytesOf(samples::loginFailureReply(code))));
        // A proto2 enum field would set an unlisted number aside among the unknown fields and the
        // getter would return its default. Getting the same number back shows that the body
        // carries codes the client has no name for.
        EXPECT_EQ(gatewayReply.mgateway_block().mlogin_block().mlogin_response_failure().error_code(), code);

        protocol_block gameReply;
        ASSERT_TRUE(gameReply.ParseFromString(samples::bytesOf(samples::registrationFailureReply(code))));
        // Repeats the check on the other route, where the failure sits in the new player block of
        // a game reply.
        EXPECT_EQ(gameReply.mgame_block().mnew_player_block().mnew_player_failure().error_code(), code);
    }
}

}  // namespace
