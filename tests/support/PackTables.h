#pragma once

#include <string>

namespace testing_support {

// The static tables of the generated sample pack, loaded into BaseData the
// way the loading screen loads them: data.zip copied from the package folder
// (which the caller has pointed at the pack) into the writable folder, then
// loadTablesFromArchive. The test world's reset forgets them.
class PackTables {
public:
    // False (with the reason) when the archive cannot be copied or opened.
    bool load(std::string& error);
};

}  // namespace testing_support
