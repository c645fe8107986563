/*
 * Checks how names are resolved, read, copied and written between a read-only style package folder
 * and a writable data folder. Both folders lie inside a scratch folder, and the fixture points the
 * shared file object at them before each test. Names are checked before they reach the disk,
 * lookups prefer the package, and writes go to a temporary file that is then renamed over the
 * target. Small scope objects change the environment or the current folder and put them back when
 * they end.
 */
#include "platform/files/FileUtils.h"

#include "support/CapturedLog.h"
#include "support/ScratchFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using plat::FileUtils;
using testing_support::ScratchFolder;

// Built from the iterators and not from a C string, so zero bytes are kept.
std::string text(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Sets an environment variable for the life of the object (unset: nullopt).
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value)
        : m_name(name)
    {
        // Copied at once, because the pointer from getenv may not survive the setenv call below.
        // An unset variable leaves m_old empty, and the destructor then unsets it again.
        if (const char* old = std::getenv(name))
            m_old = old;
        apply(value);
    }
    ~ScopedEnv() { apply(m_old); }

private:
    void apply(const std::optional<std::string>& value)
    {
        // An empty value and an unset variable are different cases, so only nullopt unsets.
        if (value)
            ::setenv(m_name, value->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* m_name;
    std::optional<std::string> m_old;
};

class FileUtilsTest : public WorldTest {
protected:
    void SetUp() override
    {
        // Only the paths are set here; the folders appear when a test writes into them.
        files.setPackageFolder(scratch.file("package"));
        files.setWritableFolder(scratch.file("data"));
    }
    std::string packageFile(const std::string& name, const std::string& contents)
    {
        return scratch.write("package/" + name, contents);
    }

    ScratchFolder scratch;
    FileUtils& files = FileUtils::getInstance();
};

TEST_F(FileUtilsTest, NamesThatLeaveTheirFolderAreRejectedWithOneLogLine)
{
    // The file exists, so a refusal of a name that leads to it cannot be mistaken for a missing
    // file.
    packageFile("data.zip", "zip");
    scratch.write("secret.txt", "outside");  // what an escape would reach
    // The last name has 13 characters: 8 for data.zip, a zero byte and 4 more. The explicit length
    // keeps the part after the zero, which a C call would cut off, leaving the name of a real
    // file.
    const std::vector<std::string> rejected = {
        "",
        "/etc/passwd",
        scratch.file("secret.txt"),
        "..",
        "../secret.txt",
        "font/../../secret.txt",
        "font/..",
        "a/../data.zip",  // stays inside, still refused: no ".." at all
        std::string("data.zip\0../x", 13),
    };
    for (const std::string& name : rejected) {
        SCOPED_TRACE("name \"" + name + "\"");
        EXPECT_FALSE(FileUtils::isSafeName(name));

        // Each entry returns true when its call failed, which lets calls with different result
        // types share one loop.
        struct Operation {
            const char* what;
            std::function<bool()> failed;
        };
        std::vector<unsigned char> bytes;
        const std::vector<Operation> operations = {
            { "getFullPath", [&] { return files.getFullPath(name).empty(); } },
            { "existsInPackage", [&] { return !files.existsInPackage(name); } },
            { "readPackageFile", [&] { return !files.readPackageFile(name, bytes); } },
            { "getWritablePath", [&] { return files.getWritablePath(name).empty(); } },
            { "readWritableFile", [&] { return !files.readWritableFile(name, bytes); } },
            { "writeWritableFile", [&] { return !files.writeWritableFile(name, "x", 1); } },
            { "copyData", [&] { return files.copyData(name) == FileUtils::CopyResult::Rejected; } },
        };
        for (const Operation& operation : operations) {
            SCOPED_TRACE(operation.what);
            // A fresh log for each call, so that one line means one line from this operation and
            // not a sum.
            CapturedLog log;
            EXPECT_TRUE(operation.failed());
            EXPECT_EQ(log.lines().size(), 1u);
        }
    }
    EXPECT_EQ(scratch.read("secret.txt"), "outside");
}

// Only a whole path part equal to two dots is refused. Dots within a longer part, a single dot and
// a doubled slash are all accepted.
TEST_F(FileUtilsTest, PlainRelativeNamesAreAccepted)
{
    for (const char* name : { "data.zip", "font/Mail_strings.xml", "a..b", "..hidden", "a/..b/c", "./x", "a//b" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(FileUtils::isSafeName(name));
    }
}

// Runs in a folder of its own until it ends, then goes back.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const std::string& folder)
    {
        char path[4096];
        // If this fails, m_previous stays empty and the chdir in the destructor fails too, which
        // the check there reports.
        if (::getcwd(path, sizeof path))
            m_previous = path;
        // A non-fatal check, because GoogleTest's fatal ones cannot be used in a constructor or
        // destructor.
        EXPECT_EQ(::chdir(folder.c_str()), 0);
    }
    ~ScopedCurrentFolder() { EXPECT_EQ(::chdir(m_previous.c_str()), 0); }

private:
    std::string m_previous;
};

TEST_F(FileUtilsTest, FullPathFindsPackageThenWritableFilesAndNothingElse)
{
    std::string path = packageFile("font/Mail_strings.xml", "<plist/>");
    scratch.write("data/font/Mail_strings.xml", "<plist><dict/></plist>");
    std::string copied = scratch.write("data/data.zip", "zip");
    // A name from data (a sheet's texture, say) that only the process's
    // current folder holds is not a resource.
    scratch.write("stray/monster.png", "not ours");
    // As a local it is destroyed before the fixture's members, so the process has left the folder
    // by the time the scratch folder goes.
    ScopedCurrentFolder inStray(scratch.file("stray"));

    EXPECT_EQ(files.getFullPath("font/Mail_strings.xml"), path) << "the package comes first";
    EXPECT_EQ(files.getFullPath("data.zip"), copied);
    EXPECT_EQ(files.getFullPath("font/none.xml"), "");
    EXPECT_EQ(files.getFullPath("monster.png"), "");
    EXPECT_EQ(files.getFullPath("font"), "") << "a folder is not a file";
    EXPECT_TRUE(files.existsInPackage("font/Mail_strings.xml"));
    EXPECT_FALSE(files.existsInPackage("font/none.xml"));
    EXPECT_FALSE(files.existsInPackage("font"));  // a folder is not a file
}

TEST_F(FileUtilsTest, ReadsWholeFilesByteForByte)
{
    // The length is given because the data holds zero bytes: 2 letters, 2 control bytes, 2 zeros,
    // one 0xff and a newline make 8.
    const std::string contents("PK\x03\x04\0\0\xff\n", 8);
    packageFile("data.zip", contents);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(files.readPackageFile("data.zip", bytes));
    EXPECT_EQ(text(bytes), contents);

    // Filled beforehand to show that a failed read empties the buffer and leaves no old bytes
    // behind.
    bytes.assign(3, 'x');
    EXPECT_FALSE(files.readPackageFile("missing.zip", bytes));
    EXPECT_TRUE(bytes.empty());
    packageFile("empty.txt", "");
    // An empty file and a missing one both leave no bytes, so only the return value tells them
    // apart.
    EXPECT_TRUE(files.readPackageFile("empty.txt", bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(FileUtilsTest, CopyDataCopiesAPackageFileIntoTheWritableFolder)
{
    std::string archive(70000, '\0');
    // Neighbouring bytes differ by 31 modulo 256, as in 0, 31, 62, so a lost or shifted byte shows
    // up, and zero bytes occur throughout.
    for (std::size_t i = 0; i < archive.size(); ++i)
        archive[i] = static_cast<char>(i * 31);
    packageFile("data.zip", archive);
    scratch.write("data/data.zip", "an older copy, longer than nothing");

    EXPECT_EQ(files.copyData("data.zip"), FileUtils::CopyResult::Copied);
    EXPECT_EQ(scratch.read("data/data.zip"), archive);
    // The temporary file was renamed into place, not copied and left behind.
    EXPECT_FALSE(scratch.exists("data/data.zip.tmp"));
    EXPECT_TRUE(files.existsInWritableFolder("data.zip"));

    // The folders sub and dir do not exist on the writable side yet, so the copy has to create
    // them.
    packageFile("sub/dir/table.json", "{}");
    EXPECT_EQ(files.copyData("sub/dir/table.json"), FileUtils::CopyResult::Copied);
    EXPECT_EQ(scratch.read("data/sub/dir/table.json"), "{}");
}

TEST_F(FileUtilsTest, CopyDataOfAMissingFileCopiesNothing)
{
    EXPECT_EQ(files.copyData("monpic.zip"), FileUtils::CopyResult::NotInPackage);
    EXPECT_FALSE(files.existsInWritableFolder("monpic.zip"));
}

TEST_F(FileUtilsTest, CopyDataReportsAWriteThatFails)
{
    packageFile("sbg.zip", "zip");
    // Writing a file inside it makes data/sbg.zip a folder, and a file cannot be renamed over a
    // folder.
    scratch.write("data/sbg.zip/inside", "a folder where the copy should go");
    CapturedLog log;
    EXPECT_EQ(files.copyData("sbg.zip"), FileUtils::CopyResult::WriteFailed);
    EXPECT_EQ(log.lines().size(), 1u);
    // After a failure the temporary file is cleaned up as well.
    EXPECT_FALSE(scratch.exists("data/sbg.zip.tmp"));
}

TEST_F(FileUtilsTest, WritableFolderIsCreatedOnFirstUse)
{
    files.setWritableFolder(scratch.file("deep/er/data"));
    // Setting the path creates nothing; the first request for the folder makes all three levels
    // and adds the closing slash.
    EXPECT_FALSE(scratch.exists("deep"));
    EXPECT_EQ(files.getWritableFolder(), scratch.file("deep/er/data/"));
    struct stat info;
    ASSERT_EQ(::stat(scratch.file("deep/er/data").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask leaves the permission bits without the file type: access for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(FileUtilsTest, UnusableWritableFolderFailsWithALogLine)
{
    // A plain file stands where a parent folder is needed, so the data folder cannot be created
    // below it.
    scratch.write("plain-file", "not a folder");
    files.setWritableFolder(scratch.file("plain-file/data"));
    CapturedLog log;
    EXPECT_EQ(files.getWritableFolder(), "");
    EXPECT_EQ(log.lines().size(), 1u);
    // The path stays empty instead of becoming a bare relative name. It is asked for after the log
    // was counted, so its own messages do not matter.
    EXPECT_EQ(files.getWritablePath("settings.json"), "");
}

TEST_F(FileUtilsTest, DefaultWritableFolderIsUnderTheUsersDataDirectory)
{
    struct Row {
        const char* what;
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::string expected;
    };
    const std::vector<Row> rows = {
        { "XDG_DATA_HOME", scratch.file("xdg"), scratch.file("home"), scratch.file("xdg/grailwick/") },
        { "home when XDG_DATA_HOME is unset", std::nullopt, scratch.file("home"),
          scratch.file("home/.local/share/grailwick/") },
        { "a relative XDG_DATA_HOME is ignored", std::string("relative"), scratch.file("home"),
          scratch.file("home/.local/share/grailwick/") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Both variables are in place before the folder is asked for, and they are restored at the
        // end of each row.
        ScopedEnv dataHome("XDG_DATA_HOME", row.dataHome);
        ScopedEnv home("HOME", row.home);
        files.setWritableFolder("");
        EXPECT_EQ(files.getWritableFolder(), row.expected);
        // The scratch prefix is cut off because exists takes a name relative to that folder.
        EXPECT_TRUE(scratch.exists(row.expected.substr(scratch.path().size())));
    }
}

TEST_F(FileUtilsTest, CrashBeforeTheRenameLeavesTheOldFileWhole)
{
    // Asking for the folder creates it; the write below is given a full path inside it.
    ASSERT_NE(files.getWritableFolder(), "");
    const std::string target = scratch.file("data/settings.json");
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, "old", 3));

    std::string seenTemporary;
    // Returning false stops the write between the finished temporary file and the rename, as a
    // crash there would.
    FileUtils::setBeforeRenameHook([&](const std::string& temporary, const std::string&) {
        seenTemporary = temporary;
        return false;
    });
    EXPECT_FALSE(FileUtils::writeFileAtomically(target, "new contents", 12));
    EXPECT_EQ(scratch.read("data/settings.json"), "old");
    EXPECT_EQ(seenTemporary, target + ".tmp");
    EXPECT_EQ(scratch.read("data/settings.json.tmp"), "new contents");  // the half-done write

    // The hook is static and refers to a local of this test, so it must be gone before the test
    // ends. The write that follows also has to cope with the leftover temporary file.
    FileUtils::setBeforeRenameHook(nullptr);
    EXPECT_TRUE(FileUtils::writeFileAtomically(target, "newer", 5));
    EXPECT_EQ(scratch.read("data/settings.json"), "newer");
    EXPECT_FALSE(scratch.exists("data/settings.json.tmp"));
}

// Whatever an earlier run left at the temporary name, the new file is made
// afresh: with the mode asked for, and never through a link.
TEST_F(FileUtilsTest, LeftOverTemporaryFileLendsTheTargetNothing)
{
    ASSERT_NE(files.getWritableFolder(), "");
    const std::string target = scratch.file("data/settings.json");
    const std::string temporary = target + ".tmp";
    const std::string outside = scratch.write("elsewhere.txt", "not to be touched");
    struct Row {
        const char* what;
        std::function<void()> leaveBehind;
    };
    // Reusing the first leftover would give the target mode 0666. Writing through either link
    // would put the data elsewhere and then rename the link itself to the target's name.
    const std::vector<Row> rows = {
        { "a file readable by everyone",
          [&] {
              scratch.write("data/settings.json.tmp", "stale");
              // Set explicitly, since the umask may have taken bits away when the file was
              // created.
              ASSERT_EQ(::chmod(temporary.c_str(), 0666), 0);
          } },
        { "a link to a file elsewhere", [&] { ASSERT_EQ(::symlink(outside.c_str(), temporary.c_str()), 0); } },
        { "a dangling link", [&] { ASSERT_EQ(::symlink(scratch.file("nowhere").c_str(), temporary.c_str()), 0); } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row needs the temporary name to be free, which the rename of the row before has
        // seen to; symlink fails on a name that exists.
        row.leaveBehind();
        ASSERT_TRUE(FileUtils::writeFileAtomically(target, "account", 7, 0600));
        EXPECT_EQ(scratch.read("data/settings.json"), "account");
        struct stat info;
        // lstat does not follow links, so a target that had become a link would fail the regular
        // file check.
        ASSERT_EQ(::lstat(target.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_FALSE(scratch.exists("data/settings.json.tmp"));
        EXPECT_EQ(scratch.read("elsewhere.txt"), "not to be touched");
    }
}

}  // namespace
