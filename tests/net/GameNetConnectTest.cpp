#include "NetFixture.h"

#include "app/SceneMgr.h"
#include "net/GameNetConnect.h"
#include "net/GameParseNavigation.h"
#include "net/LoadingService.h"
#include "tools/testserver/GameWorld.h"
#include "tools/testserver/WorldHandler.h"

#include "platform/app/Director.h"

#include "protocol_block.pb.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ostream>

using testserver::Action;
using namespace std::chrono_literals;

namespace {

int refuseToStart(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)
{
    return EAGAIN;
}

// A port on which nothing listens.
int closedPort()
{
    testserver::TestServer probe({}, nullptr);
    if (!probe.start())
        return 1;
    int port = probe.getPort();
    probe.stop();
    return port;
}

// A listener that never accepts, its one-place queue already taken: the
// next connect to it is never answered.
class FullListener {
public:
    FullListener()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(m_listener, 0) != 0)
            return;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        // Fill the queue until a connect is left hanging.
        for (int attempt = 0; attempt < 8; ++attempt) {
            int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            m_fillers.push_back(filler);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), size);
            // A loopback connect that the queue takes completes at once;
            // the bound only needs to rule out a slow machine.
            pollfd waiting { filler, POLLOUT, 0 };
            if (::poll(&waiting, 1, 250) == 0) {
                m_full = true;
                return;
            }
        }
    }
    ~FullListener()
    {
        for (int filler : m_fillers)
            ::close(filler);
        ::close(m_listener);
    }
    [[nodiscard]] int getPort() const { return m_port; }
    [[nodiscard]] bool isFull() const { return m_full; }

private:
    int m_listener = -1;
    int m_port = 0;
    bool m_full = false;
    std::vector<int> m_fillers;
};

}  // namespace

using GameNetConnectTest = NetFixture;

TEST_F(GameNetConnectTest, SendsTheFrameAsBuiltAndPassesTheReplyToTheParserOnTheMainThread)
{
    serverDoes(Action::reply("the reply"));
    std::string frame = frameOf("the request");
    m_net->AsyncSendData(frame);
    EXPECT_TRUE(m_net->isPumpRunning());
    EXPECT_EQ(m_net->getPendingCount(), 1);
    EXPECT_EQ(m_net->getSendMessage(), frame);

    ASSERT_TRUE(stepUntil([&] { return receivedCount() == 1; }));
    auto requests = m_server->getRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].frame, frame);
    EXPECT_EQ(requests[0].body, "the request");

    const auto& body = m_parser->getReceivedBodies()[0];
    EXPECT_EQ(body.length, 9);
    EXPECT_EQ(body.data, encipher("the reply")) << "the body reaches the parser still enciphered";
    EXPECT_TRUE(body.zeroTerminated);
    EXPECT_EQ(body.thread, m_mainThread);
    EXPECT_EQ(m_net->getPendingCount(), 0);
    EXPECT_FALSE(m_net->isPumpRunning());
    EXPECT_EQ(popBoxCount(), 0u);

    ASSERT_TRUE(m_net->waitForWorkers(kWait));
    std::string port = std::to_string(m_server->getPort(0));
    std::vector<std::string> lines = logLines();
    EXPECT_EQ(lines, std::vector<std::string> { "connect to 127.0.0.1 : " + port });
    for (const auto& line : lines)
        EXPECT_EQ(line.find(kKey), std::string::npos) << "the key never reaches the log";
}

TEST_F(GameNetConnectTest, PumpIsAPerFrameCallbackPausedWhileNothingIsOutstanding)
{
    plat::Scheduler& scheduler = plat::Director::getInstance().getScheduler();
    EXPECT_TRUE(scheduler.isScheduled(m_net, &GameNetConnect::asyncSendCallBack));
    EXPECT_TRUE(scheduler.isTargetPaused(m_net));

    serverDoes(Action::reply("reply"));
    send("request");
    EXPECT_FALSE(scheduler.isTargetPaused(m_net));
    ASSERT_TRUE(m_net->waitForRecord(kWait));
    // In the background the frame loop stands still, and so does the pump.
    plat::Director::getInstance().stopFrameLoop();
    step();
    plat::Director::getInstance().startFrameLoop();
    EXPECT_EQ(receivedCount(), 0u);
    step();
    EXPECT_EQ(receivedCount(), 1u);
    EXPECT_TRUE(scheduler.isTargetPaused(m_net));
}

