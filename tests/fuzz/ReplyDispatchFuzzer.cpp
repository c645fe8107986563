// libFuzzer target for the reply dispatcher: the bytes are the body of one
// reply frame (a serialized protocol_block), enciphered as the transport
// hands it over and given to GameParseNavigation::ParseRevResult. The sample
// pack is the package folder and its tables are loaded, so notices find
// their texts and records their rows; a scene runs and every screen is
// registered, so pop boxes and the screens a reply opens come up over the
// next frames. No request it sends leaves the process: worker threads never
// start. Each input starts from the tests' reset world.

#include "support/TestWorld.h"

#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "data/tables/TableLoading.h"
#include "net/GameNetConnect.h"
#include "net/GameParseNavigation.h"
#include "net/RC4Encrypt.h"
#include "platform/app/Director.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/scene/Scene.h"
#include "screens/ScreenList.h"

#include <google/protobuf/stubs/logging.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

int noThread(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)
{
    return EAGAIN;
}

void setUpWorld()
{
    static const bool quiet = (google::protobuf::SetLogHandler(nullptr), true);
    (void)quiet;
    resetTestWorld();
    plat::setLogSink([](const std::string&) { });
    plat::FileUtils::getInstance().setPackageFolder(GW_RESPACK_DIR);
    loadTablesFromArchive();
    GameNetConnect* net = GameNetConnect::sharedGameNetConnect();
    net->setThreadStarter(noThread);
    net->setServerUrl("127.0.0.1");
    net->setServerPort(1);
    registerAllScreens(ScreenRegistry::shared());
    plat::Director::getInstance().runWithScene(plat::Scene::create());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    setUpWorld();
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    scenes->showLoading();
    scenes->canNotTouch();

    std::string body(size + 1, '\0');
    RC4Encrypt::rc4(GameNetConnect::sharedGameNetConnect()->getCipherKey(), data, static_cast<int>(size),
                    reinterpret_cast<unsigned char*>(body.data()));
    GameParseNavigation::shareGameParseNavigation()->ParseRevResult(body.data(), static_cast<int>(size));
    for (int frame = 0; frame < 3; ++frame)
        plat::Director::getInstance().step(kFrame);
    plat::AutoreleasePool::getInstance().drain();
    return 0;
}
