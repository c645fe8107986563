#include "net/RC4Encrypt.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

void RC4Encrypt::initialize(unsigned char* state)
{
    for (int i = 0; i < kStateSize; ++i)
        state[i] = static_cast<unsigned char>(i);
}

void RC4Encrypt::swap(unsigned char* state, int i, int j)
{
    unsigned char held = state[i];
    state[i] = state[j];
    state[j] = held;
}

namespace {

static_assert(RC4Encrypt::kStateSize == 256, "the indices wrap as bytes");

// The operations on a state of bytes (the public form) or of words: loads
// and stores of words do not wait on one another the way byte stores into a
// byte array do, so the cipher itself runs on words.
template <class Cell>
void scheduleKey(Cell* state, const std::string& key)
{
    std::uint32_t j = 0;
    std::size_t k = 0;  // the key byte, cycling
    for (std::uint32_t i = 0; i < RC4Encrypt::kStateSize; ++i) {
        const Cell si = state[i];
        j = (j + si + static_cast<unsigned char>(key[k])) & 0xff;
        if (++k == key.size())
            k = 0;
        state[i] = state[j];
        state[j] = si;
    }
}

// The next keystream byte.
template <class Cell>
inline std::uint32_t nextByte(Cell* state, std::uint32_t& i, std::uint32_t& j)
{
    i = (i + 1) & 0xff;
    const Cell si = state[i];
    j = (j + si) & 0xff;
    const Cell sj = state[j];
    state[i] = sj;
    state[j] = si;
    return state[(si + sj) & 0xff];
}

// output[k] = input[k] XOR keystream[k] in one pass; the generator's indices
// start at 0. Eight bytes at a time are gathered into one word, read and
// written whole (the first keystream byte at the lowest address).
template <class Cell>
void applyKeystream(Cell* state, const unsigned char* input, int n, unsigned char* output)
{
    std::uint32_t i = 0;
    std::uint32_t j = 0;
    std::size_t k = 0;
    const auto size = static_cast<std::size_t>(n);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    for (; k + 8 <= size; k += 8) {
        std::uint64_t stream = 0;
#pragma GCC unroll 8
        for (int b = 0; b < 8; ++b)
            stream |= static_cast<std::uint64_t>(nextByte(state, i, j)) << (8 * b);
        std::uint64_t word;
        std::memcpy(&word, input + k, sizeof(word));
        word ^= stream;
        std::memcpy(output + k, &word, sizeof(word));
    }
#endif
    for (; k < size; ++k)
        output[k] = static_cast<unsigned char>(input[k] ^ nextByte(state, i, j));
}

}  // namespace

void RC4Encrypt::ksa(unsigned char* state, const std::string& key)
{
    if (!key.empty())
        scheduleKey(state, key);
}

std::unique_ptr<unsigned char[]> RC4Encrypt::prng(unsigned char* state, int n)
{
    if (n < 0)
        n = 0;
    // Zeros enciphered are the keystream itself.
    auto stream = std::make_unique<unsigned char[]>(static_cast<std::size_t>(n) + 1);
    applyKeystream(state, stream.get(), n, stream.get());
    return stream;
}

bool RC4Encrypt::rc4(const std::string& key, const unsigned char* input, int n, unsigned char* output)
{
    if (key.empty() || n < 0)
        return false;
    std::printf("\nrc4_length = %d \n", n);
    std::uint32_t state[kStateSize];
    for (std::uint32_t i = 0; i < kStateSize; ++i)
        state[i] = i;
    scheduleKey(state, key);
    applyKeystream(state, input, n, output);
    return true;
}
