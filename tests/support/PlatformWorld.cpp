/*
 * Puts the process-wide singletons of the platform layer back to a known state, so that a test
 * does not depend on what ran before it. The reset first lets go of autoreleased objects, then
 * clears hooks, input handlers, scenes, network, audio and caches, and at the end points the file
 * layer at an emptied scratch folder.
 */
#include "support/TestWorld.h"

#include "BuildConfig.h"
#include "platform/app/Director.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/files/FileUtils.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/graphics/TextureCache.h"
#include "platform/host/HostBridge.h"
#include "platform/host/MessageBox.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/network/HttpClient.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/TextMetrics.h"
#include "platform/textinput/IMEDispatcher.h"
#include "support/ScratchFolder.h"

#include <filesystem>
#include <system_error>

namespace {

// The writable folder of the tests: one scratch folder per process, emptied
// at every reset, so that no test writes into the user's data folder and no
// test reads what another wrote.
const std::string& writableFolder()
{
    // Made on the first call and kept until the process ends, so the returned reference stays
    // valid and every reset uses the same folder.
    static const testing_support::ScratchFolder folder;
    return folder.path();
}

void emptyFolder(const std::string& path)
{
    std::error_code error;
    // Only the entries are removed; the folder itself stays, since its path is used again. Errors
    // from remove_all go into the error code, which nobody reads, so a file that cannot be deleted
    // does not fail the reset here.
    for (const auto& entry : std::filesystem::directory_iterator(path, error))
        std::filesystem::remove_all(entry.path(), error);
}

// lrand48's state before any srand48 call: what srand48(0x1234ABCD) sets.
constexpr long kUnseededRandom = 0x1234ABCD;

}  // namespace

void resetPlatformWorld()
{
    plat::AutoreleasePool::getInstance().drain();

    plat::setLogSink(nullptr);
    plat::setLogDiscarded(false);
    plat::Clock::setTimeSource(nullptr);
    // A fixed seed gives each test the same random sequence, whatever numbers earlier tests drew.
    plat::Random::seed(kUnseededRandom);
    plat::MessageBox::setHandler(nullptr);

    plat::TouchDispatcher& touches = plat::TouchDispatcher::getInstance();
    touches.cancelAllTouches();
    touches.removeAllHandlers();
    plat::KeypadDispatcher::getInstance().removeAllHandlers();
    plat::IMEDispatcher& ime = plat::IMEDispatcher::getInstance();
    // There may be no attached delegate, and then there is nothing to detach.
    if (plat::IMEDelegate* attached = ime.getAttachedDelegate())
        ime.forceDetach(attached);
    // Scenes, scheduled callbacks and running actions.
    plat::Director::getInstance().reset();

    plat::HttpClient& http = plat::HttpClient::getInstance();
    http.cancelAll();
    http.setTimeouts(BuildConfig::kHttpConnectTimeoutMs, BuildConfig::kHttpTotalTimeoutMs);
    http.setMaxResponseBytes(static_cast<std::size_t>(BuildConfig::kFrameCap));
    plat::HostBridge::getInstance().reset();
    plat::AudioEngine::getInstance().reset();
    plat::AudioEngine::getInstance().setRecording(true);

    plat::SpriteFrameCache::purgeSharedSpriteFrameCache();
    plat::TextureCache::purgeSharedTextureCache();
    plat::TextMetrics::setOverride(nullptr);
    plat::TextMetrics::clearFontCache();

    plat::FileUtils& files = plat::FileUtils::getInstance();
    files.setPackageFolder("");
    files.setAppName("grailwick");
    plat::FileUtils::setBeforeRenameHook(nullptr);
    // Emptied before the file layer is pointed at it again, so the next test starts without saved
    // files.
    emptyFolder(writableFolder());
    files.setWritableFolder(writableFolder());
    plat::SettingsStore::getInstance().setFolder("");

    // The steps above may autorelease objects of their own; this second drain keeps them from
    // reaching the next test.
    plat::AutoreleasePool::getInstance().drain();
}
