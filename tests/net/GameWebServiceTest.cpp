/*
 * Checks how the web service turns HTTP replies into dictionaries and what it does with them,
 * using loopback servers for the login lookup and the session check. An accepted session check
 * starts a lookup; a lookup naming a usable address and port sets the gateway in net and sends the
 * login there, where requests() records it. The kind of login is held by the service between
 * lookup and reply. Servers and recorded requests live through all rows of a test, so the loops
 * compare with counts taken before each call.
 */
#include "LoginFixture.h"

#include "BuildConfig.h"
#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "data/player/UserData.h"
#include "net/GameNetConnect.h"
#include "net/GameWebService.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/network/HttpClient.h"
#include "support/HexText.h"
#include "support/LoopbackHttpServer.h"
#include "tools/testserver/ReceivedRequest.h"
#include "tools/testserver/TestServer.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::LoopbackHttpServer;
using Texts = std::vector<std::string>;

// --- Replies into dictionaries -------------------------------------------------------------

// The contents of a dictionary or array as one text, keys sorted:
// {"a":"x\n",...}, [..]; texts in double quotes.
std::string shapeOf(plat::Object* object)
{
    // The casts are tried in turn and a null pointer fails them all, so it ends at the last line
    // as null, while an object of another class gives a question mark. Containers call this
    // function again for each element.
    if (auto* text = dynamic_cast<plat::String*>(object))
        return "\"" + text->getString() + "\"";
    if (auto* array = dynamic_cast<plat::Array*>(object)) {
        std::string out = "[";
        // The comma goes before every element but the first, so an empty array gives [] and two
        // elements give [x,y].
        for (std::size_t i = 0; i < array->count(); ++i)
            out += (i ? "," : "") + shapeOf(array->objectAtIndex(i));
        return out + "]";
    }
    if (auto* dictionary = dynamic_cast<plat::Dictionary*>(object)) {
        std::vector<std::string> keys;
        plat::Array* names = dictionary->allKeys();
        for (std::size_t i = 0; i < names->count(); ++i)
            keys.push_back(names->objectAtIndexAs<plat::String>(i)->getString());
        // Sorting makes the text independent of the order in which the dictionary lists its keys.
        // The keys are written without quotes.
        std::sort(keys.begin(), keys.end());
        std::string out = "{";
        for (std::size_t i = 0; i < keys.size(); ++i)
            out += (i ? "," : "") + keys[i] + ":" + shapeOf(dictionary->objectForKey(keys[i]));
        return out + "}";
    }
    return object ? "?" : "null";
}

// What is kept depends on the depth. At the top, booleans, reals and nulls are dropped; inside an
// array or a first-level object they become text; in an object below that, nulls are dropped
// again.
TEST(GameWebServiceJson, RepliesBecomeDictionariesByTheirMembersTypes)
{
    struct Row {
        const char* name;
        const char* json;
        std::string shape;
    };
    // Values that are not strings end in a line break, the form JsonCpp's StyledWriter gives, and
    // so does the indented text of the deepest object. For the 32-bit limit, 2147483647 stays and
    // 2147483648, one more, is dropped.
    const std::vector<Row> rows = {
        { "login-URL reply: the port as its text and a line break",
          R"({"LoginURL":"10.0.0.7","LoginPort":20202})", "{LoginPort:\"20202\n\",LoginURL:\"10.0.0.7\"}" },
        { "session check reply", R"({"error_code":0,"error_msg":"session ok"})",
          "{error_code:\"0\n\",error_msg:\"session ok\"}" },
        { "only integers that fit 32 bits are kept",
          R"({"neg":-5,"max":2147483647,"big":2147483648,"huge":4294967296,"real":1.5,"yes":true,"nil":null})",
          "{max:\"2147483647\n\",neg:\"-5\n\"}" },
        { "arrays: scalars as text, objects as dictionaries, inner arrays skipped",
          R"({"list":[1,"a",{"k":"v"},[2,3],null,true,2.5]})",
          "{list:[\"1\n\",\"a\",{k:\"v\"},\"null\n\",\"true\n\",\"2.5\n\"]}" },
        { "objects: one level down objects become text, nulls are left out",
          R"({"o":{"s":"t","n":3,"b":false,"nil":null,"inner":{"q":1,"z":null,"deeper":{"x":1}},"l":["u",4]}})",
          "{o:{b:\"false\n\",inner:{deeper:\"{\n   \"x\" : 1\n}\n\",q:\"1\n\"},l:[\"u\",\"4\n\"],n:\"3\n\","
          "nil:\"null\n\",s:\"t\"}}" },
        { "not an object", "[1,2]", "{}" },
        { "a number", "42", "{}" },
        { "empty", "", "{}" },
        { "garbage", "{\"LoginURL\":", "{}" },
    };
    GameWebService* service = GameWebService::sharedWebService();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        plat::Dictionary* reply = service->parseJsonData(row.json);
        // Even garbage yields a dictionary, only an empty one, so callers find missing keys
        // instead of a null pointer.
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(shapeOf(reply), row.shape);
        // The dictionary belongs to the caller, who has to release it.
        reply->release();
    }
    // Readers take the integer value of the text.
    plat::Dictionary* reply = service->parseJsonData(R"({"LoginPort":20202})");
    // The conversion stops at the line break, so the text "20202\n" still reads as 20202.
    EXPECT_EQ(reply->valueForKey("LoginPort")->intValue(), 20202);
    reply->release();
    // One step below parseJsonData() the answer differs: a value that is no object gives null
    // here, not an empty dictionary.
    EXPECT_EQ(service->JsonToDict2(Json::Value("text")), nullptr);
    EXPECT_EQ(service->JsonToDict2(Json::Value(Json::arrayValue)), nullptr);
    // This test has no fixture to clean up after it, so it drops the shared instance itself.
    GameWebService::purge();
}

