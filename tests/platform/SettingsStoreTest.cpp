/*
 * Checks that the settings store keeps typed values in a JSON file, converts between types on
 * reading and gives defaults for what it cannot read. SetUp points the shared store at a scratch
 * folder; the tests set values, flush them and call restart to see what a new run would find. Some
 * write the file themselves or stop the write just before the rename, to check broken files,
 * half-finished saves and file permissions. The last group flushes in the background, where the
 * result is known only after waitForWrites.
 */
#include "platform/settings/SettingsStore.h"

#include "platform/files/FileUtils.h"
#include "support/CapturedLog.h"
#include "support/ScratchFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <climits>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using plat::SettingsStore;
using testing_support::ScratchFolder;

class SettingsStoreTest : public WorldTest {
protected:
    void SetUp() override
    {
        // The store is a single shared object, so each test has to point it at its own scratch
        // folder. FileUtils gets the same folder for the test that uses the default location.
        plat::FileUtils::getInstance().setWritableFolder(scratch.path());
        store.setFolder(scratch.path());
    }
    // What a new run of the app would see.
    void restart() { store.reopen(); }
    // Reads the file itself and bypasses the store, so it shows what was really written and not
    // what is held in memory.
    std::string file() const { return scratch.read(SettingsStore::kFileName); }

    ScratchFolder scratch;
    SettingsStore& store = SettingsStore::getInstance();
};

TEST_F(SettingsStoreTest, ValuesSurviveAReopen)
{
    const std::string utf8 = "\xe5\x8f\xac\xe5\x94\xa4";          // two CJK characters
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end.
    const std::string notUtf8("\xff\xfe\x00 \x01\"\\\n", 8);  // bytes a protected text may hold
    store.setText("accoutForGrailwick", "player one");
    store.setText("empty", "");
    store.setText("utf8", utf8);
    store.setText("bytes", notUtf8);
    store.setBool("tutorialForGrailwick", true);
    store.setBool("pushForGrailwick", false);
    store.setInteger("BGVolForGrailwick", 1);
    store.setInteger("min", INT_MIN);
    store.setInteger("max", INT_MAX);
    store.setFloat("tenth", 0.1f);
    store.setFloat("tiny", -1.25e-7f);
    ASSERT_TRUE(store.flush());

    restart();
    EXPECT_EQ(store.getText("accoutForGrailwick"), "player one");
    // A stored empty text counts as present, so the default below must not replace it.
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getText("empty", "default"), "");
    EXPECT_EQ(store.getText("utf8"), utf8);
    EXPECT_EQ(store.getText("bytes"), notUtf8);
    EXPECT_TRUE(store.getBool("tutorialForGrailwick"));
    EXPECT_FALSE(store.getBool("pushForGrailwick", true));
    EXPECT_EQ(store.getInteger("BGVolForGrailwick"), 1);
    EXPECT_EQ(store.getInteger("min"), INT_MIN);
    EXPECT_EQ(store.getInteger("max"), INT_MAX);
    // Compared exactly, without a tolerance: the file has to hold enough digits to give back the
    // same float.
    EXPECT_EQ(store.getFloat("tenth"), 0.1f);
    EXPECT_EQ(store.getFloat("tiny"), -1.25e-7f);
}

TEST_F(SettingsStoreTest, AbsentKeysGiveTheDefaults)
{
    EXPECT_EQ(store.getText("serverGetIP"), "");
    EXPECT_EQ(store.getText("serverGetIP", "127.0.0.1"), "127.0.0.1");
    EXPECT_FALSE(store.getBool("macForGrailwick"));
    EXPECT_TRUE(store.getBool("macForGrailwick", true));
    EXPECT_EQ(store.getInteger("serverGetPort", 20202), 20202);
    EXPECT_EQ(store.getFloat("volume", 0.5f), 0.5f);
    // The reads above that passed a default must not have stored it.
    EXPECT_FALSE(store.hasKey("serverGetIP"));
}

TEST_F(SettingsStoreTest, UnflushedValuesAreLostAndRemovalsPersist)
{
    store.setInteger("kept", 1);
    store.setInteger("removed", 2);
    ASSERT_TRUE(store.flush());
    // Set after the flush, so it lives in memory only and the restart drops it.
    store.setInteger("unflushed", 3);
    restart();
    EXPECT_FALSE(store.hasKey("unflushed"));

    store.removeKey("removed");
    ASSERT_TRUE(store.flush());
    restart();
    EXPECT_EQ(store.getInteger("kept"), 1);
    EXPECT_FALSE(store.hasKey("removed"));
}

