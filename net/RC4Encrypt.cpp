#include "net/RC4Encrypt.h"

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
    if (key.empty())
        return;
    int j = 0;
    for (int i = 0; i < kStateSize; ++i) {
        j = (j + state[i] + static_cast<unsigned char>(key[static_cast<std::size_t>(i) % key.size()])) % kStateSize;
        swap(state, i, j);
    }
}

std::unique_ptr<unsigned char[]> RC4Encrypt::prng(unsigned char* state, int n)
{
    if (n < 0)
        n = 0;
    auto stream = std::make_unique<unsigned char[]>(static_cast<std::size_t>(n) + 1);
    int i = 0;
    int j = 0;
    for (int k = 0; k < n; ++k) {
        i = (i + 1) % kStateSize;
        j = (j + state[i]) % kStateSize;
        swap(state, i, j);
        stream[static_cast<std::size_t>(k)] = state[(state[i] + state[j]) % kStateSize];
    }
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
    std::unique_ptr<unsigned char[]> stream = prng(state, n);
    for (int k = 0; k < n; ++k)
        output[k] = static_cast<unsigned char>(input[k] ^ stream[static_cast<std::size_t>(k)]);
    return true;
}
