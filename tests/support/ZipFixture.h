#pragma once

#include <string>
#include <vector>

namespace gwtest {

// One entry of a zip archive built by a test.
struct ZipEntry {
    std::string name;
    std::string data;
    // Encrypts the entry with this password (traditional PKWARE encryption);
    // empty for a plain entry.
    std::string password;
    // Stored instead of deflated.
    bool stored = false;
};

// Writes `entries` with minizip into a new archive at `path`;
// false when the writer fails.
bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries);

// Rewrites the uncompressed size that the local and central headers of
// `entry` declare, so a reader finds fewer bytes than it was promised.
bool patchDeclaredSize(const std::string& path, const std::string& entry, unsigned size);
// Flips the lowest bit of the CRC that both headers of `entry` declare (the
// bit an encrypted entry's check byte does not show).
bool flipCrcLowBit(const std::string& path, const std::string& entry);

// Reads or writes a whole file; empty / false on failure.
std::string readFile(const std::string& path);
bool writeFile(const std::string& path, const std::string& data);

}  // namespace gwtest
