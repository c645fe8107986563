/*
 * Turns the outcome of the platform's package copy into true or false, and shows a message only
 * when the write failed.
 */
#include "Classes/utility/PackageFiles.h"

#include "platform/files/FileUtils.h"
#include "platform/host/MessageBox.h"

bool PackageFiles::copyData(const char* name)
{
    if (!name)
        return false;
    switch (plat::FileUtils::getInstance().copyData(name)) {
    case plat::FileUtils::CopyResult::Copied:
        return true;
    case plat::FileUtils::CopyResult::WriteFailed:
        plat::MessageBox::show("fp_NULL", "fp");
        return false;
    // Both outcomes end in false without a message box.
    case plat::FileUtils::CopyResult::NotInPackage:
    case plat::FileUtils::CopyResult::Rejected:
        break;
    }
    return false;
}
