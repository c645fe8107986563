#include "data/tables/StringTable.h"

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Integer.h"
#include "platform/base/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StringTable, TextsByIndexAreBoundsChecked)
{
    plat::Dictionary* table = plat::Dictionary::create();
    plat::Array* texts = plat::Array::create();
    texts->addObject(plat::String::create("first"));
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

}  // namespace
