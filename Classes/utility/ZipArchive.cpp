/*
 * Reads whole zip entries into memory; minizip finds the entry and hands over its raw bytes, while
 * deciphering, inflating and checking happen here. readEntry vets the entry's record, opens it raw
 * and passes it to readOpenEntry, which handles the encryption header and then inflates or copies.
 * The helpers only report an Outcome; readEntry compares the CRC, logs and empties the output on
 * failure. The handle carries the current entry, so one read must finish before the next begins.
 */
#include "Classes/utility/ZipArchive.h"

#include "Classes/utility/ZipCrypto.h"
#include "platform/base/Log.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <optional>

ZipArchive::~ZipArchive()
{
    close();
}

bool ZipArchive::open(const std::string& path)
{
    // Closing first frees the old handle, and a failed open leaves no archive open.
    close();
    if (path.empty())
        return false;
    m_handle = unzOpen64(path.c_str());
    return m_handle != nullptr;
}

void ZipArchive::close()
{
    if (m_handle) {
        unzClose(m_handle);
        // Nulling the handle makes a second close, such as the destructor's, do nothing.
        m_handle = nullptr;
    }
}

namespace {

constexpr unsigned long kFlagEncrypted = 1ul << 0;
constexpr unsigned long kFlagDataDescriptor = 1ul << 3;
constexpr unsigned long kFlagStrongEncryption = 1ul << 6;
constexpr unsigned long kMethodStored = 0;
constexpr unsigned long kMethodDeflated = Z_DEFLATED;
constexpr std::size_t kChunkSize = 64u << 10;

// Short means the bytes ran out before the declared size, Broken that they contradict the entry's
// record or zlib refused them. Both fail the read and differ only in what is logged.
enum class Outcome { Complete, Short, Broken };

// Reads up to `size` raw bytes of the open entry: fewer only at its end or
// on a read error.
std::size_t readRaw(unzFile file, unsigned char* buffer, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        // One call may return less than asked, hence the loop. Zero is the end and a negative
        // value an error; the caller sees either only as a smaller count.
        int read = unzReadCurrentFile(file, buffer + done, static_cast<unsigned>(std::min(size - done, kChunkSize)));
        if (read <= 0)
            break;
        done += static_cast<std::size_t>(read);
    }
    return done;
}

// Inflates the rest of the open entry into `out` (room for `capacity`
// bytes), deciphering on the way when `crypto` is set; `produced` is the
// count of bytes inflated.
Outcome inflateRaw(unzFile file, std::uint64_t remaining, ZipCrypto* crypto, unsigned char* out,
                   std::size_t capacity, std::size_t declared, std::size_t& produced)
{
    z_stream stream{};
    // Negative window bits select raw deflate, as zip entries carry no zlib header or trailer.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return Outcome::Broken;
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(capacity);
    // The added byte keeps the vector from being empty when nothing remains, so its pointer stays
    // valid.
    std::vector<unsigned char> chunk(static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kChunkSize)) + 1);
    int status = Z_OK;
    while (status == Z_OK) {
        // The chunk is refilled only once zlib has used all of it, because the refill overwrites
        // it.
        if (stream.avail_in == 0) {
            std::size_t got = readRaw(file, chunk.data(),
                                      static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kChunkSize)));
            if (got == 0)
                break;
            remaining -= got;
            // The cipher's keys advance with every byte, so each chunk is deciphered exactly once
            // and in file order.
            if (crypto)
                crypto->decrypt(chunk.data(), got);
            stream.next_in = chunk.data();
            stream.avail_in = static_cast<uInt>(got);
        }
        status = inflate(&stream, Z_NO_FLUSH);
    }
    produced = stream.total_out;
    inflateEnd(&stream);
    // The room is one byte more than declared: with 10 declared, a longer stream stops at 11 and
    // is caught here whatever the status.
    if (produced > declared)
        return Outcome::Broken;
    if (status == Z_STREAM_END)
        return produced < declared ? Outcome::Short : Outcome::Complete;
    // Z_OK here means the raw bytes ran out before the deflate stream ended.
    return status == Z_OK ? Outcome::Short : Outcome::Broken;
}

