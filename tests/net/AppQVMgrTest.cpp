/*
 * Drives the channel login from both ends: the game asks for it, a scripted host answers, and a
 * loopback HTTP server receives the session check that follows. The host's answer arrives on a
 * later step() through the native login callback, after which the tests compare the stored ids,
 * the account and the request body. The fixture points the web service at the loopback server
 * before a test body runs. Tests that expect a check wait on httpAnswered() before they count
 * requests, because the check runs asynchronously.
 */
#include "LoginFixture.h"

#include "data/player/UserData.h"
#include "net/AppQVMgr.h"
#include "net/ChannelLoginHost.h"
#include "net/GameNetConnect.h"
#include "net/GameWebService.h"
#include "net/LoadingService.h"
#include "platform/base/String.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostValue.h"
#include "platform/network/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "tools/testserver/ScriptedHandler.h"
#include "tools/testserver/TestServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using plat::HostBridge;
using plat::HostValue;
using testsupport::LoopbackHttpServer;
using Texts = std::vector<std::string>;

class ChannelLogin : public LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        // A skip in the base SetUp() only returns from that function, so this one has to stop by
        // itself before it touches the services.
        if (IsSkipped())
            return;
        // The check is answered with an error in all tests here; what they compare is the request
        // that was sent, not a successful verdict.
        LoopbackHttpServer::Reply refused;
        refused.body = R"({"error_code":1,"error_msg":"checked"})";
        verifyServer.setReply(refused);
        GameWebService::sharedWebService()->setVerifyServer("127.0.0.1", verifyServer.port());
        channel = AppQVMgr::shareAppQVMgr();
        user = UserData::sharedUserData();
    }

    HostBridge& host() { return HostBridge::getInstance(); }

    // Calls the native callback directly, as the host would, with no step() in between. The result
    // tells whether the call reached the callback, not whether the login was accepted.
    bool loginCallback(const HostValue& uid, const HostValue& session)
    {
        return host().callNativeMethod(AppQVMgr::kHostClass, AppQVMgr::kLoginCallback, { uid, session });
    }
    // Maps a null text to "(none)", so a missing id shows up as a readable mismatch instead of a
    // crash.
    static std::string textOf(const plat::String* text) { return text ? text->getString() : "(none)"; }

    LoopbackHttpServer verifyServer;
    AppQVMgr* channel = nullptr;
    UserData* user = nullptr;
};