TEST_F(SettingsStoreTest, FileIsReadableJson)
{
    store.setInteger("soundVolForGrailwick", 1);
    store.setText("sortTypeForGrailwick", "3");
    store.setFloat("half", 0.5f);
    ASSERT_TRUE(store.flush());

    std::string contents = file();
    // Pins the layout as well as the value: one setting to a line, indented by two spaces. The
    // parse below then shows that the text is valid JSON.
    EXPECT_NE(contents.find("\n  \"soundVolForGrailwick\" : 1"), std::string::npos) << contents;
    Json::Value root;
    std::istringstream in(contents);
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &root, nullptr));
    EXPECT_EQ(root["sortTypeForGrailwick"].asString(), "3");
    EXPECT_EQ(root["half"].asDouble(), 0.5);

    // The mask keeps the nine permission bits; what must be left is read and write for the owner
    // and nothing for others.
    struct stat info;
    ASSERT_EQ(::stat(scratch.file(SettingsStore::kFileName).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);  // it holds the account
}

TEST_F(SettingsStoreTest, ValuesReadAcrossTypes)
{
    // Text is read by its leading number, so "2.5x" gives 2 and 2.5, and the line end after 12
    // does no harm. Fractions are cut toward zero: -7.75 gives -7, and 0.5 gives 0 as an integer
    // yet true as a boolean. A number too large for int, 4294967296, gives the integer default but
    // still reads as a float. A null or an array counts as no value at all.
    struct Row {
        const char* stored;  // JSON of the stored value
        std::string text;
        bool boolean;
        int integer;
        float real;
    };
    // Defaults: "default", true, -1, -1.
    const std::vector<Row> rows = {
        { "\"12\\n\"", "12\n", true, 12, 12.0f },
        { "\"0\"", "0", false, 0, 0.0f },
        { "\"true\"", "true", true, -1, -1.0f },
        { "\"false\"", "false", false, -1, -1.0f },
        { "\"abc\"", "abc", true, -1, -1.0f },
        { "\"\"", "", true, -1, -1.0f },
        { "\"2.5x\"", "2.5x", true, 2, 2.5f },
        { "\"nan\"", "nan", true, -1, -1.0f },
        { "true", "true", true, 1, 1.0f },
        { "false", "false", false, 0, 0.0f },
        { "5", "5", true, 5, 5.0f },
        { "0", "0", false, 0, 0.0f },
        { "0.5", "0.5", true, 0, 0.5f },
        { "-7.75", "-7.75", true, -7, -7.75f },
        { "4294967296", "4294967296", true, -1, 4294967296.0f },
        { "null", "default", true, -1, -1.0f },
        { "[1]", "default", true, -1, -1.0f },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        // The file changes behind the store's back, so without the restart below the values of the
        // row before would still be read.
        scratch.write(SettingsStore::kFileName, std::string("{ \"k\": ") + row.stored + " }");
        restart();
        EXPECT_EQ(store.getText("k", "default"), row.text);
        EXPECT_EQ(store.getBool("k", true), row.boolean);
        EXPECT_EQ(store.getInteger("k", -1), row.integer);
        EXPECT_EQ(store.getFloat("k", -1.0f), row.real);
    }
}

