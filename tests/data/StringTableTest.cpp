/*
 * Checks how StringTable finds texts, by index in an array inside a table and by key in a table
 * read from a package file. The bounds test works on a dictionary built in memory. The reading
 * test writes property lists into a scratch package and compares the pointers that successive
 * reads return, which tells a shared table from one parsed again.
 */
#include "data/tables/StringTable.h"

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Integer.h"
#include "platform/base/String.h"

#include "platform/base/RefPtr.h"
#include "support/CapturedLog.h"
#include "support/ScratchPackage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A string table of one text, "title".
std::string table(const std::string& title)
{
    // The title is pasted in without escaping, so it must be plain text with no XML markup
    // characters.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>title</key><string>" + title
        + "</string></dict></plist>\n";
}

TEST(StringTable, TextsByIndexAreBoundsChecked)
{
    plat::Dictionary* table = plat::Dictionary::create();
    plat::Array* texts = plat::Array::create();
    texts->addObject(plat::String::create("first"));
    // A number in the middle makes index 1 lie within bounds and still have no text to give.
    texts->addObject(plat::Integer::create(7));
    texts->addObject(plat::String::create("third"));
    table->setObject(texts, "Texts");
    table->setObject(plat::String::create("not an array"), "Plain");

    struct Row {
        const char* what;
        const plat::Dictionary* table;
        const char* array;
        int index;
        const char* text;  // null: no text
    };
    const std::vector<Row> rows = {
        { "the first", table, "Texts", 0, "first" },
        { "the last", table, "Texts", 2, "third" },
        { "past the end", table, "Texts", 3, nullptr },
        { "negative", table, "Texts", -1, nullptr },
        { "not a text", table, "Texts", 1, nullptr },
        { "not an array", table, "Plain", 0, nullptr },
        { "no such array", table, "Missing", 0, nullptr },
        { "no array name", table, nullptr, 0, nullptr },
        { "no table", nullptr, "Texts", 0, nullptr },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const char* text = StringTable::textAt(row.table, row.array, row.index);
        if (row.text) {
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text, row.text);
        } else {
            EXPECT_EQ(text, nullptr);
        }
    }
}

// A table is parsed once while something holds it and its file is as it
// was: every read gives the same table. A changed file is read again, and a
// broken one is read (and told) at every read.
TEST(StringTable, ATableHeldIsReadOnceAndAChangedFileAgain)
{
    testing_support::ScratchPackage package;
    const std::string path = package.write("font/test_strings.xml", table("first"));
    // Holding the first table keeps it alive across the rewrite, so a new table can't take its
    // address and its old text can still be compared.
    plat::RefPtr<plat::Dictionary> held = StringTable::tableOf("font/test_strings.xml");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(StringTable::tableOf("font/test_strings.xml"), held.get());
    EXPECT_STREQ(StringTable::textForKey("font/test_strings.xml", "title")->getCString(), "first");

    package.write("font/test_strings.xml", table("second, longer"));
    // The second text differs in length, so the file's size changes along with its content even if
    // both writes fall on the same clock time.
    plat::Dictionary* changed = StringTable::tableOf("font/test_strings.xml");
    EXPECT_NE(changed, held.get());
    EXPECT_STREQ(StringTable::textIn(changed, "title"), "second, longer");
    EXPECT_STREQ(StringTable::textIn(held, "title"), "first") << "what was handed out stays as it was";

    package.write("font/broken_strings.xml", "<plist><dict><key>title</key></dict></plist>");
    // The key has no value. The second pass, with a log of its own, shows that the failure isn't
    // remembered; both give an empty text, not null.
    for (int read = 0; read < 2; ++read) {
        CapturedLog log;
        EXPECT_STREQ(StringTable::textForKey("font/broken_strings.xml", "title")->getCString(), "");
        EXPECT_NE(log.text().find("broken_strings.xml"), std::string::npos) << read;
    }
}

}  // namespace
