#pragma once

#include <minizip/unzip.h>

#include <string>
#include <vector>

// One open zip archive, read through minizip. Entries are looked up by their
// name inside the archive only (case-sensitive); an entry name never becomes
// a file path. Stored and deflated entries are read, plain or with
// traditional PKWARE encryption; unencrypted entries need no password.
//
// Reading an entry succeeds only when every declared byte was read and the
// checksum matches, so a short read, a wrong password or garbled data is a
// failure and no part-filled data comes back. Failures log one line naming
// the entry; the password is never logged.
//
// Not thread-safe; the picture loader thread opens archives of its own.
class ZipArchive {
public:
    // Entries declaring more than this are refused rather than allocated.
    static constexpr unsigned long kMaxEntrySize = 64ul << 20;

    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Opens the archive at `path`, closing any archive open before; false
    // when the path is empty or the file is not a readable zip archive.
    bool open(const std::string& path);
    void close();

    [[nodiscard]] bool isOpen() const { return m_handle != nullptr; }
    // The minizip handle, null when no archive is open.
    [[nodiscard]] unzFile getHandle() const { return m_handle; }

    // Reads `entry` whole into `data`. An encrypted entry is opened with
    // `password` (null for none). On failure `data` is empty.
    bool readEntry(const char* entry, const char* password, std::vector<unsigned char>& data);

    // Opens `path`, reads `entry`, closes: the one-shot read of a picture.
    static bool readEntryAt(const std::string& path, const char* entry, const char* password,
                            std::vector<unsigned char>& data);

private:
    unzFile m_handle = nullptr;
};
