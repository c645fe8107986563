/*
 * Checks ZipArchive against archives written to disk for each test: open takes a path, readEntry
 * fetches one entry by name and password and verifies its size and checksum, and close ends the
 * use of the archive. The rule tested throughout is all or nothing, so a read returns true with
 * the whole contents or false with an empty vector. Tests that need a damaged archive patch the
 * file before opening it. The log is collected so that failures can be matched to their messages.
 */
#include "Classes/utility/ZipArchive.h"

#include "platform/base/Log.h"
#include "support/ScratchFolder.h"
#include "support/ZipFixture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const kPassword = "fixturepass123";

std::string text(const std::vector<unsigned char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// gtest builds a new fixture object for each test, so each has its own folder, archive and log
// lines, and damage done to the archive in one test cannot reach another.
class ZipArchiveTest : public WorldTest {
protected:
    void SetUp() override
    {
        plat::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        // Long enough that deflate has real work and a wrong key hits it.
        std::string big;
        // The text comes to 4090 bytes: ten rows of 19, ninety of 20 and a hundred of 21.
        for (int i = 0; i < 200; ++i)
            big += "row " + std::to_string(i) + " of the table;";
        bigText = big;
        // The last field marks an entry that is stored rather than deflated. With a wrong password
        // such an entry cannot fail in unpacking, so only the check byte or the checksum can
        // reject it.
        ASSERT_TRUE(gwtest::writeZip(archivePath(), {
                                                        {"a.json", "{\"x\":1}", kPassword, false},
                                                        {"stored.txt", "plain stored bytes", kPassword, true},
                                                        {"big.txt", big, kPassword, false},
                                                        {"open.txt", "no password here", "", false},
                                                        {"empty.txt", "", kPassword, false},
                                                    }));
    }
    std::string archivePath() const { return m_folder.file("fixture.zip"); }
    // Looks for a part of a line among all lines of the test so far, so a test that handles
    // several entries should include the entry name in the text.
    bool loggedAny(const std::string& part) const
    {
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    testing_support::ScratchFolder m_folder;
    std::vector<std::string> logLines;
    std::string bigText;
};

TEST_F(ZipArchiveTest, ReadsPasswordProtectedEntriesWhole)
{
    ZipArchive archive;
    ASSERT_TRUE(archive.open(archivePath()));
    EXPECT_NE(archive.getHandle(), nullptr);
    struct Row {
        const char* entry;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"a.json", "{\"x\":1}"},
        {"stored.txt", "plain stored bytes"},
        {"big.txt", bigText},
        {"open.txt", "no password here"},
        {"empty.txt", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entry);
        std::vector<unsigned char> data;
        EXPECT_TRUE(archive.readEntry(row.entry, kPassword, data));
        EXPECT_EQ(text(data), row.expected);
    }
    archive.close();
    EXPECT_FALSE(archive.isOpen());
}

TEST_F(ZipArchiveTest, FailuresGiveNoData)
{
    ZipArchive archive;
    ASSERT_TRUE(archive.open(archivePath()));
    struct Row {
        const char* what;
        const char* entry;
        const char* password;
    };
    const std::vector<Row> rows = {
        {"missing entry", "nothere.json", kPassword},
        {"entry name in another case", "A.JSON", kPassword},
        {"wrong password, deflated", "big.txt", "wrongpassword99"},
        {"wrong password, short deflated", "a.json", "wrongpassword99"},
        {"wrong password, stored", "stored.txt", "wrongpassword99"},
        {"no password for an encrypted entry", "a.json", nullptr},
        {"empty entry name", "", kPassword},
        {"a file-system path", "../fixture.zip", kPassword},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Old contents must be gone after a failed read, or a caller could take them for the
        // entry's data.
        std::vector<unsigned char> data = {'o', 'l', 'd'};
        // Counting the lines first ties the message to this read, and the ASSERT_GT below also
        // keeps back() from being called on an empty list.
        const std::size_t before = logLines.size();
        EXPECT_FALSE(archive.readEntry(row.entry, row.password, data));
        EXPECT_TRUE(data.empty());
        if (*row.entry) {
            ASSERT_GT(logLines.size(), before) << "a failed entry has its log line";
            EXPECT_NE(logLines.back().find(std::string("zip entry ") + row.entry), std::string::npos)
                << logLines.back();
        }
    }
    // The archive stays usable after failed reads.
    std::vector<unsigned char> data;
    EXPECT_TRUE(archive.readEntry("a.json", kPassword, data));
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
}

TEST_F(ZipArchiveTest, ShortReadIsAFailure)
{
    // States 4190 bytes for an entry that unpacks to 4090. Reading ends 100 bytes early, and the
    // bytes that did arrive must be thrown away as well.
    ASSERT_TRUE(gwtest::patchDeclaredSize(archivePath(), "big.txt", static_cast<unsigned>(bigText.size() + 100)));
    ZipArchive archive;
    ASSERT_TRUE(archive.open(archivePath()));
    std::vector<unsigned char> data;
    EXPECT_FALSE(archive.readEntry("big.txt", kPassword, data));
    EXPECT_TRUE(data.empty());
    EXPECT_TRUE(loggedAny("the file size is wrong"));
}

TEST_F(ZipArchiveTest, DeclaredSizeAboveTheCapIsRefused)
{
    // One byte above the limit is the smallest size to be refused. The data itself is still 4090
    // bytes, so the refusal has to come from the stated size.
    ASSERT_TRUE(gwtest::patchDeclaredSize(archivePath(), "big.txt", ZipArchive::kMaxEntrySize + 1));
    ZipArchive archive;
    ASSERT_TRUE(archive.open(archivePath()));
    std::vector<unsigned char> data = {'o', 'l', 'd'};
    EXPECT_FALSE(archive.readEntry("big.txt", kPassword, data));
    EXPECT_TRUE(data.empty());
    EXPECT_TRUE(loggedAny("zip entry big.txt is too large"));
}

TEST_F(ZipArchiveTest, ChecksumMismatchIsAFailure)
{
    // The low CRC bit leaves an encrypted entry's check byte as it was, so
    // only the checksum of the read data can tell.
    for (const char* entry : {"a.json", "stored.txt", "big.txt", "open.txt"}) {
        SCOPED_TRACE(entry);
        // The flipped bits add up in the file over the passes, but each pass reads only the entry
        // it has just changed, through an archive opened after the change.
        ASSERT_TRUE(gwtest::flipCrcLowBit(archivePath(), entry));
        ZipArchive archive;
        ASSERT_TRUE(archive.open(archivePath()));
        std::vector<unsigned char> data;
        EXPECT_FALSE(archive.readEntry(entry, kPassword, data));
        EXPECT_TRUE(data.empty());
        EXPECT_TRUE(loggedAny(std::string("zip entry ") + entry + " does not check out"));
    }
}

// Info-ZIP writes encrypted entries with a data descriptor, so their check
// byte comes from the DOS time rather than the CRC.
TEST_F(ZipArchiveTest, ReadsWhatInfoZipWritesWithAPassword)
{
    // The test depends on a program outside the build, so its absence skips the test instead of
    // failing it.
    if (std::system("test -x /usr/bin/zip") != 0)
        GTEST_SKIP() << "Info-ZIP zip is not installed";
    struct Row {
        const char* entry;
        std::string contents;
    };
    const std::vector<Row> rows = {
        {"table.json", bigText},  // deflated
        {"x.txt", "x"},           // too small to deflate: stored
        {"sub/deep.txt", "in a folder " + bigText},
    };
    testing_support::ScratchFolder source;
    std::string names;
    for (const Row& row : rows) {
        source.write(row.entry, row.contents);
        names += std::string(" '") + row.entry + "'";
    }
    const std::string zipped = m_folder.file("infozip.zip");
    // Changing into the source folder first lets zip take and record relative names such as
    // sub/deep.txt, which are the names looked up below.
    const std::string command = "cd '" + source.path() + "' && /usr/bin/zip -q -P '" + kPassword + "' '" + zipped
        + "'" + names + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    ZipArchive archive;
    ASSERT_TRUE(archive.open(zipped));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entry);
        std::vector<unsigned char> data;
        EXPECT_TRUE(archive.readEntry(row.entry, kPassword, data));
        EXPECT_EQ(text(data), row.contents);
        // The vector still holds the good contents here, so finding it empty afterwards proves
        // that the failed read cleared it.
        EXPECT_FALSE(archive.readEntry(row.entry, "wrongpassword99", data));
        EXPECT_TRUE(data.empty());
        EXPECT_FALSE(archive.readEntry(row.entry, nullptr, data));
    }
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
}

