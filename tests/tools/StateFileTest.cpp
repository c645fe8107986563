// The state file: the world saved at stop comes back whole at the next
// start, and a file that is not a state keeps the server from starting.
#include "ReplyShape.h"

#include "support/LocalServerRun.h"
#include "support/ScratchFolder.h"
#include "tools/testserver/Profiles.h"
#include "tools/testserver/StateFile.h"
#include "tools/testserver/WorldState.h"

#include <json/value.h>
#include <json/writer.h>

#include <gtest/gtest.h>

namespace {

namespace pb = google::protobuf;
namespace requests = testing_support::requests;
using testing_support::LocalServerRun;

// Looks the uid up under the world's lock, then logs in at the game server and returns the whole
// reply, so that two logins can be compared byte for byte. The run must hold the profile's
// returning account, as its record is read without a check.
pb::protocol_block veteranLogin(LocalServerRun& run)
{
    std::uint32_t uid = run.world().withWorld(
        [](testserver::World& world) { return world.findAccount(testserver::profiles::kReturningAccount)->uid; });
    pb::protocol_block request = requests::game(pb::game_block::MSG_LOGIN_GAME, uid);
    request.mutable_mgame_block()->set_is_tutorial(true);
    std::optional<pb::protocol_block> reply = run.toGame(request);
    // EXPECT rather than ASSERT, since googletest's ASSERT macros return without a value and do
    // not compile in a function that returns one.
    EXPECT_TRUE(reply);
    return reply ? *reply : pb::protocol_block();
}

// Turns the world into JSON text under its lock, so the text shows a single moment. JsonCpp keeps
// object members in key order, so two equal worlds give equal texts and a plain string comparison
// is enough.
std::string worldText(testserver::GameWorld& world)
{
    return world.withWorld([](testserver::World& state) {
        Json::StreamWriterBuilder builder;
        return Json::writeString(builder, testserver::state::toJson(state));
    });
}

TEST(StateFile, TheWorldComesBackAsItWasSaved)
{
    testing_support::ScratchFolder folder;
    LocalServerRun::Options options;
    options.profile = testserver::Profile::Returning;
    options.statePath = folder.file("world.json");
    std::string saved;
    std::string login;
    std::uint32_t uid = 0;
    {
        // The first run lives in an inner block, so it is gone before the second one starts on the
        // same file.
        auto run = LocalServerRun::start(options);
        ASSERT_TRUE(run);
        // Something of every kind of record changes first.
        std::optional<pb::protocol_block> registered = run->toGame(requests::registration("keeper", 1, "pw", "Keeper"));
        ASSERT_TRUE(registered);
        uid = registered->mgame_block().mnew_player_block().mnew_player_success().account_uid();
        run->world().registerChannelSession("qv-1", "s1");
        login = veteranLogin(*run).SerializeAsString();
        // Taken after the login, so that anything the login changes in the world is part of the
        // text the restart has to match.
        saved = worldText(run->world());
        std::string error;
        // Stopped by hand rather than left to the end of the block, so that a failed save is
        // reported with its error.
        ASSERT_TRUE(run->server().stop(&error)) << error;
    }
    ASSERT_TRUE(folder.exists("world.json"));
    auto again = LocalServerRun::start(options);
    ASSERT_TRUE(again);
    // Compared before any request reaches the second server. The profile alone would not hold the
    // account keeper, so equal texts show that the file was loaded.
    EXPECT_EQ(worldText(again->world()), saved);
    // The returning player's whole state is what it was.
    EXPECT_EQ(veteranLogin(*again).SerializeAsString(), login);
    // The next account gets a new uid, not one in use.
    std::optional<pb::protocol_block> next = again->toGame(requests::registration("second", 1, "pw", "Second"));
    ASSERT_TRUE(next);
    // keeper was the last account made before the stop, so numbering that carries on across the
    // restart gives exactly the next uid.
    EXPECT_EQ(next->mgame_block().mnew_player_block().mnew_player_success().account_uid(), uid + 1);
    // The saved password digest still logs the account in.
    std::optional<pb::protocol_block> named = again->toGateway(requests::namedLogin("keeper", "pw"));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->mgateway_block().mlogin_block().mlogin_response_success().account_uid(), uid);
}

