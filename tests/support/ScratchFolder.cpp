#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace gwtest {

ScratchFolder::ScratchFolder()
{
    static std::atomic<unsigned> counter{0};
    std::filesystem::path base = testing::TempDir();
    std::filesystem::path folder;
    std::error_code error;
    do {
        folder = base / ("gw-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    } while (!std::filesystem::create_directories(folder, error) && !error);
    m_path = folder.string() + "/";
}

ScratchFolder::~ScratchFolder()
{
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

}  // namespace gwtest
