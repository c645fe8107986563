#pragma once

#include <memory>
#include <string>

// The frame cipher: RC4 as published (key scheduling over the whole key, the
// keystream from its first byte, nothing dropped). The state is set up afresh
// for every message, so enciphering and deciphering are the same call.
//
// The operations work on caller-owned buffers; `state` is always 256 bytes.
class RC4Encrypt {
public:
    static constexpr int kStateSize = 256;

    // state[i] = i.
    static void initialize(unsigned char* state);
    static void swap(unsigned char* state, int i, int j);
    // Key scheduling; the key's bytes are its character codes as given.
    static void ksa(unsigned char* state, const std::string& key);
    // A new buffer of n keystream bytes; advances the generator held in
    // `state` (whose indices start at 0 for every call).
    static std::unique_ptr<unsigned char[]> prng(unsigned char* state, int n);

    // output[i] = input[i] XOR keystream[i] for i below n; input and output
    // may be the same buffer. Writes the debug line "rc4_length" to standard
    // output. False, with output untouched, for an empty key or a negative n.
    static bool rc4(const std::string& key, const unsigned char* input, int n, unsigned char* output);
};
