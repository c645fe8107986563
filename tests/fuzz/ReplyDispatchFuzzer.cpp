// libFuzzer target for the reply dispatcher: the bytes are the body of one
// reply frame (a serialized protocol_block), enciphered as the transport
// hands it over and given to GameParseNavigation::ParseRevResult. Each input
// starts from the fuzz world (FuzzWorld.h): the sample pack's tables loaded,
// every screen registered, the returning player logged in, as most answers
// come to a player who holds cards, items and friends; pop boxes and the
// screens a reply opens come up over the next frames.
//
// The mutator works on the message most of the time (ReplyMutator.h), so the
// dispatcher sees well-formed replies with hostile values; the rest of the
// time, and for inputs that do not parse, libFuzzer mutates the bytes.

#include "FuzzWorld.h"
#include "ReplyMutator.h"

#include "app/SceneMgr.h"
#include "platform/app/Director.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    // GW_FUZZ_RAW=1 mutates bytes only, to compare the coverage of both.
    static const bool raw = std::getenv("GW_FUZZ_RAW") != nullptr;
    if (!raw && std::minstd_rand(seed)() % 4 != 0) {
        if (const std::size_t mutated = reply_mutator::mutateMessage(data, size, maxSize, seed + 1))
            return mutated;
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_world::setUp();
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    scenes->showLoading();
    scenes->canNotTouch();

    fuzz_world::dispatch(data, size);
    for (int frame = 0; frame < 3; ++frame)
        plat::Director::getInstance().step(fuzz_world::kFrame);
    fuzz_world::tearDown();
    return 0;
}
