#pragma once

namespace plat {

// The app's random source: a 48-bit linear congruential generator with the
// recurrence, seeding and output of POSIX lrand48/srand48
// (x' = 0x5DEECE66D * x + 0xB mod 2^48; a draw is the top 31 bits), kept apart
// from the C library's state so that tests can fix the sequence. Unseeded it
// starts where the C library's generator starts.
//
// Thread-safe; the game draws from it on the main thread only.
class Random {
public:
    // Seeds like srand48: the state becomes (seed << 16) | 0x330E, from the
    // low 32 bits of seed.
    static void seed(long value);
    // Next draw in [0, 2^31), like lrand48.
    static long next();
};

// The names the game code uses.
inline long lrand48() { return Random::next(); }
inline void srand48(long seed) { Random::seed(seed); }

}  // namespace plat
