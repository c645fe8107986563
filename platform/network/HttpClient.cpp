/*
 * Sends HTTP POST requests on one worker thread and delivers the results on the thread that runs
 * the scheduler. send copies a request into a Job and queues it; the worker drives the jobs
 * through a curl multi handle and queues a Result for each finished one. dispatchCompleted,
 * scheduled while requests are pending, matches results to m_pending by id and runs the callbacks.
 * The mutex guards the queues and the stopping flag but not m_pending, so the client's own methods
 * must stay on one thread.
 */
#include "platform/network/HttpClient.h"

#include "BuildConfig.h"
#include "platform/app/Director.h"
#include "platform/base/Log.h"
#include "platform/network/HttpRequest.h"
#include "platform/network/HttpResponse.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

static_assert(BuildConfig::kHttpConnectTimeoutMs > 0 && BuildConfig::kHttpConnectTimeoutMs < 30000,
    "the HTTP connect time-out must stay below the 30 s loading time-out");
static_assert(BuildConfig::kHttpTotalTimeoutMs > 0 && BuildConfig::kHttpTotalTimeoutMs < 30000,
    "the HTTP total time-out must stay below the 30 s loading time-out");

namespace plat {

namespace {

// What the worker needs of a request: copies, never the request object.
struct Job {
    // Links the job, its transfer and its result to the entry in m_pending. send takes a new id
    // each time, so a late result cannot match a later send of the same request.
    std::uint64_t id = 0;
    std::string url;
    std::string body;
    std::vector<std::string> headers;
    // The limits are copied when the request is sent, so later changes to the client do not affect
    // it.
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;
    std::size_t maxResponseBytes = 0;
};

struct Result {
    std::uint64_t id = 0;
    // True when curl completed the exchange, whatever the HTTP status: a 404 reply still has
    // transferred set.
    bool transferred = false;
    long status = 0;
    std::string body;
    std::string error;
};

// One transfer inside the worker.
struct Transfer {
    // curl keeps pointers into this object (the body to post, the header list, the error buffer),
    // so it must stay at one address until the easy handle is gone.
    Job job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer()
    {
        // The handle goes before the header list it refers to. It must already be out of the multi
        // handle by then.
        if (easy)
            curl_easy_cleanup(easy);
        if (headers)
            curl_slist_free_all(headers);
    }
};

// curl calls this for each piece of the reply as it arrives. With a limit of 100 bytes and 90
// collected, a piece of 20 would make 110, so nothing of it is stored and the transfer ends.
size_t collectBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->job.maxResponseBytes) {
        transfer->tooLarge = true;
        return 0;  // makes curl fail the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

bool isContentType(const std::string& header)
{
    static const std::string name = "content-type:";
    if (header.size() < name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Header names ignore case. The cast matters because tolower is undefined for negative
        // char values.
        if (std::tolower(static_cast<unsigned char>(header[i])) != name[i])
            return false;
    }
    return true;
}

const char* const kFramePump = "HttpClient::dispatchCompleted";

// The URL as it may be logged: scheme, host, port and path; any user name
// and password, the query and the fragment are left out.
std::string urlForLog(const std::string& url)
{
    std::string shown = url.substr(0, url.find_first_of("?#"));
    const std::size_t schemeEnd = shown.find("://");
    const std::size_t hostStart = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
    const std::size_t pathStart = std::min(shown.find('/', hostStart), shown.size());
    const std::size_t at = shown.rfind('@', pathStart == 0 ? 0 : pathStart - 1);
    if (at != std::string::npos && at >= hostStart && at < pathStart)
        shown.erase(hostStart, at + 1 - hostStart);
    return shown;
}

void initCurlOnce()
{
    static std::once_flag once;
    // curl needs its global set-up before any other use; the constructor calls this before a
    // worker can exist.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// The state both threads use. The mutex covers the three queues and the stopping flag; the multi
// handle needs no lock because it is set before the worker starts and cleared after it has ended.
struct HttpClient::Shared {
    std::mutex mutex;
    // Signals waitForCompleted. The worker does not wait on it; it sleeps in curl_multi_poll and
    // is roused by wake.
    std::condition_variable completedChanged;
    std::deque<Job> submitted;
    std::vector<std::uint64_t> cancelled;
    std::deque<Result> completed;
    bool stopping = false;
    // Owned by the main thread: made before the worker starts, freed after it
    // is joined. curl_multi_wakeup may be called on it from any thread.
    CURLM* multi = nullptr;
    std::thread worker;

    void start();
    void stop();
    void wake()
    {
        // A wake-up sent while the worker is not polling makes its next poll return at once, so a
        // job queued just before the poll is not left waiting.
        if (multi)
            curl_multi_wakeup(multi);
    }
    void run();
    std::unique_ptr<Transfer> begin(Job job);
    void finish(std::unique_ptr<Transfer> transfer, CURLcode code);
    void push(Result result);
};

void HttpClient::Shared::start()
{
    // Later sends reuse the running worker. After stop the thread is no longer joinable, so the
    // next send starts a new one.
    if (worker.joinable())
        return;
    multi = curl_multi_init();
    stopping = false;
    worker = std::thread([this] { run(); });
}

void HttpClient::Shared::stop()
{
    // Makes a second stop, or one before any send, harmless.
    if (!worker.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    // Without this the join could wait for the poll to run out, up to a second.
    wake();
    // The worker uses the multi handle until it returns, and takes its easy handles out on the
    // way, so the clean-up has to follow the join.
    worker.join();
    curl_multi_cleanup(multi);
    multi = nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    // Leftovers are dropped so that a worker started later does not pick up old jobs.
    submitted.clear();
    cancelled.clear();
    completed.clear();
    stopping = false;
}

void HttpClient::Shared::push(Result result)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        completed.push_back(std::move(result));
    }
    // Notified after the lock is released, so the woken thread does not run straight into a held
    // mutex.
    completedChanged.notify_all();
}

// Sets up one job on the multi handle, on the worker thread. When that fails it queues a failed
// Result and returns null, so the request still gets its completion.
std::unique_ptr<Transfer> HttpClient::Shared::begin(Job job)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        push({ transfer->job.id, false, 0, {}, "cannot start a transfer" });
        return nullptr;
    }
    CURL* easy = transfer->easy;
    // Refers to the copy inside the transfer, not to the parameter, which has been moved from.
    const Job& j = transfer->job;

