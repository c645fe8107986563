/*
 * Sends each request on its own detached thread and brings the outcome back to the main thread.
 * AsyncSendData fills a Request; the worker connects, sends, reads one length-prefixed reply and
 * queues a record; asyncSendCallBack, the pump, takes one record a frame and passes it to a reply
 * parser or to parseError. m_queueMutex guards the queue, m_flightMutex the open sockets and the
 * count of live workers. Requests are cancelled by advancing m_generation, after which records of
 * older workers are dropped. m_pendingCount is used without a lock, on the main thread.
 */
#include "net/GameNetConnect.h"

#include "BuildConfig.h"
#include "app/SceneMgr.h"
#include "data/tables/StringTable.h"
#include "net/GameParseNavigation.h"
#include "net/ODSocket.h"
#include "platform/app/Director.h"
#include "platform/base/Log.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

// A value of 0 would also switch the bound off, as AsyncSendData bounds a request only above 0.
static_assert(BuildConfig::kSocketTimeoutMs > 0 && BuildConfig::kSocketTimeoutMs < 30000,
    "the socket time-out must bound the exchange and stay below the 30 s loading time-out");

namespace {

constexpr int kScratchSize = 512;
constexpr int kHeaderSize = 4;

// The error code that an error record carries, or -1 for other text.
int errorCodeOf(const char* text)
{
    if (!text || !*text)
        return -1;
    // strtol sets errno on overflow but does not clear it on success, so an old value would be
    // taken for a failure.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // The end check refuses trailing text: "12x" stops at the x and gives -1.
    if (errno != 0 || *end != '\0' || value < 0 || value > 1000000)
        return -1;
    return static_cast<int>(value);
}

}  // namespace

// One request, owned by its worker thread from start to end.
struct GameNetConnect::Request {
    GameNetConnect* owner = nullptr;
    std::uint64_t id = 0;
    // The value of m_generation when the request was made; once the two differ, the request is
    // abandoned.
    unsigned generation = 0;
    std::string frame;
    std::string address;
    int port = 0;
    int frameCap = 0;
    // One deadline for the whole exchange and not for a single call: of 10000 ms, a connect that
    // took 4000 leaves 6000 for everything after it.
    std::chrono::steady_clock::time_point deadline;
    bool bounded = false;
    ODSocket socket;

    // Bounds the next socket call by the time left; false when none is left.
    bool armTimeout()
    {
        if (!bounded)
            return socket.setTimeout(0);
        // Rounds down, so less than a millisecond counts as none left. That also keeps 0, the
        // value for an unbounded request, from being passed on by a bounded one.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return false;
        return socket.setTimeout(static_cast<int>(left));
    }
};

GameNetConnect* GameNetConnect::sharedGameNetConnect()
{
    // Never deleted, so no destructor runs at exit while workers may still hold the pointer.
    static GameNetConnect* shared = new GameNetConnect;
    return shared;
}

GameNetConnect::GameNetConnect()
    : m_serverUrl(BuildConfig::kLoginServer)
    , m_serverPort(BuildConfig::kGatewayPort)
    , m_gatewayUrl(BuildConfig::kLoginServer)
    , m_gatewayPort(BuildConfig::kGatewayPort)
    , m_cipherKey(BuildConfig::kCipherKey)
    , m_socketTimeoutMs(BuildConfig::kSocketTimeoutMs)
    , m_frameCap(BuildConfig::kFrameCap)
    , m_threadStarter(&pthread_create)
{
    // The pump is a per-frame callback, paused while nothing is outstanding.
    plat::Director::getInstance().getScheduler().schedule(this, &GameNetConnect::asyncSendCallBack, 0.0f);
    pausePump();
}

GameNetConnect::~GameNetConnect()
{
    // Comes before the wait: it shuts down the open sockets, so workers blocked in a read end soon
    // instead of holding the wait until their time-out.
    abandonRequests();
    // Workers hold a pointer to the transport until they end.
    std::unique_lock<std::mutex> lock(m_flightMutex);
    m_workersEnded.wait(lock, [this] { return m_workersAlive == 0; });
}

void GameNetConnect::resetServer()
{
    m_serverUrl = m_gatewayUrl;
    m_serverPort = m_gatewayPort;
}