TEST_F(SettingsStoreTest, FileStaysOwnerOnlyWhateverTemporaryFileWasLeftBehind)
{
    scratch.write(std::string(SettingsStore::kFileName) + ".tmp", "{}");
    // The mode is set explicitly because the umask may have narrowed it. If the save kept the mode
    // of this leftover, the settings would become readable to everyone after the rename.
    ASSERT_EQ(::chmod(scratch.file(std::string(SettingsStore::kFileName) + ".tmp").c_str(), 0666), 0);
    store.setText("accoutForGrailwick", "player one");
    ASSERT_TRUE(store.flush());
    struct stat info;
    ASSERT_EQ(::stat(scratch.file(SettingsStore::kFileName).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SettingsStoreTest, CrashBetweenWriteAndRenameKeepsTheOldFile)
{
    store.setText("accoutForGrailwick", "first");
    ASSERT_TRUE(store.flush());
    const std::string before = file();

    store.setText("accoutForGrailwick", "second");
    // Returning false stops the save after the temporary file is written and before it takes the
    // place of the real one, as a crash at that point would.
    plat::FileUtils::setBeforeRenameHook([](const std::string&, const std::string&) { return false; });
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(file(), before);
    EXPECT_TRUE(scratch.exists(std::string(SettingsStore::kFileName) + ".tmp"));

    plat::FileUtils::setBeforeRenameHook(nullptr);
    restart();  // the "process" died: a new run reads the old file
    EXPECT_EQ(store.getText("accoutForGrailwick"), "first");

    // The temporary file from the failed save is still there and must not get in the way of a new
    // one.
    store.setText("accoutForGrailwick", "third");
    ASSERT_TRUE(store.flush());
    restart();
    EXPECT_EQ(store.getText("accoutForGrailwick"), "third");
}

TEST_F(SettingsStoreTest, CorruptFileReadsAsEmptyWithOneLogLine)
{
    // Covers a cut-off file, valid JSON that is no object, zero bytes, text after the end and a
    // key given twice. Each is refused as a whole, so "a" reads as absent even where it comes
    // before the damage.
    const std::vector<std::string> corrupt = {
        "{ \"accoutForGrailwick\": \"half writ",
        "[1, 2, 3]",
        "\"just a text\"",
        std::string("\0\0\0\0", 4),
        "{ \"a\": 1 } trailing",
        "{ \"a\": 1, \"a\": 2 }",
        // Deep nesting makes the JSON library throw rather than fail.
        "{\"a\":" + std::string(1000, '['),
    };
    for (const std::string& contents : corrupt) {
        SCOPED_TRACE(contents);
        scratch.write(SettingsStore::kFileName, contents);
        restart();
        // Starts after the restart and still catches the line, so the file is read at the first
        // lookup and not on reopening. The second lookup must not read it and complain again.
        CapturedLog log;
        EXPECT_FALSE(store.hasKey("accoutForGrailwick"));
        EXPECT_EQ(store.getInteger("a", -1), -1);
        EXPECT_EQ(log.lines().size(), 1u);
    }

    // A broken file must not block saving: the next flush replaces it with a good one.
    store.setBool("tutorialForGrailwick", true);
    ASSERT_TRUE(store.flush());
    restart();
    EXPECT_TRUE(store.getBool("tutorialForGrailwick"));
}

TEST_F(SettingsStoreTest, EmptyOrMissingFileIsAnEmptyStoreWithoutComplaint)
{
    CapturedLog log;
    EXPECT_FALSE(store.hasKey("x"));
    // Success here means that nothing was pending, and no file may be created for it.
    EXPECT_TRUE(store.flush());  // nothing changed: nothing to write
    EXPECT_FALSE(scratch.exists(SettingsStore::kFileName));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsStoreTest, DefaultFileLivesInTheWritableFolder)
{
    store.setFolder("");
    // Holds because SetUp gave FileUtils the same scratch folder as its writable folder.
    EXPECT_EQ(store.getFilePath(), scratch.file(SettingsStore::kFileName));
    store.setInteger("x", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(scratch.exists(SettingsStore::kFileName));
}

TEST_F(SettingsStoreTest, UnusableFolderFailsTheFlushButKeepsTheValues)
{
    // A regular file stands where a parent folder is needed, so the settings folder cannot be
    // made.
    scratch.write("plain-file", "not a folder");
    store.setFolder(scratch.file("plain-file/settings"));
    store.setInteger("x", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getInteger("x"), 1);
}

TEST_F(SettingsStoreTest, AWriteInTheBackgroundReachesTheFile)
{
    store.setInteger("sortTypeForGrailwick", 4);
    // True says that the write was handed over, not that it is done.
    ASSERT_TRUE(store.flushInBackground());
    // A new run waits for the writer before it reads.
    restart();
    EXPECT_EQ(store.getInteger("sortTypeForGrailwick"), 4);

    // Writes keep their order: the last one given is what the file holds.
    for (int order = 0; order < 9; ++order) {
        store.setInteger("sortTypeForGrailwick", order);
        ASSERT_TRUE(store.flushInBackground());
    }
    // Needed before looking at the file directly, since file() does not wait for the writer. Of
    // the values 0 to 8, the last must be the one that stays.
    EXPECT_TRUE(store.waitForWrites());
    EXPECT_NE(file().find("\"sortTypeForGrailwick\" : 8"), std::string::npos) << file();
    struct stat info;
    ASSERT_EQ(::stat(scratch.file(SettingsStore::kFileName).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(store.flushInBackground()) << "nothing changed: nothing to write";
}

TEST_F(SettingsStoreTest, ABackgroundWriteThatFailsIsMadeAgainByTheNextFlush)
{
    store.setText("accoutForGrailwick", "first");
    ASSERT_TRUE(store.flush());
    const std::string before = file();

    store.setText("accoutForGrailwick", "second");
    // The hook has to stay in place until waitForWrites returns, because the writer may reach the
    // rename at any time before that.
    plat::FileUtils::setBeforeRenameHook([](const std::string&, const std::string&) { return false; });
    ASSERT_TRUE(store.flushInBackground()) << "handed to the writer";
    EXPECT_FALSE(store.waitForWrites());
    EXPECT_EQ(file(), before);
    // The failure was reported by the wait before, so this one has nothing left to tell.
    EXPECT_TRUE(store.waitForWrites()) << "a failure is told once";

    plat::FileUtils::setBeforeRenameHook(nullptr);
    // The store still counts the value as not written.
    ASSERT_TRUE(store.flush());
    restart();
    EXPECT_EQ(store.getText("accoutForGrailwick"), "second");
}

TEST_F(SettingsStoreTest, ABackgroundWriteWithoutAUsableFolderFailsAtOnce)
{
    scratch.write("plain-file", "not a folder");
    store.setFolder(scratch.file("plain-file/settings"));
    store.setInteger("x", 1);
    // The folder is checked before anything goes to the writer, so the caller learns of the
    // failure here and the later wait has none to report.
    EXPECT_FALSE(store.flushInBackground());
    EXPECT_EQ(store.getInteger("x"), 1);
    EXPECT_TRUE(store.waitForWrites()) << "nothing was handed over";
}

}  // namespace
