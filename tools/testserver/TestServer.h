#pragma once

#include "ReceivedRequest.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testserver {

class RequestHandler;

// A stand-in for the gateway and game servers on 127.0.0.1.
//
// It listens on the ports it is given (0 picks a free one; `getPorts` tells
// which), accepts connections on a thread of its own and gives every
// connection a thread that reads one request frame, deciphers it, records
// it, asks the handler what to do and does it. Tests wait for "request
// recorded" or "connection finished" without sleeping.
class TestServer {
public:
    struct Config {
        std::string cipherKey;
        std::vector<int> ports { 0 };
        // Largest request body it reads.
        std::int32_t frameCap = 16 * 1024 * 1024;
        // How long it waits for a request frame.
        std::chrono::milliseconds readLimit { 5000 };
        // How long a silent connection is held at most.
        std::chrono::milliseconds silenceLimit { 60000 };
        // Keep every request read (frame, body and envelope) for
        // getRequests; off, only the count is kept, so a long-running server
        // stays flat in memory.
        bool keepRequests = true;
        // Connections served at once (a thread each); past it the server
        // accepts no more until one ends, and the kernel queues the others
        // in the listen backlog (kBacklog).
        std::size_t maxLiveConnections = 256;
        // When set, gets one line for every connection whose frame is refused
        // (no header, a negative or oversize length, a body cut short);
        // such a connection is closed at once.
        std::function<void(const std::string&)> log {};
    };

    // Connection attempts the kernel queues on each port before they are
    // accepted (capped by net.core.somaxconn).
    static constexpr int kBacklog = 4096;

    TestServer(Config config, std::shared_ptr<RequestHandler> handler);
    ~TestServer();

    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Binds and listens; false (with a reason in `error`) when a port cannot
    // be taken.
    bool start(std::string* error = nullptr);
    // Stops listening, ends every connection and joins every thread.
    void stop();

    [[nodiscard]] std::vector<int> getPorts() const { return m_ports; }
    [[nodiscard]] int getPort(std::size_t index = 0) const { return m_ports.at(index); }

    // The requests read so far (none when the config keeps none).
    [[nodiscard]] std::vector<ReceivedRequest> getRequests() const;
    [[nodiscard]] std::size_t getRequestCount() const;
    // Blocks until `count` requests have been read.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds limit) const;
    // Blocks until `count` connections have been answered and closed.
    bool waitForFinished(std::size_t count, std::chrono::milliseconds limit) const;
    // Connections whose reply could not be written (the client had gone).
    [[nodiscard]] std::size_t getFailedWrites() const;

private:
    struct Connection;

    void acceptLoop();
    void serve(int socket, int port);
    void reapFinished();
    // Waits, reaping, until fewer than the cap are live; false once the
    // server is told to stop.
    bool waitForRoom();

    Config m_config;
    std::shared_ptr<RequestHandler> m_handler;
    std::vector<int> m_listeners;
    std::vector<int> m_ports;
    int m_wake[2] { -1, -1 };
    std::thread m_acceptThread;
    bool m_running = false;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<ReceivedRequest> m_requests;
    std::size_t m_requestCount = 0;
    std::size_t m_arrivals = 0;
    std::size_t m_finished = 0;
    std::size_t m_failedWrites = 0;
    std::size_t m_live = 0;
    bool m_stopping = false;
    std::list<std::unique_ptr<Connection>> m_connections;
};

}  // namespace testserver
