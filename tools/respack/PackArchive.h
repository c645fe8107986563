#pragma once

#include <string>
#include <vector>

// One archive of the resource pack, collected in memory and written with
// minizip, every entry deflated and encrypted with the archive password
// (traditional PKWARE encryption, which the client and Info-ZIP read).
class PackArchive {
public:
    void add(const std::string& entry, std::vector<unsigned char> data);
    void add(const std::string& entry, const std::string& text);

    [[nodiscard]] bool contains(const std::string& entry) const;
    [[nodiscard]] std::size_t size() const { return m_entries.size(); }

    // Writes the archive to `path`, replacing any file there; false (with a
    // message on standard error) when writing fails.
    bool write(const std::string& path, const char* password) const;

private:
    struct Entry {
        std::string name;
        std::vector<unsigned char> data;
    };
    std::vector<Entry> m_entries;
};
