#pragma once

#include <string>

namespace gwtest {

// A fresh, empty folder under the test temporary folder, removed with
// everything in it when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder's path, ending in '/'.
    [[nodiscard]] const std::string& path() const { return m_path; }
    // The folder's path followed by `name`.
    [[nodiscard]] std::string file(const std::string& name) const { return m_path + name; }

private:
    std::string m_path;
};

}  // namespace gwtest
