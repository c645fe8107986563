// The fight-log reader beside a plain single-pass reader of the same format
// that checks the same rules and keeps the values in flat containers.
#include "BenchSupport.h"

#include "data/fight/BattleMgr.h"
#include "platform/base/AutoreleasePool.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A player-against-player log of `rounds` blocks: six troop fields (combos),
// 30-value card lists, two action records per block.
std::string makeLog(int rounds)
{
    std::string text = "1,50026,53480,53480|26,5,1160,100,5000,116,12,2000,600,20000,9,4,900,90,9000,"
                       "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0|82,85|2,50026,42850,42850|26,5,1160,100,5000,"
                       "116,9,1900,500,19000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0|82##";
    // The two counters start from the hit points in the opening fields above, 53480 and 42850.
    // Even after 200 rounds they are still positive, at 36880 and 23450.
    int hp1 = 53480;
    int hp2 = 42850;
    for (int r = 1; r <= rounds; ++r) {
        hp2 -= 97;
        // Each record has eight values and ends with both hit points, in an order that follows the
        // second value. Round 1 gives 1,1,26,26,0,97,53480,42753 and then
        // 1,2,116,0,0,83,42753,53397.
        text += std::to_string(r) + ",1,26,26,0,97," + std::to_string(hp1) + "," + std::to_string(hp2) + "|";
        hp1 -= 83;
        text += std::to_string(r) + ",2,116,0,0,83," + std::to_string(hp2) + "," + std::to_string(hp1) + "|";
    }
    return text;
}

void FightLogRead(benchmark::State& state)
{
    const std::string text = makeLog(static_cast<int>(state.range(0)));
    BattleMgr* mgr = BattleMgr::shareBattleMgr();
    for (auto _ : state) {
        // The manager is one shared object, so each pass prepares it again before it parses.
        mgr->initForPlayer();
        const bool parsed = mgr->parseLog(text);
        benchmark::DoNotOptimize(parsed);
        plat::AutoreleasePool::getInstance().drain();
    }
    // The shared manager outlives this benchmark, so the last pass's log is cleared here, and the
    // drain after it releases what is left in the pool.
    mgr->clearData();
    plat::AutoreleasePool::getInstance().drain();
    bench::countBytes(state, static_cast<std::int64_t>(text.size()));
}
BENCHMARK(FightLogRead)->Arg(20)->Arg(200);

// --- The baseline: one pass over the text ------------------------------------------

struct PlainSide {
    std::array<int, 4> header {};
    std::vector<int> cards;
    // Stays empty for a log of four opening fields, which carries no combos.
    std::vector<int> combos;
};

struct PlainLog {
    PlainSide player1;
    PlainSide player2;
    std::vector<std::array<int, 8>> records;
};

// Reads a whole decimal int (optional sign) at `at`, stopping at a separator.
bool readNumber(std::string_view text, std::size_t& at, int& value)
{
    bool negative = false;
    // The bound is tested before the character is read, so an empty rest of the text is fine.
    // Either sign is consumed, but only a minus sets the flag.
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    const std::size_t start = at;
    long long result = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        result = result * 10 + (text[at++] - '0');
        // Checking after every digit keeps result small enough that the next multiplication cannot
        // overflow. The limit is one above the largest int so that -2147483648 can still be read;
        // the test below turns down the same digits without a minus.
        if (result > 2147483648LL)
            return false;
    }
    // If at has not moved past start there was no digit, as with an empty field or a lone sign. On
    // failure at may already have advanced, so callers give up rather than try again.
    if (at == start || (!negative && result > 2147483647LL))
        return false;
    value = static_cast<int>(negative ? -result : result);
    return true;
}

// The values of one field (up to the next '|' or '#'), comma-separated.
bool readField(std::string_view text, std::size_t& at, std::vector<int>& values)
{
    // The caller reuses one vector for all fields, so the values of the previous field must go
    // first.
    values.clear();
    while (true) {
        int value = 0;
        // A number is required at the start and after every comma, so an empty field or a trailing
        // comma fails.
        if (!readNumber(text, at, value))
            return false;
        values.push_back(value);
        if (at < text.size() && text[at] == ',') {
            ++at;
            continue;
        }
        // The field ends at the first character that is not a comma, and that character is left
        // for the caller. In 12x the field reads as 12, and the next call fails on the x.
        return true;
    }
}

bool skipSeparators(std::string_view text, std::size_t& at, char separator)
{
    // A run of separators counts as one, so ## passes as a single break; the result is false when
    // there was none at all.
    const std::size_t start = at;
    while (at < text.size() && text[at] == separator)
        ++at;
    return at > start;
}

bool readPlain(std::string_view text, PlainLog& log)
{
    std::size_t at = 0;
    std::vector<int> values;
    std::vector<std::vector<int>> fields;
    // Each round either fails or consumes at least one digit, so the loop cannot stall.
    while (at < text.size() && text[at] != '#') {
        if (!readField(text, at, values))
            return false;
        fields.push_back(values);
        skipSeparators(text, at, '|');
    }
    // A side has a header and a card list, plus a combo field in the longer form. The second side
    // therefore starts at field 2 of four or field 3 of six.
    if (fields.size() != 4 && fields.size() != 6)
        return false;
    const bool combos = fields.size() == 6;
    auto side = [&](std::size_t first, PlainSide& out) {
        // The length is checked before the copy of four values; further header values are ignored.
        if (fields[first].size() < 4)
            return false;
        std::copy(fields[first].begin(), fields[first].begin() + 4, out.header.begin());
        out.cards = fields[first + 1];
        if (out.cards.size() != 12 && out.cards.size() != 30)
            return false;
        if (combos)
            out.combos = fields[first + 2];
        return true;
    };
    if (!side(0, log.player1) || !side(combos ? 3 : 2, log.player2))
        return false;
    if (!skipSeparators(text, at, '#'))
        return false;
    while (at < text.size()) {
        // Values after the eighth are ignored, while a shorter record rejects the whole log.
        if (!readField(text, at, values) || values.size() < 8)
            return false;
        std::array<int, 8> record;
        std::copy(values.begin(), values.begin() + 8, record.begin());
        log.records.push_back(record);
        skipSeparators(text, at, '|');
    }
    // A log whose opening fields are sound but which has no records counts as unreadable.
    return !log.records.empty();
}

void FightLogRead_Baseline(benchmark::State& state)
{
    const std::string text = makeLog(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The log is built inside the loop, so growing and freeing its vectors is part of the
        // measured time.
        PlainLog log;
        const bool parsed = readPlain(text, log);
        benchmark::DoNotOptimize(parsed);
        benchmark::DoNotOptimize(log.records.data());
    }
    bench::countBytes(state, static_cast<std::int64_t>(text.size()));
}
BENCHMARK(FightLogRead_Baseline)->Arg(20)->Arg(200);

}  // namespace
