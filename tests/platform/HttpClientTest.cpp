#include "platform/app/Director.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/network/FormEncoding.h"
#include "platform/network/HttpClient.h"
#include "platform/network/HttpRequest.h"
#include "platform/network/HttpResponse.h"
#include "support/CapturedLog.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using plat::HttpClient;
using plat::HttpRequest;
using plat::HttpResponse;
using testsupport::LoopbackHttpServer;

// A completion target such as the web service: remembers what arrived.
class ReplyCatcher : public plat::Object {
public:
    void onReply(HttpClient* client, HttpResponse* response)
    {
        ++calls;
        clientSeen = client;
        thread = std::this_thread::get_id();
        succeeded = response->isSucceed();
        status = response->getResponseCode();
        body = response->getResponseData();
        error = response->getErrorBuffer();
        request = response->getHttpRequest();
        if (then)
            then(client);
    }

    int calls = 0;
    HttpClient* clientSeen = nullptr;
    std::thread::id thread;
    bool succeeded = false;
    long status = -1;
    std::string body;
    std::string error;
    HttpRequest* request = nullptr;
    std::function<void(HttpClient*)> then;
};

class HttpClientTest : public WorldTest {
protected:
    void SetUp() override { plat::Director::getInstance().reset(); }
    void TearDown() override
    {
        client.shutdown();
        WorldTest::TearDown();
    }

    [[nodiscard]] bool pumpScheduled()
    {
        return plat::Director::getInstance().getScheduler().isScheduled(&client, "HttpClient::dispatchCompleted");
    }

    HttpRequest* post(const std::string& url, const std::string& body, ReplyCatcher* target)
    {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setRequestData(body);
        request->setResponseCallback(target, &ReplyCatcher::onReply);
        client.send(request);
        return request;
    }

    // Runs frames until `target` has its completion or the time passes.
    bool frameUntilReplied(ReplyCatcher& target, std::chrono::milliseconds limit = 10s)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (target.calls == 0 && std::chrono::steady_clock::now() < deadline) {
            client.waitForCompleted(50ms);
            client.dispatchCompleted();
        }
        return target.calls > 0;
    }

    LoopbackHttpServer server;
    HttpClient client;
    plat::RefPtr<ReplyCatcher> catcher = adopt(new ReplyCatcher);

private:
    static plat::RefPtr<ReplyCatcher> adopt(ReplyCatcher* object)
    {
        plat::RefPtr<ReplyCatcher> held(object);
        object->release();
        return held;
    }
};

TEST_F(HttpClientTest, PostsTheFormBodyAndDeliversOnTheMainThreadInALaterFrame)
{
    server.setReply({ 200, "OK", "application/json", R"({"LoginURL":"127.0.0.1","LoginPort":20202})", false });
    const std::string body = plat::formBody({ { "uid", "u-17" }, { "sessionid", "a&b=c d" } });
    HttpRequest* request = post(server.url("/verify/QuorvelCheckSession"), body, catcher.get());
    EXPECT_EQ(catcher->calls, 0);  // never inside send
    client.send(request);  // already in flight: not sent twice
    EXPECT_EQ(client.getPendingCount(), 1u);

    // The rest of the frame that sent it: even a finished reply waits.
    ASSERT_TRUE(client.waitForCompleted(10s));
    EXPECT_EQ(client.dispatchCompleted(), 0u);
    EXPECT_EQ(catcher->calls, 0);

    EXPECT_EQ(client.dispatchCompleted(), 1u);
    ASSERT_EQ(catcher->calls, 1);
    EXPECT_EQ(catcher->thread, std::this_thread::get_id());
    EXPECT_EQ(catcher->clientSeen, &client);
    EXPECT_TRUE(catcher->succeeded);
    EXPECT_EQ(catcher->status, 200);
    EXPECT_EQ(catcher->body, R"({"LoginURL":"127.0.0.1","LoginPort":20202})");
    EXPECT_EQ(catcher->request, request);
    EXPECT_EQ(client.getPendingCount(), 0u);

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/verify/QuorvelCheckSession");
    EXPECT_EQ(seen[0].body, "uid=u-17&sessionid=a%26b%3Dc%20d");
    EXPECT_EQ(seen[0].header("content-type"), "application/x-www-form-urlencoded");

    client.dispatchCompleted();
    EXPECT_EQ(catcher->calls, 1);  // once only
}

TEST_F(HttpClientTest, FrameLoopRunsTheCompletionsWhileRequestsAreInFlight)
{
    plat::Director& director = plat::Director::getInstance();
    server.setReply({ 200, "OK", "text/plain", "from the loop", false });
    EXPECT_FALSE(pumpScheduled());
    post(server.url("/Login/LoginURLServlet"), "serverZone=1", catcher.get());
    EXPECT_TRUE(pumpScheduled());

    ASSERT_TRUE(client.waitForCompleted(10s));
    int frames = 0;
    while (catcher->calls == 0 && frames < 10) {
        director.step(1.0f / 60);
        ++frames;
    }
    ASSERT_EQ(catcher->calls, 1);
    EXPECT_GE(frames, 2);  // never in the frame that sent it
    EXPECT_EQ(catcher->body, "from the loop");
    EXPECT_FALSE(pumpScheduled());  // nothing in flight: the pump stops

    HttpRequest* request = post(server.url("/again"), "", catcher.get());
    EXPECT_TRUE(pumpScheduled());
    client.cancel(request);
    EXPECT_FALSE(pumpScheduled());
}

