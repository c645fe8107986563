/*
 * Exercises the game's network transport against scripted local servers, covering good replies,
 * failed exchanges, time-outs and resets. A request is sent from a worker, whose outcome is queued
 * as a record, and a callback run once per frame takes one record from the queue on the main
 * thread. Tests therefore separate waiting for workers or records from calling step, which lets
 * them inspect the queue before it is drained. Errors travel through the same queue as replies,
 * and handling one also discards what is queued behind it.
 */
#include "DeafListener.h"
#include "NetFixture.h"

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/plist/PropertyList.h"
#include "support/ScratchPackage.h"
#include "support/ZipFixture.h"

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

// Has the signature of pthread_create, so it can stand in for it. It reports EAGAIN without
// starting a thread or writing the thread handle.
int refuseToStart(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)
{
    return EAGAIN;
}

// A port on which nothing listens.
int closedPort()
{
    // The port number comes from a server that really listened and was then stopped, so a connect
    // to it should be refused at once. Port 1 is the fallback if that server cannot start.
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
        // Zero initialisation leaves the port at 0, which asks the system to pick a free one.
        // getsockname then reads back which port it chose.
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        // On failure the constructor returns with m_full still false, so users of this class must
        // assert isFull before relying on it.
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(m_listener, 0) != 0)
            return;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        // Fill the queue until a connect is left hanging.
        for (int attempt = 0; attempt < 8; ++attempt) {
            // Non-blocking, so that a connect which the full queue leaves unanswered returns here
            // and can be timed with poll.
            int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            // The sockets are kept open until the destructor, since closing one could give up the
            // place it holds in the queue.
            m_fillers.push_back(filler);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), size);
            // A loopback connect that the queue takes completes at once;
            // the bound only needs to rule out a slow machine.
            pollfd waiting { filler, POLLOUT, 0 };
            // poll returns 0 when 250 ms pass without the socket becoming writable, which means
            // this connect is hanging and the queue is full. A connect that completes makes poll
            // return 1, and the loop tries another.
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
    net->AsyncSendData(frame);
    // The request counts as outstanding as soon as AsyncSendData returns, before a frame has run.
    EXPECT_TRUE(net->isPumpRunning());
    EXPECT_EQ(net->getPendingCount(), 1);
    EXPECT_EQ(net->getSendMessage(), frame);

    ASSERT_TRUE(stepUntil([&] { return receivedCount() == 1; }));
    auto requests = server->getRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].frame, frame);
    EXPECT_EQ(requests[0].body, "the request");

    const auto& body = received[0];
    // "the reply" has nine characters; the terminating zero checked below is not counted in the
    // length.
    EXPECT_EQ(body.length, 9);
    EXPECT_EQ(body.data, encipher("the reply")) << "the body reaches the parser still enciphered";
    EXPECT_TRUE(body.zeroTerminated);
    // The worker receives the bytes, but the parser must run on the main thread.
    EXPECT_EQ(body.thread, m_mainThread);
    EXPECT_EQ(net->getPendingCount(), 0);
    EXPECT_FALSE(net->isPumpRunning());
    EXPECT_EQ(popBoxCount(), 0u);

    // The worker must have ended before the log is compared, or a line it had still to write would
    // be missed.
    ASSERT_TRUE(net->waitForWorkers(kWait));
    std::string port = std::to_string(server->getPort(0));
    EXPECT_EQ(transportLogLines(), std::vector<std::string> { "connect to 127.0.0.1 : " + port });
    for (const auto& line : logLines())
        EXPECT_EQ(line.find(kKey), std::string::npos) << "the key never reaches the log";
}

TEST_F(GameNetConnectTest, PumpIsAPerFrameCallbackPausedWhileNothingIsOutstanding)
{
    plat::Scheduler& scheduler = plat::Director::getInstance().getScheduler();
    // The callback stays registered while idle and is merely paused, so sending has to resume it
    // and not register it again.
    EXPECT_TRUE(scheduler.isScheduled(net, &GameNetConnect::asyncSendCallBack));
    EXPECT_TRUE(scheduler.isTargetPaused(net));

    serverDoes(Action::reply("reply"));
    send("request");
    EXPECT_FALSE(scheduler.isTargetPaused(net));
    // Waits for the queue without running a frame, so the record is certainly there when the frame
    // loop is stopped.
    ASSERT_TRUE(net->waitForRecord(kWait));
    // In the background the frame loop stands still, and so does the pump.
    plat::Director::getInstance().stopFrameLoop();
    step();
    plat::Director::getInstance().startFrameLoop();
    // The queued reply must survive the stop and be delivered by the first step after the restart.
    EXPECT_EQ(receivedCount(), 0u);
    step();
    EXPECT_EQ(receivedCount(), 1u);
    EXPECT_TRUE(scheduler.isTargetPaused(net));
}

