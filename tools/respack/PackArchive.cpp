/*
 * Keeps named entries in memory and writes them out as one password-protected zip. Adding only
 * fills the entry list; nothing reaches the disk until write, which takes each entry through CRC,
 * deflate and cipher in that order and hands minizip the finished bytes. Names are unique in the
 * list, and entries are written in the order they were first added.
 */
#include "PackArchive.h"

#include "Classes/utility/ZipCrypto.h"
#include "Classes/utility/ZipDeflate.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

namespace {

zip_fileinfo entryInfo()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    zip_fileinfo info{};
    // tm_year counts from 1900, so that is added back; tm_mon stays zero-based, as minizip wants
    // it.
    info.tmz_date = {static_cast<uInt>(local.tm_sec), static_cast<uInt>(local.tm_min),
                     static_cast<uInt>(local.tm_hour), static_cast<uInt>(local.tm_mday),
                     static_cast<uInt>(local.tm_mon), static_cast<uInt>(local.tm_year + 1900)};
    return info;
}

// Minizip takes the entry raw: deflated and enciphered here, flag bit 0 set,
// the CRC and size given on closing.
bool addEntry(zipFile archive, const std::string& name, const std::vector<unsigned char>& data,
              const char* password, const zip_fileinfo& info)
{
    // Taken over the plain data, since a zip reader checks the CRC after deciphering and
    // inflating.
    const uLong crc = crc32(0, data.data(), static_cast<uInt>(data.size()));
    std::vector<unsigned char> deflated;
    if (!deflateRaw(data.data(), data.size(), deflated))
        return false;
    // Enciphered after deflating, because enciphered bytes no longer compress and readers decipher
    // before they inflate.
    std::vector<unsigned char> sealed = ZipCrypto::seal(password, crc, deflated.data(), deflated.size());
    if (zipOpenNewFileInZip4_64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0, 1, 0)
        != ZIP_OK)
        return false;
    // A failed write is remembered rather than returned at once, so the entry is still closed.
    bool written = zipWriteInFileInZip(archive, sealed.data(), static_cast<unsigned>(sealed.size())) == ZIP_OK;
    return zipCloseFileInZipRaw64(archive, data.size(), crc) == ZIP_OK && written;
}

}  // namespace

void PackArchive::add(const std::string& entry, std::vector<unsigned char> data)
{
    // A name already present keeps its place and gets the new data.
    for (Entry& existing : m_entries) {
        if (existing.name == entry) {
            existing.data = std::move(data);
            return;
        }
    }
    m_entries.push_back({entry, std::move(data)});
}

void PackArchive::add(const std::string& entry, const std::string& text)
{
    add(entry, std::vector<unsigned char>(text.begin(), text.end()));
}

bool PackArchive::contains(const std::string& entry) const
{
    for (const Entry& existing : m_entries)
        if (existing.name == entry)
            return true;
    return false;
}

bool PackArchive::write(const std::string& path, const char* password) const
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!archive) {
        std::fprintf(stderr, "respack: cannot create %s\n", path.c_str());
        return false;
    }
    const zip_fileinfo info = entryInfo();
    for (const Entry& entry : m_entries) {
        if (!addEntry(archive, entry.name, entry.data, password, info)) {
            std::fprintf(stderr, "respack: cannot add %s to %s\n", entry.name.c_str(), path.c_str());
            zipClose(archive, nullptr);
            std::filesystem::remove(path, ignored);
            return false;
        }
    }
    // Closing writes the central directory, which readers need to find the entries, so its result
    // counts too.
    if (zipClose(archive, nullptr) != ZIP_OK) {
        std::fprintf(stderr, "respack: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
