// The state file: the world saved at stop comes back whole at the next
// start, and a file that is not a state keeps the server from starting.
#include "ReplyShape.h"

#include "support/LocalServerRun.h"
#include "support/ScratchFolder.h"
#include "tools/testserver/Profiles.h"
#include "tools/testserver/StateFile.h"

#include <json/value.h>
#include <json/writer.h>

#include <gtest/gtest.h>

namespace {

namespace pb = google::protobuf;
namespace requests = testing_support::requests;
using testing_support::LocalServerRun;

pb::protocol_block veteranLogin(LocalServerRun& run)
{
    std::uint32_t uid = run.world().withWorld(
        [](testserver::World& world) { return world.findAccount(testserver::profiles::kReturningAccount)->uid; });
    pb::protocol_block request = requests::game(pb::game_block::MSG_LOGIN_GAME, uid);
    request.mutable_mgame_block()->set_is_tutorial(true);
    std::optional<pb::protocol_block> reply = run.toGame(request);
    EXPECT_TRUE(reply);
    return reply ? *reply : pb::protocol_block();
}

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
        auto run = LocalServerRun::start(options);
        ASSERT_TRUE(run);
        // Something of every kind of record changes first.
        std::optional<pb::protocol_block> registered = run->toGame(requests::registration("keeper", 1, "pw", "Keeper"));
        ASSERT_TRUE(registered);
        uid = registered->mgame_block().mnew_player_block().mnew_player_success().account_uid();
        run->world().registerChannelSession("qv-1", "s1");
        login = veteranLogin(*run).SerializeAsString();
        saved = worldText(run->world());
        std::string error;
        ASSERT_TRUE(run->server().stop(&error)) << error;
    }
    ASSERT_TRUE(folder.exists("world.json"));
    auto again = LocalServerRun::start(options);
    ASSERT_TRUE(again);
    EXPECT_EQ(worldText(again->world()), saved);
    // The returning player's whole state is what it was.
    EXPECT_EQ(veteranLogin(*again).SerializeAsString(), login);
    // The next account gets a new uid, not one in use.
    std::optional<pb::protocol_block> next = again->toGame(requests::registration("second", 1, "pw", "Second"));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->mgame_block().mnew_player_block().mnew_player_success().account_uid(), uid + 1);
    // The saved password digest still logs the account in.
    std::optional<pb::protocol_block> named = again->toGateway(requests::namedLogin("keeper", "pw"));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->mgateway_block().mlogin_block().mlogin_response_success().account_uid(), uid);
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
    EXPECT_EQ(text.find("open-sesame"), std::string::npos);
    EXPECT_EQ(text.find(testserver::profiles::kReturningPassword), std::string::npos);
}

TEST(StateFile, AFileThatIsNoStateIsRefusedAtStart)
{
    struct Row {
        const char* what;
        const char* text;
    };
    const std::vector<Row> rows = {
        { "not JSON", "{ players: " },
        { "another format", R"({"format": 2, "players": []})" },
        { "a field of the wrong kind", R"({"format": 1, "players": [{"uid": "ten"}]})" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testing_support::ScratchFolder folder;
        testserver::LocalServer::Config config;
        config.cipherKey = LocalServerRun::kCipherKey;
        config.statePath = folder.write("world.json", row.text);
        testserver::LocalServer server(config);
        std::string error;
        EXPECT_FALSE(server.start(&error));
        EXPECT_NE(error.find("world.json"), std::string::npos) << error;
        // A refused start leaves the file as it was.
        server.stop();
        EXPECT_EQ(folder.read("world.json"), row.text);
    }
}

}  // namespace