TEST_F(GameNetConnectTest, RefusedConnectionEndsInErrorZeroAndItsPopBox)
{
    m_net->setServerPort(closedPort());
    send("anyone there");
    ASSERT_TRUE(stepUntilIdle());
    expectOnlyNetworkErrorBox("serverError0");
    ASSERT_TRUE(m_net->waitForWorkers(kWait));
    std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "connect error!");
}

TEST_F(GameNetConnectTest, UnansweredConnectEndsInErrorZeroWithinTheSocketTimeout)
{
    FullListener listener;
    ASSERT_TRUE(listener.isFull());
    m_net->setServerPort(listener.getPort());
    m_net->setSocketTimeout(kShortTimeoutMs);
    auto started = std::chrono::steady_clock::now();
    send("hello?");
    ASSERT_TRUE(stepUntilIdle());
    auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::milliseconds(kShortTimeoutMs - 50));
    EXPECT_LT(waited, kWait) << "bounded by the socket time-out, not by the system's";
    expectOnlyNetworkErrorBox("serverError0");
}

TEST_F(GameNetConnectTest, TimeOutEndsAWorkerStillWaitingForItsConnect)
{
    FullListener listener;
    ASSERT_TRUE(listener.isFull());
    m_net->setServerPort(listener.getPort());
    m_net->setSocketTimeout(20000);
    send("hello?");
    // The worker logs its server just before it connects.
    auto deadline = std::chrono::steady_clock::now() + kWait;
    while (logLines().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_FALSE(logLines().empty()) << "the worker has started";

    m_net->meetError(1);
    step();
    expectOnlyNetworkErrorBox("serverError1");
    // Woken long before its own time-out, and it queues nothing.
    EXPECT_TRUE(m_net->waitForWorkers(kWait));
    step();
    EXPECT_EQ(m_net->getQueuedRecordCount(), 0u);
    EXPECT_EQ(popBoxCount(), 1u);
}

TEST_F(GameNetConnectTest, MalformedServerAddressEndsInErrorZero)
{
    m_net->setServerUrl("game.example");
    send("no name lookup");
    ASSERT_TRUE(stepUntilIdle());
    expectOnlyNetworkErrorBox("serverError0");
}

struct FailingReply {
    const char* name;
    Action action;
    int frameCap;

    friend void PrintTo(const FailingReply& row, std::ostream* out) { *out << row.name; }
};

class GameNetConnectFailingReply : public NetFixture, public ::testing::WithParamInterface<FailingReply> { };

// Every broken or refused reply ends in error 2 (a silent server at the
// socket time-out, not the system's).
TEST_P(GameNetConnectFailingReply, EndsInErrorTwoWithinTheSocketTimeout)
{
    m_net->setFrameCap(GetParam().frameCap);
    m_net->setSocketTimeout(kShortTimeoutMs);
    serverDoes(GetParam().action);
    send("request");
    ASSERT_TRUE(stepUntilIdle());
    expectOnlyNetworkErrorBox("serverError2");
}

const std::string kBody100(100, 'b');

INSTANTIATE_TEST_SUITE_P(
    Replies, GameNetConnectFailingReply,
    ::testing::Values(
        FailingReply { "ClosedAtOnce", Action::closeAtOnce(), 1 << 24 },
        FailingReply { "ClosedAfterHeader", Action::reply("twelve bytes").truncatedAfter(0), 1 << 24 },
        FailingReply { "ClosedInsideBody", Action::reply("twelve bytes").truncatedAfter(5), 1 << 24 },
        FailingReply { "ClosedInsideHeader", Action::reply("x").announcing(1).truncatedAfter(0).inChunksOf(2), 1 << 24 },
        FailingReply { "LengthZero", Action::reply("body").announcing(0), 1 << 24 },
        FailingReply { "LengthNegative", Action::reply("body").announcing(-4), 1 << 24 },
        FailingReply { "LengthHighestBit", Action::reply("body").announcing(INT32_MIN), 1 << 24 },
        // The whole body is sent: only the cap can refuse it.
        FailingReply { "LengthOverTheCap", Action::reply(kBody100), 99 },
        FailingReply { "Silence", Action::silence(), 1 << 24 }),
    [](const ::testing::TestParamInfo<FailingReply>& info) { return std::string(info.param.name); });

TEST_F(GameNetConnectTest, ReplyOfExactlyTheCapIsAccepted)
{
    m_net->setFrameCap(100);
    serverDoes(Action::reply(kBody100));
    send("request");
    ASSERT_TRUE(stepUntilIdle());
    ASSERT_EQ(receivedCount(), 1u);
    EXPECT_EQ(m_parser->getReceivedBodies()[0].length, 100);
}

struct SplitReply {
    std::size_t bodySize;
    std::size_t chunk;
};

// Pieces of any size, the header's too, join into one record.
TEST_F(GameNetConnectTest, ReplyInManySmallWritesMakesOneRecord)
{
    const std::vector<SplitReply> rows = { { 10, 1 }, { 1300, 97 }, { 1300, 512 }, { 3000, 700 } };
    for (const auto& row : rows) {
        SCOPED_TRACE("body " + std::to_string(row.bodySize) + " in writes of " + std::to_string(row.chunk));
        m_parser->clearReceivedBodies();
        std::string reply;
        for (std::size_t i = 0; i < row.bodySize; ++i)
            reply.push_back(static_cast<char>('a' + i % 26));
        serverDoes(Action::reply(reply).inChunksOf(row.chunk));
        send("request");
        ASSERT_TRUE(stepUntilIdle());
        ASSERT_EQ(receivedCount(), 1u);
        const auto& body = m_parser->getReceivedBodies()[0];
        EXPECT_EQ(body.length, static_cast<int>(row.bodySize));
        EXPECT_EQ(body.data, encipher(reply));
        EXPECT_TRUE(body.zeroTerminated);
    }
    EXPECT_EQ(popBoxCount(), 0u);
}

TEST_F(GameNetConnectTest, BytesBeyondTheAnnouncedLengthAreIgnored)
{
    serverDoes(Action::reply("ten bytes!").followedBy(std::string(1500, 'z')));
    send("request");
    ASSERT_TRUE(stepUntilIdle());
    ASSERT_EQ(receivedCount(), 1u);
    const auto& body = m_parser->getReceivedBodies()[0];
    EXPECT_EQ(body.length, 10);
    EXPECT_EQ(body.data, encipher("ten bytes!"));
    EXPECT_TRUE(body.zeroTerminated);
    EXPECT_EQ(popBoxCount(), 0u);
}

TEST_F(GameNetConnectTest, TwoRequestsInFlightGiveTwoRecordsInTwoFrames)
{
    m_handler->setFallback([](const testserver::ReceivedRequest& request) {
        return Action::reply("reply to " + request.body);
    });
    send("first");
    send("second");
    EXPECT_EQ(m_net->getPendingCount(), 2);
    ASSERT_TRUE(m_server->waitForFinished(2, kWait));
    ASSERT_TRUE(m_net->waitForWorkers(kWait));
    ASSERT_EQ(m_net->getQueuedRecordCount(), 2u);

    step();
    EXPECT_EQ(receivedCount(), 1u) << "one record per frame";
    EXPECT_EQ(m_net->getPendingCount(), 1);
    EXPECT_TRUE(m_net->isPumpRunning());
    step();
    ASSERT_EQ(receivedCount(), 2u);
    EXPECT_EQ(m_net->getPendingCount(), 0);
    EXPECT_FALSE(m_net->isPumpRunning());

    std::vector<std::string> bodies;
    for (const auto& body : m_parser->getReceivedBodies())
        bodies.push_back(encipher(body.data));
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string> { "reply to first", "reply to second" }));
}

