/*
 * Steps one process-wide 48-bit state under its mutex, so concurrent draws each take their own
 * step of the sequence.
 */
#include "platform/base/Random.h"

#include <cstdint>
#include <mutex>

namespace plat {

namespace {

constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kIncrement = 0xBULL;
constexpr std::uint64_t kMask = (1ULL << 48) - 1;

struct State {
    std::mutex mutex;
    std::uint64_t x = 0x1234ABCD330EULL;
};

State& state()
{
    // Never deleted, so a draw during static teardown still finds the mutex.
    static State* instance = new State;
    return *instance;
}

}  // namespace

void Random::seed(long value)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.x = ((static_cast<std::uint64_t>(value) & 0xFFFFFFFFULL) << 16) | 0x330EULL;
}

long Random::next()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The product may wrap at 2^64, which leaves the low 48 bits exact.
    s.x = (kMultiplier * s.x + kIncrement) & kMask;
    return static_cast<long>(s.x >> 17);
}

}  // namespace plat
