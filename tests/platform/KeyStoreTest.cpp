/*
 * Exercises the round trip of KeyStore: protect turns a secret into marked text using a key file
 * in the writable folder, and recover reports whether a stored value was opened, was plain all
 * along or cannot be read. The writable folder is state shared through the FileUtils singleton, so
 * the fixture points it at a scratch folder before each test. A test that switches to a second
 * install has to switch back before it uses values of the first. Failure cases also capture the
 * log, to check that it reports the problem without the secret.
 */
#include "platform/settings/KeyStore.h"

#include "platform/files/FileUtils.h"
#include "support/CapturedLog.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using plat::KeyStore;
using Recovered = plat::KeyStore::Recovered;
using testing_support::ScratchFolder;

class KeyStoreTest : public ::testing::Test {
protected:
    // Has to run before any KeyStore call, because the key file is looked up in the folder set
    // here.
    void SetUp() override { plat::FileUtils::getInstance().setWritableFolder(install.path()); }
    void TearDown() override { plat::FileUtils::getInstance().setWritableFolder(""); }

    // Another install of the app on the same device: its own folder.
    void switchTo(const ScratchFolder& folder) { plat::FileUtils::getInstance().setWritableFolder(folder.path()); }

    // Built anew for each test before SetUp reads its path, and destroyed only after TearDown has
    // reset the singleton.
    ScratchFolder install;
};

TEST_F(KeyStoreTest, ProtectedTextOpensWithTheInstallsKeyAndHidesTheSecret)
{
    // The explicit length of 10 keeps the zero byte and what follows it; without it the string
    // would end after five bytes.
    for (const std::string& secret : { std::string("veteran-pass"), std::string(), std::string("p\xc3\xa4ss\0word", 10),
                                      std::string(300, 'x') }) {
        SCOPED_TRACE(secret.size());
        const std::string sealed = KeyStore::protect(secret);
        ASSERT_TRUE(KeyStore::isProtected(sealed)) << sealed;
        EXPECT_EQ(sealed.rfind(KeyStore::kMark, 0), 0u);
        // Searching for an empty string matches at position 0, so the check would fail for the
        // empty secret.
        if (!secret.empty()) {
            EXPECT_EQ(sealed.find(secret), std::string::npos);
        }
        EXPECT_EQ(sealed.find('\0'), std::string::npos) << "the protected form is plain text";
        EXPECT_NE(KeyStore::protect(secret), sealed) << "a fresh nonce every time";

        std::string opened = "left over";
        EXPECT_EQ(KeyStore::recover(sealed, opened), Recovered::Opened);
        EXPECT_EQ(opened, secret);
    }
}

TEST_F(KeyStoreTest, KeyFileIsMadeOnFirstUseForItsOwnerAlone)
{
    const std::string path = KeyStore::getKeyPath();
    // Asking for the path only names the file; the next line shows that nothing was created.
    EXPECT_EQ(path, install.file(KeyStore::kKeyFileName));
    EXPECT_FALSE(install.exists(KeyStore::kKeyFileName));
    std::string plain;
    EXPECT_EQ(KeyStore::recover("plain words", plain), Recovered::Plain);
    EXPECT_FALSE(install.exists(KeyStore::kKeyFileName)) << "reading never makes a key";

    const std::string sealed = KeyStore::protect("secret");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
    const std::string key = install.read(KeyStore::kKeyFileName);

    // The same key serves every later value, in this run and the next.
    EXPECT_FALSE(KeyStore::protect("another").empty());
    EXPECT_EQ(install.read(KeyStore::kKeyFileName), key);
    EXPECT_EQ(KeyStore::recover(sealed, plain), Recovered::Opened);
}

TEST_F(KeyStoreTest, ValuesWithoutTheMarkAreTakenAsTheyAre)
{
    // Near misses count as plain text too: a missing colon, capital letters or a leading space.
    for (const char* stored : { "veteran-pass", "", "sb1", "SB1:abc", " sb1:abc" }) {
        SCOPED_TRACE(stored);
        std::string plain;
        EXPECT_FALSE(KeyStore::isProtected(stored));
        EXPECT_EQ(KeyStore::recover(stored, plain), Recovered::Plain);
        EXPECT_EQ(plain, stored);
    }
}

