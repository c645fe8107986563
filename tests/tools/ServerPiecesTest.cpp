// The server's own small pieces that its answers stand on.
#include "tools/testserver/FaultScript.h"
#include "tools/testserver/HttpEndpoints.h"
#include "tools/testserver/ServerClock.h"
#include "tools/testserver/ServerDigest.h"
#include "tools/testserver/ScriptedHandler.h"
#include "tools/testserver/TestServer.h"

#include "net/ODSocket.h"

#include <sys/socket.h>

#include <chrono>
#include <memory>

#include <gtest/gtest.h>

namespace {

// The 62-character row needs a second block only for its padding: 62 bytes, the 0x80 byte and the
// 8-byte length make 71. The 80-character row already has more text than one block holds.
TEST(ServerDigest, MatchesTheReferenceDigests)
{
    struct Row {
        const char* text;
        const char* digest;
    };
    // RFC 1321, appendix A.5; the last two cross a 64-byte block.
    const std::vector<Row> rows = {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "a", "0cc175b9c0f1b6a831c399e269772661" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
        { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f" },
        { "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
          "57edf4a22be3c955ac49da2e2107b67a" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(testserver::md5Hex(row.text), row.digest);
    }
}

TEST(ServerClock, StampsRunEightHoursAheadOfUtcAndDaysTurnAtServerMidnight)
{
    std::int64_t utc = 1403049599;  // 2014-06-17 23:59:59 UTC
    // The clock holds utc by reference, so assigning to utc moves its time without any waiting.
    testserver::ServerClock clock([&] { return utc; });
    EXPECT_EQ(clock.now(), 1403049599u + 28800u);
    // 15:59:59 UTC is the last second of a server day.
    utc = 1403020799;
    // 1403020799 + 28800 is 1403049599, one less than 16239 * 86400, so the second of the day is
    // 86399. One more second makes the sum a whole number of days: the day goes up by one and the
    // second returns to 0.
    int day = testserver::ServerClock::dayOf(clock.now());
    EXPECT_EQ(testserver::ServerClock::secondOfDay(clock.now()), 86399);
    ++utc;
    EXPECT_EQ(testserver::ServerClock::dayOf(clock.now()), day + 1);
    EXPECT_EQ(testserver::ServerClock::secondOfDay(clock.now()), 0);
}

TEST(FaultScript, ReadsTheCommandLineForms)
{
    using Kind = testserver::FaultScript::Kind;
    struct Row {
        const char* text;
        bool valid;
        // Where valid is false, kind, code and times are not compared, because the loop goes on as
        // soon as parse has given no rule.
        Kind kind;
        std::uint32_t code;
        // A form without a count gives 0. An explicit x0 is refused, so a 0 here can only come
        // from leaving the count out.
        int times;
    };
    const std::vector<Row> rows = {
        { "boss_fight=1801", true, Kind::Failure, 1801, 0 },
        { "boss_fight=1801x3", true, Kind::Failure, 1801, 3 },
        { "mainui=server", true, Kind::ServerError, 0, 0 },
        { "*=version", true, Kind::VersionError, 0, 0 },
        { "login_game=timeout", true, Kind::Timeout, 0, 0 },
        { "boss_fight", false, Kind::Failure, 0, 0 },
        { "=1801", false, Kind::Failure, 0, 0 },
        { "boss_fight=", false, Kind::Failure, 0, 0 },
        { "boss_fight=18a1", false, Kind::Failure, 0, 0 },
        { "boss_fight=1801x0", false, Kind::Failure, 0, 0 },
        { "boss_fight=1801x", false, Kind::Failure, 0, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        std::string error;
        auto rule = testserver::FaultScript::parse(row.text, &error);
        ASSERT_EQ(rule.has_value(), row.valid) << error;
        if (!rule)
            continue;
        EXPECT_EQ(rule->kind, row.kind);
        EXPECT_EQ(rule->code, row.code);
        EXPECT_EQ(rule->times, row.times);
    }
}

TEST(FaultScript, CountedRulesRunOutAndTheFirstMatchingRuleWins)
{
    testserver::FaultScript script;
    // The order of adding matters: the wildcard also matches boss_fight, so if it came first the
    // counted rule would not be reached.
    script.add({ "boss_fight", testserver::FaultScript::Kind::Failure, 1801, 2, {} });
    script.add({ "*", testserver::FaultScript::Kind::ServerError, 0, 0, {} });
    EXPECT_EQ(script.take("boss_fight")->code, 1801u);
    EXPECT_EQ(script.take("boss_fight")->code, 1801u);
    // The two takes above used up the count of 2, so the third falls through to the wildcard. That
    // rule has times 0, which sets no limit, and it goes on to answer mail_list as well.
    EXPECT_EQ(script.take("boss_fight")->kind, testserver::FaultScript::Kind::ServerError);
    EXPECT_EQ(script.take("mail_list")->kind, testserver::FaultScript::Kind::ServerError);
    script.clear();
    EXPECT_FALSE(script.take("mail_list"));
}

TEST(HttpEndpoints, FormFieldsAreDecoded)
{
    // The text has to be split at & and = before the escapes are decoded. Decoded first, x%26y%3Dz
    // would become x&y=z and break into two fields.
    auto fields = testserver::HttpEndpoints::formFields("uid=a%20b&sessionid=x%26y%3Dz&empty=&flag&plus=one+two");
    EXPECT_EQ(fields["uid"], "a b");
    EXPECT_EQ(fields["sessionid"], "x&y=z");
    EXPECT_EQ(fields["empty"], "");
    // Asked with count, because looking the key up with brackets would itself insert it and hide a
    // missing field.
    EXPECT_TRUE(fields.count("flag"));
    EXPECT_EQ(fields["plus"], "one two");
    // A broken escape stays as it is.
    EXPECT_EQ(testserver::HttpEndpoints::formFields("a=%4")["a"], "%4");
}

TEST(TestServer, ARunWithoutARecordCountsItsRequestsAndKeepsNone)
{
    for (bool keep : { true, false }) {
        SCOPED_TRACE(keep ? "kept" : "counted only");
        testserver::TestServer::Config config { "k", { 0 } };
        config.keepRequests = keep;
        testserver::TestServer server(config, std::make_shared<testserver::ScriptedHandler>());
        ASSERT_TRUE(server.start());
        for (int i = 0; i < 3; ++i) {
            ODSocket socket;
            ASSERT_TRUE(socket.Create(AF_INET, SOCK_STREAM, 0));
            ASSERT_TRUE(socket.Connect("127.0.0.1", server.getPort()));
            // The first four bytes read as a big-endian 1, the number of bytes that follow them.
            const char frame[] = { 0, 0, 0, 1, 'x' };
            ASSERT_EQ(socket.Send(frame, 5), 5);
            // The count is a running total over the connections, so the wait is for i + 1. Each
            // exchange is over before the next client connects.
            ASSERT_TRUE(server.waitForFinished(static_cast<std::size_t>(i + 1), std::chrono::seconds(10)));
        }
        EXPECT_TRUE(server.waitForRequests(3, std::chrono::seconds(10)));
        EXPECT_EQ(server.getRequestCount(), 3u);
        // Only the stored requests depend on keepRequests; the count and the wait above must reach
        // 3 either way.
        EXPECT_EQ(server.getRequests().size(), keep ? 3u : 0u);
    }
}

TEST(TestServer, PastItsCapOfLiveConnectionsTheOthersWaitInTheBacklog)
{
    testserver::TestServer::Config config { "k", { 0 } };
    config.maxLiveConnections = 2;
    // Much longer than the 300 ms check below, so a silent client is not dropped during it, which
    // would free a thread early.
    config.readLimit = std::chrono::milliseconds(30000);
    auto handler = std::make_shared<testserver::ScriptedHandler>();
    testserver::TestServer server(config, handler);
    ASSERT_TRUE(server.start());
    // Three clients connect; none sends yet, so two threads wait on their
    // frames and the third connection is not accepted.
    std::vector<std::unique_ptr<ODSocket>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(std::make_unique<ODSocket>());
        ASSERT_TRUE(clients.back()->Create(AF_INET, SOCK_STREAM, 0));
        // The system completes a TCP connection for a listening socket before the server accepts
        // it, so the third connect succeeds although both places are taken.
        ASSERT_TRUE(clients.back()->Connect("127.0.0.1", server.getPort())) << "the backlog takes it";
    }
    const char frame[] = { 0, 0, 0, 1, 'x' };
    ASSERT_EQ(clients[2]->Send(frame, 5), 5);
    // The third client's frame is already sent here, so only the cap holds it back. An expected
    // timeout like this one costs the full 300 ms.
    EXPECT_FALSE(server.waitForRequests(1, std::chrono::milliseconds(300))) << "the third waits for a thread";
    // The first one's request frees a thread for the third.
    ASSERT_EQ(clients[0]->Send(frame, 5), 5);
    ASSERT_TRUE(server.waitForFinished(1, std::chrono::seconds(10)));
    // The second client is still silent, so the second request can only be the third client's,
    // sent before its connection was accepted.
    EXPECT_TRUE(server.waitForRequests(2, std::chrono::seconds(10)));
    // The last silent client sends now, so that all three connections finish before the server
    // goes away.
    ASSERT_EQ(clients[1]->Send(frame, 5), 5);
    EXPECT_TRUE(server.waitForFinished(3, std::chrono::seconds(10)));
}

}  // namespace
