// Frames the server refuses, and the HTTP endpoints: a bad request closes
// its own connection with one log line, and the next client is served.
#include "support/LocalServerRun.h"

#include "tools/testserver/FaultScript.h"
#include "tools/testserver/FrameIO.h"
#include "tools/testserver/ServerCipher.h"
#include "support/TestWorld.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

namespace pb = google::protobuf;
namespace requests = testing_support::requests;
using testing_support::LocalServerRun;

// The cast lets a row write a negative length as an unsigned number: 0xffffffff becomes -1, while
// 0x7fffffff stays the largest positive length.
std::string header(std::uint32_t length)
{
    return testserver::FrameIO::header(static_cast<std::int32_t>(length));
}

// Every test starts a server of its own with the New profile. The raw bytes go out through
// sendRaw, which bypasses the framing that a proper client would apply.
class Robustness : public WorldTest {
protected:
    void SetUp() override
    {
        m_run = LocalServerRun::start(testserver::Profile::New);
        ASSERT_TRUE(m_run);
    }

    // The ASSERT leaves only this helper, not the test that called it, so a caller's loop goes on
    // with its next row.
    void expectServingTheNextClient()
    {
        std::optional<pb::protocol_block> reply = m_run->toGateway(requests::gateway(pb::gateway_block::MSG_SERVERLIST));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->mgateway_block().mserverlist_block().game_servers_size(), 1);
    }

    // An HTTP/1.1 request to a port; the status and the body of the answer.
    std::pair<int, std::string> http(int port, const std::string& method, const std::string& path, const std::string& body)
    {
        // Content-Length is taken from the body, so what this sends is always consistent; tests
        // that need a broken header write their bytes by hand.
        std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
            + "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size())
            + "\r\n\r\n" + body;
        return parse(m_run->sendRaw(request, port));
    }

    // Reads the number after the first space: "HTTP/1.1 404 Not Found" gives 404. An empty answer
    // gives status 0 and an empty body, because npos + 1 wraps to 0 and the extraction then finds
    // nothing.
    static std::pair<int, std::string> parse(const std::string& response)
    {
        int status = 0;
        std::istringstream(response.substr(response.find(' ') + 1)) >> status;
        std::size_t end = response.find("\r\n\r\n");
        return { status, end == std::string::npos ? std::string() : response.substr(end + 4) };
    }

    std::unique_ptr<LocalServerRun> m_run;
};