TEST_F(GameNetConnectTest, TimeOutAbandonsTheRequestAndItsLateReplyShowsNothing)
{
    // The reply would come long after the overlay's time-out; the server
    // gives up waiting when it is stopped.
    m_net->setSocketTimeout(20000);
    serverDoes(Action::reply("too late").after(60s));
    send("slow one");
    ASSERT_TRUE(m_server->waitForRequests(1, kWait));

    // The loading overlay's time-out.
    m_net->meetError(1);
    step();
    expectOnlyNetworkErrorBox("serverError1");

    // The abandoned worker is woken at once, not left to wait for the
    // reply or its own time-out; it queues nothing.
    EXPECT_TRUE(m_net->waitForWorkers(kWait));
    for (int frame = 0; frame < 5; ++frame)
        step();
    EXPECT_EQ(m_net->getQueuedRecordCount(), 0u);
    EXPECT_EQ(popBoxCount(), 1u);
    EXPECT_EQ(receivedCount(), 0u);

    // The next request gets its own reply.
    serverDoes(Action::reply("fresh"));
    send("next");
    ASSERT_TRUE(stepUntilIdle());
    ASSERT_EQ(receivedCount(), 1u);
    EXPECT_EQ(m_parser->getReceivedBodies()[0].data, encipher("fresh"));
    EXPECT_EQ(popBoxCount(), 1u);
}

