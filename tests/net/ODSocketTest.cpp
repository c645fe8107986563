#include "net/ODSocket.h"

#include "DeafListener.h"

#include "tools/testserver/ScriptedHandler.h"
#include "tools/testserver/TestServer.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <chrono>
#include <memory>
#include <vector>

TEST(ODSocket, ConnectRefusesWhatIsNotADottedAddressOrAPort)
{
    struct Row {
        const char* address;
        int port;
    };
    const std::vector<Row> rows = {
        { "localhost", 80 }, { "127.0.0.1.5", 80 }, { "", 80 }, { "127.0.0.1", -1 }, { "127.0.0.1", 65536 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.address) + ":" + std::to_string(row.port));
        ODSocket socket;
        ASSERT_TRUE(socket.Create(AF_INET, SOCK_STREAM, 0));
        EXPECT_FALSE(socket.Connect(row.address, row.port));
    }
}

TEST(ODSocket, ReceiveFromASilentPeerEndsAtTheTimeout)
{
    auto handler = std::make_shared<testserver::ScriptedHandler>();
    handler->push(testserver::Action::silence());
    testserver::TestServer server({ "k", { 0 } }, handler);
    ASSERT_TRUE(server.start());

    ODSocket socket;
    ASSERT_TRUE(socket.Create(AF_INET, SOCK_STREAM, 0));
    ASSERT_TRUE(socket.setTimeout(100));
    ASSERT_TRUE(socket.Connect("127.0.0.1", server.getPort()));
    const char frame[] = { 0, 0, 0, 1, 'x' };
    EXPECT_EQ(socket.Send(frame, 5), 5);
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(10)));

    auto started = std::chrono::steady_clock::now();
    char buffer[4];
    EXPECT_LE(socket.Recv(buffer, 4), 0);
    auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::milliseconds(90));
    EXPECT_LT(waited, std::chrono::seconds(10)) << "bounded by the time-out, not by the peer";
    socket.Close();
    EXPECT_FALSE(socket.isOpen());
    EXPECT_TRUE(server.waitForFinished(1, std::chrono::seconds(10)));
}

TEST(ODSocket, SendToAClosedPeerFailsWithoutASignal)
{
    auto handler = std::make_shared<testserver::ScriptedHandler>();
    testserver::TestServer server({ "k", { 0 } }, handler);
    ASSERT_TRUE(server.start());

    ODSocket socket;
    ASSERT_TRUE(socket.Create(AF_INET, SOCK_STREAM, 0));
    ASSERT_TRUE(socket.setTimeout(1000));
    ASSERT_TRUE(socket.Connect("127.0.0.1", server.getPort()));
    const char frame[] = { 0, 0, 0, 1, 'x' };
    ASSERT_EQ(socket.Send(frame, 5), 5);
    ASSERT_TRUE(server.waitForFinished(1, std::chrono::seconds(10)));
    char buffer[4];
    EXPECT_EQ(socket.Recv(buffer, 4), 0) << "the server closed without a reply";

    // The first send after the peer's close may still be taken by the
    // kernel; a later one must fail, and no SIGPIPE ends the test.
    std::vector<char> big(1 << 16, 'y');
    int result = 0;
    for (int attempt = 0; attempt < 20 && result >= 0; ++attempt)
        result = socket.Send(big.data(), static_cast<int>(big.size()));
    EXPECT_EQ(result, -1);
}

// The time-out bounds a whole Send, not each of the partial sends it takes:
// bounded call by call, this one took one time-out to fill the buffers and a
// second to fail, and a peer that reads slowly stretches it without end.
TEST(ODSocket, SendToAPeerThatReadsNothingEndsAtTheTimeout)
{
    constexpr int kTimeoutMs = 400;
    DeafListener peer;
    ASSERT_NE(peer.getPort(), 0);
    ODSocket socket;
    ASSERT_TRUE(socket.Create(AF_INET, SOCK_STREAM, 0));
    ASSERT_TRUE(socket.setTimeout(kTimeoutMs));
    ASSERT_TRUE(socket.Connect("127.0.0.1", peer.getPort()));

    const std::vector<char> frame(16 << 20, 'f');  // far more than the buffers hold
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(socket.Send(frame.data(), static_cast<int>(frame.size())), -1);
    auto waitedMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(waitedMs, kTimeoutMs - 50);
    EXPECT_LT(waitedMs, kTimeoutMs * 9 / 5) << "one time-out for the whole send";
}
