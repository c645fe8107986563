#include "PackArchive.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>

void PackArchive::add(const std::string& entry, std::vector<unsigned char> data)
{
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
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        std::fprintf(stderr, "respack: cannot create %s\n", path.c_str());
        return false;
    }
    for (const Entry& entry : m_entries) {
        zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
        zip_int64_t index = source ? zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(source);
            std::fprintf(stderr, "respack: cannot add %s to %s\n", entry.name.c_str(), path.c_str());
            zip_discard(archive);
            return false;
        }
        auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 0) != 0
            || zip_file_set_encryption(archive, at, ZIP_EM_TRAD_PKWARE, password) != 0) {
            std::fprintf(stderr, "respack: cannot encrypt %s in %s\n", entry.name.c_str(), path.c_str());
            zip_discard(archive);
            return false;
        }
    }
    if (zip_close(archive) != 0) {
        std::fprintf(stderr, "respack: cannot write %s: %s\n", path.c_str(), zip_strerror(archive));
        zip_discard(archive);
        return false;
    }
    return true;
}
