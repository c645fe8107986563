// Serialized examples of the envelope, the gateway messages, the game-server
// wrapper, the shared records and the player-state messages.

#include "proto/HexExampleTable.h"

#include "errorcode_block.pb.h"
#include "game_block.pb.h"
#include "gateway_block.pb.h"
#include "protocol_block.pb.h"

namespace {

using namespace google::protobuf;

const std::vector<HexExampleRow> kCoreRows = {
    hexRow<protocol_block>("ServerListRequest",
        [](protocol_block& m) {
            m.set_type(protocol_block::PROTOCOL_TYPE_GATEWAYSERVER);
            m.set_game_version(20140618);
            m.mutable_mgateway_block()->set_type(gateway_block::MSG_SERVERLIST);
        },
        "08 01"                // type 1
        " 12 02 08 02"         // mgateway_block { type 2 }
        " 20 CA A4 CD 09"),    // game_version 20140618

    hexRow<protocol_block>("EnvelopeWithNothingSetIsEmpty",
        [](protocol_block&) {}, ""),

    hexRow<errorcode_block>("ErrorcodeBlockIsEmpty",
        [](errorcode_block&) {}, ""),

    hexRow<protocol_block>("GameBlockMadePresentByMutableAccessor",
        [](protocol_block& m) {
            m.set_type(protocol_block::PROTOCOL_TYPE_GAMESERVER);
            m.set_game_version(20140618);
            m.mutable_mgame_block();
        },
        "08 02 1A 00 20 CA A4 CD 09"),

    hexRow<login_block>("LoginTypeStartsAt1001",
        [](login_block& m) { m.set_type(login_block::MSG_LOGIN_REQUEST); },
        "08 E9 07"),

    hexRow<login_block>("LoginFailureIs1002",
        [](login_block& m) {
            m.set_type(login_block::MSG_LOGIN_FAILURE);
            m.mutable_mlogin_response_failure()->set_error_code(1002);
        },
        "08 EA 07"             // type 1002
        " 1A 03 08 EA 07"),    // mlogin_response_failure { error_code 1002 }

    // Set in builder order (channel code first); written in number order.
    hexRow<login_block_login_request>("LoginRequestInFieldOrderWithEmptyPassword",
        [](login_block_login_request& m) {
            m.set_account_cpid(25);
            m.set_account_id("ab");
            m.set_password("");
            m.set_version(20140618);
            m.set_account_type(1);
        },
        "0A 02 61 62"          // account_id "ab"
        " 10 01"               // account_type 1
        " 1A 00"               // password "": present, zero length
        " 20 CA A4 CD 09"      // version 20140618
        " 28 19"),             // account_cpid 25

    hexRow<server_address>("NegativeInt32TakesTenBytes",
        [](server_address& m) { m.set_port(-1); },
        "18 FF FF FF FF FF FF FF FF FF 01"),

    // Flags and token are set first; fields 1, 2, 17, 21 go out in that order.
    hexRow<game_block>("LoginGameRequest",
        [](game_block& m) {
            m.set_is_tutorial(false);
            m.set_device_token("abcdefghi");
            m.set_account_uid(300);
            m.set_type(game_block::MSG_LOGIN_GAME);
        },
        "08 02"                                   // type 2
        " 10 AC 02"                               // account_uid 300
        " 8A 01 09 61 62 63 64 65 66 67 68 69"    // device_token (field 17)
        " A8 01 00"),                             // is_tutorial false (field 21)

    hexRow<game_block>("BackToMainScreenRequest",
        [](game_block& m) {
            m.set_type(game_block::MSG_GAMESERVER_MAINUI);
            m.set_account_uid(300);
            m.set_device_token("abcdefg");
        },
        "08 0B 10 AC 02 8A 01 07 61 62 63 64 65 66 67"),

    // No account_uid (field 2) before the player has an id.
    hexRow<game_block>("RegistrationRequest",
        [](game_block& m) {
            m.set_type(game_block::MSG_NEW_PLAYER);
            new_player_block* block = m.mutable_mnew_player_block();
            block->set_type(new_player_block::MSG_NEW_PLAYER_REQUEST);
            new_player_block_new_player_request* request = block->mutable_mnew_player_request();
            request->set_account_id("a");
            request->set_account_type(1);
            request->set_password("p");
            request->set_version(20140618);
            request->set_nickname("n");
            request->set_code_id(0);
            request->set_account_cpid(25);
        },
        "08 01 1A 18"          // type 1, mnew_player_block (24 bytes)
        " 08 01 12 14"         //   type 1, mnew_player_request (20 bytes)
        " 0A 01 61"            //     account_id "a"
        " 10 01"               //     account_type 1
        " 1A 01 70"            //     password "p"
        " 20 CA A4 CD 09"      //     version 20140618
        " 2A 01 6E"            //     nickname "n"
        " 30 00"               //     code_id 0: written although zero
        " 38 19"),             //     account_cpid 25

    hexRow<card_info_block>("RepeatedUint32IsUnpacked",
        [](card_info_block& m) {
            m.add_equipment_uid(1);
            m.add_equipment_uid(2);
            m.add_equipment_uid(3);
        },
        "58 01 58 02 58 03"),
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Core, HexExample, ::testing::ValuesIn(kCoreRows));