    bool hasContentType = false;
    for (const std::string& header : j.headers) {
        hasContentType = hasContentType || isContentType(header);
        transfer->headers = curl_slist_append(transfer->headers, header.c_str());
    }
    if (!hasContentType)
        transfer->headers = curl_slist_append(transfer->headers, "Content-Type: application/x-www-form-urlencoded");
    // A header name without a value tells curl to leave that header out, so a larger POST does not
    // pause for a "100 Continue" reply.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");

    curl_easy_setopt(easy, CURLOPT_URL, j.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    // Keeps curl from using signals for time-outs, which do not mix with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // curl stores this pointer without copying the bytes. The explicit size lets a body contain
    // zero bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, j.body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(j.body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, j.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, j.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    // Lets run get from a finished easy handle back to its transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        push({ j.id, false, 0, {}, "cannot start a transfer" });
        return nullptr;
    }
    return transfer;
}

void HttpClient::Shared::finish(std::unique_ptr<Transfer> transfer, CURLcode code)
{
    // The handle must leave the multi handle before the transfer is destroyed at the end of this
    // method, which cleans it up.
    curl_multi_remove_handle(multi, transfer->easy);
    Result result;
    result.id = transfer->job.id;
    result.transferred = code == CURLE_OK;
    // Stays 0 when no reply came, for example when the connection failed.
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &result.status);
    result.body = std::move(transfer->body);
    // Tested first because curl reports the refused piece only as a write error, which would hide
    // the real cause.
    if (transfer->tooLarge)
        result.error = "reply larger than " + std::to_string(transfer->job.maxResponseBytes) + " bytes";
    else if (code != CURLE_OK)
        result.error = transfer->error[0] ? transfer->error : curl_easy_strerror(code);
    push(std::move(result));
}