TEST_F(GameNetConnectTest, RefusedConnectionEndsInErrorZeroAndItsPopBox)
{
    net->setServerPort(closedPort());
    send("anyone there");
    ASSERT_TRUE(stepUntilIdle());
    expectOnlyNetworkErrorBox("serverError0");
    ASSERT_TRUE(net->waitForWorkers(kWait));
    std::vector<std::string> lines = transportLogLines();
    ASSERT_EQ(lines.size(), 2u);
    // Only the second line is compared, as the first carries a port that changes from run to run.
    EXPECT_EQ(lines[1], "connect error!");
}

TEST_F(GameNetConnectTest, UnansweredConnectEndsInErrorZeroWithinTheSocketTimeout)
{
    FullListener listener;
    ASSERT_TRUE(listener.isFull());
    net->setServerPort(listener.getPort());
    net->setSocketTimeout(kShortTimeoutMs);
    auto started = std::chrono::steady_clock::now();
    send("hello?");
    ASSERT_TRUE(stepUntilIdle());
    auto waited = std::chrono::steady_clock::now() - started;
    // The 50 ms of slack allow for timer rounding while still proving that the transport really
    // waited.
    EXPECT_GE(waited, std::chrono::milliseconds(kShortTimeoutMs - 50));
    EXPECT_LT(waited, kWait) << "bounded by the socket time-out, not by the system's";
    expectOnlyNetworkErrorBox("serverError0");
}

// Connect, send and read share one deadline: a frame that a peer never
// reads fails once the socket time-out has passed, not once per piece sent.
TEST_F(GameNetConnectTest, SendThatThePeerNeverReadsEndsInErrorTwoWithinTheSocketTimeout)
{
    DeafListener peer;
    ASSERT_NE(peer.getPort(), 0);
    net->setServerPort(peer.getPort());
    net->setSocketTimeout(kShortTimeoutMs);
    // 16 << 20 is 16,777,216 bytes, so the send must block part of the way through, after a
    // connect that succeeded. That is why error 2 is expected here and not 0.
    const std::string frame = frameOf(std::string(16 << 20, 'b'));  // far more than the buffers hold
    auto started = std::chrono::steady_clock::now();
    net->AsyncSendData(frame);
    ASSERT_TRUE(stepUntilIdle());
    auto waitedMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(waitedMs, kShortTimeoutMs - 50);
    // Nine fifths is 1.8 times the time-out, just under the two full periods that separate
    // deadlines would take. With a time-out of 500 ms, for instance, the wait has to lie from 450
    // ms to below 900 ms.
    EXPECT_LT(waitedMs, kShortTimeoutMs * 9 / 5) << "one deadline for the whole exchange";
    expectOnlyNetworkErrorBox("serverError2");
}

