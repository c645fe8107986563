#pragma once

#include "platform/base/RefPtr.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

namespace plat {

class HttpRequest;
class Object;

// Asynchronous HTTP POST on libcurl. One worker thread, started by the first
// request, runs every transfer; finished transfers wait in a locked queue
// until the main thread's dispatchCompleted() runs their completions. While
// requests are in flight the client schedules dispatchCompleted on the
// director's scheduler, once per frame (tests may also call it directly).
// Only plain data crosses the thread line: requests, responses and targets
// are touched on the main thread alone.
//
// Behaviour:
// - A completion never runs inside send(): at the earliest it runs in the
//   second dispatchCompleted() after the send, i.e. in a later frame.
// - Success means the transfer completed with a 2xx status; redirects are
//   not followed; no proxy is used.
// - Time-outs (connect and total) are taken when a request is sent; they
//   default to the build settings, which must stay below the 30 s loading
//   time-out so that a silent server ends in a failure first.
// - A reply body larger than the limit (default: the build setting for the
//   largest reply) fails the request.
// - cancel() drops a request: its completion never runs and its target is
//   released at once. shutdown() (also run by the destructor) cancels every
//   request in flight and stops the worker; a later send starts it again.
//   Targets are retained while their request is in flight (see HttpRequest),
//   so a target cannot die with a request still aimed at it.
//
// Every member function belongs to the main thread except waitForCompleted.
class HttpClient {
public:
    static HttpClient& getInstance();

    HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

    // Sends the request (retained until its completion has run or it is
    // cancelled). A request already in flight is not sent again.
    void send(HttpRequest* request);
    // Returns false when the request was not in flight.
    bool cancel(HttpRequest* request);
    // Cancels every request whose completion targets `target`.
    void cancelAllForTarget(const Object* target);
    void cancelAll();
    void shutdown();

    // Runs the completions of finished requests; returns how many ran.
    std::size_t dispatchCompleted();
    // Blocks until a finished request waits for dispatch or the time passes;
    // returns whether one waits. Safe on any thread (tests, the desktop host).
    bool waitForCompleted(std::chrono::milliseconds timeout);

    // Requests sent and neither completed nor cancelled.
    [[nodiscard]] std::size_t getPendingCount() const { return m_pending.size(); }

    // Applies to requests sent afterwards.
    void setTimeouts(long connectTimeoutMs, long totalTimeoutMs);
    [[nodiscard]] long getConnectTimeoutMs() const { return m_connectTimeoutMs; }
    [[nodiscard]] long getTotalTimeoutMs() const { return m_totalTimeoutMs; }
    void setMaxResponseBytes(std::size_t bytes) { m_maxResponseBytes = bytes; }
    [[nodiscard]] std::size_t getMaxResponseBytes() const { return m_maxResponseBytes; }

private:
    struct Shared;
    struct Pending {
        RefPtr<HttpRequest> request;
        std::uint64_t sentAtDispatch = 0;
    };

    // Runs dispatchCompleted every frame exactly while requests are pending.
    void updateFramePump();

    std::map<std::uint64_t, Pending> m_pending;
    std::unique_ptr<Shared> m_shared;  // queues and worker, for the client's whole life
    std::uint64_t m_nextId = 1;
    std::uint64_t m_dispatchCount = 0;
    long m_connectTimeoutMs;
    long m_totalTimeoutMs;
    std::size_t m_maxResponseBytes;
};

}  // namespace plat
