/*
 * Drives UnzipFile through its jobs: reading an entry of a password-protected archive into a
 * buffer, turning JSON text into platform dictionaries, and making cached textures from archived
 * pictures. Reading runs in the order shareUnzipFile, OpenZipFile, GetDataInZip, CloseZipFile, and
 * closing also ends the shared reader's life, so later work starts again from shareUnzipFile. Each
 * test gets fresh scratch folders holding two equal copies of one archive, and a test that needs
 * them to differ changes one copy after SetUp. Log lines are collected for the tests that check
 * what gets reported.
 */
#include "Classes/utility/UnzipFile.h"

#include "platform/base/Array.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/files/FileUtils.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextureCache.h"
#include "support/PictureBytes.h"
#include "support/ScratchFolder.h"
#include "support/ZipFixture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/writer.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kPassword = "fixturepass123";

// Copies the text and adds a zero byte. That zero is the only end mark JsonToDict has to go by,
// since it receives no length; an empty text still gives a valid buffer of one byte.
std::unique_ptr<unsigned char[]> textBuffer(const std::string& text)
{
    auto buffer = std::make_unique<unsigned char[]>(text.size() + 1);
    std::memcpy(buffer.get(), text.data(), text.size());
    buffer[text.size()] = 0;
    return buffer;
}

std::string pngBytes(int width, int height) { return testing_support::pngBytes(width, height, 0xcc); }

// A package folder and a writable folder of their own, with "pics.zip" in
// both (the package copy and the copy the client reads).
class UnzipFileTest : public WorldTest {
protected:
    // A failed ASSERT in here keeps gtest from running the test body, so the tests can take both
    // archives as present.
    void SetUp() override
    {
        plat::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        plat::FileUtils::getInstance().setPackageFolder(m_package.path());
        plat::FileUtils::getInstance().setWritableFolder(m_writable.path());
        // broken.png can be decrypted and unpacked but is not a picture, which lets a decoding
        // failure be told apart from a reading failure.
        const std::vector<gwtest::ZipEntry> entries = {
            {"table.json", "{\"1\":{\"name\":\"Fox\",\"atk\":12}}", kPassword, false},
            {"mon1_1.png", pngBytes(4, 6), kPassword, false},
            {"broken.png", "not a picture", kPassword, false},
        };
        ASSERT_TRUE(gwtest::writeZip(m_package.file("pics.zip"), entries));
        ASSERT_TRUE(gwtest::writeZip(m_writable.file("pics.zip"), entries));
    }

    testing_support::ScratchFolder m_package;
    testing_support::ScratchFolder m_writable;
    std::vector<std::string> logLines;
};

TEST_F(UnzipFileTest, OpenReadCloseGivesTheEntryWithATrailingZero)
{
    UnzipFile* reader = UnzipFile::shareUnzipFile();
    ASSERT_NE(reader->OpenZipFile("pics.zip"), nullptr);
    std::unique_ptr<unsigned char[]> buffer;
    // The returned size leaves out the zero added after the data: the table has 29 bytes, so size
    // is 29 and buffer[29] is 0. The string comparison below relies on that zero to find the end.
    unsigned long size = reader->GetDataInZip(buffer, "table.json", kPassword);
    const std::string expected = "{\"1\":{\"name\":\"Fox\",\"atk\":12}}";
    ASSERT_EQ(size, expected.size());
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.get())), expected);
    EXPECT_EQ(buffer[size], 0);
    reader->CloseZipFile();
    // CloseZipFile has ended the object's life, so from here on reader serves only as an address
    // to ask isLive about.
    EXPECT_FALSE(plat::Object::isLive(reader));

    // The new reader remembers nothing of the archive opened before, and closing it works without
    // an open archive.
    UnzipFile* next = UnzipFile::shareUnzipFile();
    EXPECT_EQ(next->GetDataInZip(buffer, "table.json", kPassword), 0u) << "a new reader has no archive open";
    next->CloseZipFile();
}