TEST_F(GameNetConnectTest, TimeOutEndsAWorkerStillWaitingForItsConnect)
{
    FullListener listener;
    ASSERT_TRUE(listener.isFull());
    net->setServerPort(listener.getPort());
    // Set long, so that the worker's early end can be put down to the reported time-out and not to
    // its own deadline.
    net->setSocketTimeout(20000);
    send("hello?");
    // The worker logs its server just before it connects.
    auto deadline = std::chrono::steady_clock::now() + kWait;
    // Frames are not stepped here. The loop just waits for the log line, which shows that the
    // worker is about to connect when the time-out is reported.
    while (transportLogLines().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_FALSE(transportLogLines().empty()) << "the worker has started";

    net->meetError(1);
    step();
    expectOnlyNetworkErrorBox("serverError1");
    // Woken long before its own time-out, and it queues nothing.
    EXPECT_TRUE(net->waitForWorkers(kWait));
    // One more frame, to show that the woken worker has added neither a record nor a second box.
    step();
    EXPECT_EQ(net->getQueuedRecordCount(), 0u);
    EXPECT_EQ(popBoxCount(), 1u);
}

TEST_F(GameNetConnectTest, MalformedServerAddressEndsInErrorZero)
{
    // A host name in place of a numeric address has to fail as a connection error, without being
    // resolved.
    net->setServerUrl("game.example");
    send("no name lookup");
    ASSERT_TRUE(stepUntilIdle());
    expectOnlyNetworkErrorBox("serverError0");
}

// One broken exchange: what the server does, and the frame cap the client applies while it
// happens.
struct FailingReply {
    const char* name;
    Action action;
    int frameCap;

    // gtest uses this to print a failing parameter by its name and not as raw bytes.
    friend void PrintTo(const FailingReply& row, std::ostream* out) { *out << row.name; }
};

class GameNetConnectFailingReply : public NetFixture, public ::testing::WithParamInterface<FailingReply> { };

// Every broken or refused reply ends in error 2 (a silent server at the
// socket time-out, not the system's).
TEST_P(GameNetConnectFailingReply, EndsInErrorTwoWithinTheSocketTimeout)
{
    net->setFrameCap(GetParam().frameCap);
    net->setSocketTimeout(kShortTimeoutMs);
    serverDoes(GetParam().action);
    send("request");
    ASSERT_TRUE(stepUntilIdle());
    expectOnlyNetworkErrorBox("serverError2");
}

const std::string kBody100(100, 'b');

// A cap of 1 << 24, or 16,777,216 bytes, is far above these replies, so those rows fail for their
// own reason. The over-the-cap row is the exception, with 100 bytes against a cap of 99. Lengths
// of 0, -4 and INT32_MIN must be refused as they stand; read as unsigned, the last two would
// become huge sizes. The last argument turns each name into a test name, so names must be unique
// and hold no spaces.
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
    // Together with the failing row of 100 bytes against 99, this fixes the limit as inclusive: a
    // length equal to the cap passes, one byte more does not.
    net->setFrameCap(100);
    serverDoes(Action::reply(kBody100));
    send("request");
    ASSERT_TRUE(stepUntilIdle());
    ASSERT_EQ(receivedCount(), 1u);
    EXPECT_EQ(received[0].length, 100);
}

struct SplitReply {
    std::size_t bodySize;
    std::size_t chunk;
};

// Pieces of any size, the header's too, join into one record.
TEST_F(GameNetConnectTest, ReplyInManySmallWritesMakesOneRecord)
{
    // Writes of one byte split the header as well as the body, so the reader may not assume that a
    // single read yields a whole header.
    const std::vector<SplitReply> rows = { { 10, 1 }, { 1300, 97 }, { 1300, 512 }, { 3000, 700 } };
    for (const auto& row : rows) {
        SCOPED_TRACE("body " + std::to_string(row.bodySize) + " in writes of " + std::to_string(row.chunk));
        // The fixture collects bodies across rows, so without this the count of one would hold for
        // the first row alone.
        received.clear();
        std::string reply;
        // The repeating alphabet makes misplaced pieces visible. A 97-byte write moves 19 letters
        // on, since 97 mod 26 is 19, so losing or swapping such pieces changes the text.
        for (std::size_t i = 0; i < row.bodySize; ++i)
            reply.push_back(static_cast<char>('a' + i % 26));
        serverDoes(Action::reply(reply).inChunksOf(row.chunk));
        send("request");
        ASSERT_TRUE(stepUntilIdle());
        ASSERT_EQ(receivedCount(), 1u);
        const auto& body = received[0];
        EXPECT_EQ(body.length, static_cast<int>(row.bodySize));
        EXPECT_EQ(body.data, encipher(reply));
        EXPECT_TRUE(body.zeroTerminated);
    }
    EXPECT_EQ(popBoxCount(), 0u);
}

TEST_F(GameNetConnectTest, BytesBeyondTheAnnouncedLengthAreIgnored)
{
    // The announced length still covers the ten bytes of the body alone; the 1500 that follow are
    // surplus on the same connection.
    serverDoes(Action::reply("ten bytes!").followedBy(std::string(1500, 'z')));
    send("request");
    ASSERT_TRUE(stepUntilIdle());
    ASSERT_EQ(receivedCount(), 1u);
    const auto& body = received[0];
    EXPECT_EQ(body.length, 10);
    EXPECT_EQ(body.data, encipher("ten bytes!"));
    // The byte after the tenth must be zero, not the first surplus 'z'.
    EXPECT_TRUE(body.zeroTerminated);
    EXPECT_EQ(popBoxCount(), 0u);
}

