/*
 * Tests TextureCacheZip, which loads pictures from zip archives on a loader thread and hands them
 * to a requester on the main thread, at most one per frame. The fixture writes the archives, and a
 * Requester records each callback with its thread and frame. waitFor lets the loader run while no
 * frame is stepped, frame() takes one main loop step, and stepUntilIdle combines both until no
 * request is left. The request counts and the texture cache are shared by the whole process, so
 * TearDown purges the cache, which also stops the loader.
 */
#include "Classes/utility/TextureCacheZip.h"

#include "Classes/utility/UnzipFile.h"
#include "Classes/utility/textureZipStruct.h"
#include "platform/app/Director.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Log.h"
#include "platform/base/RefPtr.h"
#include "platform/files/FileUtils.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextureCache.h"
#include "support/PictureBytes.h"
#include "support/ScratchFolder.h"
#include "support/ZipFixture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

const char* const kPassword = "fixturepass123";

using testing_support::jpegBytes;
using testing_support::pngBytes;

// A screen that asked for a picture: records what it was handed.
class Requester : public plat::Object {
public:
    // Keeps its own copy of the name and a counted reference to the texture, so both can be
    // examined after the callback has returned and even after the cache is purged.
    struct Delivery {
        std::string filename;
        plat::RefPtr<plat::Texture2D> texture;
        std::thread::id thread;
        int frame;
    };

    explicit Requester(const int* frame)
        : m_frame(frame)
    {
    }

    void onLoaded(textureZipStruct* loaded)
    {
        // The frame is read through the pointer at this moment, so the delivery carries the number
        // of the step it came in.
        deliveries.push_back({loaded->get_Filename()->getString(), loaded->get_Texture(),
                              std::this_thread::get_id(), *m_frame});
        // exchange empties the member before the function runs, so a further delivery caused by
        // that function does not run it again.
        if (then)
            std::exchange(then, nullptr)();
    }

    std::vector<Delivery> deliveries;
    // Run once, inside the next callback.
    std::function<void()> then;

private:
    const int* m_frame;
};

class TextureCacheZipTest : public WorldTest {
protected:
    void SetUp() override
    {
        plat::setLogSink([this](const std::string& line) {
            // Log lines can come from the loader thread as well as the main one, so the vector is
            // written under the lock that logged() takes to read it.
            std::lock_guard<std::mutex> lock(m_logMutex);
            m_logLines.push_back(line);
        });
        plat::FileUtils::getInstance().setPackageFolder(m_package.path());
        plat::FileUtils::getInstance().setWritableFolder(m_writable.path());
        // mon1_1.gif holds good PNG bytes, so only its name can get it refused, while broken.png
        // has a supported name and bytes that do not decode. The tests can thus tell the two
        // failures apart.
        const std::vector<gwtest::ZipEntry> entries = {
            {"mon1_1.png", pngBytes(8, 12), kPassword, false},
            {"mon2_1.png", pngBytes(6, 6), kPassword, false},
            {"mon3_1.png", pngBytes(5, 7), kPassword, false},
            {"mon4_1.jpg", jpegBytes(16, 8), kPassword, false},
            {"mon1_1.gif", pngBytes(2, 2), kPassword, false},
            {"broken.png", "these bytes are no picture", kPassword, false},
        };
        ASSERT_TRUE(gwtest::writeZip(m_package.file("monpic.zip"), entries));
        ASSERT_TRUE(gwtest::writeZip(m_writable.file("monpic.zip"), entries));
        m_main = std::this_thread::get_id();
    }
    void TearDown() override
    {
        // Drops whatever a test left in flight, so no request still holds a requester when the
        // fixture's members are destroyed.
        plat::TextureCache::purgeSharedTextureCache();
        EXPECT_FALSE(TextureCacheZip::isDeliveryScheduled());
        WorldTest::TearDown();
    }

    Requester* makeRequester()
    {
        // adopt takes over the reference the object is created with instead of adding one. A
        // requester therefore stands at 1 when idle and at 2 with one request in flight, the
        // numbers the tests compare with.
        m_requesters.emplace_back(plat::adopt, new Requester(&m_frame));
        return m_requesters.back().get();
    }

    void request(const char* entry, Requester* requester, const char* archive = "monpic.zip")
    {
        TextureCacheZip::addImageAsyncInZipFile(entry, requester, &Requester::onLoaded, archive, kPassword);
    }


    // One frame of the main loop: the scheduler, then the autorelease pool.
    void frame()
    {
        // Counted before the step, so a delivery in the first frame is recorded as frame 1.
        ++m_frame;
        plat::Director::getInstance().stepFrame();
    }