// --- The two HTTP requests -----------------------------------------------------------------

class WebService : public LoginFixture {
protected:
    // The base class has to run first and may skip the test, in which case nothing below may touch
    // the fixture. Both service addresses are then pointed at the loopback servers.
    void SetUp() override
    {
        LoginFixture::SetUp();
        if (IsSkipped())
            return;
        service = GameWebService::sharedWebService();
        service->setLoginServer("127.0.0.1", loginServer.port());
        service->setVerifyServer("127.0.0.1", verifyServer.port());
        user = UserData::sharedUserData();
        // The gateway before any lookup: nothing listens there.
        net->setGatewayUrl("127.0.0.1");
        // Because of this port, a login that reaches the test server proves that the lookup's
        // reply set the gateway.
        net->setGatewayPort(LoopbackHttpServer::unusedPort());
    }

    // Sets the body only; status and reason keep their defaults, and the tests that need an error
    // change those themselves.
    static LoopbackHttpServer::Reply json(const std::string& body)
    {
        LoopbackHttpServer::Reply reply;
        reply.body = body;
        return reply;
    }
    std::string gatewayReply() const
    {
        return R"({"LoginURL":"127.0.0.1","LoginPort":)" + std::to_string(server->getPort(0)) + "}";
    }

    LoopbackHttpServer loginServer;
    LoopbackHttpServer verifyServer;
    GameWebService* service = nullptr;
    UserData* user = nullptr;
};

