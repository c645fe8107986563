/*
 * Loads pictures out of zip archives into the texture cache, either at once or through a loader
 * thread. An asynchronous request goes from the main thread into the request queue, is read and
 * decoded by the loader thread, and comes back through the result queue to deliverStep, which
 * makes the texture and calls the requester on the main thread. The loader starts with the first
 * request that needs it and ends in shutdownLoader. Its inFlight count decides when the delivery
 * step is scheduled.
 */
#include "Classes/utility/TextureCacheZip.h"

#include "Classes/utility/ZipArchive.h"
#include "Classes/utility/textureZipStruct.h"
#include "platform/app/Director.h"
#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextureCache.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// The synchronous load decides on the lower-cased name.
plat::Image::Format formatOfName(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // These are substring tests, so their order decides for a name that holds two endings:
    // "a.png.jpg" counts as PNG here.
    if (contains(name, ".png"))
        return plat::Image::Format::Png;
    if (contains(name, ".jpg") || contains(name, ".jpeg"))
        return plat::Image::Format::Jpeg;
    if (contains(name, ".tif") || contains(name, ".tiff"))
        return plat::Image::Format::Tiff;
    if (contains(name, ".webp"))
        return plat::Image::Format::Webp;
    return plat::Image::Format::Unknown;
}

// The threaded load knows only these spellings; any other name is refused.
bool formatOfKey(const std::string& key, plat::Image::Format& format)
{
    // JPEG is tested first here, so "a.png.jpg" counts as JPEG. Case matters: "A.PNG" is accepted,
    // while "A.JPG" matches nothing and leaves format untouched.
    if (contains(key, ".jpg") || contains(key, ".jpeg"))
        format = plat::Image::Format::Jpeg;
    else if (contains(key, ".png") || contains(key, ".PNG"))
        format = plat::Image::Format::Png;
    else if (contains(key, ".tiff") || contains(key, ".TIFF"))
        format = plat::Image::Format::Tiff;
    else if (contains(key, ".webp") || contains(key, ".WEBP"))
        format = plat::Image::Format::Webp;
    else
        return false;
    return true;
}

// One request. The requester is retained by the main thread when the
// request is queued and released by it when the result is handled; the
// loader thread only carries the pointer.
struct _AsyncStructZip {
    // The entry's name in the archive, and also the texture's key in the cache.
    std::string key;
    plat::Object* target = nullptr;
    SEL_TextureZip callback = nullptr;
    // Resolved on the main thread before the request is queued, so the loader thread need not ask
    // FileUtils.
    std::string archivePath;
    std::string password;
};

// One result: the decoded picture, or a dropped request (`image` empty).
struct _ImageInfoZip {
    // Travels with the result, so that the requester can be released even when the load failed.
    std::unique_ptr<_AsyncStructZip> request;
    plat::Image image;
    plat::Image::Format format = plat::Image::Format::Unknown;
};

// Owns the thread and the two queues between it and the main thread. Each queue has its own mutex
// and no code holds both at once, so the two locks cannot deadlock.
class Loader {
public:
    Loader()
        : m_thread([this] { run(); })
    {
    }

    // Quit, wake, join; then the results nobody took are freed here, on the
    // main thread, releasing their requesters.
    ~Loader()
    {
        {
            // The flag is set under the mutex; otherwise the loader could test its wait condition,
            // miss the change and fall asleep after the notification.
            std::lock_guard<std::mutex> lock(m_requestMutex);
            m_quit = true;
        }
        m_sleep.notify_one();
        // run returns only on an empty request queue, so this waits until the requests still
        // queued have been loaded. After it no other thread touches the queues, and they need no
        // lock.
        m_thread.join();
        for (auto& result : m_results)
            releaseRequester(*result->request);
        for (auto& request : m_requests)
            releaseRequester(*request);
    }

    void push(std::unique_ptr<_AsyncStructZip> request)
    {
        {
            std::lock_guard<std::mutex> lock(m_requestMutex);
            m_requests.push_back(std::move(request));
        }
        m_sleep.notify_one();
    }

    // Takes the oldest result, or gives null at once when there is none; it does not wait for the
    // loader.
    std::unique_ptr<_ImageInfoZip> popResult()
    {
        std::lock_guard<std::mutex> lock(m_resultMutex);
        if (m_results.empty())
            return nullptr;
        std::unique_ptr<_ImageInfoZip> result = std::move(m_results.front());
        m_results.pop_front();
        return result;
    }