TEST_F(GameNetConnectTest, TwoRequestsInFlightGiveTwoRecordsInTwoFrames)
{
    // The two workers may reach the server in either order, so the reply is derived from the
    // request and not taken from a fixed sequence.
    handler->setFallback([](const testserver::ReceivedRequest& request) {
        return Action::reply("reply to " + request.body);
    });
    send("first");
    send("second");
    EXPECT_EQ(net->getPendingCount(), 2);
    ASSERT_TRUE(server->waitForFinished(2, kWait));
    // Both workers must be done before the first step, or the queue might hold a single record and
    // prove nothing about one record per frame.
    ASSERT_TRUE(net->waitForWorkers(kWait));
    ASSERT_EQ(net->getQueuedRecordCount(), 2u);

    step();
    EXPECT_EQ(receivedCount(), 1u) << "one record per frame";
    EXPECT_EQ(net->getPendingCount(), 1);
    EXPECT_TRUE(net->isPumpRunning());
    // The second frame empties the queue and brings the pending count to 0, and just then may the
    // pump pause.
    step();
    ASSERT_EQ(receivedCount(), 2u);
    EXPECT_EQ(net->getPendingCount(), 0);
    EXPECT_FALSE(net->isPumpRunning());

    std::vector<std::string> bodies;
    // Applying encipher again to an enciphered body gives back the plain text.
    for (const auto& body : received)
        bodies.push_back(encipher(body.data));
    // The order of arrival is not fixed, so the bodies are sorted before they are compared.
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string> { "reply to first", "reply to second" }));
}

TEST_F(GameNetConnectTest, TimeOutAbandonsTheRequestAndItsLateReplyShowsNothing)
{
    // The reply would come long after the overlay's time-out; the server
    // gives up waiting when it is stopped.
    net->setSocketTimeout(20000);
    serverDoes(Action::reply("too late").after(60s));
    send("slow one");
    // Makes sure the request has reached the server, so that the time-out hits a worker waiting
    // for its reply and not one still connecting.
    ASSERT_TRUE(server->waitForRequests(1, kWait));

    // The loading overlay's time-out.
    net->meetError(1);
    step();
    expectOnlyNetworkErrorBox("serverError1");

    // The abandoned worker is woken at once, not left to wait for the
    // reply or its own time-out; it queues nothing.
    EXPECT_TRUE(net->waitForWorkers(kWait));
    // Several frames are run so that a record queued late would have its chance to show up.
    for (int frame = 0; frame < 5; ++frame)
        step();
    EXPECT_EQ(net->getQueuedRecordCount(), 0u);
    EXPECT_EQ(popBoxCount(), 1u);
    EXPECT_EQ(receivedCount(), 0u);

    // The next request gets its own reply.
    serverDoes(Action::reply("fresh"));
    send("next");
    ASSERT_TRUE(stepUntilIdle());
    ASSERT_EQ(receivedCount(), 1u);
    EXPECT_EQ(received[0].data, encipher("fresh"));
    // Still the box from the time-out: the new reply must not add another.
    EXPECT_EQ(popBoxCount(), 1u);
}

TEST_F(GameNetConnectTest, TimeOutQueuedBesideAReplyIsHandledBeforeThePumpPauses)
{
    serverDoes(Action::reply("on time"));
    send("request");
    // With the reply known to be queued, the time-out reported next takes the place behind it.
    ASSERT_TRUE(net->waitForRecord(kWait));
    net->meetError(1);

    // This frame handles the reply and leaves no request outstanding, yet the pump may not pause,
    // because a record is still queued. Pausing on the pending count alone would strand the
    // time-out until the next request.
    step();
    EXPECT_EQ(receivedCount(), 1u);
    EXPECT_TRUE(net->isPumpRunning()) << "the time-out record is still queued";
    step();
    expectPopBox(textOf("parseError"), textOf("serverError1"), -5);
    EXPECT_FALSE(net->isPumpRunning());
    EXPECT_EQ(net->getQueuedRecordCount(), 0u);

    // A further exchange shows that handling the leftover time-out has left the transport usable,
    // with no old record to be mistaken for this reply.
    serverDoes(Action::reply("next reply"));
    send("next");
    ASSERT_TRUE(stepUntilIdle());
    ASSERT_EQ(receivedCount(), 2u);
    EXPECT_EQ(received[1].data, encipher("next reply"));
    EXPECT_EQ(popBoxCount(), 1u);
}

