#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// MD5 digest (RFC 1321) of the login passwords. Feed bytes with `update`,
// then read the digest; reading finishes the digest, and later updates are
// ignored.
//
//     MD5("secret").toString()  // 32 lowercase hexadecimal digits
class MD5 {
public:
    MD5();
    explicit MD5(const std::string& text);

    void update(const void* data, std::size_t length);
    void update(const std::string& text) { update(text.data(), text.size()); }

    // The 16 digest bytes.
    [[nodiscard]] const std::array<std::uint8_t, 16>& digest();
    // The digest as 32 lowercase hexadecimal digits, high nibble first.
    [[nodiscard]] std::string toString();

    // Shorthand for MD5(text).toString().
    [[nodiscard]] static std::string hexDigest(const std::string& text);

private:
    void transform(const std::uint8_t* block);
    void finish();

    std::uint32_t m_state[4];
    std::uint64_t m_bitCount = 0;
    std::uint8_t m_buffer[64];
    std::size_t m_buffered = 0;
    bool m_finished = false;
    std::array<std::uint8_t, 16> m_digest{};
};
