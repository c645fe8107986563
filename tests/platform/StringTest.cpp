/*
 * Checks how the platform's String turns text into int, float, double and bool, and how it
 * formats, compares and stores text, with shorter checks of the Integer, Float and Bool value
 * objects. The conversion tests walk a table of inputs and put each text into a SCOPED_TRACE, so a
 * failure names the row that caused it. No test depends on another, and the objects come from
 * static create calls and are not released here.
 */
#include "platform/base/Bool.h"
#include "platform/base/Float.h"
#include "platform/base/Integer.h"
#include "platform/base/String.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using plat::String;

TEST(String, IntValueReadsLeadingDigitsLikeAtoi)
{
    struct Row {
        const char* text;
        int expected;
    };
    // Parsing stops at the first character that does not fit, and a sign counts only directly
    // before a digit, so "- 3" gives 0. Values out of range saturate instead of wrapping:
    // 2147483648 is one past INT_MAX and still reads as INT_MAX.
    const std::vector<Row> rows = {
        { "12\n", 12 },          // a JSON number as the tables store it
        { "", 0 },
        { "x", 0 },
        { "\n", 0 },
        { " \t\n42", 42 },
        { "-7", -7 },
        { "+5", 5 },
        { "12abc", 12 },
        { "3.9", 3 },
        { "- 3", 0 },
        { "--3", 0 },
        { "007", 7 },
        { "2147483647", INT_MAX },
        { "2147483648", INT_MAX },
        { "-2147483648", INT_MIN },
        { "-2147483649", INT_MIN },
        { "99999999999999999999999999", INT_MAX },   // beyond 64 bits too
        { "-99999999999999999999999999", INT_MIN },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("text \"") + row.text + "\"");
        EXPECT_EQ(String::create(row.text)->intValue(), row.expected);
    }
}

TEST(String, FloatValueReadsALeadingRealWithoutTheLocale)
{
    struct Row {
        const char* text;
        double expected;
    };
    // "1,5" must stop at the comma and give 1.0; a parser that follows a decimal-comma locale
    // would give 1.5. Exponents too large for a double give infinity, too small ones zero.
    const std::vector<Row> rows = {
        { "1.5\n", 1.5 },
        { "", 0.0 },
        { "x", 0.0 },
        { "-2.25", -2.25 },
        { "+0.5", 0.5 },
        { ".5", 0.5 },
        { "1e3", 1000.0 },
        { "12abc", 12.0 },
        { "  7", 7.0 },
        { "1,5", 1.0 },
        { "+-1", 0.0 },
        { "1e999", HUGE_VAL },
        { "-1e999", -HUGE_VAL },
        { "1e-999", 0.0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("text \"") + row.text + "\"");
        String* string = String::create(row.text);
        EXPECT_EQ(string->doubleValue(), row.expected);
        // Exact comparison works because the finite values in the table are all representable as
        // float, so the cast loses nothing.
        EXPECT_EQ(string->floatValue(), static_cast<float>(row.expected));
    }
}

TEST(String, FloatValueSaturatesBeyondTheFloatRange)
{
    // 1e300 fits a double but lies far beyond the largest float, about 3.4e38. The expected value
    // is spelled HUGE_VALF because casting 1e300 to float would itself be out of range.
    EXPECT_EQ(String::create("1e300")->floatValue(), HUGE_VALF);
    EXPECT_EQ(String::create("-1e300")->floatValue(), -HUGE_VALF);
    EXPECT_DOUBLE_EQ(String::create("1e300")->doubleValue(), 1e300);
}

TEST(String, BoolValueIsFalseOnlyForEmptyZeroAndFalse)
{
    struct Row {
        const char* text;
        bool expected;
    };
    // The text is compared, not parsed as a number, so "00" and "0.0" are true. One trailing
    // newline is ignored, but "false\n\n" still has one left and is true.
    const std::vector<Row> rows = {
        { "", false },
        { "0", false },
        { "false", false },
        { "\n", false },
        { "0\n", false },
        { "false\n", false },   // a JSON false as the tables store it
        { "1", true },
        { "true", true },
        { "true\n", true },
        { "False", true },
        { "0.0", true },
        { "00", true },
        { " 0", true },
        { "false\n\n", true },
        { "x", true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("text \"") + row.text + "\"");
        EXPECT_EQ(String::create(row.text)->boolValue(), row.expected);
    }
}

