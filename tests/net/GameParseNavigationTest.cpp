/*
 * Feeds sample replies to the reply dispatcher and checks which screens open, which notices show,
 * what player data is stored and whether the loading overlay goes away. A reply enters either
 * through receive(), as an envelope or as raw bytes, or straight through ParseGameBlock() and
 * parseCommonErrorCode(), which leaves the wire format out. The outcome is read back from journal,
 * the pop boxes, the log and requests(). The rows of a test share one fixture, so the loops that
 * open screens or notices clear them before the next row.
 */
#include "ReplyFixture.h"

#include "support/RecordingScreens.h"
#include "support/ScratchPackage.h"
#include "support/ScreenReplies.h"
#include "support/ZipFixture.h"

#include "BuildConfig.h"
#include "app/PopBox.h"
#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "data/player/UserData.h"
#include "net/GameNetConnect.h"
#include "net/GameParseNavigation.h"
#include "net/LoadingService.h"
#include "net/RC4Encrypt.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/plist/PropertyList.h"
#include "platform/scene/SceneInspector.h"
#include "platform/text/LabelTTF.h"
#include "tools/testserver/ScriptedHandler.h"

#include "protocol_block.pb.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using google::protobuf::game_block;
using google::protobuf::protocol_block;

// The dispatcher over the sample pack's error table, with recording alerts.
class Dispatcher : public ReplyFixture {
protected:
    // The base class may skip the test, but a skip there ends only the base SetUp(), so
    // IsSkipped() has to be asked before the rest uses the fixture.
    void SetUp() override
    {
        ReplyFixture::SetUp();
        if (IsSkipped())
            return;
        onScreen([] { SceneMgr::goMailListUI(1); });
    }

    // Sets the type and the version but neither inner block; the caller adds what it needs. The
    // version cannot be left out, because a body without game_version is dropped before a parser
    // sees it.
    static protocol_block envelopeOf(protocol_block::Type type)
    {
        protocol_block envelope;
        envelope.set_type(type);
        envelope.set_game_version(BuildConfig::kGameVersion);
        return envelope;
    }

    // The lines of the parsers not built yet.
    std::vector<std::string> parserLines()
    {
        std::vector<std::string> lines;
        for (const std::string& line : logLines()) {
            // rfind() with position 0 is a prefix test. The prefix has 21 characters, so
            // "GameParseNavigation::parseX: text" yields "parseX". With no further colon, find()
            // gives npos and substr() takes the rest of the line.
            if (line.rfind("GameParseNavigation::", 0) == 0)
                lines.push_back(line.substr(21, line.find(':', 21) - 21));
        }
        // Reading the lines uses them up: the next call reports only what was logged since this
        // one, which lets the rows of a loop be compared one by one.
        clearLog();
        return lines;
    }
};

