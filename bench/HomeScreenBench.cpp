// The heaviest screen so far, the home screen on the sample pack: building
// its frame's draw list and drawing it offscreen at 640 x 960 (SDL's
// software renderer), beside the sprite scenes of the renderer's own
// benchmarks. The `commands` counter is the size of the frame's list.
#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "platform/app/Director.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/files/FileUtils.h"
#include "platform/render/Renderer.h"
#include "platform/scene/DrawList.h"
#include "screens/ScreenList.h"
#include "tests/support/SeasonedPlayer.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Opens the home screen of a player past the tutorial, who has seen every
// one-time tip, and steps past its entering fade. False when the pack or a
// scratch folder is missing.
bool openHomeScreen()
{
    // One scratch writable folder for the run (a benchmark function runs
    // several times), removed at exit.
    static char writable[] = "/tmp/gw-bench-home.XXXXXX";
    static const bool made = [] {
        if (!::mkdtemp(writable))
            return false;
        std::atexit([] { std::filesystem::remove_all(writable); });
        return true;
    }();
    if (!made)
        return false;
    plat::FileUtils& files = plat::FileUtils::getInstance();
    files.setPackageFolder(GW_RESPACK_DIR "/");
    files.setWritableFolder(std::string(writable) + "/");
    for (const char* archive : { "sbg.zip", "headicon.zip", "itemicon.zip" })
        if (!PackageFiles::copyData(archive))
            return false;
    testing_support::makeSeasonedHomePlayer();

    plat::Director& director = plat::Director::getInstance();
    director.reset();
    director.setFrameSize(640.0f, 960.0f);
    director.setDesignResolutionSize(640.0f, 960.0f, plat::ResolutionPolicy::ShowAll);
    static bool registered = false;
    if (!registered) {
        registerAllScreens(ScreenRegistry::shared());
        registered = true;
    }
    SceneMgr::goMainMenuUI();
    for (int frame = 0; frame < 60; ++frame)
        director.stepFrame();
    plat::AutoreleasePool::getInstance().drain();
    return director.getRunningScene() != nullptr && !director.getTransition();
}

void HomeScreenFrameBuild(benchmark::State& state)
{
    if (!openHomeScreen()) {
        state.SkipWithError("the home screen did not open");
        return;
    }
    plat::DrawList list;
    for (auto _ : state) {
        list.clear();
        plat::Director::getInstance().drawScene(list);
        benchmark::DoNotOptimize(list.getCommands().data());
    }
    state.counters["commands"] = static_cast<double>(list.getCommands().size());
}
BENCHMARK(HomeScreenFrameBuild)->Unit(benchmark::kMicrosecond);

void HomeScreenDraw(benchmark::State& state)
{
    if (!openHomeScreen()) {
        state.SkipWithError("the home screen did not open");
        return;
    }
    std::unique_ptr<plat::Renderer> renderer = plat::Renderer::createOffscreen(640, 960);
    plat::DrawList list;
    plat::Director::getInstance().drawScene(list);
    renderer->drawFrame(list);  // the uploads, outside the measure
    for (auto _ : state)
        renderer->drawFrame(list);
    state.counters["commands"] = static_cast<double>(list.getCommands().size());
}
BENCHMARK(HomeScreenDraw)->Unit(benchmark::kMillisecond);

}  // namespace