    int resultsWaiting()
    {
        std::lock_guard<std::mutex> lock(m_resultMutex);
        return static_cast<int>(m_results.size());
    }

    static void releaseRequester(_AsyncStructZip& request)
    {
        if (request.target)
            request.target->release();
        // Cleared so that a second call for the same request releases nothing.
        request.target = nullptr;
    }

    // Requests pushed but not yet finished by deliverStep, whether they are queued, loading or
    // waiting as results.
    int inFlight = 0;  // main thread only

private:
    void run()
    {
        for (;;) {
            std::unique_ptr<_AsyncStructZip> request;
            {
                std::unique_lock<std::mutex> lock(m_requestMutex);
                // The condition is tested before sleeping and after each wake-up, so a request
                // pushed earlier is not missed and a spurious wake-up does no harm.
                m_sleep.wait(lock, [this] { return m_quit || !m_requests.empty(); });
                if (m_requests.empty())
                    return;  // quit, nothing left
                // The lock ends with this block, so push is not held up while the picture is read
                // and decoded.
                request = std::move(m_requests.front());
                m_requests.pop_front();
            }
            auto result = std::make_unique<_ImageInfoZip>();
            result->request = std::move(request);
            load(*result);
            std::lock_guard<std::mutex> lock(m_resultMutex);
            // Failed loads are queued too; without them inFlight would not get back to 0 and the
            // delivery step would keep running.
            m_results.push_back(std::move(result));
        }
    }

    // Works only on the result it is given, which no other thread can reach yet, so it needs no
    // lock.
    static void load(_ImageInfoZip& result)
    {
        const _AsyncStructZip& request = *result.request;
        if (!formatOfKey(request.key, result.format)) {
            plat::log("unsupported format %s", request.key.c_str());
            return;
        }
        std::vector<unsigned char> data;
        if (!ZipArchive::readEntryAt(request.archivePath, request.key.c_str(), request.password.c_str(), data)
            || !result.image.initWithImageData(data.data(), data.size(), result.format)) {
            plat::log("can not load %s", request.key.c_str());
        }
    }

    std::mutex m_requestMutex;  // guards m_requests and m_quit; m_sleep waits on it
    std::condition_variable m_sleep;
    std::deque<std::unique_ptr<_AsyncStructZip>> m_requests;
    bool m_quit = false;

    // Guards m_results.
    std::mutex m_resultMutex;
    std::deque<std::unique_ptr<_ImageInfoZip>> m_results;

    std::thread m_thread;  // last: starts after the state above exists
};

std::unique_ptr<Loader>& loaderState()
{
    static std::unique_ptr<Loader> loader;
    return loader;
}

// Counts loader shutdowns, so that a step can tell whether the loader it
// started with is still the one running (a new one may sit at the same
// address).
unsigned& loaderShutdowns()
{
    static unsigned count = 0;
    return count;
}

// The delivery step runs as a scheduler callback of this key.
const char kDeliveryKey = 0;
const char* const kDeliveryName = "TextureCacheZip::deliverStep";

// The address of kDeliveryKey and the name together identify the callback, so scheduling,
// unscheduling and isDeliveryScheduled have to use the same pair.
void scheduleDelivery(bool on)
{
    plat::Scheduler& scheduler = plat::Director::getInstance().getScheduler();
    if (on)
        scheduler.schedule(&kDeliveryKey, kDeliveryName, &TextureCacheZip::deliverStep);
    else
        scheduler.unschedule(&kDeliveryKey, kDeliveryName);
}

}  // namespace

plat::Texture2D* TextureCacheZip::addImageInZip(const char* archive, const char* entry, const char* password)
{
    // The archive has to be in the package, but it is read from the writable folder below, so it
    // must have been copied there first.
    if (!archive || !entry || !*entry || !plat::FileUtils::getInstance().existsInPackage(archive))
        return nullptr;
    plat::TextureCache* cache = plat::TextureCache::sharedTextureCache();
    // The key is the entry name alone. Two archives with an entry of the same name share one
    // texture, that of whichever was loaded first.
    if (plat::Texture2D* cached = cache->textureForKey(entry))
        return cached;
    std::vector<unsigned char> data;
    if (!ZipArchive::readEntryAt(plat::FileUtils::getInstance().getWritablePath(archive), entry, password, data))
        return nullptr;
    plat::Image image;
    if (!image.initWithImageData(data.data(), data.size(), formatOfName(entry))) {
        plat::log("cannot make a texture of %s", entry);
        return nullptr;
    }
    plat::Texture2D* texture = cache->addImage(std::move(image), entry);
    if (!texture)
        plat::log("cannot make a texture of %s", entry);
    return texture;
}