TEST_F(HttpClientTest, OnlyA2xxStatusCountsAsSuccess)
{
    struct Row {
        int status;
        const char* reason;
        bool succeeded;
    };
    const std::vector<Row> rows = {
        { 200, "OK", true },
        { 204, "No Content", true },
        { 299, "Odd", true },
        { 301, "Moved Permanently", false },
        { 404, "Not Found", false },
        { 500, "Internal Server Error", false },
        { 503, "Service Unavailable", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        ReplyCatcher* target = new ReplyCatcher;
        const std::string body = row.status == 204 ? "" : "reply " + std::to_string(row.status);
        server.setReply({ row.status, row.reason, "text/plain", body, false });
        post(server.url("/Login/LoginURLServlet"), "serverZone=1", target);
        ASSERT_TRUE(frameUntilReplied(*target));
        EXPECT_EQ(target->succeeded, row.succeeded);
        EXPECT_EQ(target->status, row.status);
        EXPECT_EQ(target->body, body);  // a failure still carries the body
        target->release();
    }
}

TEST_F(HttpClientTest, RefusedConnectionIsAFailureWithoutStatus)
{
    post("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/Login/LoginURLServlet",
        "serverZone=1", catcher.get());
    ASSERT_TRUE(frameUntilReplied(*catcher));
    EXPECT_FALSE(catcher->succeeded);
    EXPECT_EQ(catcher->status, 0);
    EXPECT_FALSE(catcher->error.empty());
}

TEST_F(HttpClientTest, SilentServerEndsInATimeOutFailure)
{
    server.setReply({ 200, "OK", "text/plain", "", true });
    client.setTimeouts(300, 400);
    const auto started = std::chrono::steady_clock::now();
    post(server.url("/Login/LoginURLServlet"), "serverZone=1", catcher.get());
    ASSERT_TRUE(frameUntilReplied(*catcher, 15s));
    // Far below the default total time-out, with room for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    EXPECT_FALSE(catcher->succeeded);
    EXPECT_EQ(catcher->status, 0);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HttpClientTest, OversizedReplyFails)
{
    server.setReply({ 200, "OK", "text/plain", std::string(64, 'x'), false });
    client.setMaxResponseBytes(16);
    post(server.url("/x"), "", catcher.get());
    ASSERT_TRUE(frameUntilReplied(*catcher));
    EXPECT_FALSE(catcher->succeeded);
    EXPECT_NE(catcher->error.find("larger"), std::string::npos);
}

TEST_F(HttpClientTest, TargetIsRetainedUntilItsCompletionHasRun)
{
    server.setReply({ 200, "OK", "text/plain", "fine", false });
    const unsigned before = catcher->getReferenceCount();
    post(server.url("/x"), "", catcher.get());
    EXPECT_EQ(catcher->getReferenceCount(), before + 1);
    ASSERT_TRUE(frameUntilReplied(*catcher));
    EXPECT_EQ(catcher->getReferenceCount(), before);
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBackAndLetsGoOfItsTarget)
{
    const unsigned before = catcher->getReferenceCount();

    // Cancelled while the server still holds it.
    server.setReply({ 200, "OK", "text/plain", "", true });
    HttpRequest* held = post(server.url("/held"), "", catcher.get());
    ASSERT_TRUE(server.waitForRequests(1, 5s));
    EXPECT_TRUE(client.cancel(held));
    EXPECT_FALSE(client.cancel(held));
    EXPECT_EQ(catcher->getReferenceCount(), before);

    // Cancelled after its reply came in but before the frame that would run it.
    server.setReply({ 200, "OK", "text/plain", "late", false });
    HttpRequest* answered = post(server.url("/answered"), "", catcher.get());
    ASSERT_TRUE(client.waitForCompleted(10s));
    EXPECT_TRUE(client.cancel(answered));
    EXPECT_EQ(client.getPendingCount(), 0u);
    EXPECT_EQ(client.dispatchCompleted(), 0u);
    EXPECT_EQ(client.dispatchCompleted(), 0u);
    EXPECT_FALSE(client.waitForCompleted(0ms));  // the reply was dropped
    EXPECT_EQ(catcher->calls, 0);
    EXPECT_EQ(catcher->getReferenceCount(), before);
}

TEST_F(HttpClientTest, CancelAllForTargetLeavesOtherTargetsAlone)
{
    server.setReply({ 200, "OK", "text/plain", "ok", false });
    ReplyCatcher* other = new ReplyCatcher;
    post(server.url("/a"), "", catcher.get());
    post(server.url("/b"), "", other);
    client.cancelAllForTarget(catcher.get());
    EXPECT_EQ(client.getPendingCount(), 1u);
    ASSERT_TRUE(frameUntilReplied(*other));
    EXPECT_EQ(catcher->calls, 0);
    other->release();
}

TEST_F(HttpClientTest, ShutdownWithARequestInFlightIsQuickAndSilent)
{
    server.setReply({ 200, "OK", "text/plain", "", true });
    const unsigned before = catcher->getReferenceCount();
    post(server.url("/x"), "", catcher.get());
    ASSERT_TRUE(server.waitForRequests(1, 5s));

    const auto started = std::chrono::steady_clock::now();
    client.shutdown();
    // Waits neither for the reply nor for the total time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 8s);
    EXPECT_EQ(client.getPendingCount(), 0u);
    EXPECT_EQ(catcher->getReferenceCount(), before);
    client.dispatchCompleted();
    client.dispatchCompleted();
    EXPECT_EQ(catcher->calls, 0);

    // The client works again after a shutdown.
    server.setReply({ 200, "OK", "text/plain", "again", false });
    post(server.url("/y"), "", catcher.get());
    ASSERT_TRUE(frameUntilReplied(*catcher));
    EXPECT_EQ(catcher->body, "again");
}

TEST_F(HttpClientTest, RequestSentFromACompletionArrivesInALaterDispatch)
{
    server.setReply({ 200, "OK", "text/plain", "ok", false });
    ReplyCatcher* second = new ReplyCatcher;
    catcher->then = [&](HttpClient*) { post(server.url("/second"), "next", second); };
    post(server.url("/first"), "", catcher.get());
    ASSERT_TRUE(frameUntilReplied(*catcher));
    EXPECT_EQ(second->calls, 0);
    ASSERT_TRUE(frameUntilReplied(*second));
    EXPECT_EQ(server.requests().back().body, "next");
    second->release();
}

TEST_F(HttpClientTest, CallableCompletionAndExtraHeaders)
{
    server.setReply({ 200, "OK", "text/plain", "ok", false });
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("/json"));
    request->setRequestData("{}");
    request->setHeaders({ "Content-Type: application/json", "X-Probe: 1" });
    int calls = 0;
    request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        ++calls;
        EXPECT_TRUE(response->isSucceed());
    });
    EXPECT_EQ(request->getTarget(), nullptr);
    client.send(request);
    ASSERT_TRUE(server.waitForRequests(1, 5s));
    while (calls == 0 && client.waitForCompleted(5s))
        client.dispatchCompleted();
    EXPECT_EQ(calls, 1);
    const auto seen = server.requests();
    EXPECT_EQ(seen[0].header("content-type"), "application/json");
    EXPECT_EQ(seen[0].header("x-probe"), "1");
}