// The rows differ in the envelope type only. The gateway type opens the server list and the game
// type the illustration, while the two error types open their alerts although both inner blocks
// are filled.
TEST_F(Dispatcher, EnvelopeTypeChoosesTheTrafficAndEveryReplyHidesTheOverlay)
{
    struct Row {
        protocol_block::Type type;
        // Empty in every row here, so a log line from an unbuilt parser fails the row.
        std::vector<std::string> parsers;
        std::vector<std::string> opened;
    };
    const std::vector<Row> rows = {
        { protocol_block::PROTOCOL_TYPE_GATEWAYSERVER, {}, { "open serverList(array[0])" } },
        { protocol_block::PROTOCOL_TYPE_GAMESERVER, {}, { "open illustration()" } },
        { protocol_block::PROTOCOL_TYPE_VERSIONERROR, {}, { "open versionAlert()" } },
        { protocol_block::PROTOCOL_TYPE_SERVERERROR, {}, { "open serverErrorAlert()" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(protocol_block::Type_Name(row.type));
        protocol_block envelope = envelopeOf(row.type);
        // Both blocks are there: the type alone chooses.
        envelope.mutable_mgateway_block()->set_type(google::protobuf::gateway_block::MSG_SERVERLIST);
        // The gateway block carries its type but no servers, hence the empty array in the first
        // row; the game block is the one the second row opens.
        envelope.mutable_mgame_block()->set_type(game_block::MSG_ENTER_ILLUSTRATION);
        receive(envelope);
        EXPECT_EQ(parserLines(), row.parsers);
        EXPECT_EQ(journal, row.opened);
        // journal keeps growing until it is cleared, so the second row would otherwise still see
        // the first row's screen.
        journal.clear();
        expectOverlayGone();
        expectNoPopBox();
    }
}

// Each row builds one game block and hands it to ParseGameBlock(). The failure rows show two
// outcomes: some error codes give a notice and open nothing, as 1100 and 2000 do, while 1411, 1606
// and 2202 still open their screen and give no notice.
TEST_F(Dispatcher, GameBlockTypeChoosesTheFeatureParser)
{
    // A parser not built yet names itself in the log; a built one shows by
    // the screen it opens or the notice it gives for the reply of its row.
    struct Row {
        game_block::Type type;
        // Called after the type is set; it adds the inner blocks that the chosen parser looks
        // into.
        std::function<void(game_block&)> fill;
        std::vector<std::string> parsers;
        std::vector<std::string> opened;
        // With nullptr the row also demands that no pop box is up.
        const char* notice;  // the message key of the one notice, or none
    };
    namespace pb = google::protobuf;
    // For rows where the game block's type is enough, or where the inner block is left out on
    // purpose: a login without a player block and a friend reply without a friend block must open
    // nothing and give no notice.
    auto none = [](game_block&) {};
    const std::vector<Row> rows = {
        { game_block::MSG_NEW_PLAYER,
          [](game_block& b) {
              b.mutable_mnew_player_block()->set_type(pb::new_player_block::MSG_NEW_PLAYER_FAILURE);
              b.mutable_mnew_player_block()->mutable_mnew_player_failure()->set_error_code(1100);
          },
          {}, {}, "NewExist" },
        { game_block::MSG_LOGIN_GAME, none, {}, {}, nullptr },
        { game_block::MSG_LOGIN_GAME, [](game_block& b) { b.mutable_mplayer_block()->set_is_tutorial(true); }, {},
          { "open mainMenu()" }, nullptr },
        { game_block::MSG_ENTER_ILLUSTRATION, none, {}, { "open illustration()" }, nullptr },
        { game_block::MSG_ENTER_BATTLE, none, {}, { "open battleMain()" }, nullptr },
        { game_block::MSG_BOSS_TOWER,
          [](game_block& b) {
              pb::tower_enter_block* enter = b.mutable_mboss_tower_block()->mutable_mtower_enter_block();
              enter->set_type(pb::tower_enter_block::MSG_TOWER_ENTER_SUCCESS);
              enter->mutable_mtower_enter_success()->set_tower_floor(1);
          },
          {}, { "open towerMain()" }, nullptr },
        { game_block::MSG_GAMESERVER_FRIEND, none, {}, {}, nullptr },
        { game_block::MSG_GAMESERVER_FRIEND,
          [](game_block& b) {
              pb::friend_list_block* list = b.mutable_mgame_friend_block()->mutable_mfriend_list_block();
              list->set_type(pb::friend_list_block::MSG_FRIEND_LIST_FAILURE);
              list->mutable_mfriend_list_failure()->set_error_code(1411);
          },
          {}, { "open friendLayer(1)" }, nullptr },
        { game_block::MSG_GAMESERVER_CARDLIST,
          [](game_block& b) {
              pb::game_card_block* cards = b.mutable_mgame_card_block();
              cards->set_type(pb::game_card_block::MSG_CARD_TROOP_ENTER);
              cards->mutable_mcard_troop_enter_block()->set_type(pb::card_troop_enter_block::MSG_TROOP_ENTER_SUCCESS);
          },
          {}, { "open cardTroop()" }, nullptr },
        { game_block::MSG_GAMESERVER_MAIL,
          [](game_block& b) {
              // The mail block's own required type stays unset here. That works because the block
              // never goes over the wire: required fields are checked on serializing and parsing,
              // and a plain getter returns the enum's default.
              pb::mail_list_block* list = b.mutable_mgame_mail_block()->mutable_mmail_list_block();
              list->set_type(pb::mail_list_block::MSG_MAIL_LIST_FAILURE);
              list->mutable_mmail_list_failure()->set_error_code(1606);
          },
          {}, { "open mailList(1)" }, nullptr },
        { game_block::MSG_GAMESERVER_RAFFLE,
          [](game_block& b) {
              b.mutable_mgame_raffle_block()->mutable_mraffle_enter_block()->set_type(
                  pb::raffle_enter_block::MSG_RAFFLE_ENTER_SUCCESS);
          },
          {}, { "open raffleMenu()" }, nullptr },
        { game_block::MSG_GAMESERVER_BOSS,
          [](game_block& b) {
              b.mutable_mgame_boss_block()->mutable_mboss_enter_block()->set_type(
                  pb::boss_enter_block::MSG_BOSS_ENTER_SUCCESS);
          },
          {}, { "open bossList()" }, nullptr },
        { game_block::MSG_GAMESERVER_MAINUI, none, {}, { "open mainMenu()" }, nullptr },
        { game_block::MSG_GAMESERVER_PVP,
          [](game_block& b) {
              pb::game_pvp_block* pvp = b.mutable_mgame_pvp_block();
              pvp->set_type(pb::game_pvp_block::MSG_PVP_LIST);
              pvp->mutable_mpvp_list_block()->set_type(pb::pvp_list_block::MSG_PVP_LIST_SUCCESS);
          },
          {}, { "open pvpList()" }, nullptr },
        { game_block::MSG_GAMESERVER_PROPS,
          [](game_block& b) {
              pb::props_body_med_block* body = b.mutable_mgame_props_block()->mutable_mprops_body_med_block();
              body->set_type(pb::props_body_med_block::MSG_PROPS_BODY_MED_FAILURE);
              body->mutable_mprops_body_med_failure()->set_error_code(2000);
          },
          {}, {}, "propsLackBody" },
        { game_block::MSG_GAMESERVER_MALL,
          [](game_block& b) {
              pb::game_mall_block* mall = b.mutable_mgame_mall_block();
              mall->set_type(pb::game_mall_block::MSG_MALL_ENTER);
              mall->mutable_mmall_enter_block()->set_type(pb::mall_enter_block::MSG_MALL_ENTER_SUCCESS);
          },
          {}, { "open mall(1)" }, nullptr },
        { game_block::MSG_GAMESERVER_USERINFO,
          [](game_block& b) {
              b.mutable_mgame_user_info_block()->set_type(pb::game_user_info_block::MSG_USER_INFO_SUCCESS);
          },
          {}, { "open userInfo(1, 0, null)" }, nullptr },
        { game_block::MSG_GAMESERVER_TOP10,
          [](game_block& b) { b.mutable_mgame_top10_block()->set_type(pb::game_top10_block::MSG_TOP10_SUCCESS); },
          {}, { "open rankList(0)" }, nullptr },
        { game_block::MSG_GAMESERVER_TAKLMSG,
          [](game_block& b) {
              pb::talk_list_block* list = b.mutable_mgame_talk_block()->mutable_mtalk_list_block();
              list->set_type(pb::talk_list_block::MSG_TALK_LIST_FAILURE);
              list->mutable_mtalk_list_failure()->set_error_code(2202);
          },
          {}, { "open mailList(2)" }, nullptr },
        { game_block::MSG_GAMESERVER_EXCHANGECODE,
          [](game_block& b) {
              b.mutable_mexchange_code_block()->set_type(pb::exchange_code_block::MSG_EXCHANGE_CODE_SUCCESS);
          },
          {}, {}, "exchangeCodeSuccess" },
        { game_block::MSG_GAMESERVER_TASK,
          [](game_block& b) {
              pb::game_task_block* task = b.mutable_mgame_task_block();
              task->set_type(pb::game_task_block::MSG_TASK_ACHIEVE);
              task->mutable_mtask_achieve_block()->set_type(pb::task_achieve_block::MSG_TASK_ACHIEVE_SUCCESS);
          },
          {}, {}, "taskDoneDesc" },
        { game_block::MSG_GAMESERVER_FRAGMENT,
          [](game_block& b) {
              b.mutable_mgame_fragment_block()->mutable_mgame_fragment_overall_block()->set_type(
                  pb::game_fragment_overall_block::MSG_GAME_FRAGOVERALL_SUCCESS);
          },
          {}, { "open fragmentMain()" }, nullptr },
        { game_block::MSG_GAMESERVER_EQUIPMENT,
          [](game_block& b) {
              b.mutable_mgame_equipment_block()->mutable_mequipment_enter_block()->set_type(
                  pb::equipment_enter_block::MSG_ENTER_SUCCESS);
          },
          {}, { "open equipmentManager(1)" }, nullptr },
        { game_block::MSG_GAMESERVER_STAGE,
          [](game_block& b) {
              b.mutable_mgame_stage_block()->mutable_mstage_enter_block()->set_type(
                  pb::stage_enter_block::MSG_ENTER_SUCCESS);
          },
          {}, { "open stageMain()" }, nullptr },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(game_block::Type_Name(row.type));
        // A fresh block for each row keeps the inner blocks of earlier rows out of this one.
        game_block block;
        block.set_type(row.type);
        row.fill(block);
        parser->ParseGameBlock(block);
        EXPECT_EQ(parserLines(), row.parsers);
        EXPECT_EQ(journal, row.opened);
        if (row.notice) {
            // Fatal on purpose, since front() on an empty list below would be undefined behaviour.
            ASSERT_EQ(popBoxes().size(), 1u);
            auto* message = dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(popBoxes().front(), "message"));
            ASSERT_NE(message, nullptr);
            // Compares with the text the key stands for in the error table, so a key that is shown
            // raw would fail.
            EXPECT_EQ(message->getString(), text(row.notice));
            // The tap closes the notice; the step further down lets the closing finish, so that
            // the next row's count starts from none.
            tapAt({ 5, 5 });
        } else {
            expectNoPopBox();
        }
        // The screens booked come and the notices close before the next row.
        step();
        journal.clear();
        // None of these replies may send a request of its own, unlike the session time-out, which
        // is tested separately.
        EXPECT_TRUE(requests().empty());
    }
}

// Goes through a real request: the boss list is asked for, the scripted server answers with the
// time-out, and the dispatcher reacts by asking for the home screen.
TEST_F(Dispatcher, SessionTimeOutIsAnsweredWithExactlyOneHomeRefresh)
{
    game_block block;
    block.set_type(game_block::MSG_GAMESERVER_TIMEOUT);
    serverReplies(gameReply(block));
    LoadingService::RequestForBossList();
    ASSERT_TRUE(settle());

    std::vector<testserver::ReceivedRequest> sent = requests();
    // The first request is the boss list, the second the refresh. Exactly two also means that the
    // refresh, when it fails in turn, does not start another one. Fatal, because sent[1] is read
    // next.
    ASSERT_EQ(sent.size(), 2u);
    const game_block& refresh = sent[1].envelope.mgame_block();
    EXPECT_EQ(refresh.type(), game_block::MSG_GAMESERVER_MAINUI);
    EXPECT_EQ(refresh.device_token(), BuildConfig::kHomeRefreshToken);
    expectOverlayGone();
    // The refresh's own reply (the server closed at once) ends in the network notice.
    expectPopBox(text("parseError"), text("serverError2"), PopBoxTag::kNetworkNotice);
}

// The game login's reply without its player block, as hand-written bytes:
// 08 02 (type 2), 1a 02 08 <t> (game_block of type t), 20 <version>.
std::string gameBlockOfType(unsigned char type)
{
    // In the tag bytes the field number is shifted left by three and the low bits give the wire
    // type: 1a is field 3 with a length, 20 is field 4 as a varint. The length 02 covers 08 and
    // one type byte, so the type must stay below 128.
    std::string bytes = { 0x08, 0x02, 0x1a, 0x02, 0x08, static_cast<char>(type), 0x20 };
    // Writes the version as a varint, seven bits at a time with the lowest first. A version of 300
    // gives ac 02: 300 & 0x7f is 2c, plus the continuation bit, then 300 >> 7 is 2. The loop needs
    // no condition, since the shifts bring any value below 0x80, and 0 still writes one byte.
    for (unsigned version = BuildConfig::kGameVersion; ; version >>= 7) {
        if (version < 0x80) {
            bytes.push_back(static_cast<char>(version));
            break;
        }
        bytes.push_back(static_cast<char>(0x80 | (version & 0x7f)));
    }
    return bytes;
}

// A body is taken whole or not at all: when it fails to parse, no screen opens, no notice shows
// and no field is stored, yet the overlay still goes away. The same body is then read once with a
// different key.
TEST_F(Dispatcher, BodiesThatDoNotParseAreDroppedWithoutANotice)
{
    protocol_block valid = envelopeOf(protocol_block::PROTOCOL_TYPE_GAMESERVER);
    valid.mutable_mgame_block()->set_type(game_block::MSG_GAMESERVER_MAIL);
    // A recognisable id: if a body that only partly parses were used anyway, 42 would turn up as
    // the stored user id.
    valid.mutable_mgame_block()->set_account_uid(42);
    std::string whole = valid.SerializeAsString();
    protocol_block noVersion = valid;
    // Leaves a required field out, so this copy can only be written with
    // SerializePartialAsString(); the plain call expects every required field to be set.
    noVersion.clear_game_version();
    protocol_block brokenInside = valid;
    brokenInside.mutable_mgame_block()->mutable_mgame_mail_block();  // its required type left out

    struct Row {
        const char* name;
        std::string body;
    };
    // The undeclared types are well-formed varints. In proto2 an enum value the schema does not
    // know goes to the unknown fields, so type 18 reads as if no type had been sent. The zeros
    // fail at once, since 0 is not a legal field number.
    const std::vector<Row> rows = {
        { "one byte", "\x08" },
        { "garbage", "\xff\xfe\xfd\xfc\xfb\xfa\x01\x02\x03" },
        { "cut in half", whole.substr(0, whole.size() / 2) },
        { "without game_version", noVersion.SerializePartialAsString() },
        { "a required field missing deep inside", brokenInside.SerializePartialAsString() },
        { "an undeclared game_block type", gameBlockOfType(18) },
        { "an undeclared envelope type", std::string("\x08\x07\x20\x01", 4) },
        { "zeros", std::string(40, '\0') },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        receive(row.body);
        EXPECT_TRUE(parserLines().empty());
        EXPECT_TRUE(journal.empty());
        expectNoPopBox();
        expectOverlayGone();
        // 0 is the id before any reply has stored one.
        EXPECT_EQ(UserData::sharedUserData()->getUserID(), 0u) << "nothing of it is stored";
    }

    // The same bytes well formed do reach the parser; read with another key they are garbage.
    receive(gameBlockOfType(game_block::MSG_ENTER_ILLUSTRATION));
    // This body differs from the dropped one of type 18 in a single byte, which shows that the
    // hand-written form is right and that the type was the reason for the drop.
    EXPECT_EQ(journal, std::vector<std::string> { "open illustration()" });
    journal.clear();
    // Comes after the bodies that must be readable, because the key stays changed for the rest of
    // the test.
    net->setCipherKey("0000000000000000");
    receive(whole);
    EXPECT_TRUE(parserLines().empty());
    EXPECT_TRUE(journal.empty());
    expectNoPopBox();
    expectOverlayGone();

    // Nothing at all still ends the request.
    scenes->showLoading();
    // Called directly, without a request that would raise the overlay, so the line above raises it
    // by hand. A null pointer with length 0 must return without being read.
    parser->ParseRevResult(nullptr, 0);
    expectOverlayGone();
}

// A login block without its player block opens no screen, so the three calls show just the
// handling of the two shared fields: never sent, sent, and taken away again.
TEST_F(Dispatcher, PlayerIdAndLevelMaxFlagAreStoredBeforeTheFeatureParserRuns)
{
    UserData* user = UserData::sharedUserData();
    game_block block;
    block.set_type(game_block::MSG_LOGIN_GAME);
    parser->ParseGameBlock(block);
    // A block without account_uid leaves the id at its starting value.
    EXPECT_EQ(user->getUserID(), 0u);
    EXPECT_FALSE(user->getPicData()->getIsCanLevelMaxUp());

    block.set_account_uid(5150);
    block.set_is_levelmaxup(true);
    parser->ParseGameBlock(block);
    EXPECT_EQ(user->getUserID(), 5150u);
    EXPECT_TRUE(user->getPicData()->getIsCanLevelMaxUp());

    // Absent fields leave the stored values.
    block.clear_account_uid();
    block.clear_is_levelmaxup();
    // After clearing, the getters return 0 and false. Storing them without asking whether the
    // field is present would overwrite 5150 and reset the flag.
    parser->ParseGameBlock(block);
    EXPECT_EQ(user->getUserID(), 5150u);
    EXPECT_TRUE(user->getPicData()->getIsCanLevelMaxUp());
}

// Covers the codes with a text of their own and the fallback. Codes without one, such as 1234 and
// 0, get "parseErrorDesc" with the number in the title.
TEST_F(Dispatcher, CommonErrorCodesShowTheirTexts)
{
    struct Row {
        unsigned code;
        bool numbered;  // the title is "commonErrorTitle" and the code, else "parseError"
        const char* messageKey;
    };
    // 4000000000 lies above 2147483647, so a code that passed through a signed int would show up
    // as a negative number in the title.
    const std::vector<Row> rows = {
        { 900, true, "commonErrorServer" }, { 901, true, "commonErrorServer" }, { 950, true, "commonErrorServer" },
        { 951, true, "commonErrorServer" }, { 952, true, "commonErrorServer" }, { 953, true, "cashNotenough" },
        { 1103, true, "parseErrorDesc" },   { 1519, true, "cardAnnexBan" },     { 2401, false, "taskHasNo" },
        { 2402, false, "taskNoExist" },     { 2403, false, "taskHasDone" },     { 1234, true, "parseErrorDesc" },
        { 0, true, "parseErrorDesc" },      { 4000000000u, true, "parseErrorDesc" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        parser->parseCommonErrorCode(row.code);
        // Code 953 gives the title text followed directly by "953"; the task codes 2401 to 2403
        // show the plain title and leave the number out.
        std::string title = row.numbered ? text("commonErrorTitle") + std::to_string(row.code) : text("parseError");
        expectPopBox(title, text(row.messageKey), PopBoxTag::kParseNotice);
        EXPECT_FALSE(popBoxes().front()->getHasButtons());
        // Without buttons and a delegate the notice only informs: closing it calls nothing back.
        EXPECT_EQ(popBoxes().front()->getDelegate(), nullptr);
        tapAt({ 5, 5 });
        // Lets the tapped notice close, so that the next row meets only its own.
        step();
    }

    // Uses the same message as the fallback but has no code to show, so the title is the plain
    // one.
    parser->showErrorNotAllow();
    expectPopBox(text("parseError"), text("parseErrorDesc"), PopBoxTag::kParseNotice);
}

TEST_F(Dispatcher, KeyMissingFromTheTableStillShowsTheNotice)
{
    // Stands in for the resource pack with just three files: the font and the background are
    // copied from the real one, and only the text table is replaced.
    testing_support::ScratchPackage package;
    for (const char* name : { "MINIZBHJ.ttf", "tips/tv_bg.png" })
        package.write(name, gwtest::readFile(std::string(GW_RESPACK_DIR) + "/" + name));
    plat::Dictionary* texts = plat::Dictionary::create();
    // The table's single entry. The trailing blank matters, because the code is appended as it is:
    // "Oops " and 953 make "Oops 953". The message key for 953 is absent and must give an empty
    // text.
    texts->setObject(plat::String::create("Oops "), "commonErrorTitle");
    package.write("font/gameParse_strings.xml", plat::PropertyList::write(texts));
    // The table belongs to the shared instance, so the old one has to go before the new file is
    // read. The next line therefore asks for the instance again instead of using parser.
    GameParseNavigation::purge();

    GameParseNavigation::shareGameParseNavigation()->parseCommonErrorCode(953);
    expectPopBox("Oops 953", "", PopBoxTag::kParseNotice);
}

// The array holds "7", "12", "x", "12" and, at index 4, a dictionary. 12 is found at 1, the first
// of its two places.
TEST(GameParseNavigationHelpers, ObjectInIntArrayFindsTheFirstTextOfTheValue)
{
    plat::Array* texts = plat::Array::create();
    for (const char* text : { "7", "12", "x", "12" })
        texts->addObject(plat::String::create(text));
    // An element that is no text: the search for 99 runs past it to the end and must neither fail
    // nor match.
    texts->addObject(plat::Dictionary::create());
    struct Row {
        int value;
        int index;
    };
    // 0 is found at index 2 because "x" has no digits and reads as the integer 0.
    for (const Row& row : std::vector<Row> { { 7, 0 }, { 12, 1 }, { 0, 2 }, { 99, -1 } }) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(GameParseNavigation::ObjectInIntArray(row.value, texts), row.index);
    }
    // No array at all counts as not found.
    EXPECT_EQ(GameParseNavigation::ObjectInIntArray(7, nullptr), -1);
}

}  // namespace
