/*
 * Runs the traditional zip cipher in both directions. A reader makes an object from the password,
 * deciphers the header and then the data in file order, because every byte changes the keys.
 * Sealing is one call with keys of its own and needs no object.
 */
#include "Classes/utility/ZipCrypto.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <ctime>

// crypt.h holds the cipher as static functions; the header writer is behind
// this switch.
#define INCLUDECRYPTINGCODE_IFCRYPTALLOWED
#include <minizip/crypt.h>

namespace {

// crypt.h indexes the table as unsigned long, zlib's entries are z_crc_t
// (32-bit): widen them once.
const unsigned long* crcTable()
{
    // Built on the first call; initialisation of a local static is thread-safe, so the loader
    // thread and the main thread may both ask.
    static const std::array<unsigned long, 256> table = [] {
        std::array<unsigned long, 256> widened{};
        const z_crc_t* zlibTable = get_crc_table();
        for (std::size_t i = 0; i < widened.size(); ++i)
            widened[i] = zlibTable[i];
        return widened;
    }();
    return table.data();
}

}  // namespace

ZipCrypto::ZipCrypto(const char* password)
{
    init_keys(password ? password : "", m_keys, crcTable());
}

void ZipCrypto::decrypt(unsigned char* data, std::size_t size)
{
    const unsigned long* table = crcTable();
    for (std::size_t i = 0; i < size; ++i) {
        int c = data[i];
        // A macro that writes the plain byte back into c and advances the keys with it.
        zdecode(m_keys, table, c);
        data[i] = static_cast<unsigned char>(c);
    }
}

bool ZipCrypto::decryptHeader(unsigned char* header, unsigned char check)
{
    decrypt(header, kHeaderSize);
    return header[kHeaderSize - 1] == check;
}

std::vector<unsigned char> ZipCrypto::seal(const char* password, unsigned long crc, const unsigned char* data,
                                           std::size_t size)
{
    const unsigned long* table = crcTable();
    std::vector<unsigned char> sealed(kHeaderSize + size);
    unsigned long keys[3];
    // Sets the keys from the password, puts the CRC's high byte last in the header and leaves the
    // keys ready for the first data byte.
    crypthead(password ? password : "", sealed.data(), static_cast<int>(kHeaderSize), keys, table, crc);
    for (std::size_t i = 0; i < size; ++i) {
        int t;
        // The macro uses t as scratch and evaluates the data argument more than once, so that
        // argument must have no side effects.
        sealed[kHeaderSize + i] = static_cast<unsigned char>(zencode(keys, table, data[i], t));
    }
    return sealed;
}