TEST_F(GameNetConnectTest, TimeOutQueuedBesideAReplyIsHandledBeforeThePumpPauses)
{
    serverDoes(Action::reply("on time"));
    send("request");
    ASSERT_TRUE(m_net->waitForRecord(kWait));
    m_net->meetError(1);

    step();
    EXPECT_EQ(receivedCount(), 1u);
    EXPECT_TRUE(m_net->isPumpRunning()) << "the time-out record is still queued";
    step();
    EXPECT_EQ(popBoxCount(), 1u);
    EXPECT_EQ(m_scenes->getShownPopBoxes()[0].message, textOf("serverError1"));
    EXPECT_FALSE(m_net->isPumpRunning());
    EXPECT_EQ(m_net->getQueuedRecordCount(), 0u);

    serverDoes(Action::reply("next reply"));
    send("next");
    ASSERT_TRUE(stepUntilIdle());
    ASSERT_EQ(receivedCount(), 2u);
    EXPECT_EQ(m_parser->getReceivedBodies()[1].data, encipher("next reply"));
    EXPECT_EQ(popBoxCount(), 1u);
}

TEST_F(GameNetConnectTest, WorkerThatCannotStartQueuesErrorZeroAtOnce)
{
    m_net->setThreadStarter(&refuseToStart);
    send("never sent");
    EXPECT_EQ(m_net->getPendingCount(), 0);
    EXPECT_EQ(m_net->getQueuedRecordCount(), 1u);
    EXPECT_TRUE(m_net->isPumpRunning());
    step();
    expectOnlyNetworkErrorBox("serverError0");
    EXPECT_EQ(m_server->getRequests().size(), 0u);
}

TEST_F(GameNetConnectTest, ErrorRecordShowsTheBoxOfItsCodeAndAlwaysResetsTheTransport)
{
    struct Row {
        int code;
        const char* messageKey;
    };
    const std::vector<Row> rows = { { 0, "serverError0" }, { 1, "serverError1" }, { 2, "serverError2" }, { 3, nullptr }, { 1234, nullptr } };
    for (const auto& row : rows) {
        SCOPED_TRACE("code " + std::to_string(row.code));
        m_scenes->clearCallRecords();
        m_net->meetError(row.code);
        EXPECT_TRUE(m_net->isPumpRunning());
        step();
        if (row.messageKey) {
            expectOnlyNetworkErrorBox(row.messageKey);
        } else {
            EXPECT_EQ(popBoxCount(), 0u);
            EXPECT_EQ(m_scenes->getConnectErrorExploreCount(), 1);
            EXPECT_EQ(m_scenes->getHideLoadingCount(), 1);
            EXPECT_EQ(m_net->getPendingCount(), 0);
            EXPECT_FALSE(m_net->isPumpRunning());
        }
    }
}

TEST_F(GameNetConnectTest, ErrorReportReadsItsTextsAfreshEachTime)
{
    m_net->meetError(2);
    step();
    expectOnlyNetworkErrorBox("serverError2");

    writeStrings({ { "parseError", "Trouble again" }, { "serverError2", "Broken once more" } });
    m_scenes->clearCallRecords();
    m_net->meetError(2);
    step();
    ASSERT_EQ(popBoxCount(), 1u);
    EXPECT_EQ(m_scenes->getShownPopBoxes()[0].title, "Trouble again");
    EXPECT_EQ(m_scenes->getShownPopBoxes()[0].message, "Broken once more");
}