void GameNetConnect::restoreDefaults()
{
    // The generation moves on and the request ids keep counting; setting either back could make a
    // late worker look current or reuse a key of the socket table.
    abandonRequests();
    m_pendingCount = 0;
    // Scheduled (again, after a director reset) and paused, as when new.
    resumePump();
    pausePump();
    m_sendMessage.clear();
    m_serverUrl = BuildConfig::kLoginServer;
    m_serverPort = BuildConfig::kGatewayPort;
    m_gatewayUrl = BuildConfig::kLoginServer;
    m_gatewayPort = BuildConfig::kGatewayPort;
    m_cipherKey = BuildConfig::kCipherKey;
    m_socketTimeoutMs = BuildConfig::kSocketTimeoutMs;
    m_frameCap = BuildConfig::kFrameCap;
    m_threadStarter = &pthread_create;
    m_replyReader = nullptr;
}

void GameNetConnect::setThreadStarter(ThreadStarter starter)
{
    m_threadStarter = starter ? starter : &pthread_create;
}

void GameNetConnect::AsyncSendData(const std::string& frame)
{
    pthread_attr_t attributes;
    // A failure here queues an error without raising m_pendingCount; the pump still delivers it,
    // since it looks at the queue before the count.
    if (pthread_attr_init(&attributes) != 0) {
        meetError(kNetErrorConnect);
        return;
    }
    if (pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) != 0) {
        pthread_attr_destroy(&attributes);
        meetError(kNetErrorConnect);
        return;
    }

    if (m_pendingCount <= 0)
        resumePump();
    ++m_pendingCount;
    m_sendMessage = frame;

    auto request = std::make_unique<Request>();
    request->owner = this;
    request->generation = m_generation.load();
    request->frame = frame;
    // The worker's server is fixed here, on the main thread, so that a later
    // setServerUrl cannot race with it.
    request->address = m_serverUrl;
    request->port = m_serverPort;
    request->frameCap = m_frameCap;
    request->bounded = m_socketTimeoutMs > 0;
    request->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_socketTimeoutMs);
    {
        // Counted before the thread exists, so a quick worker cannot lower the count first and the
        // destructor cannot miss one that is just starting.
        std::lock_guard<std::mutex> lock(m_flightMutex);
        request->id = m_nextRequestId++;
        ++m_workersAlive;
    }

    pthread_t thread;
    int started = m_threadStarter(&thread, &attributes, &GameNetConnect::asyncSendThread, request.get());
    pthread_attr_destroy(&attributes);
    // The worker may already have finished and freed the request, so nothing may read it after a
    // successful start; release only forgets the pointer.
    if (started == 0)
        request.release();  // the worker owns it now
    else
        startFailed(std::move(request));
}

// Takes back both counts that AsyncSendData raised, then reports the failure as a connection
// error. No worker ran, so the request is freed here.
void GameNetConnect::startFailed(std::unique_ptr<Request> request)
{
    request.reset();
    {
        std::lock_guard<std::mutex> lock(m_flightMutex);
        --m_workersAlive;
    }
    m_workersEnded.notify_all();
    if (m_pendingCount > 0)
        --m_pendingCount;
    meetError(kNetErrorConnect);
}

void* GameNetConnect::asyncSendThread(void* argument)
{
    std::unique_ptr<Request> request(static_cast<Request*>(argument));
    GameNetConnect* transport = request->owner;
    transport->runRequest(*request);
    // The request, with its socket, goes before the count drops, as the transport may be destroyed
    // once the count is 0.
    request.reset();
    {
        std::lock_guard<std::mutex> lock(transport->m_flightMutex);
        --transport->m_workersAlive;
        // Notified with the mutex still held: otherwise the destructor could see 0 and destroy the
        // condition variable before this call reaches it.
        transport->m_workersEnded.notify_all();
    }
    return nullptr;
}

// Runs on the worker. A complete reply is queued by netRecvData itself, so only failures are
// queued here. After a failed connect there is nothing to close, as netConnect has done it.
void GameNetConnect::runRequest(Request& request)
{
    plat::log("connect to %s : %d", request.address.c_str(), request.port);
    if (netConnect(request, request.address, request.port) != 0) {
        plat::log("connect error!");
        queueError(request.generation, kNetErrorConnect);
        return;
    }
    // A failed send is not reported by itself: the read that follows fails.
    netSend(request, request.frame);
    if (netRecvData(request) <= 0)
        queueError(request.generation, kNetErrorReceive);
    closeoOdSocket(request);
}