// The worker's loop: take over queued work, start and drop transfers, let curl advance, collect
// what finished, then sleep until something happens.
void HttpClient::Shared::run()
{
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers;
    for (;;) {
        std::deque<Job> jobs;
        std::vector<std::uint64_t> drop;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping)
                break;
            // Swapping empties the queues in a moment, so send and cancel are not held up while
            // curl works.
            jobs.swap(submitted);
            drop.swap(cancelled);
        }
        for (Job& job : jobs) {
            const std::uint64_t id = job.id;
            if (auto transfer = begin(std::move(job)))
                transfers[id] = std::move(transfer);
        }
        // Drops come after starts so that a request sent and cancelled within one round is found
        // here. In the other order its id would be unknown and the transfer would run on.
        for (std::uint64_t id : drop) {
            auto found = transfers.find(id);
            // The transfer has already finished; dispatchCompleted discards its result because the
            // pending entry is gone.
            if (found == transfers.end())
                continue;
            curl_multi_remove_handle(multi, found->second->easy);
            transfers.erase(found);
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            Transfer* done = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
            // Copied now, because the message is no longer valid once finish removes the handle.
            const CURLcode code = message->data.result;
            if (!done)
                continue;
            auto found = transfers.find(done->job.id);
            if (found == transfers.end())
                continue;
            std::unique_ptr<Transfer> owned = std::move(found->second);
            transfers.erase(found);
            finish(std::move(owned), code);
        }
        // Returns early on network activity or a wake-up; otherwise the loop comes round after at
        // most 1000 ms.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Unfinished transfers are detached here, before the map goes out of scope and frees their
    // easy handles. They produce no result.
    for (auto& entry : transfers)
        curl_multi_remove_handle(multi, entry.second->easy);
}

HttpClient& HttpClient::getInstance()
{
    static HttpClient* client = new HttpClient;  // lives for the whole run; shutdown() stops it
    return *client;
}

HttpClient::HttpClient()
    : m_shared(std::make_unique<Shared>())
    , m_connectTimeoutMs(BuildConfig::kHttpConnectTimeoutMs)
    , m_totalTimeoutMs(BuildConfig::kHttpTotalTimeoutMs)
    , m_maxResponseBytes(static_cast<std::size_t>(BuildConfig::kFrameCap))
{
    initCurlOnce();
}

HttpClient::~HttpClient()
{
    shutdown();
}

void HttpClient::send(HttpRequest* request)
{
    if (!request)
        return;
    // A request object can be in flight only once; it may be sent again after it completes or is
    // cancelled.
    for (const auto& entry : m_pending) {
        if (entry.second.request.get() == request) {
            log("HttpClient: POST %s is already in flight", urlForLog(request->getUrl()).c_str());
            return;
        }
    }
    Job job;
    job.id = m_nextId++;
    job.url = request->getUrl();
    job.body = request->getRequestData();
    job.headers = request->getHeaders();
    job.connectTimeoutMs = m_connectTimeoutMs;
    job.totalTimeoutMs = m_totalTimeoutMs;
    job.maxResponseBytes = m_maxResponseBytes;
    // The entry keeps the request alive until completion, cancel or shutdown, and records the
    // dispatch count that dispatchCompleted compares with.
    m_pending[job.id] = { request, m_dispatchCount };
    updateFramePump();

    m_shared->start();
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->submitted.push_back(std::move(job));
    }
    m_shared->wake();
}

// Forgets the request without running its callback; returns false if it was not pending. A result
// already queued is dropped later because its id is no longer in m_pending.
bool HttpClient::cancel(HttpRequest* request)
{
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (it->second.request.get() != request)
            continue;
        const std::uint64_t id = it->first;
        // Take it out first: dropping the target may run code that calls us.
        Pending dropped = std::move(it->second);
        m_pending.erase(it);
        {
            std::lock_guard<std::mutex> lock(m_shared->mutex);
            m_shared->cancelled.push_back(id);
        }
        m_shared->wake();
        updateFramePump();
        // The callback and target are released when these locals end, after the client's own state
        // is up to date.
        HttpRequest::Callback callback;
        RefPtr<Object> target;
        dropped.request->takeCallback(callback, target);
        return true;
    }
    return false;
}

void HttpClient::cancelAllForTarget(const Object* target)
{
    if (!target)
        return;
    // Collected first because cancel erases from m_pending, which would upset the loop over it.
    // The references keep the requests alive meanwhile.
    std::vector<RefPtr<HttpRequest>> doomed;
    for (const auto& entry : m_pending) {
        if (entry.second.request->getTarget() == target)
            doomed.push_back(entry.second.request);
    }
    for (const RefPtr<HttpRequest>& request : doomed)
        cancel(request.get());
}

