/*
 * Makes a uniquely named temporary folder and reads or writes files in it by relative name, with
 * the folder's lifetime tied to the object's.
 */
#include "support/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace testing_support {

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "gw-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs a writable, null-terminated
    // copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data()))
        throw std::runtime_error("cannot create a scratch folder");
    // file() joins by plain appending, so the slash has to be here.
    m_path = std::string(buffer.data()) + '/';
}

ScratchFolder::~ScratchFolder()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string ScratchFolder::write(const std::string& name, const std::string& contents) const
{
    std::filesystem::path target = file(name);
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << contents;
    return target.string();
}

std::string ScratchFolder::read(const std::string& name) const
{
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

bool ScratchFolder::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

}  // namespace testing_support