TEST(String, CreateWithFormatIsNotCutShort)
{
    EXPECT_EQ(String::createWithFormat("%d-%s", 5, "x")->getString(), "5-x");
    EXPECT_EQ(String::createWithFormat("head%d_%d.png", 12, 3)->getString(), "head12_3.png");
    EXPECT_EQ(String::createWithFormat("%s", "")->getString(), "");

    // Longer than any fixed buffer, and ending in a multi-byte UTF-8 sequence.
    std::string longText(5000, 'a');
    longText += "\xE4\xB8\xAD";  // U+4E2D
    String* formatted = String::createWithFormat("<%s>", longText.c_str());
    // Length counts bytes, not characters: 5000 + 3 for the UTF-8 sequence + 2 brackets = 5005.
    EXPECT_EQ(formatted->length(), longText.size() + 2);
    EXPECT_EQ(formatted->getString(), "<" + longText + ">");

    // Around the short path's buffer: whole at every length.
    for (std::size_t size : { 254u, 255u, 256u, 257u, 511u }) {
        // The two brackets bring the result to exactly size characters. A 256-byte buffer holds
        // 255 of them plus the terminator, so 256 is the first length it would cut.
        const std::string text(size - 2, 'b');
        EXPECT_EQ(String::createWithFormat("[%s]", text.c_str())->getString(), "[" + text + "]") << size;
    }
}

TEST(String, CreateWithNumberWritesWhatPercentLldWrites)
{
    // 4294967295 shows up a cut to 32 bits, and the minimum shows up code that negates first,
    // since int64_t has no positive counterpart for it.
    for (std::int64_t number : { std::int64_t(0), std::int64_t(7), std::int64_t(-42), std::int64_t(4294967295),
                                 std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max() })
        EXPECT_EQ(String::createWithNumber(number)->getString(),
                  String::createWithFormat("%lld", static_cast<long long>(number))->getString());
}

TEST(String, NullTextReadsAsEmpty)
{
    const char* none = nullptr;
    String* string = String::create(none);
    ASSERT_NE(string, nullptr);
    EXPECT_TRUE(string->empty());
    EXPECT_EQ(string->compare(nullptr), 0);
}

TEST(String, CompareAndIsEqual)
{
    String* b = String::create("b");
    EXPECT_EQ(b->compare("b"), 0);
    EXPECT_LT(b->compare("c"), 0);
    EXPECT_GT(b->compare("a"), 0);
    EXPECT_GT(b->compare(""), 0);
    EXPECT_TRUE(b->isEqual(String::create("b")));
    EXPECT_FALSE(b->isEqual(String::create("B")));
    // The type counts as well as the content: another kind of object, or null, is unequal rather
    // than an error.
    EXPECT_FALSE(b->isEqual(plat::Integer::create(0)));
    EXPECT_FALSE(b->isEqual(nullptr));
}

TEST(String, KeepsBytesAsGiven)
{
    // The explicit count of 6 is needed because the literal holds a zero byte; without it the
    // std::string would end after "a".
    std::string bytes("a\0b\xE4\xB8\xAD", 6);
    String* string = String::create(bytes);
    EXPECT_EQ(string->length(), 6u);
    EXPECT_EQ(string->getString(), bytes);
}

TEST(ValueObjects, HoldTheirValues)
{
    EXPECT_EQ(plat::Integer::create(-5)->getValue(), -5);
    EXPECT_EQ(plat::Integer::create(INT64_MAX)->getValue(), INT64_MAX);
    EXPECT_DOUBLE_EQ(plat::Float::create(0.25)->getValue(), 0.25);
    EXPECT_TRUE(plat::Bool::create(true)->getValue());
    EXPECT_FALSE(plat::Bool::create(false)->getValue());
}

TEST(Integer, IntValueClampsToTheIntRange)
{
    // A plain cast of 2^40 would typically keep the low 32 bits, which are zero, so 0 here would
    // mean the clamp is gone.
    EXPECT_EQ(plat::Integer::create(int64_t { 1 } << 40)->intValue(), INT_MAX);
    EXPECT_EQ(plat::Integer::create(-(int64_t { 1 } << 40))->intValue(), INT_MIN);
    EXPECT_EQ(plat::Integer::create(-12)->intValue(), -12);
}

}  // namespace
