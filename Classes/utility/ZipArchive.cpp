#include "Classes/utility/ZipArchive.h"

#include "platform/base/Log.h"

#include <zip.h>

#include <algorithm>

ZipArchive::~ZipArchive()
{
    close();
}

bool ZipArchive::open(const std::string& path)
{
    close();
    if (path.empty())
        return false;
    int error = 0;
    m_handle = zip_open(path.c_str(), ZIP_RDONLY, &error);
    return m_handle != nullptr;
}

void ZipArchive::close()
{
    if (m_handle) {
        zip_discard(m_handle);
        m_handle = nullptr;
    }
}

namespace {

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
    zip_int64_t index = zip_name_locate(m_handle, entry, 0);
    if (index < 0)
        return false;
    zip_stat_t info;
    zip_stat_init(&info);
    if (zip_stat_index(m_handle, static_cast<zip_uint64_t>(index), 0, &info) != 0
        || (info.valid & ZIP_STAT_SIZE) == 0)
        return false;
    if (info.size > kMaxEntrySize) {
        plat::log("zip entry %s is too large", entry);
        return false;
    }
    const bool encrypted = (info.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && info.encryption_method != ZIP_EM_NONE;
    zip_file_t* file = zip_fopen_index_encrypted(m_handle, static_cast<zip_uint64_t>(index), 0,
                                                 encrypted ? password : nullptr);
    if (!file) {
        plat::log("zip entry %s cannot be opened", entry);
        return false;
    }

    const auto size = static_cast<std::size_t>(info.size);
    data.resize(size);
    std::size_t done = 0;
    bool broken = false;
    while (done < size) {
        zip_int64_t read = zip_fread(file, data.data() + done, std::min<std::size_t>(size - done, 1u << 20));
        if (read < 0)
            broken = true;
        if (read <= 0)
            break;
        done += static_cast<std::size_t>(read);
    }
    // One more read reaches the end of the entry, where the checksum is
    // compared: a wrong password that slipped past the check byte or garbled
    // data shows up here.
    if (!broken && done == size) {
        unsigned char extra;
        zip_int64_t read = zip_fread(file, &extra, 1);
        broken = read != 0;
    }
    zip_fclose(file);
    if (done < size) {
        plat::log("the file size is wrong");
        plat::log("zip entry %s: read %zu of %zu bytes", entry, done, size);
        return fail(data);
    }
    if (broken) {
        plat::log("zip entry %s does not check out (wrong password or damaged data)", entry);
        return fail(data);
    }
    return true;
}

bool ZipArchive::readEntryAt(const std::string& path, const char* entry, const char* password,
                             std::vector<unsigned char>& data)
{
    data.clear();
    ZipArchive archive;
    if (!archive.open(path))
        return false;
    return archive.readEntry(entry, password, data);
}
