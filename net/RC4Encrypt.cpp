/*
 * Enciphers and deciphers buffers with RC4 over a 256-byte state. The steps must run in the order
 * initialize, ksa, keystream, as rc4 does on a state of its own. Since the keystream is applied by
 * XOR, a second pass with the same key restores the input.
 */
#include "net/RC4Encrypt.h"

#include <cstdint>
#include <cstdio>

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

void RC4Encrypt::ksa(unsigned char* state, const std::string& key)
{
    // There is no key byte to read, so the state stays as it was.
    if (key.empty())
        return;
    std::uint8_t j = 0;
    std::size_t k = 0;  // the key byte, cycling
    for (int i = 0; i < kStateSize; ++i) {
        // The sum is cut to a byte: 200 + 100 + 10 = 310 becomes 54, which is always a valid
        // index.
        j = static_cast<std::uint8_t>(j + state[i] + static_cast<unsigned char>(key[k]));
        if (++k == key.size())
            k = 0;
        swap(state, i, j);
    }
}

namespace {

// output[k] = input[k] XOR keystream[k] in one pass; the generator's indices
// start at 0. Byte arithmetic wraps at the state size by itself.
void applyKeystream(unsigned char* state, const unsigned char* input, int n, unsigned char* output)
{
    static_assert(RC4Encrypt::kStateSize == 256, "the indices wrap as bytes");
    std::uint8_t i = 0;
    std::uint8_t j = 0;
    for (int k = 0; k < n; ++k) {
        ++i;
        const std::uint8_t si = state[i];
        j = static_cast<std::uint8_t>(j + si);
        const std::uint8_t sj = state[j];
        state[i] = sj;
        state[j] = si;
        // input[k] is read before output[k] is written, so both may be one buffer, which prng
        // relies on.
        output[k] = static_cast<unsigned char>(input[k] ^ state[static_cast<std::uint8_t>(si + sj)]);
    }
}

}  // namespace

std::unique_ptr<unsigned char[]> RC4Encrypt::prng(unsigned char* state, int n)
{
    if (n < 0)
        n = 0;
    // Zeros enciphered are the keystream itself.
    auto stream = std::make_unique<unsigned char[]>(static_cast<std::size_t>(n) + 1);
    // The buffer starts zeroed and is one byte longer than n, so its last byte stays 0.
    applyKeystream(state, stream.get(), n, stream.get());
    return stream;
}

bool RC4Encrypt::rc4(const std::string& key, const unsigned char* input, int n, unsigned char* output)
{
    if (key.empty() || n < 0)
        return false;
    std::printf("\nrc4_length = %d \n", n);
    unsigned char state[kStateSize];
    initialize(state);
    ksa(state, key);
    applyKeystream(state, input, n, output);
    return true;
}
