/*
 * Builds zip archives for tests and damages them on purpose. writeZip compresses and enciphers
 * each entry itself and hands minizip the finished bytes. The two patching functions read the
 * whole file, change one 32-bit field in both headers of an entry through patchHeaderField, and
 * write the file back only if both were found.
 */
#include "support/ZipFixture.h"

#include "Classes/utility/ZipCrypto.h"
#include "Classes/utility/ZipDeflate.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <fstream>
#include <iterator>

namespace gwtest {

namespace {

// The entry goes in raw: compressed (and enciphered) here, with its CRC and
// size given on closing.
bool addEntry(zipFile archive, const ZipEntry& entry)
{
    const auto* plain = reinterpret_cast<const unsigned char*>(entry.data.data());
    const uLong crc = crc32(0, plain, static_cast<uInt>(entry.data.size()));
    std::vector<unsigned char> bytes;
    if (entry.stored)
        bytes.assign(plain, plain + entry.data.size());
    else if (!deflateRaw(plain, entry.data.size(), bytes))
        return false;
    const bool encrypted = !entry.password.empty();
    // Sealing comes after compression, and the CRC is that of the plain data, which a reader
    // checks once it has decrypted and inflated.
    if (encrypted)
        bytes = ZipCrypto::seal(entry.password.c_str(), crc, bytes.data(), bytes.size());

    zip_fileinfo info{};
    info.tmz_date = {0, 0, 12, 1, 0, 2024};  // 2024-01-01 12:00
    // The 1 after the level asks for raw mode, so minizip neither compresses nor encrypts; the
    // flag 1 near the end marks an encrypted entry in its headers.
    if (zipOpenNewFileInZip4_64(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                entry.stored ? 0 : Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, 8,
                                Z_DEFAULT_STRATEGY, nullptr, 0, 0, encrypted ? 1 : 0, 0)
        != ZIP_OK)
        return false;
    bool written = bytes.empty() || zipWriteInFileInZip(archive, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
    // The entry is closed even after a failed write. Raw mode needs the plain size and CRC here
    // because minizip never saw the plain data.
    return zipCloseFileInZipRaw64(archive, entry.data.size(), crc) == ZIP_OK && written;
}

}  // namespace

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!archive)
        return false;
    bool ok = true;
    for (const ZipEntry& entry : entries) {
        if (!addEntry(archive, entry)) {
            ok = false;
            break;
        }
    }
    // Closing runs after a failed entry too, since it releases the archive handle; ok then still
    // makes the result false.
    return zipClose(archive, nullptr) == ZIP_OK && ok;
}

namespace {

unsigned get16(const std::string& bytes, std::size_t at)
{
    // Zip numbers are little-endian: the bytes 05 01 give 5 + 256 = 261. The casts keep bytes
    // above 127 from turning negative.
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Rewrites the 32-bit field of `entry` at `localAt` in its local header and
// `centralAt` in its central header, each with `change` of the old value.
template <typename Change>
bool patchHeaderField(const std::string& path, const std::string& entry, std::size_t localAt, std::size_t centralAt,
                      Change change)
{
    std::string bytes = readFile(path);
    int patched = 0;
    // Local header: name length at 26, name at 30.
    // Central header: name length at 28, name at 46.
    struct Header {
        const char* signature;
        std::size_t fieldAt;
        std::size_t nameLengthAt;
        std::size_t nameAt;
    };
    const Header headers[] = {{"PK\x03\x04", localAt, 26, 30}, {"PK\x01\x02", centralAt, 28, 46}};
    for (const Header& header : headers) {
        for (std::size_t at = bytes.find(header.signature); at != std::string::npos;
             at = bytes.find(header.signature, at + 4)) {
            // A signature this close to the end has no full fixed header behind it; stopping keeps
            // the reads below inside the string.
            if (at + header.nameAt > bytes.size())
                break;
            unsigned nameLength = get16(bytes, at + header.nameLengthAt);
            if (nameLength == entry.size() && bytes.compare(at + header.nameAt, nameLength, entry) == 0) {
                unsigned value = 0;
                for (int i = 0; i < 4; ++i)
                    value |= static_cast<unsigned>(static_cast<unsigned char>(bytes[at + header.fieldAt + i])) << (8 * i);
                value = change(value);
                for (int i = 0; i < 4; ++i)
                    bytes[at + header.fieldAt + i] = static_cast<char>((value >> (8 * i)) & 0xff);
                ++patched;
            }
        }
    }
    // A missing name counts 0 and a name used by two entries counts 4; either way the file stays
    // as it was.
    return patched == 2 && writeFile(path, bytes);
}

}  // namespace

bool patchDeclaredSize(const std::string& path, const std::string& entry, unsigned size)
{
    return patchHeaderField(path, entry, 22, 24, [size](unsigned) { return size; });
}

bool flipCrcLowBit(const std::string& path, const std::string& entry)
{
    return patchHeaderField(path, entry, 14, 16, [](unsigned crc) { return crc ^ 1u; });
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeFile(const std::string& path, const std::string& data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace gwtest