int GameNetConnect::netConnect(Request& request, const std::string& address, int port)
{
    if (!request.socket.Create(AF_INET, SOCK_STREAM, 0))
        return 1;
    {
        // Check and registration share one lock with the shutdown loop in abandonRequests, which
        // advances the generation first. So either the new generation is seen here and the socket
        // closed, or the socket is in the table in time to be shut down.
        std::lock_guard<std::mutex> lock(m_flightMutex);
        if (request.generation != m_generation.load()) {
            request.socket.Close();
            return 2;
        }
        m_socketsInFlight[request.id] = request.socket.getDescriptor();
    }
    if (!request.armTimeout() || !request.socket.Connect(address, port)) {
        closeoOdSocket(request);
        return 2;
    }
    return 0;
}

int GameNetConnect::netSend(Request& request, const std::string& frame)
{
    if (!request.armTimeout())
        return -1;
    return request.socket.Send(frame.data(), static_cast<int>(frame.size()));
}

int GameNetConnect::netRecvData(Request& request)
{
    // TCP may hand the header over in pieces.
    unsigned char header[kHeaderSize];
    int received = 0;
    // The time-out is set again before each read, so a peer that sends single bytes cannot stretch
    // the exchange past the deadline.
    while (received < kHeaderSize) {
        if (!request.armTimeout())
            return -1;
        int count = request.socket.Recv(reinterpret_cast<char*>(header) + received, kHeaderSize - received);
        if (count <= 0)
            return -1;
        received += count;
    }
    // The length is big-endian and counts the body alone: 00 00 01 2C is 300.
    auto length = static_cast<std::int32_t>(static_cast<std::uint32_t>(header[0]) << 24
                                            | static_cast<std::uint32_t>(header[1]) << 16
                                            | static_cast<std::uint32_t>(header[2]) << 8
                                            | static_cast<std::uint32_t>(header[3]));
    // A first byte of 0x80 or more makes the length negative. Refusing that, 0 and anything over
    // the cap comes before the allocation, so the peer cannot choose its size freely.
    if (length <= 0 || length > request.frameCap)
        return -1;

    // The extra byte stays zero, so the body can also be read as a C string.
    auto body = std::make_unique<char[]>(static_cast<std::size_t>(length) + 1);
    std::memset(body.get(), 0, static_cast<std::size_t>(length) + 1);
    char scratch[kScratchSize];
    int filled = 0;
    while (filled < length) {
        std::memset(scratch, 0, sizeof(scratch));
        // Never more than the missing bytes: whatever follows the body is
        // not part of this reply.
        int wanted = std::min(kScratchSize, length - filled);
        // A body of 1100 bytes takes at least three reads, of 512, 512 and 76; short reads only
        // add rounds. If one fails, the part already read is discarded and no record is queued.
        if (!request.armTimeout())
            return -1;
        int count = request.socket.Recv(scratch, wanted);
        if (count <= 0)
            return -1;
        std::memcpy(body.get() + filled, scratch, static_cast<std::size_t>(count));
        filled += count;
    }

    auto record = std::make_unique<_AsyncNetStruct>();
    record->data = std::move(body);
    record->length = length;
    queueRecord(request.generation, std::move(record));
    return length;
}

void GameNetConnect::closeoOdSocket(Request& request)
{
    {
        // Out of the table first, so nobody shuts down a number that close
        // may hand to someone else.
        std::lock_guard<std::mutex> lock(m_flightMutex);
        m_socketsInFlight.erase(request.id);
    }
    request.socket.Close();
}

void GameNetConnect::queueRecord(unsigned generation, std::unique_ptr<_AsyncNetStruct> record)
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // Checked under the queue's mutex: abandonRequests advances the
        // generation before it empties the queue, so a record either lands
        // before the emptying or is dropped here.
        if (generation != m_generation.load())
            return;
        m_queue.push_back(std::move(record));
    }
    m_queueFilled.notify_all();
}

// An error travels as a record of length 0 whose data is the code in decimal text. Real replies
// have a length above 0, which is how the pump tells them apart.
void GameNetConnect::queueError(unsigned generation, int code)
{
    std::string text = std::to_string(code);
    auto record = std::make_unique<_AsyncNetStruct>();
    record->data = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(record->data.get(), text.c_str(), text.size() + 1);
    record->length = 0;
    queueRecord(generation, std::move(record));
}

// For failures met on the main thread. They go through the queue too, so the report comes from the
// pump in a later step and not from inside AsyncSendData.
void GameNetConnect::meetError(int code)
{
    queueError(m_generation.load(), code);
    resumePump();
}