TEST_F(GameNetConnectTest, WorkerThatCannotStartQueuesErrorZeroAtOnce)
{
    net->setThreadStarter(&refuseToStart);
    send("never sent");
    // The failed start must take back the count for this request, because no worker exists that
    // could finish it. The error record alone keeps the pump running until the next frame.
    EXPECT_EQ(net->getPendingCount(), 0);
    EXPECT_EQ(net->getQueuedRecordCount(), 1u);
    EXPECT_TRUE(net->isPumpRunning());
    step();
    expectOnlyNetworkErrorBox("serverError0");
    // The error box does not by itself show that nothing went out, so the server's own record is
    // checked too.
    EXPECT_EQ(server->getRequests().size(), 0u);
}

TEST_F(GameNetConnectTest, ErrorRecordShowsTheBoxOfItsCodeAndAlwaysResetsTheTransport)
{
    struct Row {
        int code;
        // Null stands for a code that has no message and therefore must not open a box.
        const char* messageKey;
    };
    const std::vector<Row> rows = { { 0, "serverError0" }, { 1, "serverError1" }, { 2, "serverError2" }, { 3, nullptr }, { 1234, nullptr } };
    for (const auto& row : rows) {
        SCOPED_TRACE("code " + std::to_string(row.code));
        // Boxes and journal entries left by the previous row would otherwise be counted again in
        // this one.
        closePopBoxes();
        journal.clear();
        // Raises the overlay by one level, which the error report is expected to take down again.
        scenes->showLoading();
        net->meetError(row.code);
        EXPECT_TRUE(net->isPumpRunning());
        step();
        if (row.messageKey) {
            expectOnlyNetworkErrorBox(row.messageKey);
        } else {
            // Codes without a text still have to stop the exploring, hide the overlay and clear
            // the pending count. Otherwise an unknown code, such as 1234, would leave the player
            // behind the overlay with no box to close.
            EXPECT_EQ(popBoxCount(), 0u);
            EXPECT_EQ(exploreStops(), 1);
            EXPECT_FALSE(loadingShown());
            EXPECT_EQ(scenes->getLoadingCount(), 0);
            EXPECT_EQ(net->getPendingCount(), 0);
            EXPECT_FALSE(net->isPumpRunning());
        }
    }
}

TEST_F(GameNetConnectTest, ErrorReportReadsItsTextsAfreshEachTime)
{
    net->meetError(2);
    step();
    expectOnlyNetworkErrorBox("serverError2");

    // The same pictures and font, another error table.
    testing_support::ScratchPackage package;
    // The box still needs its font and background, so both are copied from the real resources
    // beside the changed texts.
    for (const char* name : { "MINIZBHJ.ttf", "tips/tv_bg.png" })
        package.write(name, gwtest::readFile(std::string(GW_RESPACK_DIR) + "/" + name));
    plat::Dictionary* texts = plat::Dictionary::create();
    // The value comes first and the key second in setObject.
    texts->setObject(plat::String::create("Trouble again"), "parseError");
    texts->setObject(plat::String::create("Broken once more"), "serverError2");
    package.write("font/gameParse_strings.xml", plat::PropertyList::write(texts));
    closePopBoxes();
    net->meetError(2);
    step();
    // The first report has already used these keys, so seeing the new words proves that the texts
    // were not kept from then.
    expectPopBox("Trouble again", "Broken once more", -5);
}

TEST_F(GameNetConnectTest, ErrorRecordDiscardsRecordsQueuedBehindIt)
{
    handler->setFallback([](const testserver::ReceivedRequest&) { return Action::reply("answer"); });
    // Reported before either request is sent, so this record is at the head of the queue and both
    // replies end up behind it.
    net->meetError(2);
    // One level of loading, as for one request: the report hides one level.
    send("one");
    net->AsyncSendData(frameOf("two"));
    ASSERT_TRUE(server->waitForFinished(2, kWait));
    ASSERT_TRUE(net->waitForWorkers(kWait));
    // Three records: the error and the two replies. Waiting for them to be queued makes the single
    // step below a real test of discarding.
    ASSERT_EQ(net->getQueuedRecordCount(), 3u);

    step();
    expectOnlyNetworkErrorBox("serverError2");
    // One frame normally removes one record, so an empty queue here means that the error threw
    // away both replies unparsed.
    EXPECT_EQ(net->getQueuedRecordCount(), 0u);
}