// Reads the entry opened raw into `data` (sized to the declared size plus
// one spare byte that catches data beyond it).
Outcome readOpenEntry(unzFile file, const unz_file_info64& info, const char* password,
                      std::vector<unsigned char>& data, std::size_t& produced)
{
    produced = 0;
    std::uint64_t remaining = info.compressed_size;
    std::optional<ZipCrypto> crypto;
    // The caller passes a password only for an entry flagged as encrypted, so null means plain
    // bytes.
    if (password) {
        unsigned char header[ZipCrypto::kHeaderSize];
        if (remaining < ZipCrypto::kHeaderSize || readRaw(file, header, sizeof header) < sizeof header)
            return Outcome::Short;
        // The compressed size includes the header: a stored entry of 10 bytes has 22 when
        // encrypted, leaving 10.
        remaining -= ZipCrypto::kHeaderSize;
        // With a data descriptor the CRC was not known when the header was
        // made, so the DOS time's high byte stands in for it.
        const unsigned long check = (info.flag & kFlagDataDescriptor) ? info.dosDate >> 8 : info.crc >> 24;
        crypto.emplace(password);
        // The mask drops the date half of dosDate: 0x58A16B20 gives the check byte 0x6B. A wrong
        // password can still match one byte by chance, which the CRC in readEntry then has to
        // catch. This call also brings the keys to the first data byte.
        if (!crypto->decryptHeader(header, static_cast<unsigned char>(check & 0xff)))
            return Outcome::Broken;
    }

    const auto size = static_cast<std::size_t>(info.uncompressed_size);
    // readEntry has already refused sizes above kMaxEntrySize, so the added byte cannot overflow
    // and the length fits zlib's 32-bit counters.
    data.resize(size + 1);
    if (info.compression_method == kMethodDeflated)
        return inflateRaw(file, remaining, crypto ? &*crypto : nullptr, data.data(), data.size(), size, produced);

    // Stored bytes go straight into the output and are deciphered in place.
    produced = readRaw(file, data.data(), static_cast<std::size_t>(std::min<std::uint64_t>(remaining, size)));
    if (crypto)
        crypto->decrypt(data.data(), produced);
    if (produced < size)
        return Outcome::Short;
    // A stored entry has equal raw and declared sizes: 12 raw bytes for 10 declared is Broken,
    // while 8 is already Short above.
    return remaining == size ? Outcome::Complete : Outcome::Broken;
}

bool fail(std::vector<unsigned char>& data)
{
    data.clear();
    return false;
}

}  // namespace

bool ZipArchive::readEntry(const char* entry, const char* password, std::vector<unsigned char>& data)
{
    data.clear();
    if (!m_handle || !entry || !*entry)
        return false;
    // Locating also makes the entry current, and the info and open calls below act on the current
    // entry.
    if (unzLocateFile(m_handle, entry, 1) != UNZ_OK) {
        plat::log("zip entry %s is not in the archive", entry);
        return false;
    }
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(m_handle, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // Tested before anything is allocated, since the size is whatever the archive declares.
    if (info.uncompressed_size > kMaxEntrySize) {
        plat::log("zip entry %s is too large", entry);
        return false;
    }
    const bool encrypted = (info.flag & kFlagEncrypted) != 0;
    const bool readable = (info.compression_method == kMethodStored || info.compression_method == kMethodDeflated)
        && (info.flag & kFlagStrongEncryption) == 0 && (!encrypted || password);
    // Opened raw: Debian's minizip refuses a password, so the bytes are
    // deciphered and inflated here.
    int method = 0;
    // minizip fills both numbers, but the method used comes from info.
    int level = 0;
    if (!readable || unzOpenCurrentFile2(m_handle, &method, &level, 1) != UNZ_OK) {
        plat::log("zip entry %s cannot be opened", entry);
        return false;
    }

    std::size_t produced = 0;
    // A password given for a plain entry is ignored.
    Outcome outcome = readOpenEntry(m_handle, info, encrypted ? password : nullptr, data, produced);
    // Closed before the outcome is looked at, so a failed read does not leave the entry open.
    unzCloseCurrentFile(m_handle);
    const auto size = static_cast<std::size_t>(info.uncompressed_size);
    if (outcome == Outcome::Complete) {
        // Drops the spare byte, so the CRC and the caller see exactly the declared bytes.
        data.resize(size);
        if (crc32(0, data.data(), static_cast<uInt>(size)) != info.crc)
            outcome = Outcome::Broken;
    }
    if (outcome == Outcome::Short) {
        plat::log("the file size is wrong");
        plat::log("zip entry %s: read %zu of %zu bytes", entry, produced, size);
        return fail(data);
    }
    if (outcome == Outcome::Broken) {
        plat::log("zip entry %s does not check out (wrong password or damaged data)", entry);
        return fail(data);
    }
    return true;
}

bool ZipArchive::readEntryAt(const std::string& path, const char* entry, const char* password,
                             std::vector<unsigned char>& data)
{
    data.clear();
    // A local archive closes itself on every return and shares no handle with other readers.
    ZipArchive archive;
    if (!archive.open(path))
        return false;
    return archive.readEntry(entry, password, data);
}
