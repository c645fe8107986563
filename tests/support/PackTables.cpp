/*
 * Fills the static tables in two steps, copying the archive and then loading from the copy, and
 * stops with a message at the first step that fails.
 */
#include "support/PackTables.h"

#include "Classes/utility/PackageFiles.h"
#include "data/tables/TableLoading.h"
#include "platform/base/AutoreleasePool.h"

namespace testing_support {

bool PackTables::load(std::string& error)
{
    if (!PackageFiles::copyData("data.zip")) {
        error = "data.zip could not be copied into the writable folder";
        return false;
    }
    const int loaded = loadTablesFromArchive("data.zip");
    plat::AutoreleasePool::getInstance().drain();
    // Only a negative result is a failure; zero passes.
    if (loaded < 0) {
        error = "data.zip could not be opened";
        return false;
    }
    return true;
}

}  // namespace testing_support
