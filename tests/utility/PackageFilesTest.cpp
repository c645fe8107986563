/*
 * Runs PackageFiles::copyData between two scratch folders that serve as the package and the
 * writable folder. SetUp points the shared FileUtils at both, collects message boxes in a vector
 * and puts a new data.zip into the package. The tests then judge a copy by its return value, the
 * bytes in the writable folder and the boxes shown.
 */
#include "Classes/utility/PackageFiles.h"

#include "platform/files/FileUtils.h"
#include "platform/host/MessageBox.h"
#include "support/ScratchFolder.h"
#include "support/ZipFixture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class PackageFilesTest : public WorldTest {
protected:
    void SetUp() override
    {
        plat::FileUtils::getInstance().setPackageFolder(m_package.path());
        plat::FileUtils::getInstance().setWritableFolder(m_writable.path());
        plat::MessageBox::setHandler(
            [this](const std::string& text, const std::string& title) { boxes.emplace_back(text, title); });
        ASSERT_TRUE(gwtest::writeFile(m_package.file("data.zip"), "new archive bytes"));
    }

    testing_support::ScratchFolder m_package;
    testing_support::ScratchFolder m_writable;
    std::vector<std::pair<std::string, std::string>> boxes;
};

TEST_F(PackageFilesTest, CopiesAPackageFileOverTheOldCopy)
{
    // The old copy is longer than the 17 new bytes, so a copy that overwrote it without truncating
    // would leave a tail behind and fail the comparison.
    ASSERT_TRUE(gwtest::writeFile(m_writable.file("data.zip"), "old archive bytes, longer than the new ones"));
    EXPECT_TRUE(PackageFiles::copyData("data.zip"));
    EXPECT_EQ(gwtest::readFile(m_writable.file("data.zip")), "new archive bytes");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PackageFilesTest, NameMissingFromThePackageCopiesNothing)
{
    EXPECT_FALSE(PackageFiles::copyData("sbg.zip"));
    // A path that climbs out of the folder and a null name get the same answer as an absent file:
    // false, with no box.
    EXPECT_FALSE(PackageFiles::copyData("../data.zip"));
    EXPECT_FALSE(PackageFiles::copyData(nullptr));
    EXPECT_TRUE(gwtest::readFile(m_writable.file("sbg.zip")).empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PackageFilesTest, FailedCopyKeepsTheOldCopyAndTellsThePlayer)
{
    ASSERT_TRUE(gwtest::writeFile(m_writable.file("data.zip"), "old archive bytes"));
    // Returning false here makes the rename fail, so the old bytes must still be in place
    // afterwards.
    plat::FileUtils::setBeforeRenameHook([](const std::string&, const std::string&) { return false; });
    EXPECT_FALSE(PackageFiles::copyData("data.zip"));
    EXPECT_EQ(gwtest::readFile(m_writable.file("data.zip")), "old archive bytes");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "fp_NULL");
    EXPECT_EQ(boxes[0].second, "fp");
}

}  // namespace
