// The records' dictionary: filling it with uid keys (as a card list reply
// does) and reading every key back, beside a plain hash map of the same
// keys to retained objects.
#include "BenchSupport.h"

#include "platform/base/AutoreleasePool.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Builds distinct decimal keys spaced seven apart: a count of 3 gives 1000000, 1000007 and
// 1000014.
std::vector<std::string> uidKeys(int count)
{
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(std::to_string(1000000 + i * 7));
    return keys;
}

void DictionaryFill(benchmark::State& state)
{
    const std::vector<std::string> keys = uidKeys(static_cast<int>(state.range(0)));
    // One value serves all the keys, so creating objects stays out of the measured time.
    plat::RefPtr<plat::Object> value(plat::String::create("card"));
    for (auto _ : state) {
        plat::RefPtr<plat::Dictionary> cards(plat::Dictionary::create());
        for (const std::string& key : keys)
            cards->setObject(value.get(), key);
        for (const std::string& key : keys)
            benchmark::DoNotOptimize(cards->objectForKey(key));
        // Whatever the pass left in the pool is released here, inside the measured time; otherwise
        // it would pile up from pass to pass.
        plat::AutoreleasePool::getInstance().drain();
    }
    // One item stands for a key's whole trip, one store and one lookup, and the baseline counts
    // the same way.
    bench::countItems(state, state.range(0));
}
BENCHMARK(DictionaryFill)->Apply(bench::scalingSizes);

void DictionaryFill_Baseline(benchmark::State& state)
{
    const std::vector<std::string> keys = uidKeys(static_cast<int>(state.range(0)));
    plat::RefPtr<plat::Object> value(plat::String::create("card"));
    for (auto _ : state) {
        std::unordered_map<std::string, plat::RefPtr<plat::Object>> cards;
        // Each entry gets its own copy of the RefPtr, so the map holds a reference per key.
        for (const std::string& key : keys)
            cards.emplace(key, value);
        // The result of find is used without an end check because every key was inserted just
        // above.
        for (const std::string& key : keys)
            benchmark::DoNotOptimize(cards.find(key)->second.get());
    }
    bench::countItems(state, state.range(0));
}
BENCHMARK(DictionaryFill_Baseline)->Apply(bench::scalingSizes);

}  // namespace