TEST_F(GameNetConnectTest, ResetServerSendsTheNextRequestToTheGateway)
{
    // The fixture's server listens on two ports: the first plays the gateway and the second the
    // game server. The port a request arrived on then tells where it was sent.
    net->setGatewayUrl("127.0.0.1");
    net->setGatewayPort(server->getPort(0));
    // The server list chose a game server.
    net->setServerPort(server->getPort(1));
    handler->setFallback([](const testserver::ReceivedRequest&) { return Action::reply("ok"); });

    send("game request");
    ASSERT_TRUE(stepUntilIdle());
    net->resetServer();
    EXPECT_EQ(net->getServerUrl(), "127.0.0.1");
    EXPECT_EQ(net->getServerPort(), server->getPort(0));
    send("gateway request");
    ASSERT_TRUE(stepUntilIdle());

    auto requests = server->getRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].port, server->getPort(1));
    // Confirms on the wire what the getters reported after the reset, as the worker might have
    // used some other address.
    EXPECT_EQ(requests[1].port, server->getPort(0));
    EXPECT_EQ(requests[1].body, "gateway request");
}

TEST_F(GameNetConnectTest, ServerChangedAfterTheStartDoesNotMoveARequestInFlight)
{
    serverDoes(Action::reply("ok"));
    send("request");
    // Changed after the start but before the reply is handled. The request must keep the address
    // that was current when it was sent, so it still arrives at the first port.
    net->setServerPort(server->getPort(1));
    ASSERT_TRUE(stepUntilIdle());
    auto requests = server->getRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].port, server->getPort(0));
    EXPECT_EQ(receivedCount(), 1u);
}

TEST_F(GameNetConnectTest, ServerListRequestTravelsAsAnEnvelopeBothWays)
{
    testserver::GameWorld world({});
    // The values must reappear in the reply: 7 as uid, 20301 as port, "north" as ch_name and 1 as
    // links.
    world.setGameServers({ { 7, "127.0.0.1", 20301, "north", 1 } });
    testserver::WorldHandler gateway(world, {});
    gateway.setGatewayPort(server->getPort(0));
    // Hands requests to the real world handler in place of a scripted reply, so both directions
    // carry genuine messages.
    handler->setFallback([&](const testserver::ReceivedRequest& request) { return gateway.handle(request); });

    google::protobuf::protocol_block request;
    request.set_type(google::protobuf::protocol_block::PROTOCOL_TYPE_GATEWAYSERVER);
    request.set_game_version(20140618);
    request.mutable_mgateway_block()->set_type(google::protobuf::gateway_block::MSG_SERVERLIST);
    // encodePackData turns the message into the finished frame, so AsyncSendData is given it as it
    // is.
    net->AsyncSendData(LoadingService::encodePackData(request));
    ASSERT_TRUE(stepUntilIdle());

    auto requests = server->getRequests();
    ASSERT_EQ(requests.size(), 1u);
    // Must hold before the envelope is examined, since an unparsed request would have no
    // meaningful fields.
    ASSERT_TRUE(requests[0].parsed);
    EXPECT_EQ(requests[0].envelope.mgateway_block().type(), google::protobuf::gateway_block::MSG_SERVERLIST);

    ASSERT_EQ(receivedCount(), 1u);
    google::protobuf::protocol_block reply;
    // The transport delivers the body enciphered, so it has to go through encipher once more
    // before protobuf can parse it.
    ASSERT_TRUE(reply.ParseFromString(encipher(received[0].data)));
    EXPECT_EQ(reply.type(), google::protobuf::protocol_block::PROTOCOL_TYPE_GATEWAYSERVER);
    const auto& servers = reply.mgateway_block().mserverlist_block().game_servers();
    ASSERT_EQ(servers.size(), 1);
    EXPECT_EQ(servers[0].uid(), 7);
    EXPECT_EQ(servers[0].port(), 20301);
    EXPECT_EQ(servers[0].ch_name(), "north");
    EXPECT_EQ(servers[0].links(), 1);
}
