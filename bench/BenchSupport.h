#pragma once

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

// The sizes every scaling benchmark runs at.
inline void scalingSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(100)->Arg(1000)->Arg(10000);
}

// The sizes of the list screens' benchmarks: a player's cards or pieces of
// equipment, from a few to a large collection.
inline void listSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(100)->Arg(1000)->Arg(5000);
}

// Reports the time per item (`per_item`, seconds) for an iteration that
// handles `items` items; flat costs show the same figure at every size.
inline void countItems(benchmark::State& state, std::int64_t items)
{
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(items),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Bytes handled per iteration, shown as a throughput.
inline void countBytes(benchmark::State& state, std::int64_t bytes)
{
    state.SetBytesProcessed(state.iterations() * bytes);
}

// One scratch writable folder for the run (a benchmark function runs
// several times), removed at exit; with its trailing slash, empty when it
// cannot be made.
inline const std::string& scratchFolder()
{
    static const std::string folder = [] {
        static char pattern[] = "/tmp/gw-bench.XXXXXX";
        if (!::mkdtemp(pattern))
            return std::string();
        std::atexit([] { std::filesystem::remove_all(pattern); });
        return std::string(pattern) + "/";
    }();
    return folder;
}

}  // namespace bench