void TextureCacheZip::addImageAsyncInZipFile(const char* entry, plat::Object* target, SEL_TextureZip callback,
                                             const char* archive, const char* password)
{
    if (!entry || !*entry || !archive)
        return;
    const std::string key = entry;
    plat::TextureCache* cache = plat::TextureCache::sharedTextureCache();
    // A cached picture is delivered before this function returns, so callers must be ready for the
    // callback during the call itself.
    if (plat::Texture2D* cached = cache->textureForKey(key)) {
        if (target && callback) {
            auto* result = new textureZipStruct(key, cached);
            (target->*callback)(result);
            result->release();
        }
        return;
    }
    if (!plat::FileUtils::getInstance().existsInPackage(archive)) {
        plat::log("zip file %s is not exit.", archive);
        return;
    }

    std::unique_ptr<Loader>& loader = loaderState();
    if (!loader) {
        loader = std::make_unique<Loader>();
        // Purging the texture cache also stops the loader thread.
        cache->addPurgeHook(&TextureCacheZip::shutdownLoader);
    }
    // Only the step from 0 to 1 schedules the delivery; further requests use the one already
    // running.
    if (loader->inFlight == 0)
        scheduleDelivery(true);
    ++loader->inFlight;
    auto request = std::make_unique<_AsyncStructZip>();
    request->key = key;
    request->target = target;
    request->callback = callback;
    request->archivePath = plat::FileUtils::getInstance().getWritablePath(archive);
    request->password = password ? password : "";
    // Keeps the target alive until releaseRequester, even if its other owners let go before the
    // picture is ready.
    if (target)
        target->retain();
    loader->push(std::move(request));
}

// Handles at most one result per call, which spreads the texture creation: three finished pictures
// take three steps.
void TextureCacheZip::deliverStep(float)
{
    Loader* loader = loaderState().get();
    if (!loader)
        return;
    std::unique_ptr<_ImageInfoZip> result = loader->popResult();
    if (!result)
        return;
    _AsyncStructZip& request = *result->request;
    // The callback may shut the loader down, which would leave the local loader pointer dangling;
    // comparing the count afterwards reveals that.
    const unsigned shutdowns = loaderShutdowns();
    // An empty image means a failed load: the requester is released without a callback.
    if (!result->image.isEmpty()) {
        plat::Texture2D* texture =
            plat::TextureCache::sharedTextureCache()->addImage(std::move(result->image), request.key);
        if (texture && request.target && request.callback) {
            auto* delivered = new textureZipStruct(request.key, texture);
            (request.target->*request.callback)(delivered);
            delivered->release();
        }
    }
    // Done before the shutdown check, because a result already taken from the queue is no longer
    // released by the loader's destructor.
    Loader::releaseRequester(request);
    if (loaderShutdowns() != shutdowns)
        return;  // the callback shut the loader down
    // Lowered only after the callback. If the callback queues another request, the count goes from
    // 1 to 2 and back to 1, and the delivery stays scheduled.
    if (--loader->inFlight <= 0) {
        loader->inFlight = 0;
        scheduleDelivery(false);
    }
}

int TextureCacheZip::getRequestsInFlight()
{
    Loader* loader = loaderState().get();
    return loader ? loader->inFlight : 0;
}

bool TextureCacheZip::isDeliveryScheduled()
{
    return plat::Director::getInstance().getScheduler().isScheduled(&kDeliveryKey, kDeliveryName);
}

int TextureCacheZip::getResultsWaiting()
{
    Loader* loader = loaderState().get();
    return loader ? loader->resultsWaiting() : 0;
}

void TextureCacheZip::shutdownLoader()
{
    // Moved out first, so that a request made while the old loader is being destroyed finds no
    // loader and starts a new one.
    std::unique_ptr<Loader> loader = std::move(loaderState());
    if (!loader)
        return;
    ++loaderShutdowns();
    // Unscheduled before the loader is destroyed; doing it afterwards could cancel the delivery of
    // a new loader started meanwhile.
    if (loader->inFlight > 0)
        scheduleDelivery(false);
    // Blocks until the thread has finished its queue. The results left over are dropped without
    // calling their requesters.
    loader.reset();
}