// Follows one login from the lookup to the gateway, once for each kind: kind 2 sends a digest of
// the player's password, kind 3 the fixed device password.
TEST_F(WebService, LoginUrlLookupSetsTheGatewayAndSendsThePendingLogin)
{
    struct Row {
        const char* name;
        int kind;
        int userType;
        const char* account;
        const char* password;
        std::string credential;  // the password field of the login request
    };
    const std::vector<Row> rows = {
        { "named login: the password's digest", 2, 1, "veteran", "veteran-pass", "fec6bf713ab42cd7756c627e092ea95e" },
        { "channel login: the device-account password", 3, 2, "qv-veteran", nullptr, BuildConfig::kDevicePassword },
    };
    loginServer.setReply(json(gatewayReply()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        user->setAccount(plat::String::create(row.account));
        // The channel login has no password of its own. Clearing it keeps the one from the first
        // row from being used.
        user->setPassword(row.password ? plat::String::create(row.password) : nullptr);
        user->setUserType(row.userType);
        // Both servers go on counting through the rows, so the checks below are made against these
        // starting counts.
        const std::size_t lookups = loginServer.requests().size();
        const std::size_t logins = requests().size();
        clearLog();

        // The first argument becomes serverZone in the body; the second is kept as the type that
        // decides the login once the reply is in.
        service->requestForLoginURL(1, row.kind);
        EXPECT_EQ(service->getType(), row.kind);
        EXPECT_TRUE(loadingShown());
        // Waits for the login as well as for the lookup: the number is the total of gateway
        // requests, earlier rows included.
        ASSERT_TRUE(httpAnswered(logins + 1));

        ASSERT_EQ(loginServer.requests().size(), lookups + 1);
        const LoopbackHttpServer::Request lookup = loginServer.requests().back();
        EXPECT_EQ(lookup.method, "POST");
        EXPECT_EQ(lookup.path, "/Login/LoginURLServlet");
        EXPECT_EQ(lookup.body, "serverZone=1");
        EXPECT_EQ(lookup.header("content-type"), "application/x-www-form-urlencoded");
        // The port comes from the reply, as the fixture had set an unused one.
        EXPECT_EQ(net->getGatewayPort(), server->getPort(0));
        EXPECT_TRUE(logHas("ip = 127.0.0.1, port = " + std::to_string(server->getPort(0))));

        const testserver::ReceivedRequest login = requests().back();
        EXPECT_EQ(login.port, server->getPort(0));
        const auto& body = login.envelope.mgateway_block().mlogin_block().mlogin_request();
        EXPECT_EQ(body.account_id(), row.account);
        EXPECT_EQ(body.account_type(), static_cast<unsigned>(row.userType));
        EXPECT_EQ(body.password(), row.credential);
        // The log was cleared before the call, so this covers the whole login: the password must
        // not appear in clear text in any line.
        for (const std::string& line : logLines())
            EXPECT_EQ(line.find("veteran-pass"), std::string::npos) << line;
        // The login's own reply has to be dealt with before the next row, or its effects would mix
        // with that row's checks.
        ASSERT_TRUE(settle());
        closePopBoxes();
    }
}

// Each row breaks the lookup in one way, and the outcome must be the same: one notice, no overlay,
// the gateway as before and no login sent.
TEST_F(WebService, LookupThatNamesNoGatewayToConnectToEndsInTheNotice)
{
    LoopbackHttpServer::Reply error = json("{}");
    error.status = 500;
    error.reason = "Internal Server Error";
    LoopbackHttpServer::Reply silent;
    silent.silent = true;
    struct Row {
        const char* name;
        LoopbackHttpServer::Reply reply;
        // Set for the row in which the service is pointed at a port where nobody listens.
        bool refused = false;
    };
    // A lenient integer conversion would read 4000 out of "4000junk" and " 4000", so the text
    // itself has to be checked. The port 20202.0 is lost earlier, since reals are not kept at the
    // top level. 70000 and -4000 do arrive as integers and fail on the range from 1 to 65535.
    const std::vector<Row> rows = {
        { "an error status", error },
        { "nobody listening", json("{}"), true },
        { "no reply in time", silent },
        { "no port", json(R"({"LoginURL":"127.0.0.1"})") },
        { "no address", json(R"({"LoginPort":20202})") },
        { "a host name", json(R"({"LoginURL":"gateway.example","LoginPort":20202})") },
        { "port 0", json(R"({"LoginURL":"127.0.0.1","LoginPort":0})") },
        { "a port above 65535", json(R"({"LoginURL":"127.0.0.1","LoginPort":70000})") },
        { "the port as a real number", json(R"({"LoginURL":"127.0.0.1","LoginPort":20202.0})") },
        { "a port text with more after its digits", json(R"({"LoginURL":"127.0.0.1","LoginPort":"4000junk"})") },
        { "a port text with blanks", json(R"({"LoginURL":"127.0.0.1","LoginPort":" 4000"})") },
        { "a negative port", json(R"({"LoginURL":"127.0.0.1","LoginPort":-4000})") },
        { "a port beyond int", json(R"({"LoginURL":"127.0.0.1","LoginPort":"99999999999"})") },
        { "not JSON", json("<html>busy</html>") },
    };
    // The client gives up well before the loading overlay's own time-out.
    plat::HttpClient::getInstance().setTimeouts(300, 600);
    user->setAccount(plat::String::create("veteran"));
    user->setPassword(plat::String::create("veteran-pass"));
    user->setUserType(1);
    // Kept to show that a failed lookup leaves the gateway alone instead of storing half of the
    // reply.
    const int gatewayPort = net->getGatewayPort();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        loginServer.setReply(row.reply);
        if (row.refused)
            service->setLoginServer("127.0.0.1", LoopbackHttpServer::unusedPort());
        service->requestForLoginURL(1, 2);
        // Returns without a login having been sent, hence the 0.
        ASSERT_TRUE(httpAnswered(0));
        step();
        expectPopBox(text("parseError"), text("webserviceError0"), PopBoxTag::kParseNotice);
        EXPECT_FALSE(loadingShown());
        // The overlay is counted, so a missing or doubled hide would show here even when nothing
        // is visible.
        EXPECT_EQ(scenes->getLoadingCount(), 0);
        EXPECT_EQ(net->getGatewayPort(), gatewayPort);
        closePopBoxes();
        // Undoes the refused row's change; otherwise the later rows would fail for the wrong
        // reason, with nobody answering them.
        service->setLoginServer("127.0.0.1", loginServer.port());
    }
    // No login was sent, and no late reply comes after the notice.
    step(30);
    // Looks back over all rows, as the recorded requests were not cleared in between.
    EXPECT_TRUE(requests().empty());
    expectNoPopBox();
}

