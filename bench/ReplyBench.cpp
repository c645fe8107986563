// Reply dispatch: GameParseNavigation::ParseRevResult on one enciphered
// reply of the local test server (the fuzz corpus holds every answer it
// writes), beside its floor, the same bytes deciphered and parsed into a
// protocol_block and nothing more. Each reply comes to the returning player
// logged in, with the loading overlay and the touch blocker up as a request
// leaves them; the screens are stand-ins that cost nothing to open, so the
// figure is the dispatcher's own and the data it fills. Log lines are off, as
// in a host that keeps none. `allocs` counts the operator-new calls of one
// dispatch.
#include "BenchSupport.h"
#include "support/RecordingScreens.h"
#include "support/ReplyBody.h"

#include "Classes/utility/PackageFiles.h"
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

#include "protocol_block.pb.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long> s_allocations{ 0 };

}  // namespace

// Counts every allocation of the benchmark binary (one relaxed increment).
// Kept out of line so that no caller sees the malloc and free inside.
__attribute__((noinline)) void* operator new(std::size_t size)
{
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

__attribute__((noinline)) void operator delete(void* block) noexcept
{
    std::free(block);
}

__attribute__((noinline)) void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace {

int noThread(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)
{
    return EAGAIN;
}

std::string corpusReply(const char* name)
{
    std::ifstream in(std::string(GW_SOURCE_DIR "/tests/fuzz/corpus/replydispatch/") + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The reply as the transport hands it over.
std::string enciphered(const std::string& plain)
{
    return testing_support::pumpedBody(plain, GameNetConnect::sharedGameNetConnect()->getCipherKey());
}

void dispatch(const std::string& body)
{
    GameParseNavigation::shareGameParseNavigation()->ParseRevResult(body.data(),
                                                                    static_cast<int>(body.size() - 1));
}

// The tables and folders once for the run; then, for each benchmark (the
// home screen's may have run between), stand-in screens on a fresh scene and
// the returning player logged in. False without the pack.
bool setUpWorld()
{
    static const bool tables = [] {
        plat::FileUtils& files = plat::FileUtils::getInstance();
        files.setPackageFolder(GW_RESPACK_DIR "/");
        files.setWritableFolder(bench::scratchFolder());
        if (bench::scratchFolder().empty() || !PackageFiles::copyData("data.zip") || loadTablesFromArchive() <= 0)
            return false;
        GameNetConnect* net = GameNetConnect::sharedGameNetConnect();
        net->setThreadStarter(noThread);
        net->setServerUrl("127.0.0.1");
        net->setServerPort(1);
        return true;
    }();
    static const std::string login = corpusReply("login_game");
    if (!tables || login.empty())
        return false;
    plat::setLogDiscarded(true);
    ScreenRegistry::shared().clear();
    testing_support::registerSilentScreens(ScreenRegistry::shared());
    plat::Director& director = plat::Director::getInstance();
    director.reset();
    director.runWithScene(plat::Scene::create());
    dispatch(enciphered(login));
    director.step(1.0f / 60.0f);
    plat::AutoreleasePool::getInstance().drain();
    return true;
}

// Time and allocations of `work` alone, `prepare` left out of both: manual
// timing, since pausing the benchmark's clock costs a microsecond a time.
template <class Prepare, class Work>
void measure(benchmark::State& state, std::size_t bytes, Prepare prepare, Work work)
{
    long allocations = 0;
    for (auto _ : state) {
        prepare();
        const long before = s_allocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        allocations = s_allocations.load(std::memory_order_relaxed) - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["bytes"] = static_cast<double>(bytes);
}

void ReplyDispatch(benchmark::State& state, const char* name)
{
    const std::string plain = corpusReply(name);
    if (plain.empty() || !setUpWorld()) {
        state.SkipWithError("no corpus reply or sample pack");
        return;
    }
    const std::string body = enciphered(plain);
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    measure(
        state, plain.size(),
        [&] {
            // What the request left, and what the last reply made, let go.
            plat::AutoreleasePool::getInstance().drain();
            scenes->showLoading();
            scenes->canNotTouch();
        },
        [&] { dispatch(body); });
}

void ReplyDispatch_Baseline(benchmark::State& state, const char* name)
{
    const std::string plain = corpusReply(name);
    if (plain.empty() || !setUpWorld()) {
        state.SkipWithError("no corpus reply or sample pack");
        return;
    }
    const std::string body = enciphered(plain);
    const std::string& key = GameNetConnect::sharedGameNetConnect()->getCipherKey();
    const int length = static_cast<int>(plain.size());
    measure(state, plain.size(), [] {}, [&] {
        std::vector<unsigned char> deciphered(plain.size() + 1, 0);
        RC4Encrypt::rc4(key, reinterpret_cast<const unsigned char*>(body.data()), length, deciphered.data());
        google::protobuf::protocol_block envelope;
        benchmark::DoNotOptimize(envelope.ParseFromArray(deciphered.data(), length));
        benchmark::DoNotOptimize(envelope.type());
    });
}

// Every answer of 200 bytes or more, the largest first.
#define GW_REPLY(kind)                                                                  \
    BENCHMARK_CAPTURE(ReplyDispatch, kind, #kind)->UseManualTime()->Unit(benchmark::kMicrosecond);          \
    BENCHMARK_CAPTURE(ReplyDispatch_Baseline, kind, #kind)->UseManualTime()->Unit(benchmark::kMicrosecond);
GW_REPLY(stage_fight)
GW_REPLY(login_game)
GW_REPLY(pvp_fight)
GW_REPLY(tower_enter)
GW_REPLY(tower_fight)
GW_REPLY(card_sale)
GW_REPLY(card_compose)
GW_REPLY(card_annex)
GW_REPLY(boss_fight)
GW_REPLY(bigbattle_info)
GW_REPLY(top10)
GW_REPLY(mail_list)
GW_REPLY(mall_enter)
GW_REPLY(mainui)
GW_REPLY(boss_enter)
#undef GW_REPLY

}  // namespace