void HttpClient::cancelAll()
{
    std::vector<RefPtr<HttpRequest>> doomed;
    for (const auto& entry : m_pending)
        doomed.push_back(entry.second.request);
    for (const RefPtr<HttpRequest>& request : doomed)
        cancel(request.get());
}

void HttpClient::shutdown()
{
    // The worker ends first, so no result can arrive while the pending requests are dropped.
    m_shared->stop();
    std::map<std::uint64_t, Pending> dropped;
    // Swapped out so that code run by releasing a target finds an empty map, not one being walked.
    dropped.swap(m_pending);
    updateFramePump();
    for (auto& entry : dropped) {
        HttpRequest::Callback callback;
        RefPtr<Object> target;
        entry.second.request->takeCallback(callback, target);
    }
}

// Works in two steps: sort the queued results under the lock, then run the callbacks without it. A
// callback may call send or cancel, which take the same mutex and would otherwise deadlock.
std::size_t HttpClient::dispatchCompleted()
{
    std::vector<Result> ready;
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        std::deque<Result> waiting;
        for (Result& result : m_shared->completed) {
            auto found = m_pending.find(result.id);
            if (found == m_pending.end())
                continue;  // cancelled
            // A result is held back during the first dispatch after its send. A request sent at
            // count 5 waits while the count is 5 and is delivered once it is 6.
            if (found->second.sentAtDispatch < m_dispatchCount)
                ready.push_back(std::move(result));
            else
                waiting.push_back(std::move(result));
        }
        m_shared->completed.swap(waiting);
    }

    std::size_t delivered = 0;
    for (Result& result : ready) {
        // Looked up again, since a callback earlier in this loop may have cancelled this request.
        auto found = m_pending.find(result.id);
        if (found == m_pending.end())
            continue;  // cancelled by an earlier completion
        RefPtr<HttpRequest> request = std::move(found->second.request);
        // Erased before the callback so that the handler can send the same request again without
        // it counting as in flight.
        m_pending.erase(found);

        // Both parts must hold: a 204 reply succeeds, a 500 reply fails though it was transferred,
        // and so does a 200 whose body was cut off.
        const bool succeeded = result.transferred && result.status >= 200 && result.status < 300;
        if (!succeeded)
            log("HttpClient: POST %s failed, status %ld: %s", urlForLog(request->getUrl()).c_str(), result.status,
                result.error.empty() ? "no 2xx status" : result.error.c_str());
        RefPtr<HttpResponse> response = HttpResponse::create(request.get(), succeeded, result.status,
            std::move(result.body), std::move(result.error));
        HttpRequest::Callback callback;
        RefPtr<Object> target;  // keeps the target alive through its completion
        request->takeCallback(callback, target);
        if (callback)
            callback(this, response.get());
        ++delivered;
    }
    // Raised after the callbacks, so a request sent from one of them can be delivered by the next
    // dispatch.
    ++m_dispatchCount;
    updateFramePump();
    return delivered;
}

// Keeps the per-frame task only while something is pending, so it must be called after each change
// that may fill or empty m_pending.
void HttpClient::updateFramePump()
{
    Scheduler& scheduler = Director::getInstance().getScheduler();
    if (m_pending.empty())
        scheduler.unschedule(this, kFramePump);
    else if (!scheduler.isScheduled(this, kFramePump))
        scheduler.schedule(this, kFramePump, [this](float) { dispatchCompleted(); });
}

bool HttpClient::waitForCompleted(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    // The lock is released during the wait so the worker can push. True means only that a result
    // is queued, possibly of a cancelled request; dispatchCompleted still has to deliver it.
    return m_shared->completedChanged.wait_for(lock, timeout, [this] { return !m_shared->completed.empty(); });
}

void HttpClient::setTimeouts(long connectTimeoutMs, long totalTimeoutMs)
{
    // Used from the next send on; requests already sent keep the values copied into their job.
    m_connectTimeoutMs = connectTimeoutMs;
    m_totalTimeoutMs = totalTimeoutMs;
}

}  // namespace plat
