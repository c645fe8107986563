/*
 * Compares the platform's lrand48 with the C library's, draw for draw, and checks that reseeding
 * replays the same numbers, all from 0 up to but not including 2^31.
 */
#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<long> draws(int count)
{
    std::vector<long> values;
    for (int i = 0; i < count; ++i)
        values.push_back(plat::lrand48());
    return values;
}

TEST(Random, MatchesTheCLibraryGeneratorForTheSameSeed)
{
    // srand48 uses the low 32 bits of a seed, so 0x123456789 must act as 0x23456789.
    for (long seed : { 0L, 1L, 42L, 1400000000L, -7L, 0x123456789L }) {
        SCOPED_TRACE(seed);
        ::srand48(seed);
        plat::srand48(seed);
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(plat::lrand48(), ::lrand48()) << "draw " << i;
    }
}

TEST(Random, ReseedingRepeatsTheSequence)
{
    plat::Random::seed(2014);
    std::vector<long> first = draws(20);
    plat::Random::seed(2014);
    EXPECT_EQ(draws(20), first);
    for (long value : first) {
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 1L << 31);
    }
}

}  // namespace
