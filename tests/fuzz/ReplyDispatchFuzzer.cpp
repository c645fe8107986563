// libFuzzer target for the reply dispatcher: the bytes are the body of one
// reply frame (a serialized protocol_block), enciphered as the transport
// hands it over and given to GameParseNavigation::ParseRevResult. The sample
// pack is the package folder and its tables are loaded, so notices find
// their texts and records their rows; a scene runs and every screen is
// registered (the home screen as a plain layer), so pop boxes and the
// screens a reply opens come up over the next frames. No request it sends leaves the process: worker threads never
// start. Each input starts from the tests' reset world with the returning
// player logged in (the game login's answer of the corpus), as most answers
// come to a player who holds cards, items and friends.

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
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "screens/ScreenList.h"

#include <google/protobuf/stubs/logging.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

int noThread(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)
{
    return EAGAIN;
}

// The answer as the transport hands it to the dispatcher.
void dispatch(const std::uint8_t* data, std::size_t size)
{
    std::string body(size + 1, '\0');
    RC4Encrypt::rc4(GameNetConnect::sharedGameNetConnect()->getCipherKey(), data, static_cast<int>(size),
                    reinterpret_cast<unsigned char*>(body.data()));
    GameParseNavigation::shareGameParseNavigation()->ParseRevResult(body.data(), static_cast<int>(size));
}

const std::string& gameLogin()
{
    static const std::string answer = [] {
        std::ifstream in(GW_REPLY_CORPUS_DIR "/login_game", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return answer;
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
    // The home screen decodes its sprite sheets whenever it opens, a tenth of
    // a second under the sanitizers; a plain layer stands in for it.
    ScreenRegistry::shared().mainMenu = []() -> plat::Layer* { return plat::Layer::create(); };
    plat::Director::getInstance().runWithScene(plat::Scene::create());
    const std::string& login = gameLogin();
    dispatch(reinterpret_cast<const std::uint8_t*>(login.data()), login.size());
    plat::Director::getInstance().step(kFrame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    setUpWorld();
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    scenes->showLoading();
    scenes->canNotTouch();

    dispatch(data, size);
    for (int frame = 0; frame < 3; ++frame)
        plat::Director::getInstance().step(kFrame);
    plat::AutoreleasePool::getInstance().drain();
    return 0;
}