TEST_F(UnzipFileTest, ReadFailuresGiveZeroAndNoBuffer)
{
    UnzipFile* reader = UnzipFile::shareUnzipFile();
    // Starts with a filled buffer, so a null one afterwards can only mean that GetDataInZip reset
    // it on failure.
    std::unique_ptr<unsigned char[]> buffer = textBuffer("old");
    EXPECT_EQ(reader->GetDataInZip(buffer, "table.json", kPassword), 0u) << "read before open";
    EXPECT_EQ(buffer, nullptr);
    ASSERT_NE(reader->OpenZipFile("pics.zip"), nullptr);
    struct Row {
        const char* what;
        const char* entry;
        const char* password;
    };
    const std::vector<Row> rows = {
        {"missing entry", "nothere.json", kPassword},
        {"wrong password", "table.json", "wrongpassword12"},
        {"no password", "table.json", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        buffer = textBuffer("old");
        EXPECT_EQ(reader->GetDataInZip(buffer, row.entry, row.password), 0u);
        EXPECT_EQ(buffer, nullptr);
    }
    reader->CloseZipFile();
    // Failed reads may write to the log, but no line may carry the password.
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
}

TEST_F(UnzipFileTest, ShortReadGivesZeroAndNoBuffer)
{
    const std::string table = "{\"1\":{\"name\":\"Fox\",\"atk\":12}}";
    // Raises the size stated for the table from 29 to 69 bytes while its data stays the same, so
    // reading ends 40 bytes early. Patching the writable copy is enough, because that is the one
    // the reader opens.
    ASSERT_TRUE(gwtest::patchDeclaredSize(m_writable.file("pics.zip"), "table.json",
                                          static_cast<unsigned>(table.size() + 40)));
    UnzipFile* reader = UnzipFile::shareUnzipFile();
    ASSERT_NE(reader->OpenZipFile("pics.zip"), nullptr);
    std::unique_ptr<unsigned char[]> buffer;
    EXPECT_EQ(reader->GetDataInZip(buffer, "table.json", kPassword), 0u);
    EXPECT_EQ(buffer, nullptr);
    reader->CloseZipFile();
    bool reported = false;
    for (const std::string& line : logLines)
        reported = reported || line == "the file size is wrong";
    EXPECT_TRUE(reported);
}

TEST_F(UnzipFileTest, OpenFailsForMissingEmptyOrEscapingNames)
{
    UnzipFile* reader = UnzipFile::shareUnzipFile();
    for (const char* name : {"", "absent.zip", "../pics.zip", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(reader->OpenZipFile(name), nullptr);
    }
    EXPECT_EQ(reader->OpenZipFile(nullptr), nullptr);
    reader->CloseZipFile();
}

TEST_F(UnzipFileTest, JsonToDictConvertsEachKindOfValue)
{
    // Members in a JSON order that differs from the ascending key order.
    const std::string json = R"({
        "s": "text", "n": 12, "r": 1.5, "t": true, "f": false, "z": null,
        "o": {"a": 5, "gone": null, "deep": {"x": "y", "nothing": null}},
        "c": [1, [2], "three", false, null, {"k": "v"}]
    })";
    plat::Dictionary* dict = UnzipFile::JsonToDict(textBuffer(json));
    ASSERT_NE(dict, nullptr);
    EXPECT_TRUE(dict->isAutoreleased());
    EXPECT_EQ(dict->keys(), (std::vector<std::string>{"c", "f", "n", "o", "r", "s", "t", "z"}));

    struct Row {
        const char* key;
        const char* text;
    };
    // Strings are kept as they are, while other scalars are stored as their JSON text plus a
    // newline: 12 becomes "12\n". A null directly under the root is kept as "null\n", unlike a
    // null deeper down.
    const std::vector<Row> scalars = {
        {"s", "text"}, {"n", "12\n"}, {"r", "1.5\n"}, {"t", "true\n"}, {"f", "false\n"}, {"z", "null\n"},
    };
    for (const Row& row : scalars) {
        SCOPED_TRACE(row.key);
        plat::String* value = dict->objectForKeyAs<plat::String>(row.key);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->getString(), row.text);
    }
    // The typed getters have to cope with the trailing newline: "12\n" must read as 12, and
    // "false\n" as false although the text is not empty.
    EXPECT_EQ(dict->valueForKey("n")->intValue(), 12);
    EXPECT_FALSE(dict->valueForKey("f")->boolValue());
    EXPECT_TRUE(dict->valueForKey("t")->boolValue());

    // Below the root a null member is dropped at each depth: "o" loses "gone" and "deep" loses
    // "nothing".
    plat::Dictionary* nested = dict->objectForKeyAs<plat::Dictionary>("o");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->keys(), (std::vector<std::string>{"a", "deep"})) << "null members are left out";
    EXPECT_EQ(nested->valueForKey("a")->getString(), "5\n");
    plat::Dictionary* deep = nested->objectForKeyAs<plat::Dictionary>("deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->keys(), (std::vector<std::string>{"x"}));

    // Elements left out close the gap, so positions shift: of six JSON elements four remain, and
    // "three" moves from index 2 to index 1.
    plat::Array* array = dict->objectForKeyAs<plat::Array>("c");
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->count(), 4u) << "the nested array and the null are left out";
    EXPECT_EQ(array->objectAtIndexAs<plat::String>(0)->getString(), "1\n");
    EXPECT_EQ(array->objectAtIndexAs<plat::String>(1)->getString(), "three");
    EXPECT_EQ(array->objectAtIndexAs<plat::String>(2)->getString(), "false\n");
    plat::Dictionary* element = array->objectAtIndexAs<plat::Dictionary>(3);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->valueForKey("k")->getString(), "v");
}

