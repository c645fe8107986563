#pragma once

#include <cstddef>
#include <vector>

// Traditional PKWARE zip encryption, computed by minizip's crypt.h over
// zlib's CRC table. Debian's minizip cannot open an encrypted entry itself,
// so readers open entries raw and decipher them here, and writers write
// their raw entries enciphered by `seal`.
//
// An enciphered entry starts with a 12-byte header whose last byte, once
// deciphered, is the check byte: the high byte of the entry's CRC, or of its
// DOS time when the sizes follow in a data descriptor.
class ZipCrypto {
public:
    static constexpr std::size_t kHeaderSize = 12;

    // Keys set from `password` (null counts as empty).
    explicit ZipCrypto(const char* password);

    // Deciphers `size` bytes in place.
    void decrypt(unsigned char* data, std::size_t size);
    // Deciphers the header in place; false when its check byte is not
    // `check`, which is a wrong password.
    bool decryptHeader(unsigned char* header, unsigned char check);

    // The enciphered form of an entry's stored or deflated bytes whose
    // plain CRC is `crc`: a fresh header followed by the enciphered data, to
    // be written raw with flag bit 0 set. The header's random bytes come
    // from rand(), which crypt.h seeds from the clock on its first use.
    static std::vector<unsigned char> seal(const char* password, unsigned long crc, const unsigned char* data,
                                           std::size_t size);

private:
    unsigned long m_keys[3];
};
