#include "support/ZipFixture.h"

#include <zip.h>

#include <fstream>
#include <iterator>

namespace gwtest {

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    bool ok = true;
    for (const ZipEntry& entry : entries) {
        zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
        zip_int64_t index = source ? zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(source);
            ok = false;
            break;
        }
        auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive, at, entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) != 0)
            ok = false;
        if (!entry.password.empty()
            && zip_file_set_encryption(archive, at, ZIP_EM_TRAD_PKWARE, entry.password.c_str()) != 0)
            ok = false;
    }
    if (!ok) {
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

namespace {

void put32(std::string& bytes, std::size_t at, unsigned value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

unsigned get16(const std::string& bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

}  // namespace

bool patchDeclaredSize(const std::string& path, const std::string& entry, unsigned size)
{
    std::string bytes = readFile(path);
    int patched = 0;
    // Local header: size at 22, name length at 26, name at 30.
    // Central header: size at 24, name length at 28, name at 46.
    struct Header {
        const char* signature;
        std::size_t sizeAt;
        std::size_t nameLengthAt;
        std::size_t nameAt;
    };
    const Header headers[] = {{"PK\x03\x04", 22, 26, 30}, {"PK\x01\x02", 24, 28, 46}};
    for (const Header& header : headers) {
        for (std::size_t at = bytes.find(header.signature); at != std::string::npos;
             at = bytes.find(header.signature, at + 4)) {
            if (at + header.nameAt > bytes.size())
                break;
            unsigned nameLength = get16(bytes, at + header.nameLengthAt);
            if (nameLength == entry.size() && bytes.compare(at + header.nameAt, nameLength, entry) == 0) {
                put32(bytes, at + header.sizeAt, size);
                ++patched;
            }
        }
    }
    return patched == 2 && writeFile(path, bytes);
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
