/*
 * Computes an MD5 digest from bytes that may arrive in pieces. update cuts the input into 64-byte
 * blocks, read from the caller's memory when nothing is buffered and through m_buffer otherwise,
 * and transform folds each block into the four words of m_state. digest and toString both go
 * through finish, which pads the input, appends its length and fixes the result, so reading twice
 * gives the same digest.
 */
#include "net/MD5.h"

#include <cstring>

namespace {

// One constant for each of the 64 steps, in step order: round R takes the sixteen that start at R
// * 16, so round 2 starts at entry 32.
constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// The word each step of a round adds, by round and step.
constexpr std::uint8_t kWord[4][16] = {
    { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 },
    { 1, 6, 11, 0, 5, 10, 15, 4, 9, 14, 3, 8, 13, 2, 7, 12 },
    { 5, 8, 11, 14, 1, 4, 7, 10, 13, 0, 3, 6, 9, 12, 15, 2 },
    { 0, 7, 14, 5, 12, 3, 10, 1, 8, 15, 6, 13, 4, 11, 2, 9 },
};

// bits must lie between 1 and 31, because a shift of a 32-bit value by 32 is undefined; the rounds
// use 4 to 23. Rotating 0x80000001 by 4 gives 0x00000018.
inline std::uint32_t rotateLeft(std::uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

// Takes the bit of c where b has a 1 and the bit of d where b has a 0. With b = 1100, c = 1010 and
// d = 0110 the result is 1010.
struct RoundF {
    // (b & c) | (~b & d), in one operation less.
    static std::uint32_t mix(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return d ^ (b & (c ^ d)); }
};
// The same choice with d as the selector: b where d has a 1, c where it has a 0.
struct RoundG {
    // (d & b) | (~d & c), in one operation less.
    static std::uint32_t mix(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return c ^ (d & (b ^ c)); }
};
struct RoundH {
    static std::uint32_t mix(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return b ^ c ^ d; }
};
struct RoundI {
    static std::uint32_t mix(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return c ^ (b | ~d); }
};

// One round of sixteen steps, four at a time so that the registers take
// their turns by name instead of being moved; the shifts repeat every four
// steps.
template <class Round, int R, int S0, int S1, int S2, int S3>
inline void round16(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c, std::uint32_t& d, const std::uint32_t* words)
{
    const std::uint32_t* sine = kSine + R * 16;
    const std::uint8_t* word = kWord[R];
#pragma GCC unroll 4
    for (int i = 0; i < 16; i += 4) {
        // Each step reads the register that the step before it has just written, so these four
        // lines cannot change places. After the fourth, every register has been updated once and
        // the names fit the next pass again. The sums wrap at 32 bits, as the algorithm requires.
        a = b + rotateLeft(a + Round::mix(b, c, d) + words[word[i]] + sine[i], S0);
        d = a + rotateLeft(d + Round::mix(a, b, c) + words[word[i + 1]] + sine[i + 1], S1);
        c = d + rotateLeft(c + Round::mix(d, a, b) + words[word[i + 2]] + sine[i + 2], S2);
        b = c + rotateLeft(b + Round::mix(c, d, a) + words[word[i + 3]] + sine[i + 3], S3);
    }
}

}  // namespace

MD5::MD5()
    : m_state { 0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476 }
{
}

MD5::MD5(const std::string& text)
    : MD5()
{
    update(text);
}

void MD5::update(const void* data, std::size_t length)
{
    if (m_finished)
        return;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The padding that finish feeds through here is counted too, which is why finish copies the
    // count beforehand.
    m_bitCount += static_cast<std::uint64_t>(length) * 8;
    // Whole blocks are read in place while nothing waits in the buffer.
    while (m_buffered == 0 && length >= sizeof(m_buffer)) {
        transform(bytes);
        bytes += sizeof(m_buffer);
        length -= sizeof(m_buffer);
    }
    while (length > 0) {
        // Tops up the buffer, and also keeps the tail of the input. With 10 bytes waiting and 200
        // arriving, the pieces are 54, 64, 64 and 18: three blocks are transformed and 18 bytes
        // stay for later.
        std::size_t take = sizeof(m_buffer) - m_buffered;
        if (take > length)
            take = length;
        std::memcpy(m_buffer + m_buffered, bytes, take);
        m_buffered += take;
        bytes += take;
        length -= take;
        if (m_buffered == sizeof(m_buffer)) {
            transform(m_buffer);
            m_buffered = 0;
        }
    }
}

// The reference points into this object, so it must not outlive it.
const std::array<std::uint8_t, 16>& MD5::digest()
{
    finish();
    return m_digest;
}

std::string MD5::toString()
{
    static const char kHex[] = "0123456789abcdef";
    finish();
    std::string text;
    text.reserve(32);
    for (std::uint8_t byte : m_digest) {
        text.push_back(kHex[byte >> 4]);
        text.push_back(kHex[byte & 0x0f]);
    }
    return text;
}

std::string MD5::hexDigest(const std::string& text)
{
    return MD5(text).toString();
}

void MD5::transform(const std::uint8_t* block)
{
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i) {
        // Words are read lowest byte first whatever the host's byte order: 01 02 03 04 becomes
        // 0x04030201. The casts come before the shifts so that a high byte is not shifted into the
        // sign of an int.
        words[i] = static_cast<std::uint32_t>(block[i * 4])
            | static_cast<std::uint32_t>(block[i * 4 + 1]) << 8
            | static_cast<std::uint32_t>(block[i * 4 + 2]) << 16
            | static_cast<std::uint32_t>(block[i * 4 + 3]) << 24;
    }
    std::uint32_t a = m_state[0];
    std::uint32_t b = m_state[1];
    std::uint32_t c = m_state[2];
    std::uint32_t d = m_state[3];
    round16<RoundF, 0, 7, 12, 17, 22>(a, b, c, d, words);
    round16<RoundG, 1, 5, 9, 14, 20>(a, b, c, d, words);
    round16<RoundH, 2, 4, 11, 16, 23>(a, b, c, d, words);
    round16<RoundI, 3, 6, 10, 15, 21>(a, b, c, d, words);
    // The block's result is added to the former state, not put in its place; this chains each
    // block to those before it.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void MD5::finish()
{
    if (m_finished)
        return;
    std::uint64_t bitCount = m_bitCount;
    static const std::uint8_t kPadding[64] = { 0x80 };
    // Pads to 56 bytes within a block, leaving 8 for the length. With 3 bytes buffered it adds 53;
    // with 60 it adds 60 and spills into another block. The result runs from 1 to 64, so the 0x80
    // byte always fits in and kPadding is long enough.
    std::size_t padLength = m_buffered < 56 ? 56 - m_buffered : 120 - m_buffered;
    update(kPadding, padLength);
    std::uint8_t lengthBytes[8];
    for (int i = 0; i < 8; ++i)
        lengthBytes[i] = static_cast<std::uint8_t>(bitCount >> (8 * i));
    update(lengthBytes, sizeof(lengthBytes));
    // Set only after both updates above, since update returns at once when the flag is up.
    m_finished = true;
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 4; ++k)
            m_digest[static_cast<std::size_t>(i * 4 + k)] = static_cast<std::uint8_t>(m_state[i] >> (8 * k));
    }
}
