/*
 * Starts a local server before each test, files the catalogue's requests by name and carries a
 * test's envelopes to the right server.
 */
#include "WorldFixture.h"

void WorldFixture::SetUp()
{
    m_run = testing_support::LocalServerRun::start(testserver::Profile::Returning);
    // After a fatal failure in SetUp googletest skips the test body, so tests may use m_run
    // unchecked.
    ASSERT_TRUE(m_run);
    // The requests below are built from these ids, so the world is prepared first.
    m_ids = catalogue::prepareReturningWorld(m_run->world());
    for (catalogue::Entry& entry : catalogue::everyRequest(m_ids))
        m_requests[entry.name] = entry.request;
}

google::protobuf::protocol_block WorldFixture::request(const std::string& name) const
{
    auto found = m_requests.find(name);
    EXPECT_NE(found, m_requests.end()) << "no request named " << name;
    return found == m_requests.end() ? google::protobuf::protocol_block() : found->second;
}

google::protobuf::protocol_block WorldFixture::send(const google::protobuf::protocol_block& request)
{
    bool gateway = request.type() == google::protobuf::protocol_block::PROTOCOL_TYPE_GATEWAYSERVER;
    // Every type other than the gateway's goes to the game server.
    std::optional<google::protobuf::protocol_block> reply = gateway ? m_run->toGateway(request) : m_run->toGame(request);
    EXPECT_TRUE(reply) << "no reply to " << request.ShortDebugString();
    return reply ? *reply : google::protobuf::protocol_block();
}
