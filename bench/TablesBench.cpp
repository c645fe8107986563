// Loading the sixteen static tables of the sample pack from their JSON
// beside a bare jsoncpp parse of the same texts.
#include "BenchSupport.h"

#include "Classes/utility/UnzipFile.h"
#include "GameTables.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Dictionary.h"

#include <json/reader.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The texts are rendered on the first call, in the initializer of a function-local static; later
// calls return the same vector, so both benchmarks parse identical bytes.
const std::vector<std::string>& tableTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> rendered;
        const GameTables tables;
        for (const auto& table : tables.tables())
            rendered.push_back(GameTables::render(table.second));
        return rendered;
    }();
    return texts;
}

std::int64_t totalBytes()
{
    // Counts one pass over the tables, without the terminating zeros that the benchmarks copy
    // along.
    std::int64_t bytes = 0;
    for (const std::string& text : tableTexts())
        bytes += static_cast<std::int64_t>(text.size());
    return bytes;
}

void TablesLoad(benchmark::State& state)
{
    for (auto _ : state) {
        for (const std::string& text : tableTexts()) {
            // JsonToDict takes the buffer over, so each call needs a fresh copy. The extra byte
            // carries the terminating zero, since no length is passed.
            auto buffer = std::make_unique<unsigned char[]>(text.size() + 1);
            std::memcpy(buffer.get(), text.c_str(), text.size() + 1);
            benchmark::DoNotOptimize(UnzipFile::JsonToDict(std::move(buffer)));
        }
        // Drained in every iteration, so that autoreleased objects do not pile up over the run;
        // the cost of releasing them is part of the measured time.
        plat::AutoreleasePool::getInstance().drain();
    }
    bench::countBytes(state, totalBytes());
}
BENCHMARK(TablesLoad);

void TablesLoad_Baseline(benchmark::State& state)
{
    for (auto _ : state) {
        for (const std::string& text : tableTexts()) {
            // The same allocation and copy as in TablesLoad, which keeps that cost out of the
            // difference between the two results.
            auto buffer = std::make_unique<unsigned char[]>(text.size() + 1);
            std::memcpy(buffer.get(), text.c_str(), text.size() + 1);
            const char* begin = reinterpret_cast<const char*>(buffer.get());
            Json::CharReaderBuilder builder;
            std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
            Json::Value root;
            std::string errors;
            benchmark::DoNotOptimize(reader->parse(begin, begin + text.size(), &root, &errors));
        }
    }
    bench::countBytes(state, totalBytes());
}
BENCHMARK(TablesLoad_Baseline);

}  // namespace