TEST_F(HttpClientTest, LoggedUrlsLeaveOutCredentialsQueryAndFragment)
{
    server.setReply({ 404, "Not Found", "text/plain", "", false });
    const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
    struct Row {
        std::string url;
        std::string shown;
    };
    const std::vector<Row> rows = {
        { "http://user:s3cret@127.0.0.1:" + std::to_string(server.port())
                + "/Login/LoginURLServlet?sessionid=s3cret&uid=7",
            origin + "/Login/LoginURLServlet" },
        { origin + "/verify#s3cret", origin + "/verify" },
        { "http://s3cret@127.0.0.1:" + std::to_string(server.port()) + "/a@b?key=s3cret", origin + "/a@b" },
        { origin + "?token=s3cret", origin },
        { origin + "/plain", origin + "/plain" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        ReplyCatcher* target = new ReplyCatcher;
        CapturedLog log;
        HttpRequest* request = post(row.url, "uid=7", target);
        client.send(request);  // already in flight: logged too
        ASSERT_TRUE(frameUntilReplied(*target));
        EXPECT_FALSE(target->succeeded);
        EXPECT_EQ(target->status, 404);
        ASSERT_EQ(log.count(), 2u) << log.text();
        EXPECT_EQ(log.lines()[0], "HttpClient: POST " + row.shown + " is already in flight");
        EXPECT_EQ(log.lines()[1], "HttpClient: POST " + row.shown + " failed, status 404: no 2xx status");
        EXPECT_EQ(log.text().find("s3cret"), std::string::npos);
        target->release();
    }
}

TEST(FormEncoding, KeepsUnreservedCharactersAndEscapesTheRest)
{
    struct Row {
        std::string value;
        std::string encoded;
    };
    const std::vector<Row> rows = {
        { "", "" },
        { "Az09-._~", "Az09-._~" },
        { "a&b", "a%26b" },
        { "a b", "a%20b" },
        { "=+/?#%", "%3D%2B%2F%3F%23%25" },
        { "\xC3\xA9", "%C3%A9" },
        { std::string("\0\x7F\xFF", 3), "%00%7F%FF" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(plat::formEncode(row.value), row.encoded);
    }
    EXPECT_EQ(plat::formBody({ { "serverZone", "1" } }), "serverZone=1");
    EXPECT_EQ(plat::formBody({}), "");
}

}  // namespace