TEST_F(Robustness, ARefusedFrameClosesItsConnectionWithOneLogLine)
{
    struct Row {
        const char* what;
        std::string bytes;
        const char* logged;
    };
    std::string body = "not a protocol block";
    // The first row encrypts its text with the run's key, so it passes the cipher and fails only
    // as a message. The row of two zero bytes passes its length explicitly, since a plain string
    // literal would end at the first zero.
    const std::vector<Row> rows = {
        { "a body that is no request", header(static_cast<std::uint32_t>(body.size())) + testserver::rc4Transform(m_run->cipherKey(), body),
          "no request" },
        { "an oversize length", header(0x7fffffff) + "abc", "outside 0 to" },
        { "a negative length", header(0xffffffff), "outside 0 to" },
        { "a body cut short", header(100) + std::string(10, 'x'), "cut short after 10 of 100" },
        { "half a header", std::string("\0\0", 2), "no frame header" },
        { "an empty body", header(0), "no request" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Counted afresh for each row, so lines logged while the previous row's next client was
        // served are not held against this one.
        std::size_t lines = m_run->logLines().size();
        EXPECT_EQ(m_run->sendRaw(row.bytes, m_run->ports().game[0]), "");
        std::vector<std::string> log = m_run->logLines();
        ASSERT_EQ(log.size(), lines + 1);
        EXPECT_NE(log.back().find(row.logged), std::string::npos) << log.back();
        expectServingTheNextClient();
    }
}

TEST_F(Robustness, LoginUrlLookupNamesTheGatewayOfThisRun)
{
    auto [status, body] = http(m_run->ports().loginUrl, "POST", "/Login/LoginURLServlet", "serverZone=1");
    EXPECT_EQ(status, 200);
    Json::Value reply = testing_support::jsonOf(body);
    EXPECT_EQ(reply["LoginURL"].asString(), "127.0.0.1");
    EXPECT_EQ(reply["LoginPort"].asInt(), m_run->ports().gateway);
}

// Both outcomes travel in the JSON error_code under HTTP status 200. A uid with a registered
// session must match it exactly, while a uid without one passes with any session that is not
// empty.
TEST_F(Robustness, SessionCheckAcceptsTheChannelsSessionOnly)
{
    // The token contains the two characters that separate form fields. The first row sends it as
    // tok%26en%3D1, which equals tok&en=1 only if the body is split into fields before it is
    // decoded.
    m_run->world().registerChannelSession("qv-42", "tok&en=1");
    struct Row {
        const char* what;
        const char* body;
        int code;
    };
    const std::vector<Row> rows = {
        { "the registered session, an ampersand inside", "uid=qv-42&sessionid=tok%26en%3D1", 0 },
        { "another session of that uid", "uid=qv-42&sessionid=tok", 1 },
        { "a uid without a registered session", "uid=qv-7&sessionid=anything", 0 },
        { "no session", "uid=qv-7&sessionid=", 1 },
        { "no uid", "sessionid=abc", 1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto [status, body] = http(m_run->ports().verify, "POST", "/verify/QuorvelCheckSession", row.body);
        EXPECT_EQ(status, 200);
        EXPECT_EQ(testing_support::jsonOf(body)["error_code"].asInt(), row.code);
    }
    // "tok" begins the token in both its encoded and decoded form, so one search covers both.
    // "anything" is the session that was accepted without being registered.
    for (const std::string& line : m_run->logLines()) {
        EXPECT_EQ(line.find("tok"), std::string::npos) << "a session id in the log: " << line;
        EXPECT_EQ(line.find("anything"), std::string::npos) << "a session id in the log: " << line;
    }
}

// Each endpoint belongs to one port: a path that works on its own port is unknown on the other and
// gives 404.
TEST_F(Robustness, HttpRequestsThatNoEndpointTakes)
{
    struct Row {
        const char* what;
        int port;
        std::string method;
        std::string path;
        std::string body;
        int status;
    };
    int login = m_run->ports().loginUrl;
    int verify = m_run->ports().verify;
    const std::vector<Row> rows = {
        { "another method", login, "GET", "/Login/LoginURLServlet", "", 405 },
        { "an unknown path", login, "POST", "/Login/Other", "serverZone=1", 404 },
        { "the lookup on the verify port", verify, "POST", "/Login/LoginURLServlet", "serverZone=1", 404 },
        { "the check on the login port", login, "POST", "/verify/QuorvelCheckSession", "uid=a&sessionid=b", 404 },
        { "a body over the limit", login, "POST", "/Login/LoginURLServlet", std::string(70000, 'z'), 400 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(http(row.port, row.method, row.path, row.body).first, row.status);
    }
    // These two bypass http(), which could not produce a missing request line or a Content-Length
    // that is not a number.
    EXPECT_EQ(parse(m_run->sendRaw("not http at all\r\n\r\n", login)).first, 400);
    EXPECT_EQ(parse(m_run->sendRaw("POST /Login/LoginURLServlet HTTP/1.1\r\nContent-Length: many\r\n\r\n", login)).first, 400);
    // And the endpoint still answers.
    EXPECT_EQ(http(login, "POST", "/Login/LoginURLServlet", "serverZone=1").first, 200);
}

// The scripted code means different things at the two endpoints: 503 becomes the HTTP status of
// the lookup, while 7 becomes the error_code inside a normal 200 answer of the session check.
TEST_F(Robustness, ScriptedHttpFailures)
{
    m_run->world().faults().add({ "http.login_url", testserver::FaultScript::Kind::Failure, 503, 1, {} });
    m_run->world().faults().add({ "http.verify", testserver::FaultScript::Kind::Failure, 7, 1, {} });
    EXPECT_EQ(http(m_run->ports().loginUrl, "POST", "/Login/LoginURLServlet", "serverZone=1").first, 503);
    auto [status, body] = http(m_run->ports().verify, "POST", "/verify/QuorvelCheckSession", "uid=a&sessionid=b");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(testing_support::jsonOf(body)["error_code"].asInt(), 7);
    // The same lookup that got 503 above now succeeds, so the scripted failure was used up by a
    // single request.
    EXPECT_EQ(http(m_run->ports().loginUrl, "POST", "/Login/LoginURLServlet", "serverZone=1").first, 200);
}

}  // namespace