TEST_F(ChannelLogin, QuorvelLoginAsksTheHostAndReturnsItsText)
{
    struct Row {
        const char* name;
        std::function<void()> host;
        std::string text;
        Texts calls;
    };
    const std::vector<Row> rows = {
        { "a host with the channel login", [] { ChannelLoginHost::offerRefusal(); }, ChannelLoginHost::kStartedText,
          { "getJavaActivity()", "object#1.quorvelLogin()" } },
        { "a host without it", [] { ChannelLoginHost::withdraw(); }, "", {} },
        { "a host without its activity",
          [] {
              // The login stays on offer and only the activity getter is taken away, so the empty
              // call list shows that the login is not attempted without an activity.
              ChannelLoginHost::offerRefusal();
              HostBridge::getInstance().removeMethod(AppQVMgr::kHostClass, "getJavaActivity", "()Ljava/lang/Object;");
          },
          "", {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.host();
        // Cleared after the row's setup, so that only the calls made by quorvelLogin() are
        // compared.
        host().clearCalls();
        EXPECT_EQ(channel->quorvelLogin(), row.text);
        EXPECT_EQ(host().getCallTexts(), row.calls);
        // Gives a posted result the chance to arrive; without it the null id below would prove
        // nothing.
        step();
        EXPECT_EQ(channel->getQvId(), nullptr) << "no login result follows";
        EXPECT_TRUE(verifyServer.requests().empty());
    }
}

TEST_F(ChannelLogin, LoginResultMakesADeviceBoundAccountAndChecksTheSession)
{
    ChannelLoginHost::offer("qv-veteran", "session-1");
    channel->quorvelLogin();
    EXPECT_EQ(channel->getQvId(), nullptr) << "the host answers later, on the main thread";
    step();

    EXPECT_EQ(textOf(channel->getQvId()), "qv-veteran");
    EXPECT_EQ(textOf(channel->getQvSessionId()), "session-1");
    EXPECT_EQ(textOf(user->getAccount()), "qv-veteran");
    EXPECT_EQ(user->getUserType(), 2) << "so a later registration sends account type 2";
    ASSERT_TRUE(httpAnswered());
    // Fatal on a mismatch, because the next line indexes the list.
    ASSERT_EQ(verifyServer.requests().size(), 1u);
    EXPECT_EQ(verifyServer.requests()[0].body, "uid=qv-veteran&sessionid=session-1");

    // A second result replaces both and checks again.
    ASSERT_TRUE(loginCallback(HostValue::string("qv-other"), HostValue::string("session-2")));
    // No step() is needed here: the callback ran inside the call above.
    EXPECT_EQ(textOf(channel->getQvId()), "qv-other");
    EXPECT_EQ(textOf(channel->getQvSessionId()), "session-2");
    EXPECT_EQ(textOf(user->getAccount()), "qv-other");
    ASSERT_TRUE(httpAnswered());
    ASSERT_EQ(verifyServer.requests().size(), 2u);
    EXPECT_EQ(verifyServer.requests()[1].body, "uid=qv-other&sessionid=session-2");

    // Both session ids, session-1 and session-2, contain this prefix, so one search covers the two
    // logins.
    for (const std::string& line : logLines())
        EXPECT_EQ(line.find("session-"), std::string::npos) << "the session id stays out of the log: " << line;
    EXPECT_TRUE(logHas("wmr-----------channel uid = qv-other"));
}

TEST_F(ChannelLogin, ALoginAskedForAgainBeforeTheHostAnswersStartsNoSecond)
{
    ChannelLoginHost::offer("qv-veteran", "session-1");
    // Two presses in one frame: the host's login screen is not up yet.
    channel->quorvelLogin();
    // Falls between the first request and its answer on step(), the window in which a second login
    // could start.
    channel->quorvelLogin();
    step();
    ASSERT_TRUE(httpAnswered());
    // A second answer, had one been queued, would get through here before the requests are
    // counted.
    step();
    EXPECT_EQ(verifyServer.requests().size(), 1u) << "one login, one session check";

    // Once it has answered, the next press logs in again.
    channel->quorvelLogin();
    step();
    ASSERT_TRUE(httpAnswered());
    // The list is cumulative: one check for the double press and one for this press.
    EXPECT_EQ(verifyServer.requests().size(), 2u);
}

TEST_F(ChannelLogin, MissingTextsFromTheHostAreLoggedAndIgnored)
{
    // A known account with type 1 comes first, so a wrongly accepted result would show as another
    // name or as type 2.
    user->setAccount(plat::String::create("veteran"));
    user->setUserType(1);
    struct Row {
        const char* name;
        std::vector<HostValue> args;
        // An empty value still passes as a text argument; a missing argument or a number does not,
        // and the call then returns false.
        bool reachesTheCallback;
    };
    const std::vector<Row> rows = {
        { "no uid", { HostValue(), HostValue::string("session-1") }, true },
        { "no session id", { HostValue::string("qv-veteran"), HostValue() }, true },
        { "neither", { HostValue(), HostValue() }, true },
        { "one text only", { HostValue::string("qv-veteran") }, false },
        { "a number for a text", { HostValue::integer(7), HostValue::string("session-1") }, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Emptied for each row, so the log line required below has to come from this row's call.
        clearLog();
        EXPECT_EQ(host().callNativeMethod(AppQVMgr::kHostClass, AppQVMgr::kLoginCallback, row.args),
                  row.reachesTheCallback);
        EXPECT_FALSE(logLines().empty());
        EXPECT_EQ(channel->getQvId(), nullptr);
        EXPECT_EQ(channel->getQvSessionId(), nullptr);
        EXPECT_EQ(textOf(user->getAccount()), "veteran");
        EXPECT_EQ(user->getUserType(), 1);
        EXPECT_EQ(plat::HttpClient::getInstance().getPendingCount(), 0u);
        EXPECT_FALSE(loadingShown());
    }
}

TEST_F(ChannelLogin, ReloginStartsOverFromTheLogoEvenWithARequestOutstanding)
{
    // With a silent server the request cannot complete, so it is still pending when the relogin
    // comes.
    serverDoes(testserver::Action::silence());
    LoadingService::RequestForBacktoMainUI();
    ASSERT_TRUE(waitForRequests(1));

    ChannelLoginHost::postRelogin();
    // postRelogin() only queues the call; the logo opens on the next step().
    EXPECT_TRUE(journal.empty());
    step();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal.front(), "open logo()");
    EXPECT_TRUE(logHas("wmr-----------reLoginForC begins"));
    EXPECT_TRUE(logHas("wmr-----------reLoginForC ends"));
    // The request is still outstanding; its reply, if it comes, goes the usual way.
    EXPECT_EQ(net->getPendingCount(), 1);
}

}  // namespace