// Only the integer 0 or the exact text "0" counts as a valid session. Such a reply leads on to the
// lookup and the login; the other replies end the attempt without a notice.
TEST_F(WebService, SessionCheckSendsOneValueEachAndOnlyAnExplicitZeroLogsIn)
{
    loginServer.setReply(json(gatewayReply()));
    struct Row {
        const char* name;
        std::string reply;
        bool valid;
    };
    // A lenient conversion would turn "zero", " 0 " and "0x" into 0 and let the player in. 0.0 and
    // false are not kept by parseJsonData(), so they count as a missing code, which must not read
    // as 0 either.
    const std::vector<Row> rows = {
        { "valid", R"({"error_code":0,"error_msg":"ok"})", true },
        { "refused", R"({"error_code":1,"error_msg":"bad session"})", false },
        { "no code at all", R"({"error_msg":"ok"})", false },
        { "a code that is no number", R"({"error_code":"zero","error_msg":"ok"})", false },
        { "a code text of digits", R"({"error_code":"0","error_msg":"ok"})", true },
        { "a code text with blanks", R"({"error_code":" 0 ","error_msg":"ok"})", false },
        { "a code text with more after it", R"({"error_code":"0x","error_msg":"ok"})", false },
        { "a real number", R"({"error_code":0.0,"error_msg":"ok"})", false },
        { "true", R"({"error_code":false,"error_msg":"ok"})", false },
        { "not JSON", "ok", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        verifyServer.setReply(json(row.reply));
        user->setAccount(plat::String::create("qv&veteran"));
        user->setUserType(2);
        const std::size_t checks = verifyServer.requests().size();
        const std::size_t lookups = loginServer.requests().size();
        const std::size_t logins = requests().size();
        clearLog();

        service->RequestPayServerForCheckQVUid("qv&veteran", "s&id=1 +x");
        EXPECT_TRUE(loadingShown());
        // A valid row waits for one more login; the others must be answered without one.
        ASSERT_TRUE(httpAnswered(logins + (row.valid ? 1 : 0)));

        ASSERT_EQ(verifyServer.requests().size(), checks + 1);
        const LoopbackHttpServer::Request check = verifyServer.requests().back();
        EXPECT_EQ(check.path, "/verify/QuorvelCheckSession");
        // The account and the session contain the characters that separate form fields. Encoded as
        // %26, %3D and %2B they stay inside their values; a bare & would start a new field, and a
        // bare + would be read as a blank.
        EXPECT_EQ(check.body, "uid=qv%26veteran&sessionid=s%26id%3D1%20%2Bx");
        EXPECT_TRUE(logHas("wmr-----check---status----->" + row.reply));
        for (const std::string& line : logLines())
            EXPECT_EQ(line.find("s&id=1"), std::string::npos) << "the session id stays out of the log: " << line;

        if (row.valid) {
            // The lookup for a channel login, then the device-bound login.
            EXPECT_EQ(loginServer.requests().size(), lookups + 1);
            // The check itself chose the channel kind; no caller passed it.
            EXPECT_EQ(service->getType(), 3);
            EXPECT_EQ(requests().back().envelope.mgateway_block().mlogin_block().mlogin_request().account_id(),
                      "qv&veteran");
            ASSERT_TRUE(settle());
        } else {
            // The player stays where they were: no overlay, no notice, no lookup.
            EXPECT_EQ(loginServer.requests().size(), lookups);
            EXPECT_EQ(requests().size(), logins);
            EXPECT_FALSE(loadingShown());
            // Gives a notice that comes late the chance to show before its absence is checked.
            step();
            expectNoPopBox();
        }
        closePopBoxes();
    }

    // A check that fails on the way gets the web-service notice.
    verifyServer.setReply([] {
        // A failure of the HTTP request is told apart from a refused session: status 503 brings
        // the notice, whereas a refusal in a proper reply stays silent.
        LoopbackHttpServer::Reply error;
        error.status = 503;
        error.reason = "Service Unavailable";
        return error;
    }());
    service->RequestPayServerForCheckQVUid("qv-veteran", "s1");
    ASSERT_TRUE(httpAnswered(0));
    step();
    expectPopBox(text("parseError"), text("webserviceError0"), PopBoxTag::kParseNotice);
}

// The kind is held once in the service and not with each lookup, so the second call overwrites the
// first before either reply is handled.
TEST_F(WebService, SecondLookupBeforeTheFirstReplyDecidesTheLoginKind)
{
    loginServer.setReply(json(gatewayReply()));
    user->setAccount(plat::String::create("qv-veteran"));
    user->setUserType(2);
    service->requestForLoginURL(1, 2);
    service->requestForLoginURL(1, 3);
    // Both lookups are answered and each sends its login, which makes two.
    ASSERT_TRUE(httpAnswered(2));
    // Both replies send the login of the kind stored last: the channel's.
    for (const testserver::ReceivedRequest& login : requests())
        EXPECT_EQ(login.envelope.mgateway_block().mlogin_block().mlogin_request().password(),
                  BuildConfig::kDevicePassword);
}

}  // namespace