TEST_F(KeyStoreTest, MarkedValuesThatDoNotOpenAreUnreadableWithOneLogLine)
{
    const std::string sealed = KeyStore::protect("veteran-pass");
    std::string flipped = sealed;
    // An 'A' becomes 'B' and anything else becomes 'A', so the character is certain to change.
    // Base64 ends in at most two '=' signs, so the third from the end is not padding.
    flipped[flipped.size() - 3] = flipped[flipped.size() - 3] == 'A' ? 'B' : 'A';
    ScratchFolder otherInstall;
    switchTo(otherInstall);
    const std::string foreign = KeyStore::protect("veteran-pass");
    // recover uses the key of the current folder, so without this step the foreign value would
    // open and the test would fail.
    switchTo(install);

    struct Row {
        const char* name;
        std::string stored;
    };
    // The rows fail at different stages: '!' is outside the base64 alphabet, while "AAAA" decodes
    // properly but yields just three bytes.
    const std::vector<Row> rows = {
        { "one character changed", flipped },
        { "cut short", sealed.substr(0, sealed.size() - 4) },
        { "the mark alone", KeyStore::kMark },
        { "not base64", std::string(KeyStore::kMark) + "!!not base64!!" },
        { "too short for a box", std::string(KeyStore::kMark) + "AAAA" },
        { "another install's key", foreign },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new capture for each row, so the count below covers that row alone.
        CapturedLog log;
        std::string plain = "left over";
        EXPECT_EQ(KeyStore::recover(row.stored, plain), Recovered::Unreadable);
        EXPECT_EQ(plain, "");
        ASSERT_EQ(log.count(), 1u) << log.text();
        EXPECT_EQ(log.text().find("veteran"), std::string::npos);
    }
}

TEST_F(KeyStoreTest, LostOrDamagedKeyFile)
{
    const std::string sealed = KeyStore::protect("veteran-pass");
    std::string plain;

    // Without its key nothing opens, and reading does not make a new one.
    ASSERT_EQ(::unlink(KeyStore::getKeyPath().c_str()), 0);
    EXPECT_EQ(KeyStore::recover(sealed, plain), Recovered::Unreadable);
    EXPECT_FALSE(install.exists(KeyStore::kKeyFileName));

    // A key file of the wrong size, or a link in its place, is never used:
    // the next protect replaces it with a key of its own.
    install.write(KeyStore::kKeyFileName, "short");
    // The file now holds 5 bytes instead of 32.
    EXPECT_EQ(KeyStore::recover(sealed, plain), Recovered::Unreadable);
    {
        CapturedLog log;
        const std::string again = KeyStore::protect("veteran-pass");
        // Counted before recover runs, so the one line comes from protect replacing the bad file.
        EXPECT_EQ(log.count(), 1u) << log.text();
        EXPECT_EQ(KeyStore::recover(again, plain), Recovered::Opened);
    }
    const std::string key = install.read(KeyStore::kKeyFileName);
    ScratchFolder elsewhere;
    // The link will lead to a key of the right size, so its contents give no reason to refuse it;
    // only being a link does.
    const std::string target = elsewhere.write("key", key);
    ASSERT_EQ(::unlink(KeyStore::getKeyPath().c_str()), 0);
    ASSERT_EQ(::symlink(target.c_str(), KeyStore::getKeyPath().c_str()), 0);
    const std::string sealedBefore = KeyStore::protect("x");  // replaces the link
    struct stat info {};
    // lstat describes the link itself. stat would follow it and report a regular file even if the
    // link were still there.
    ASSERT_EQ(::lstat(KeyStore::getKeyPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(elsewhere.read("key"), key) << "the link's target is left alone";
    EXPECT_EQ(KeyStore::recover(sealedBefore, plain), Recovered::Opened);
}

TEST_F(KeyStoreTest, NoWritableFolderProtectsNothing)
{
    ScratchFolder parent;
    // The path runs through a regular file, so the folder cannot be created whatever rights the
    // test has.
    const std::string blocked = parent.write("file", "not a folder") + "/inside/";
    plat::FileUtils::getInstance().setWritableFolder(blocked);
    CapturedLog log;
    // An empty result is how protect signals failure; it does not fall back to returning the
    // secret unprotected.
    EXPECT_EQ(KeyStore::protect("veteran-pass"), "");
    EXPECT_GE(log.count(), 1u);
    EXPECT_EQ(log.text().find("veteran"), std::string::npos);
}

}  // namespace
