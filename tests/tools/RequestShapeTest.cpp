// How the server reads a request's tree: its name, whether it is well
// formed, and the failure answer that a scripted code or a refusal makes of
// it.
#include "support/RequestCatalogue.h"

#include "support/LocalServerRun.h"
#include "tools/testserver/RequestShape.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

namespace pb = google::protobuf;
namespace requests = testing_support::requests;

// Made-up ids to fill the catalogue's requests. These tests call the shape functions directly, so
// the ids need not exist in a world; they only have to be recognizable when a reply keeps them.
catalogue::Ids someIds()
{
    catalogue::Ids ids;
    ids.player = 10001;
    ids.troop = { "100016", "100017" };
    ids.leader = "100016";
    ids.spare = "100020";
    ids.material = "100021";
    ids.formulaCards = { "100030", "100031" };
    ids.ownBoss = "b2";
    ids.firstMail = "m1";
    ids.firstTalk = 1;
    ids.wornWeapon = 1;
    ids.freeTrinket = 3;
    ids.freeSpear = 4;
    ids.thirdTroopCard = "100018";
    return ids;
}

// The requests that carry no leaf: their type alone asks.
const std::set<std::string> kWithoutFailureBody = { "serverlist", "login_game", "illustration", "mainui", "battle_list" };

// Ties the catalogue to describeRequest: the name derived from a request's tree must equal the
// name the catalogue lists it under.
TEST(RequestShape, NamesEveryRequestTheClientSendsAndFindsItWellFormed)
{
    std::set<std::string> names;
    for (const catalogue::Entry& entry : catalogue::everyRequest(someIds())) {
        SCOPED_TRACE(entry.name);
        testserver::RequestShape shape = testserver::describeRequest(entry.request);
        EXPECT_EQ(shape.name, entry.name);
        EXPECT_TRUE(shape.wellFormed()) << shape.problem;
        names.insert(shape.name);
    }
    // A set drops duplicates, so its size falls below the number of requests as soon as two of
    // them get the same name.
    EXPECT_EQ(names.size(), catalogue::everyRequest(someIds()).size()) << "two requests share a name";
}

TEST(RequestShape, FailureAnswerOfEveryLeafIsAWholeReplyThatKeepsTheRequestParameters)
{
    for (const catalogue::Entry& entry : catalogue::everyRequest(someIds())) {
        SCOPED_TRACE(entry.name);
        // A copy, because makeFailureReply turns the request it is given into the reply in place.
        pb::protocol_block reply = entry.request;
        // bc_cost is passed for every request, including those whose failure body may have no use
        // for it; the extra value must not stop the reply from being made.
        bool made = testserver::makeFailureReply(reply, 1234, { { "bc_cost", 7 } });
        // The result has to be false for exactly the names in kWithoutFailureBody, which have no
        // failure body to fill.
        EXPECT_EQ(made, !kWithoutFailureBody.count(entry.name));
        if (!made)
            continue;
        pb::protocol_block parsed;
        // The partial form serializes even when required fields are missing. The parse is what
        // checks them: it fails on an incomplete message, and the message then names the missing
        // fields.
        ASSERT_TRUE(parsed.ParseFromString(reply.SerializePartialAsString())) << reply.InitializationErrorString();
        // The failure code sits in the one failure body of the tree.
        std::string text = parsed.ShortDebugString();
        EXPECT_NE(text.find("error_code: 1234"), std::string::npos) << text;
        // The text form prints field names in lower case and enumeration values in upper case, so
        // this finds a request body left in the tree but does not trip over a value ending in
        // _REQUEST.
        EXPECT_EQ(text.find("_request"), std::string::npos) << text;
    }
}