    // Waits for the loader thread until `done`, without stepping frames;
    // fails after a generous bound.
    bool waitFor(const std::function<bool()>& done)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::yield();
        }
        return true;
    }

    // Steps frames until nothing is in flight; false if that never happens.
    bool stepUntilIdle(int maxFrames = 100000)
    {
        for (int i = 0; i < maxFrames && TextureCacheZip::getRequestsInFlight() > 0; ++i) {
            // With no result ready, a frame would have nothing to deliver, so the loader thread is
            // offered the processor first.
            if (TextureCacheZip::getResultsWaiting() == 0)
                std::this_thread::yield();
            frame();
        }
        return TextureCacheZip::getRequestsInFlight() == 0;
    }

    bool logged(const std::string& part)
    {
        std::lock_guard<std::mutex> lock(m_logMutex);
        for (const std::string& line : m_logLines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    testing_support::ScratchFolder m_package;
    testing_support::ScratchFolder m_writable;
    std::vector<plat::RefPtr<Requester>> m_requesters;
    std::thread::id m_main;
    int m_frame = 0;

private:
    std::mutex m_logMutex;
    std::vector<std::string> m_logLines;
};

TEST_F(TextureCacheZipTest, CallbackComesOnTheMainThreadInAFrameStep)
{
    Requester* requester = makeRequester();
    request("mon1_1.png", requester);
    EXPECT_EQ(requester->getReferenceCount(), 2u) << "retained while in flight";
    EXPECT_EQ(TextureCacheZip::getRequestsInFlight(), 1);
    EXPECT_TRUE(TextureCacheZip::isDeliveryScheduled());
    // Waiting without frames separates loading from delivery: the result is ready, yet the
    // requester must not have been called.
    ASSERT_TRUE(waitFor([] { return TextureCacheZip::getResultsWaiting() == 1; }));
    EXPECT_TRUE(requester->deliveries.empty()) << "nothing is delivered between frames";

    frame();
    ASSERT_EQ(requester->deliveries.size(), 1u);
    const Requester::Delivery& delivery = requester->deliveries[0];
    EXPECT_EQ(delivery.filename, "mon1_1.png");
    EXPECT_EQ(delivery.thread, m_main);
    ASSERT_NE(delivery.texture, nullptr);
    EXPECT_EQ(delivery.texture->getPixelsWide(), 8);
    // The cache key is the entry name alone, without the archive's name.
    EXPECT_EQ(plat::TextureCache::sharedTextureCache()->textureForKey("mon1_1.png"), delivery.texture.get());
    EXPECT_EQ(requester->getReferenceCount(), 1u);
    EXPECT_EQ(TextureCacheZip::getRequestsInFlight(), 0);
    EXPECT_FALSE(TextureCacheZip::isDeliveryScheduled());
}

TEST_F(TextureCacheZipTest, AtMostOnePictureIsDeliveredAFrame)
{
    Requester* requester = makeRequester();
    for (const char* entry : {"mon1_1.png", "mon2_1.png", "mon3_1.png", "mon4_1.jpg"})
        request(entry, requester);
    // All four results are ready before the first frame, so the pace seen below comes from the
    // limit per frame and not from the speed of the loader.
    ASSERT_TRUE(waitFor([] { return TextureCacheZip::getResultsWaiting() == 4; }));
    for (std::size_t expected = 1; expected <= 4; ++expected) {
        frame();
        EXPECT_EQ(requester->deliveries.size(), expected);
    }
    // One frame more than there are pictures, to show that nothing is delivered twice.
    frame();
    ASSERT_EQ(requester->deliveries.size(), 4u);
    const char* order[] = {"mon1_1.png", "mon2_1.png", "mon3_1.png", "mon4_1.jpg"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(requester->deliveries[i].filename, order[i]) << "delivered in request order";
        EXPECT_EQ(requester->deliveries[i].frame, i + 1);
    }
    EXPECT_EQ(requester->deliveries[3].texture->getPixelsWide(), 16) << "the JPEG decoded too";
}

TEST_F(TextureCacheZipTest, DuplicateRequestsAreBothAnsweredAndTheSecondStays)
{
    Requester* first = makeRequester();
    Requester* second = makeRequester();
    request("mon2_1.png", first);
    // No frame has been stepped since the first request, so its picture is not in the cache yet
    // and this one is queued too.
    request("mon2_1.png", second);
    EXPECT_EQ(TextureCacheZip::getRequestsInFlight(), 2);
    ASSERT_TRUE(stepUntilIdle());
    ASSERT_EQ(first->deliveries.size(), 1u);
    ASSERT_EQ(second->deliveries.size(), 1u);
    // Both deliveries hold a reference, so both textures are still alive and different addresses
    // really mean different objects.
    EXPECT_NE(first->deliveries[0].texture.get(), second->deliveries[0].texture.get()) << "decoded twice";
    EXPECT_EQ(plat::TextureCache::sharedTextureCache()->textureForKey("mon2_1.png"),
              second->deliveries[0].texture.get());
}

TEST_F(TextureCacheZipTest, DroppedRequestReleasesItsRequesterAndStopsTheCount)
{
    struct Row {
        const char* what;
        const char* entry;
        const char* logLine;
    };
    const std::vector<Row> rows = {
        {"unsupported name", "mon1_1.gif", "unsupported format mon1_1.gif"},
        {"undecodable entry", "broken.png", "can not load broken.png"},
        {"missing entry", "mon9_9.png", "can not load mon9_9.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Requester* requester = makeRequester();
        request(row.entry, requester);
        // Even an unsupported name is first accepted and retained; it is dropped later, during the
        // steps that follow.
        EXPECT_EQ(requester->getReferenceCount(), 2u);
        ASSERT_TRUE(stepUntilIdle());
        EXPECT_TRUE(requester->deliveries.empty());
        EXPECT_EQ(requester->getReferenceCount(), 1u);
        EXPECT_EQ(TextureCacheZip::getRequestsInFlight(), 0);
        EXPECT_FALSE(TextureCacheZip::isDeliveryScheduled()) << "the delivery step stopped";
        EXPECT_TRUE(logged(row.logLine));
        EXPECT_EQ(plat::TextureCache::sharedTextureCache()->textureForKey(row.entry), nullptr);
    }
    // A good request after the dropped ones still goes through.
    Requester* requester = makeRequester();
    request("mon3_1.png", requester);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(requester->deliveries.size(), 1u);
}

TEST_F(TextureCacheZipTest, CachedPictureIsHandedOverAtOnce)
{
    // Loads the picture directly on this thread and leaves it in the cache, so the request below
    // finds it there.
    plat::Texture2D* texture = UnzipFile::addImage("monpic.zip", "mon3_1.png", kPassword);
    ASSERT_NE(texture, nullptr);
    Requester* requester = makeRequester();
    request("mon3_1.png", requester);
    // The callback has already run inside request(), so nothing was counted as in flight and no
    // reference is left over.
    ASSERT_EQ(requester->deliveries.size(), 1u) << "no frame needed";
    EXPECT_EQ(requester->deliveries[0].texture.get(), texture);
    EXPECT_EQ(TextureCacheZip::getRequestsInFlight(), 0);
    EXPECT_EQ(requester->getReferenceCount(), 1u);
}

TEST_F(TextureCacheZipTest, ArchiveMissingFromThePackageGetsNoCallback)
{
    Requester* requester = makeRequester();
    // A missing archive is refused within the call itself: the log line and the untouched counts
    // are checked before any frame is stepped.
    request("mon1_1.png", requester, "absent.zip");
    EXPECT_TRUE(logged("zip file absent.zip is not exit."));
    EXPECT_EQ(TextureCacheZip::getRequestsInFlight(), 0);
    EXPECT_FALSE(TextureCacheZip::isDeliveryScheduled());
    EXPECT_EQ(requester->getReferenceCount(), 1u);
    frame();
    EXPECT_TRUE(requester->deliveries.empty());
}

TEST_F(TextureCacheZipTest, PurgingTheCacheStopsTheLoaderCleanly)
{
    Requester* requester = makeRequester();
    // Alternates two pictures, three requests for each, so that work is still queued when the
    // cache is purged.
    for (int i = 0; i < 6; ++i)
        request(i % 2 ? "mon1_1.png" : "mon4_1.jpg", requester);
    frame();
    plat::TextureCache::purgeSharedTextureCache();
    EXPECT_EQ(TextureCacheZip::getRequestsInFlight(), 0);
    EXPECT_FALSE(TextureCacheZip::isDeliveryScheduled());
    EXPECT_EQ(requester->getReferenceCount(), 1u) << "every request let its requester go";
    std::size_t delivered = requester->deliveries.size();
    // Whether the single frame delivered a picture depends on how far the loader had come, so the
    // count is bounded here and not fixed.
    EXPECT_LE(delivered, 1u);
    frame();
    EXPECT_EQ(requester->deliveries.size(), delivered) << "nothing arrives after the stop";

    // The next request starts a new loader.
    request("mon2_1.png", requester);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(requester->deliveries.size(), delivered + 1);
}

TEST_F(TextureCacheZipTest, CallbackMayStopTheLoaderAndAskAgain)
{
    Requester* requester = makeRequester();
    // Runs inside the delivery of mon1_1.png, so the loader is stopped and started again from
    // within its own delivery step.
    requester->then = [&] {
        plat::TextureCache::purgeSharedTextureCache();
        request("mon3_1.png", requester);
    };
    request("mon1_1.png", requester);
    request("mon2_1.png", requester);  // dropped by the stop
    ASSERT_TRUE(stepUntilIdle());
    // Of the three requests, mon1_1.png and the one made after the stop arrive; mon2_1.png went
    // with the old loader.
    ASSERT_EQ(requester->deliveries.size(), 2u);
    EXPECT_EQ(requester->deliveries[0].filename, "mon1_1.png");
    EXPECT_EQ(requester->deliveries[1].filename, "mon3_1.png");
    EXPECT_FALSE(TextureCacheZip::isDeliveryScheduled());
    EXPECT_EQ(requester->getReferenceCount(), 1u);
}

}  // namespace