void GameNetConnect::asyncSendCallBack(float)
{
    std::unique_ptr<_AsyncNetStruct> record;
    {
        // The lock covers only the taking. The handlers below run without it, because parseError
        // reaches abandonRequests, which locks the same mutex and would deadlock.
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (!m_queue.empty()) {
            record = std::move(m_queue.front());
            m_queue.pop_front();
        }
    }
    if (!record) {
        // An empty queue with requests outstanding is the normal wait for a worker, so the pump
        // keeps running.
        if (m_pendingCount <= 0)
            pausePump();
        return;
    }

    if (record->length > 0 && m_replyReader)
        m_replyReader(record->data.get(), record->length);
    else if (record->length > 0)
        GameParseNavigation::shareGameParseNavigation()->ParseRevResult(record->data.get(), record->length);
    else
        parseError(record->data.get());
    record.reset();

    // Lowered after the handler, so a request sent from inside it finds the pump running: the
    // count goes from 1 to 2 and back to 1, and the pump is not paused.
    if (m_pendingCount > 0)
        --m_pendingCount;
    // A record queued in the same frame (a time-out beside a reply) keeps the
    // pump running, so it cannot greet the next request.
    if (m_pendingCount == 0 && getQueuedRecordCount() == 0)
        pausePump();
}

void GameNetConnect::parseError(const char* codeText)
{
    static const char* const kStrings = "font/gameParse_strings.xml";
    // Indexed by NetErrorCode.
    static const char* const kMessageKeys[] = { "serverError0", "serverError1", "serverError2" };
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    int code = errorCodeOf(codeText);
    // Text that is no known code shows no box, but the steps below still run, so the loading
    // overlay does not stay up.
    if (code >= kNetErrorConnect && code <= kNetErrorReceive) {
        // The table is read afresh for every report.
        plat::String* title = StringTable::textForKey(kStrings, "parseError");
        plat::String* message = StringTable::textForKey(kStrings, kMessageKeys[code]);
        scenes->showPopBox(title->getCString(), message->getCString(), false, false, nullptr, -5);
    }
    scenes->connectErrorExplore();
    // One failure ends the other outstanding requests too, so several failing together lead to one
    // report.
    abandonRequests();
    // The pump's own step after this brings the count to 0.
    m_pendingCount = 1;
    scenes->hideLoading();
}

// Leaves m_pendingCount to the caller: restoreDefaults sets it to 0, parseError to 1.
void GameNetConnect::abandonRequests()
{
    ++m_generation;
    // Swapped out so that the records are freed after the locks are released.
    std::deque<std::unique_ptr<_AsyncNetStruct>> discarded;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        discarded.swap(m_queue);
    }
    std::lock_guard<std::mutex> lock(m_flightMutex);
    // Only shuts down; the descriptor stays open until its worker takes it out of the table and
    // closes it.
    for (const auto& flight : m_socketsInFlight)
        ::shutdown(flight.second, SHUT_RDWR);
}

std::size_t GameNetConnect::getQueuedRecordCount()
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_queue.size();
}

bool GameNetConnect::waitForRecord(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(m_queueMutex);
    // True at once if a record is already waiting, false when the limit passes first. The record
    // stays queued for the pump.
    return m_queueFilled.wait_for(lock, limit, [this] { return !m_queue.empty(); });
}

bool GameNetConnect::waitForWorkers(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(m_flightMutex);
    return m_workersEnded.wait_for(lock, limit, [this] { return m_workersAlive == 0; });
}

void GameNetConnect::resumePump()
{
    plat::Scheduler& scheduler = plat::Director::getInstance().getScheduler();
    // Resuming alone would do nothing for a callback the scheduler no longer has, and the check
    // avoids scheduling it twice.
    if (!scheduler.isScheduled(this, &GameNetConnect::asyncSendCallBack))
        scheduler.schedule(this, &GameNetConnect::asyncSendCallBack, 0.0f);
    scheduler.resumeTarget(this);
}

void GameNetConnect::pausePump()
{
    plat::Director::getInstance().getScheduler().pauseTarget(this);
}

bool GameNetConnect::isPumpRunning() const
{
    const plat::Scheduler& scheduler = plat::Director::getInstance().getScheduler();
    return scheduler.isScheduled(this, &GameNetConnect::asyncSendCallBack) && !scheduler.isTargetPaused(this);
}