TEST_F(GameNetConnectTest, ErrorRecordDiscardsRecordsQueuedBehindIt)
{
    m_handler->setFallback([](const testserver::ReceivedRequest&) { return Action::reply("answer"); });
    m_net->meetError(2);
    send("one");
    send("two");
    ASSERT_TRUE(m_server->waitForFinished(2, kWait));
    ASSERT_TRUE(m_net->waitForWorkers(kWait));
    ASSERT_EQ(m_net->getQueuedRecordCount(), 3u);

    step();
    expectOnlyNetworkErrorBox("serverError2");
    EXPECT_EQ(m_net->getQueuedRecordCount(), 0u);
}

TEST_F(GameNetConnectTest, ResetServerSendsTheNextRequestToTheGateway)
{
    m_net->setGatewayUrl("127.0.0.1");
    m_net->setGatewayPort(m_server->getPort(0));
    // The server list chose a game server.
    m_net->setServerPort(m_server->getPort(1));
    m_handler->setFallback([](const testserver::ReceivedRequest&) { return Action::reply("ok"); });

    send("game request");
    ASSERT_TRUE(stepUntilIdle());
    m_net->resetServer();
    EXPECT_EQ(m_net->getServerUrl(), "127.0.0.1");
    EXPECT_EQ(m_net->getServerPort(), m_server->getPort(0));
    send("gateway request");
    ASSERT_TRUE(stepUntilIdle());

    auto requests = m_server->getRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].port, m_server->getPort(1));
    EXPECT_EQ(requests[1].port, m_server->getPort(0));
    EXPECT_EQ(requests[1].body, "gateway request");
}

TEST_F(GameNetConnectTest, ServerChangedAfterTheStartDoesNotMoveARequestInFlight)
{
    serverDoes(Action::reply("ok"));
    send("request");
    m_net->setServerPort(m_server->getPort(1));
    ASSERT_TRUE(stepUntilIdle());
    auto requests = m_server->getRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].port, m_server->getPort(0));
    EXPECT_EQ(receivedCount(), 1u);
}

TEST_F(GameNetConnectTest, ServerListRequestTravelsAsAnEnvelopeBothWays)
{
    testserver::GameWorld world({});
    world.setGameServers({ { 7, "127.0.0.1", 20301, "north", 1 } });
    testserver::WorldHandler gateway(world, {});
    gateway.setGatewayPort(m_server->getPort(0));
    m_handler->setFallback([&](const testserver::ReceivedRequest& request) { return gateway.handle(request); });

    google::protobuf::protocol_block request;
    request.set_type(google::protobuf::protocol_block::PROTOCOL_TYPE_GATEWAYSERVER);
    request.set_game_version(20140618);
    request.mutable_mgateway_block()->set_type(google::protobuf::gateway_block::MSG_SERVERLIST);
    m_net->AsyncSendData(LoadingService::encodePackData(request));
    ASSERT_TRUE(stepUntilIdle());

    auto requests = m_server->getRequests();
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_TRUE(requests[0].parsed);
    EXPECT_EQ(requests[0].envelope.mgateway_block().type(), google::protobuf::gateway_block::MSG_SERVERLIST);

    ASSERT_EQ(receivedCount(), 1u);
    google::protobuf::protocol_block reply;
    ASSERT_TRUE(reply.ParseFromString(encipher(m_parser->getReceivedBodies()[0].data)));
    EXPECT_EQ(reply.type(), google::protobuf::protocol_block::PROTOCOL_TYPE_GATEWAYSERVER);
    const auto& servers = reply.mgateway_block().mserverlist_block().game_servers();
    ASSERT_EQ(servers.size(), 1);
    EXPECT_EQ(servers[0].uid(), 7);
    EXPECT_EQ(servers[0].port(), 20301);
    EXPECT_EQ(servers[0].ch_name(), "north");
    EXPECT_EQ(servers[0].links(), 1);
}
