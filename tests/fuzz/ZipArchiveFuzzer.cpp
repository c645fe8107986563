// libFuzzer target for the archive reader: arbitrary bytes as an archive
// file (the corpus holds real ones: plain, stored, deflated and encrypted
// entries). Every entry the directory names is read with the archive
// password and without one, by name and in one shot; a read that fails
// leaves nothing behind.

#include "Classes/utility/ZipArchive.h"
#include "platform/base/Log.h"

#include <minizip/unzip.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The archives of the corpus are enciphered with this password.
constexpr const char* kPassword = "fuzz-archive-password";

const std::string& scratchPath()
{
    static const std::string path = [] {
        char name[] = "/tmp/gw-fuzz-zip-XXXXXX";
        int fd = mkstemp(name);
        if (fd < 0)
            std::abort();
        close(fd);
        return std::string(name);
    }();
    return path;
}

std::vector<std::string> entryNames(unzFile handle)
{
    std::vector<std::string> names;
    for (int status = unzGoToFirstFile(handle); status == UNZ_OK && names.size() < 64;
         status = unzGoToNextFile(handle)) {
        char name[256];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(handle, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        names.emplace_back(name);
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (plat::setLogSink([](const std::string&) { }), true);
    (void)quiet;

    const std::string& path = scratchPath();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();

    ZipArchive archive;
    if (!archive.open(path))
        return 0;
    const std::vector<std::string> names = entryNames(archive.getHandle());
    std::vector<unsigned char> bytes;
    for (const std::string& name : names) {
        for (const char* password : {kPassword, static_cast<const char*>(nullptr)}) {
            if (!archive.readEntry(name.c_str(), password, bytes) && !bytes.empty())
                __builtin_trap();
        }
    }
    archive.close();
    if (!names.empty())
        (void)ZipArchive::readEntryAt(path, names.front().c_str(), kPassword, bytes);
    return 0;
}