TEST_F(UnzipFileTest, JsonToDictRendersNumbersAsTheJsonWriterDoes)
{
    // Picks edges of number handling: the limits of 64-bit integers, one step past the unsigned
    // limit, which only a double can hold, values just outside 32 bits, and doubles of extreme
    // size.
    const std::vector<const char*> numbers = {
        "0", "-0", "3.0", "2.50", "0.1", "1e-7", "1e300", "-1.7976931348623157e308", "123456789.125",
        "-9223372036854775808", "9223372036854775807", "18446744073709551615", "18446744073709551616",
        "4294967296", "-2147483649", "5e-324",
    };
    std::string json = "{";
    for (std::size_t i = 0; i < numbers.size(); ++i)
        json += (i ? ",\"" : "\"") + std::to_string(100 + i) + "\":" + numbers[i];
    json += "}";
    plat::Dictionary* dict = UnzipFile::JsonToDict(textBuffer(json));
    ASSERT_NE(dict, nullptr);

    Json::CharReaderBuilder readerBuilder;
    std::unique_ptr<Json::CharReader> reader(readerBuilder.newCharReader());
    Json::StreamWriterBuilder writerBuilder;
    writerBuilder["indentation"] = "";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        SCOPED_TRACE(numbers[i]);
        Json::Value value;
        std::string errors;
        const std::string text = numbers[i];
        // The expected text comes from parsing the same digits alone and writing them with the
        // library, so the test demands equal results rather than a fixed digit format.
        ASSERT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors));
        plat::String* stored = dict->objectForKeyAs<plat::String>(std::to_string(100 + i));
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->getString(), Json::writeString(writerBuilder, value) + "\n");
    }
}

TEST_F(UnzipFileTest, JsonToDictOfTextThatIsNoObjectIsNull)
{
    // Mixes broken JSON, valid JSON whose root is no object, and nesting that is too deep. The
    // exception from the last has to be caught inside JsonToDict, or it would fail the test.
    const std::vector<std::string> texts = {
        "", "{\"a\":", "[1,2]", "12", "\"text\"", "null", "{'a':1}",
        // Deep enough to make the JSON library throw.
        "{\"a\":" + std::string(1000, '['),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(UnzipFile::JsonToDict(textBuffer(text)), nullptr);
    }
    EXPECT_EQ(UnzipFile::JsonToDict(nullptr), nullptr);
}

TEST_F(UnzipFileTest, PictureBecomesACachedTextureUnderItsEntryName)
{
    // The cache key is the entry name alone, without the name of the archive.
    plat::Texture2D* texture = UnzipFile::addImage("pics.zip", "mon1_1.png", kPassword);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_EQ(texture->getPixelsHigh(), 6);
    EXPECT_EQ(plat::TextureCache::sharedTextureCache()->textureForKey("mon1_1.png"), texture);

    // With the archive copy gone, the cached texture still comes back.
    ASSERT_TRUE(gwtest::writeFile(m_writable.file("pics.zip"), "garbage"));
    // Getting the same pointer back shows that addImage asks the cache before it needs the
    // archive's contents.
    EXPECT_EQ(UnzipFile::addImage("pics.zip", "mon1_1.png", kPassword), texture);
}

TEST_F(UnzipFileTest, EntryNamesAreLookedUpInTheArchiveOnly)
{
    // A package file of the same name as the entry is not what gets loaded.
    ASSERT_TRUE(gwtest::writeFile(m_package.file("mon1_1.png"), pngBytes(9, 9)));
    // A width of 4 identifies the archive's picture; the one in the package folder is 9 by 9.
    plat::Texture2D* texture = UnzipFile::addImage("pics.zip", "mon1_1.png", kPassword);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_EQ(texture->getName(), "mon1_1.png");
    // Nor does a name that walks out of the archive reach a file.
    ASSERT_TRUE(gwtest::writeFile(m_writable.file("loose.png"), pngBytes(2, 2)));
    EXPECT_EQ(UnzipFile::addImage("pics.zip", "../loose.png", kPassword), nullptr);
}

TEST_F(UnzipFileTest, PictureFailuresGiveNull)
{
    struct Row {
        const char* what;
        const char* archive;
        const char* entry;
        const char* password;
    };
    // This archive exists in the writable folder only. Its entry and password are right, so its
    // row fails only because the package has no archive of that name.
    ASSERT_TRUE(gwtest::writeZip(m_writable.file("copyonly.zip"), {{"mon1_1.png", pngBytes(1, 1), kPassword}}));
    const std::vector<Row> rows = {
        {"missing entry", "pics.zip", "mon9_9.png", kPassword},
        {"undecodable entry", "pics.zip", "broken.png", kPassword},
        {"wrong password", "pics.zip", "mon1_1.png", "wrongpassword12"},
        {"archive not in the package", "copyonly.zip", "mon1_1.png", kPassword},
        {"no such archive", "none.zip", "mon1_1.png", kPassword},
        {"escaping archive name", "../pics.zip", "mon1_1.png", kPassword},
        {"empty entry", "pics.zip", "", kPassword},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(UnzipFile::addImage(row.archive, row.entry, row.password), nullptr);
    }
    // A failure must not leave a texture in the cache, where a later call for the same name would
    // find it.
    EXPECT_EQ(plat::TextureCache::sharedTextureCache()->getTextureCount(), 0u);
}

}  // namespace
