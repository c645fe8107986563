/*
 * Builds and clears the process-wide state that one fuzz input runs in, and feeds reply bodies to
 * the dispatcher. setUp resets the world, then fills it step by step: package folder, archives,
 * tables, connection, screens, a running scene and last the login answer, which takes the same
 * dispatch path as the fuzzed bytes. The state sits in shared singletons, so setUp has to come
 * before an input's dispatch and tearDown after its last frame.
 */
#include "FuzzWorld.h"

#include "support/ReplyBody.h"
#include "support/TestWorld.h"

#include "Classes/utility/PackageFiles.h"
#include "Classes/utility/TextureCacheZip.h"
#include "app/ScreenRegistry.h"
#include "data/tables/TableLoading.h"
#include "net/GameNetConnect.h"
#include "platform/app/Director.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "screens/ScreenList.h"

#include <google/protobuf/stubs/logging.h>

#include <pthread.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

namespace fuzz_world {

namespace {

// Stands in for pthread_create: it reports the error of a system out of threads and leaves its
// arguments untouched.
int noThread(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)
{
    return EAGAIN;
}

// A missing table or archive would leave every screen without its rows and
// pictures: the target stops at once rather than fuzz a world without them.
void copyOrStop(const char* name)
{
    if (!PackageFiles::copyData(name)) {
        std::fprintf(stderr, "fuzz world: %s cannot be copied from the sample pack %s\n", name, GW_RESPACK_DIR);
        std::abort();
    }
}

}  // namespace

// Each file is read once and kept for the life of the process. A map does not move its entries, so
// the returned reference stays good while other names are added. A missing file is remembered as
// empty too.
const std::string& corpusReply(const std::string& name)
{
    static std::map<std::string, std::string> read;
    auto found = read.find(name);
    if (found == read.end()) {
        std::ifstream in(std::string(GW_REPLY_CORPUS_DIR) + "/" + name, std::ios::binary);
        found = read.emplace(name, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()))
                    .first;
    }
    return found->second;
}

void dispatch(const std::uint8_t* data, std::size_t size)
{
    testing_support::dispatchReply(std::string(reinterpret_cast<const char*>(data), size),
                                   GameNetConnect::sharedGameNetConnect()->getCipherKey());
}

void dispatch(const std::string& reply)
{
    dispatch(reinterpret_cast<const std::uint8_t*>(reply.data()), reply.size());
}

void setUp()
{
    // The static initializer runs once per process; a null handler silences protobuf's own
    // messages about malformed input.
    static const bool quiet = (google::protobuf::SetLogHandler(nullptr), true);
    (void)quiet;
    resetTestWorld();
    plat::setLogSink([](const std::string&) { });
    plat::FileUtils::getInstance().setPackageFolder(GW_RESPACK_DIR);
    for (const char* archive : { "data.zip", "sbg.zip", "headicon.zip", "itemicon.zip", "monpic.zip", "gachabg.zip" })
        copyOrStop(archive);
    // Zero loaded tables counts as a failure, just like a negative result.
    if (loadTablesFromArchive("data.zip") <= 0) {
        std::fprintf(stderr, "fuzz world: the tables of data.zip cannot be loaded\n");
        std::abort();
    }
    GameNetConnect* net = GameNetConnect::sharedGameNetConnect();
    // Set before the login answer and the frames below, since either could lead the client to
    // start a request.
    net->setThreadStarter(noThread);
    net->setServerUrl("127.0.0.1");
    net->setServerPort(1);
    registerAllScreens(ScreenRegistry::shared());
    // The home screen decodes its sprite sheets whenever it opens, a tenth of
    // a second under the sanitizers; a plain layer stands in for it.
    ScreenRegistry::shared().mainMenu = []() -> plat::Layer* { return plat::Layer::create(); };
    // A scene has to be running before the login answer is dispatched and the director steps.
    plat::Director::getInstance().runWithScene(plat::Scene::create());
    dispatch(corpusReply("login_game"));
    plat::Director::getInstance().step(kFrame);
}

void tearDown()
{
    TextureCacheZip::shutdownLoader();
    plat::AutoreleasePool::getInstance().drain();
}

}  // namespace fuzz_world
