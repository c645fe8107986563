#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A tiny HTTP/1.1 server on 127.0.0.1 (a free port) for the HTTP client's
// tests: it records each request and answers every one with the configured
// reply, one connection at a time, closing the connection afterwards. A
// silent reply reads the request and then never answers (the connection stays
// open until the server stops), for time-out tests.
class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;

        [[nodiscard]] std::string header(const std::string& lowerName) const;
    };

    struct Reply {
        int status = 200;
        std::string reason = "OK";
        std::string contentType = "application/json";
        std::string body;
        bool silent = false;
    };

    LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
    ~LoopbackHttpServer();

    [[nodiscard]] int port() const { return m_port; }
    // "http://127.0.0.1:<port><path>"
    [[nodiscard]] std::string url(const std::string& path) const;

    void setReply(const Reply& reply);
    [[nodiscard]] std::vector<Request> requests() const;
    // Waits until `count` requests have been read; false when the time passes.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout);

    // A loopback port with nothing listening on it (for refused connections).
    static int unusedPort();

private:
    void serve();
    void handle(int connection);
    bool readRequest(int connection, Request& request);

    int m_listener = -1;
    int m_stopPipe[2] = { -1, -1 };
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    Reply m_reply;
    std::vector<Request> m_requests;
    std::vector<int> m_silentConnections;  // server thread only
};

}  // namespace testsupport
