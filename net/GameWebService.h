#pragma once

#include "platform/base/Object.h"
#include "platform/network/HttpRequest.h"

#include <json/value.h>

#include <string>

namespace plat {
class Dictionary;
class HttpClient;
class HttpResponse;
}  // namespace plat

// The two HTTP requests in front of the socket traffic, reached through
// `sharedWebService`:
//
// - the login-URL lookup: POST "serverZone=1" to "/Login/LoginURLServlet"
//   on the login server; its JSON reply ("LoginURL", "LoginPort") becomes
//   the gateway, and the pending login (`type`: 2 named, 3 channel) is sent;
// - the channel session check: POST "uid=..&sessionid=.." (form-encoded) to
//   "/verify/QuorvelCheckSession" on the verify server; "error_code" 0 starts
//   the login-URL lookup for a channel login.
//
// Both show the loading overlay until their reply. A failed request (no
// connection, an error status, a time-out: the HTTP client's time-outs stay
// below the overlay's 30 s) ends in the "parseError" / "webserviceError0"
// pop box. The gateway named by a reply is outside input: one that lacks
// its address or port, or whose address is not dotted IPv4 with a port of
// 1-65535, gets the same pop box and leaves the stored gateway unchanged.
// The session id is never logged.
//
// Main thread only; the HTTP client delivers the replies there.
class GameWebService : public plat::Object {
public:
    static GameWebService* sharedWebService();
    // Releases the singleton (tests); the next call makes a new one.
    static void purge();

    // Where the two endpoints live; the build settings by default.
    void setLoginServer(const std::string& host, int port);
    void setVerifyServer(const std::string& host, int port);
    [[nodiscard]] std::string getLoginUrl() const;
    [[nodiscard]] std::string getVerifyUrl() const;

    // The login kind of the pending lookup: 0 none, 2 named, 3 channel.
    [[nodiscard]] int getType() const { return m_type; }
    void setType(int type) { m_type = type; }

    // POSTs `body` to `url`; the reply goes to the target's member function,
    // and the target is kept until then.
    template <class Target>
    void getNetData(const std::string& url, const std::string& body, Target* target,
                    void (Target::*callback)(plat::HttpClient*, plat::HttpResponse*))
    {
        plat::HttpRequest* request = plat::HttpRequest::create();
        request->setUrl(url);
        request->setRequestData(body);
        request->setResponseCallback(target, callback);
        send(request);
    }

    // The login-URL lookup of the zone, for a login of `kind`.
    void requestForLoginURL(int zone, int kind);
    void RequestForLoginURLDidFinish(plat::HttpClient* client, plat::HttpResponse* response);
    // The gateway login of the stored kind, with the account in UserData.
    void connectToServer();
    void RequestPayServerForCheckQVUid(const char* uid, const char* session);
    void RequestPayServerForCheckQVUidDidFinish(plat::HttpClient* client, plat::HttpResponse* response);

    // The top level of a JSON reply as a dictionary, owned by the caller (who
    // releases it): integers that fit 32 bits as their text and a line
    // break, strings as their text, arrays as arrays (scalars as text,
    // strings, objects as dictionaries; nested arrays are skipped), objects
    // by JsonToDict2; null, other numbers and booleans are not stored. A text
    // that does not parse or is no object gives an empty dictionary.
    [[nodiscard]] plat::Dictionary* parseJsonData(const std::string& text);
    // A nested object (autoreleased; null for a value that is no object):
    // strings as their text, objects one level down (where an object member
    // becomes its text and a null member is left out), arrays as in
    // parseJsonData, every other value as its text.
    [[nodiscard]] plat::Dictionary* JsonToDict2(const Json::Value& value);

private:
    GameWebService();

    void send(plat::HttpRequest* request);
    void showFailure();

    int m_type = 0;
    std::string m_loginHost;
    int m_loginPort;
    std::string m_verifyHost;
    int m_verifyPort;
};
