// Every request the client can send gets an answer of the right shape:
// the envelope and game_block types of the request, a reply that parses as
// a whole, and a success in the leaf; then a scripted code turns any of
// them into its failure.
#include "WorldFixture.h"

#include "tools/testserver/FaultScript.h"

namespace {

namespace pb = google::protobuf;

// The requests without a leaf answer in the block their type names.
bool carriesItsBlock(const std::string& name, const pb::protocol_block& reply)
{
    if (name == "serverlist")
        return reply.mgateway_block().has_mserverlist_block();
    if (name == "login_game")
        return reply.mgame_block().has_mplayer_block();
    if (name == "illustration")
        return reply.mgame_block().has_mcard_illustration_block();
    if (name == "mainui")
        return reply.mgame_block().has_mgame_mainui_block();
    if (name == "battle_list")
        return reply.mgame_block().mplayer_battle_block().has_mbattle_info_block();
    return false;
}

using EveryRequest = WorldFixture;

TEST_F(EveryRequest, IsAnsweredWithASuccessOfItsShape)
{
    for (const catalogue::Entry& entry : catalogue::everyRequest(m_ids)) {
        SCOPED_TRACE(entry.name);
        pb::protocol_block reply = send(entry.request);
        EXPECT_EQ(reply.type(), entry.request.type());
        EXPECT_EQ(reply.game_version(), testing_support::LocalServerRun::kGameVersion);
        if (entry.request.has_mgame_block()) {
            EXPECT_EQ(reply.mgame_block().type(), entry.request.mgame_block().type());
            if (entry.name != "new_player") {
                EXPECT_EQ(reply.mgame_block().account_uid(), m_ids.player);
            }
        }
        ReplyLeaf leaf = replyLeaf(reply);
        if (leaf.type.empty()) {
            EXPECT_TRUE(carriesItsBlock(entry.name, reply)) << reply.ShortDebugString();
        } else {
            EXPECT_TRUE(leaf.succeeded()) << leaf.type << " " << leaf.errorCode;
        }
    }
    // One log line per request, naming it.
    std::vector<std::string> lines = m_run->logLines();
    ASSERT_EQ(lines.size(), catalogue::everyRequest(m_ids).size());
    EXPECT_NE(lines.back().find("equipment_sale from uid"), std::string::npos) << lines.back();
}

TEST_F(EveryRequest, AnswersAScriptedCodeWithItsFailureBodyAndChangesNothing)
{
    auto before = withPlayer([](const testserver::Player& player) { return player.cards.size(); });
    for (const catalogue::Entry& entry : catalogue::everyRequest(m_ids)) {
        SCOPED_TRACE(entry.name);
        m_run->world().faults().add({ entry.name, testserver::FaultScript::Kind::Failure, 1234, 1, {} });
        pb::protocol_block reply = send(entry.request);
        ReplyLeaf leaf = replyLeaf(reply);
        if (leaf.type.empty()) {
            // No failure body: the server-error envelope instead.
            EXPECT_EQ(reply.type(), pb::protocol_block::PROTOCOL_TYPE_SERVERERROR);
            continue;
        }
        EXPECT_NE(leaf.type.find("FAILURE"), std::string::npos) << leaf.type;
        EXPECT_EQ(leaf.errorCode, 1234u);
    }
    EXPECT_EQ(withPlayer([](const testserver::Player& player) { return player.cards.size(); }), before);
    EXPECT_EQ(withWorld([](testserver::World& world) { return world.findAccount("newcomer"); }), nullptr);
}

TEST_F(EveryRequest, ScriptedEnvelopesAndTheTimeOutNotice)
{
    using Kind = testserver::FaultScript::Kind;
    struct Row {
        const char* request;
        Kind kind;
        pb::protocol_block::Type envelope;
    };
    const std::vector<Row> rows = {
        { "mainui", Kind::VersionError, pb::protocol_block::PROTOCOL_TYPE_VERSIONERROR },
        { "login", Kind::ServerError, pb::protocol_block::PROTOCOL_TYPE_SERVERERROR },
        { "boss_fight", Kind::Timeout, pb::protocol_block::PROTOCOL_TYPE_GAMESERVER },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request);
        m_run->world().faults().add({ row.request, row.kind, 0, 1, {} });
        pb::protocol_block reply = send(row.request);
        EXPECT_EQ(reply.type(), row.envelope);
        if (row.kind == Kind::Timeout) {
            EXPECT_EQ(reply.mgame_block().type(), pb::game_block::MSG_GAMESERVER_TIMEOUT);
            EXPECT_EQ(reply.mgame_block().account_uid(), m_ids.player);
        }
        // The rule is used up: the next one is answered by the world.
        EXPECT_EQ(send(row.request).type(), request(row.request).type());
    }
}

TEST_F(EveryRequest, ScriptedTransportActionIsCarriedOut)
{
    testserver::FaultScript::Rule rule { "mail_list", testserver::FaultScript::Kind::Transport, 0, 1,
                                         testserver::Action::closeAtOnce() };
    m_run->world().faults().add(rule);
    EXPECT_FALSE(m_run->toGame(request("mail_list")));
    EXPECT_TRUE(m_run->toGame(request("mail_list")));
}

}  // namespace