TEST_F(ZipArchiveTest, ReadWithoutAnOpenArchiveFails)
{
    ZipArchive archive;
    std::vector<unsigned char> data;
    EXPECT_FALSE(archive.readEntry("a.json", kPassword, data));
    EXPECT_FALSE(archive.open(""));
    EXPECT_FALSE(archive.open(m_folder.file("absent.zip")));
    ASSERT_TRUE(gwtest::writeFile(m_folder.file("notzip.zip"), "this is no archive at all"));
    EXPECT_FALSE(archive.open(m_folder.file("notzip.zip")));
    // A zip archive keeps its central directory at the end, so the first half of the file lacks
    // what open needs to find the entries.
    std::string cut = gwtest::readFile(archivePath());
    ASSERT_TRUE(gwtest::writeFile(m_folder.file("cut.zip"), cut.substr(0, cut.size() / 2)));
    EXPECT_FALSE(archive.open(m_folder.file("cut.zip")));
    EXPECT_FALSE(archive.isOpen());
}

TEST_F(ZipArchiveTest, OneShotReadOpensAndCloses)
{
    std::vector<unsigned char> data;
    EXPECT_TRUE(ZipArchive::readEntryAt(archivePath(), "open.txt", kPassword, data));
    EXPECT_EQ(text(data), "no password here");
    // The text of the first read is still in the vector, so it must be cleared even when the
    // archive cannot be opened at all.
    EXPECT_FALSE(ZipArchive::readEntryAt(m_folder.file("absent.zip"), "open.txt", kPassword, data));
    EXPECT_TRUE(data.empty());
}

}  // namespace
