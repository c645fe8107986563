#pragma once

#include "platform/base/Object.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "net/_AsyncNetStruct.h"

class ODSocket;

// The socket transport, reached through `sharedGameNetConnect`.
//
// One TCP connection per request, one frame each way: a 4-byte big-endian
// body length, then the body (a serialized protocol_block, RC4-enciphered).
// `AsyncSendData` starts a detached worker thread that connects to the
// current server, sends the frame, reads one reply frame and pushes one
// record onto the response queue: the reply body, or an error record. The
// network pump, `asyncSendCallBack`, a per-frame callback on the platform
// scheduler, runs while anything is outstanding (it is paused only when no
// request is pending and the queue is empty) and hands at most one record
// per frame to `GameParseNavigation::ParseRevResult` or, for an error, to
// `parseError`.
//
// Threads: every public operation is for the main thread. Workers own their
// socket and their copy of the frame and server; they touch only the
// response queue (under its mutex) and the table of connections in flight
// (under a mutex of its own; the two are never held together).
//
// Limits of a worker: its whole exchange -- connect, send and the read of
// the reply -- must finish within the socket time-out (build setting
// kSocketTimeoutMs, below the loading overlay's 30 s), or it ends in
// kNetErrorConnect (connect) or kNetErrorReceive (send or read). A reply
// length of 0, below 0 or above the frame cap (kFrameCap) is
// kNetErrorReceive; nothing of that size is allocated.
//
// Abandoning: the error report (`parseError`) abandons the requests in
// flight. It advances the request generation, discards the queued records
// and shuts the sockets in flight down, which wakes their workers; a worker
// of an older generation queues nothing. Only the worker closes its socket.
class GameNetConnect : public plat::Object {
public:
    static GameNetConnect* sharedGameNetConnect();

    // Starts one request with a complete frame.
    void AsyncSendData(const std::string& frame);

    // The current server: where the next request goes.
    void setServerUrl(const std::string& address) { m_serverUrl = address; }
    void setServerPort(int port) { m_serverPort = port; }
    [[nodiscard]] const std::string& getServerUrl() const { return m_serverUrl; }
    [[nodiscard]] int getServerPort() const { return m_serverPort; }
    // The gateway server (login and server list), set by the login-URL lookup.
    void setGatewayUrl(const std::string& address) { m_gatewayUrl = address; }
    void setGatewayPort(int port) { m_gatewayPort = port; }
    [[nodiscard]] const std::string& getGatewayUrl() const { return m_gatewayUrl; }
    [[nodiscard]] int getGatewayPort() const { return m_gatewayPort; }
    // Points the current server at the gateway; every gateway request calls it.
    void resetServer();

    // A copy of the frame most recently passed to AsyncSendData.
    [[nodiscard]] std::string getSendMessage() const { return m_sendMessage; }

    // Queues an error record with `code` (a NetErrorCode) and starts the
    // pump. The loading overlay's time-out calls it with kNetErrorTimeout.
    void meetError(int code);
    // The network error report, run by the pump for an error record: the
    // pop box for the NetErrorCode values (none for other codes; its texts from
    // "font/gameParse_strings.xml", read afresh each time), then the
    // requests in flight are abandoned and the loading overlay hidden.
    void parseError(const char* codeText);
    // The network pump: one record at most per call.
    void asyncSendCallBack(float elapsed);

    // Discards the queued records and ends the requests in flight (their
    // workers queue nothing). Part of parseError; also for shutting down.
    void abandonRequests();

    // Settings, read when a request starts. The cipher key is a secret: it
    // is never logged.
    void setCipherKey(const std::string& key) { m_cipherKey = key; }
    [[nodiscard]] const std::string& getCipherKey() const { return m_cipherKey; }
    void setSocketTimeout(int milliseconds) { m_socketTimeoutMs = milliseconds; }
    [[nodiscard]] int getSocketTimeout() const { return m_socketTimeoutMs; }
    void setFrameCap(int bytes) { m_frameCap = bytes; }
    [[nodiscard]] int getFrameCap() const { return m_frameCap; }

    // How workers are started: pthread_create unless replaced (null restores
    // it). Lets a test make the start fail.
    using ThreadStarter = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    void setThreadStarter(ThreadStarter starter);

    // Abandons everything outstanding and puts back the state of a new
    // transport: no pending request, the pump scheduled and paused, the
    // build settings, the reply parser as reader.
    void restoreDefaults();

    // How the pump hands a reply body on: GameParseNavigation::ParseRevResult
    // unless replaced (null restores it). Lets a transport test see the
    // bodies exactly as the pump hands them over.
    using ReplyReader = std::function<void(const char* data, int length)>;
    void setReplyReader(ReplyReader reader) { m_replyReader = std::move(reader); }

    [[nodiscard]] int getPendingCount() const { return m_pendingCount; }
    // The pump is scheduled on the platform scheduler and not paused.
    [[nodiscard]] bool isPumpRunning() const;
    [[nodiscard]] std::size_t getQueuedRecordCount();
    // Blocks until a record is queued; false when none came in time.
    bool waitForRecord(std::chrono::milliseconds limit);
    // Blocks until every worker thread has ended; false when some still run.
    bool waitForWorkers(std::chrono::milliseconds limit);

private:
    struct Request;

    GameNetConnect();
    ~GameNetConnect() override;

    static void* asyncSendThread(void* request);
    void runRequest(Request& request);
    // Worker side: 0 connected, 1 socket not opened, 2 connect failed.
    int netConnect(Request& request, const std::string& address, int port);
    int netSend(Request& request, const std::string& frame);
    // The body length after queuing the reply, or 0 or less on failure.
    int netRecvData(Request& request);
    void closeoOdSocket(Request& request);

    // Pushes a record unless its request has been abandoned.
    void queueRecord(unsigned generation, std::unique_ptr<_AsyncNetStruct> record);
    void queueError(unsigned generation, int code);
    void startFailed(std::unique_ptr<Request> request);
    void resumePump();
    void pausePump();

    std::string m_serverUrl;
    int m_serverPort;
    std::string m_gatewayUrl;
    int m_gatewayPort;
    std::string m_sendMessage;

    std::string m_cipherKey;
    int m_socketTimeoutMs;
    int m_frameCap;
    ThreadStarter m_threadStarter;
    ReplyReader m_replyReader;

    int m_pendingCount = 0;

    std::mutex m_queueMutex;
    std::condition_variable m_queueFilled;
    std::deque<std::unique_ptr<_AsyncNetStruct>> m_queue;
    std::atomic<unsigned> m_generation { 0 };

    std::mutex m_flightMutex;
    std::condition_variable m_workersEnded;
    std::map<std::uint64_t, int> m_socketsInFlight;
    int m_workersAlive = 0;
    std::uint64_t m_nextRequestId = 1;
};
