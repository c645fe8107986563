#pragma once

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace testserver {

class GameWorld;

// The two HTTP endpoints in front of the socket traffic, plain HTTP/1.1 on
// 127.0.0.1, one request per connection:
//
//   POST /Login/LoginURLServlet on the login port, body "serverZone=N":
//     {"LoginURL":"127.0.0.1","LoginPort":<the gateway's port>}
//   POST /verify/QuorvelCheckSession on the verify port, body
//     "uid=...&sessionid=..." (form-encoded): {"error_code":0|1,"error_msg":...}
//
// Anything else gets 404 (an unknown path), 405 (another method) or 400 (a
// request that cannot be read: headers over 16 KiB, a body over 64 KiB or
// without its length). A scripted "http.login_url" failure answers its code
// as the HTTP status; "http.verify" as the session check's error code. The
// log gets one line per request, never the session id.
class HttpEndpoints {
public:
    using Log = std::function<void(const std::string&)>;

    HttpEndpoints(GameWorld& world, std::function<int()> gatewayPort, Log log);
    ~HttpEndpoints();

    HttpEndpoints(const HttpEndpoints&) = delete;
    HttpEndpoints& operator=(const HttpEndpoints&) = delete;

    // Binds both ports (0 picks a free one); false with a reason when one
    // cannot be taken.
    bool start(int loginPort, int verifyPort, std::string* error);
    void stop();

    [[nodiscard]] int loginPort() const { return m_ports[0]; }
    [[nodiscard]] int verifyPort() const { return m_ports[1]; }

    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;
        std::string body;
    };
    // Reads "a=1&b=x%26y" into its decoded fields.
    [[nodiscard]] static std::map<std::string, std::string> formFields(const std::string& body);

private:
    void acceptLoop();
    void serve(int socket, int which);
    std::string respond(const Request& request, int which, int& status);

    GameWorld& m_world;
    std::function<int()> m_gatewayPort;
    Log m_log;
    int m_listeners[2] { -1, -1 };
    int m_ports[2] { 0, 0 };
    int m_wake[2] { -1, -1 };
    std::thread m_thread;
};

}  // namespace testserver
