/*
 * Feeds well-formed and malformed byte strings to plat::Utf8 and checks how it counts, validates,
 * decodes, truncates and encodes them. Expected results stand in tables or literals, and the tests
 * share no state.
 */
#include "platform/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Utf8, CountsAndValidatesWholeSequences)
{
    // A byte that belongs to no whole sequence counts as one code point, so `codePoints` has a
    // meaning for invalid rows too.
    struct Row {
        std::string text;
        std::size_t codePoints;
        bool valid;
    };
    const std::vector<Row> rows = {
        { "", 0, true },
        { "abc", 3, true },
        { "\xC3\xA9t\xC3\xA9", 3, true },                  // "été"
        { "\xE4\xB8\xAD\xE6\x96\x87", 2, true },           // two CJK characters
        { "\xF0\x9F\x98\x80!", 2, true },                  // emoji + "!"
        { "\x80", 1, false },                              // stray continuation byte
        { "a\xE4\xB8", 3, false },                         // cut sequence: each byte alone
        { "\xC0\xAF", 2, false },                          // overlong "/"
        { "\xED\xA0\x80", 3, false },                      // surrogate
        { "\xF4\x90\x80\x80", 4, false },                  // beyond U+10FFFF
        { "\xEF\xBF\xBD", 1, true },                       // a real U+FFFD
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(plat::Utf8::countCodePoints(row.text), row.codePoints);
        EXPECT_EQ(plat::Utf8::isValid(row.text), row.valid);
    }
}

TEST(Utf8, MalformedBytesDecodeAsReplacementWithoutSwallowingNeighbours)
{
    // The literal is split because "\xB8A" would be read as a single hex escape. Each of the two
    // bytes of the cut sequence gives one replacement, and the "A" after them survives.
    const std::u32string decoded = plat::Utf8::toCodePoints("\xE4\xB8" "A\xC3\xA9");
    EXPECT_EQ(decoded, (std::u32string { plat::Utf8::kReplacement, plat::Utf8::kReplacement, U'A', U'\u00E9' }));
}

TEST(Utf8, TruncateNeverEndsInsideASequence)
{
    const std::string text = "a\xC3\xA9\xE4\xB8\xAD";  // 1 + 2 + 3 bytes
    // A limit of 2 falls inside the "é" (bytes 2 and 3), so "a" is left; 5 falls inside the last
    // character and leaves 3 bytes.
    const std::vector<std::pair<std::size_t, std::string>> rows = {
        { 0, "" }, { 1, "a" }, { 2, "a" }, { 3, "a\xC3\xA9" }, { 5, "a\xC3\xA9" }, { 6, text }, { 99, text },
    };
    for (const auto& [maxBytes, expected] : rows) {
        SCOPED_TRACE(maxBytes);
        EXPECT_EQ(plat::Utf8::truncate(text, maxBytes), expected);
    }
}

TEST(Utf8, EncodeRoundTripsAndReplacesWhatCannotBeEncoded)
{
    for (char32_t codePoint : { U'A', U'\u00E9', U'\u4E2D', U'\U0001F600' })
        EXPECT_EQ(plat::Utf8::toCodePoints(plat::Utf8::encode(codePoint)), std::u32string(1, codePoint));
    // A surrogate, and below it the first value past U+10FFFF: both come out as the three bytes of
    // U+FFFD.
    EXPECT_EQ(plat::Utf8::encode(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(plat::Utf8::encode(0x110000), "\xEF\xBF\xBD");
}

}  // namespace