// Checks the leaves whose failure needs more than a swapped body, each in its own scope so that
// its trace ends with it.
TEST(RequestShape, FailureAnswersOfParticularLeaves)
{
    catalogue::Ids ids = someIds();
    // Indexing with a name the catalogue lacks inserts an empty envelope instead of failing, so
    // the keys used below must match the catalogue's spelling.
    std::map<std::string, pb::protocol_block> byName;
    for (const catalogue::Entry& entry : catalogue::everyRequest(ids))
        byName[entry.name] = entry.request;

    {
        SCOPED_TRACE("the login fails with 1002, not 3");
        pb::protocol_block reply = byName["login"];
        ASSERT_TRUE(testserver::makeFailureReply(reply, 1001));
        const pb::login_block& login = reply.mgateway_block().mlogin_block();
        EXPECT_EQ(login.type(), pb::login_block::MSG_LOGIN_FAILURE);
        EXPECT_EQ(login.mlogin_response_failure().error_code(), 1001u);
        EXPECT_FALSE(login.has_mlogin_request());
    }
    {
        SCOPED_TRACE("the friend search answers in the friend-list block");
        pb::protocol_block reply = byName["friend_search"];
        ASSERT_TRUE(testserver::makeFailureReply(reply, 1411));
        const pb::game_friend_block& friends = reply.mgame_block().mgame_friend_block();
        // The block the request came in must be gone, since the failure is reported in a different
        // block from the one that asked.
        EXPECT_FALSE(friends.has_mfriend_result_block());
        EXPECT_EQ(friends.mfriend_list_block().type(), pb::friend_list_block::MSG_FRIEND_LIST_FAILURE);
        EXPECT_EQ(friends.mfriend_list_block().mfriend_list_failure().error_code(), 1411u);
    }
    {
        SCOPED_TRACE("the grade log's failure carries the BC cost it is given");
        pb::protocol_block reply = byName["pvp_grade"];
        ASSERT_TRUE(testserver::makeFailureReply(reply, 1411, { { "bc_cost", 2 } }));
        // The value 2 was handed over by field name in the list of extra parameters and must land
        // in the failure body, next to the error code.
        EXPECT_EQ(reply.mgame_block().mgame_pvp_block().mpvp_grade_block().mpvp_grade_failure().bc_cost(), 2u);
    }
    {
        SCOPED_TRACE("the compose entry fails as the compose block's failure");
        pb::protocol_block reply = byName["card_compose_enter"];
        ASSERT_TRUE(testserver::makeFailureReply(reply, 1515));
        const pb::card_compose_block& compose = reply.mgame_block().mgame_card_block().mcard_compose_block();
        EXPECT_EQ(compose.type(), pb::card_compose_block::MSG_COMPOSE_FAILURE);
        // The enter body must be cleared too, or the reply would carry both it and the failure.
        EXPECT_FALSE(compose.has_mcard_compose_enter());
    }
    {
        SCOPED_TRACE("block parameters stay: the annexed card, the ranking's numbers");
        pb::protocol_block annex = byName["card_annex"];
        ASSERT_TRUE(testserver::makeFailureReply(annex, 1505));
        // card_uid belongs to the block itself and not to its request body, so it outlives the
        // change; the expected value is the leader id that the catalogue was filled with.
        EXPECT_EQ(annex.mgame_block().mgame_card_block().mcard_annex_block().card_uid(), ids.leader);
        pb::protocol_block top = byName["top10"];
        ASSERT_TRUE(testserver::makeFailureReply(top, 1902));
        EXPECT_EQ(top.mgame_block().mgame_top10_block().rank_type(), 3u);
        EXPECT_EQ(top.mgame_block().mgame_top10_block().base_num(), 1u);
    }
}

// Each row breaks one rule of the tree, mostly by damaging a request that was well formed in the
// catalogue.
TEST(RequestShape, MalformedRequestsAreToldApart)
{
    catalogue::Ids ids = someIds();
    std::map<std::string, pb::protocol_block> byName;
    for (const catalogue::Entry& entry : catalogue::everyRequest(ids))
        byName[entry.name] = entry.request;

    struct Row {
        const char* what;
        // A function rather than a message, so that a row can build its request in several steps.
        // Those that start from byName take a copy and leave the map unchanged.
        std::function<pb::protocol_block()> request;
    };
    const std::vector<Row> rows = {
        { "a game envelope without its game_block",
          [] {
              pb::protocol_block request = requests::game(pb::game_block::MSG_GAMESERVER_BOSS, 1);
              request.clear_mgame_block();
              return request;
          } },
        { "a feature type without its wrapper",
          [] { return requests::game(pb::game_block::MSG_GAMESERVER_BOSS, 1); } },
        { "a wrapper without the block its type names",
          [&] {
              pb::protocol_block request = byName["boss_fight"];
              // The type now names the info block while the fight block is still the one that is
              // set.
              request.mutable_mgame_block()->mutable_mgame_boss_block()->set_type(pb::game_boss_block::MSG_BOSS_INFO);
              return request;
          } },
        { "a leaf with a reply type",
          [&] {
              pb::protocol_block request = byName["boss_enter"];
              request.mutable_mgame_block()->mutable_mgame_boss_block()->mutable_mboss_enter_block()->set_type(
                  pb::boss_enter_block::MSG_BOSS_ENTER_SUCCESS);
              return request;
          } },
        { "a leaf without its request body",
          [&] {
              pb::protocol_block request = byName["card_sale"];
              request.mutable_mgame_block()->mutable_mgame_card_block()->mutable_mcard_sale_block()->clear_mcard_sale_request();
              return request;
          } },
        { "a second block beside the one named",
          [&] {
              pb::protocol_block request = byName["mail_list"];
              // Setting the type is enough to make the second block present, so the wrapper holds
              // two blocks while its type names one.
              request.mutable_mgame_block()->mutable_mgame_mail_block()->mutable_mmail_get_all_block()->set_type(
                  pb::mail_get_all_block::MSG_MAIL_GET_ALL_REQUEST);
              return request;
          } },
        { "a game_block that also carries another feature",
          [&] {
              pb::protocol_block request = byName["mainui"];
              request.mutable_mgame_block()->mutable_mgame_task_block()->set_type(pb::game_task_block::MSG_TASK_STATUS);
              return request;
          } },
        { "the time-out notice sent as a request",
          [] { return requests::game(pb::game_block::MSG_GAMESERVER_TIMEOUT, 1); } },
        { "a version error envelope", [] {
              pb::protocol_block request;
              request.set_type(pb::protocol_block::PROTOCOL_TYPE_VERSIONERROR);
              request.set_game_version(20140618);
              return request;
          } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        pb::protocol_block request = row.request();
        // Described first, because makeFailureReply takes the request by reference and may change
        // it. Both must agree: what is not well formed gets no failure answer either.
        EXPECT_FALSE(testserver::describeRequest(request).wellFormed());
        EXPECT_FALSE(testserver::makeFailureReply(request, 901));
    }
}

}  // namespace
