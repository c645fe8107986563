/*
 * Applies RC4 to a byte string: the key shuffles a 256-entry table, whose output is then XORed
 * with each byte.
 */
#include "ServerCipher.h"

#include <array>
#include <cstdint>
#include <utility>

namespace testserver {

std::string rc4Transform(const std::string& key, const std::string& bytes)
{
    // Without this return, key.size() would be a zero divisor below.
    if (key.empty())
        return bytes;
    std::array<std::uint8_t, 256> s;
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<std::uint8_t>(i);
    std::uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = static_cast<std::uint8_t>(j + s[i] + static_cast<std::uint8_t>(key[i % key.size()]));
        std::swap(s[i], s[j]);
    }
    std::string out(bytes);
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    for (char& c : out) {
        // The 8-bit indices wrap from 255 to 0, which keeps them inside the table.
        a = static_cast<std::uint8_t>(a + 1);
        b = static_cast<std::uint8_t>(b + s[a]);
        std::swap(s[a], s[b]);
        c = static_cast<char>(static_cast<std::uint8_t>(c) ^ s[static_cast<std::uint8_t>(s[a] + s[b])]);
    }
    return out;
}

}  // namespace testserver
