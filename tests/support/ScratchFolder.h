#pragma once

#include <string>

namespace testing_support {

// A fresh, empty folder under the system's temporary folder, removed with
// everything in it when the object goes. path() ends in '/'.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::string& path() const { return m_path; }
    // path() + name.
    [[nodiscard]] std::string file(const std::string& name) const { return m_path + name; }

    // Writes a file under the folder (creating its subfolders); returns its path.
    std::string write(const std::string& name, const std::string& contents) const;
    // The whole contents of a file under the folder; empty when missing.
    [[nodiscard]] std::string read(const std::string& name) const;
    [[nodiscard]] bool exists(const std::string& name) const;

private:
    std::string m_path;
};

}  // namespace testing_support