TEST(StateFile, EveryTextComesBackAsItWasAndBytesThatAreNotUtf8NeverEnter)
{
    testing_support::ScratchFolder folder;
    LocalServerRun::Options options;
    options.profile = testserver::Profile::Returning;
    options.statePath = folder.file("world.json");
    std::string saved;
    {
        auto run = LocalServerRun::start(options);
        ASSERT_TRUE(run);
        // Texts of every width, and texts that are not UTF-8, from requests.
        ASSERT_TRUE(run->toGame(requests::registration("mira-\xc3\xa9", 1, "pw", "Mira \xe2\x98\x86\xf0\x9f\x90\x89")));
        // A reply is all that is asked of these two registrations; the lookups below show that
        // neither got in. In the second the account name is good and only the nickname is cut
        // short, and that still keeps out the whole account.
        ASSERT_TRUE(run->toGame(requests::registration("a\xff", 1, "pw", "Bytes")));
        ASSERT_TRUE(run->toGame(requests::registration("acct-9", 1, "pw", "Half\xe2\x98")));
        run->world().withWorld([](testserver::World& world) {
            EXPECT_EQ(world.findAccount("a\xff"), nullptr);
            EXPECT_EQ(world.findAccount("acct-9"), nullptr);
            EXPECT_NE(world.findNickname("Mira \xe2\x98\x86\xf0\x9f\x90\x89"), nullptr);
            return 0;
        });
        saved = worldText(run->world());
        std::string error;
        ASSERT_TRUE(run->server().stop(&error)) << error;
    }
    // Loaded, saved again and loaded: the same world, byte for byte.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto again = LocalServerRun::start(options);
        ASSERT_TRUE(again);
        // Round 0 loads the first run's file and its stop saves again; round 1 loads that second
        // file. Both are held against the same text, so a change in either reading or writing
        // shows. The gateway login in between must also leave the world's text as it was.
        EXPECT_EQ(worldText(again->world()), saved);
        std::optional<pb::protocol_block> named = again->toGateway(requests::namedLogin("mira-\xc3\xa9", "pw"));
        ASSERT_TRUE(named);
        EXPECT_EQ(named->mgateway_block().mlogin_block().type(), pb::login_block::MSG_LOGIN_SUCCESS);
        std::string error;
        ASSERT_TRUE(again->server().stop(&error)) << error;
    }
}

TEST(StateFile, TextIsUtf8OnlyWhenWellFormed)
{
    struct Row {
        const char* what;
        // A std::string rather than a char pointer, because the last row has a zero byte inside it
        // and needs its length of 3 given.
        std::string text;
        bool utf8;
    };
    // The refused rows sit at the edges of the encoding. c0 af and e0 80 af both spell U+002F,
    // which has a one-byte form; ed a0 80 would be U+D800, a surrogate; f4 90 80 80 would be
    // U+110000, one past the highest code point in the accepted f4 8f bf bf.
    const std::vector<Row> rows = {
        { "empty", "", true },
        { "ASCII", "Mira", true },
        { "two, three and four bytes", "\xc3\xa9\xe2\x98\x86\xf0\x9f\x90\x89", true },
        { "the highest code point", "\xf4\x8f\xbf\xbf", true },
        { "a lone continuation byte", "\x80", false },
        { "a cut sequence", "\xe2\x98", false },
        { "an overlong slash", "\xc0\xaf", false },
        { "an overlong three-byte form", "\xe0\x80\xaf", false },
        { "a surrogate", "\xed\xa0\x80", false },
        { "above U+10FFFF", "\xf4\x90\x80\x80", false },
        { "0xff", "a\xff", false },
        { "a zero byte", std::string("a\0b", 3), true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(testserver::isUtf8(row.text), row.utf8);
    }
}

TEST(StateFile, KeepsDigestsNeverPasswords)
{
    testing_support::ScratchFolder folder;
    LocalServerRun::Options options;
    options.profile = testserver::Profile::Returning;
    options.statePath = folder.file("world.json");
    {
        auto run = LocalServerRun::start(options);
        ASSERT_TRUE(run);
        ASSERT_TRUE(run->toGame(requests::registration("keeper", 1, "open-sesame", "Keeper")));
    }
    std::string text = folder.read("world.json");
    // Two passwords are looked for because they reach the world by different ways: this one in a
    // registration request, the other with the profile.
    EXPECT_EQ(text.find("open-sesame"), std::string::npos);
    EXPECT_EQ(text.find(testserver::profiles::kReturningPassword), std::string::npos);
}

TEST(StateFile, AFileThatIsNoStateIsRefusedAtStart)
{
    struct Row {
        const char* what;
        const char* text;
    };
    // The number rows guard against lenient conversion: cut to an int, 1.5 would pass for format
    // 1, and 1e40 does not fit an int at all. The last row is an ordinary literal because a raw
    // one would keep \xff as four characters.
    const std::vector<Row> rows = {
        { "not JSON", "{ players: " },
        { "another format", R"({"format": 2, "players": []})" },
        { "a field of the wrong kind", R"({"format": 1, "players": [{"uid": "ten"}]})" },
        { "the format as text", R"({"format": "1"})" },
        { "a format beyond int", R"({"format": 1e40})" },
        { "a format that is no whole number", R"({"format": 1.5})" },
        { "no format", R"({"players": []})" },
        { "a text that is not UTF-8", "{\"format\": 1, \"channel_sessions\": {\"a\xff\": \"s\"}}" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testing_support::ScratchFolder folder;
        testserver::LocalServer::Config config;
        config.cipherKey = LocalServerRun::kCipherKey;
        config.statePath = folder.write("world.json", row.text);
        // Built directly rather than through LocalServerRun, since the test needs the refused
        // start's own result and error text.
        testserver::LocalServer server(config);
        std::string error;
        EXPECT_FALSE(server.start(&error));
        EXPECT_NE(error.find("world.json"), std::string::npos) << error;
        // A refused start leaves the file as it was.
        server.stop();
        // Read only after stop, the point at which a state is saved: a refused server that saved
        // there would replace the file with its own world.
        EXPECT_EQ(folder.read("world.json"), row.text);
    }
}

}  // namespace
