/*
 * Checks how text is broken into lines and placed, and which font metric a font name leads to.
 * Layout asks a metric for widths and line heights, so the tables use the default metric, whose
 * numbers can be worked out by hand, while the FreeType tests measure with a real font and are
 * skipped where it is not installed. Metrics are cached and can be overridden for the whole
 * process, so tests that change this state put it back at their end.
 */
#include "platform/text/TextLayout.h"

#include "platform/base/Utf8.h"
#include "platform/text/DefaultTextMetrics.h"
#include "platform/text/FreeTypeTextMetrics.h"
#include "platform/text/TextMetrics.h"
#include "support/ScratchPackage.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The FreeType tests need this file to exist; the override test only uses the path as a name.
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<std::string> lineTexts(const plat::TextLayout& layout)
{
    std::vector<std::string> texts;
    for (const auto& line : layout.getLines())
        texts.push_back(line.text);
    return texts;
}

TEST(TextLayout, DefaultMetricLaysOutTheSameEverywhere)
{
    // Half an em per narrow character, a full em per wide one, lines one
    // font size apart.
    struct Row {
        // A box side of 0 sets no limit, and the layout's own extent is used for it. `xs` holds
        // the left edge of each line and `size` the extent of the whole layout.
        const char* name;
        std::string text;
        plat::Size box;
        plat::TextAlignment alignment;
        std::vector<std::string> lines;
        std::vector<float> xs;
        plat::Size size;
    };
    const plat::TextAlignment left = plat::TextAlignment::Left;
    const std::vector<Row> rows = {
        { "one line", "abcd", {}, left, { "abcd" }, { 0 }, { 40, 20 } },
        { "empty", "", {}, left, {}, {}, { 0, 0 } },
        { "empty in a box", "", { 100, 50 }, left, {}, {}, { 100, 50 } },
        { "newline", "ab\ncdef", {}, left, { "ab", "cdef" }, { 0, 0 }, { 40, 40 } },
        { "empty line kept", "a\n\nb", {}, left, { "a", "", "b" }, { 0, 0, 0 }, { 10, 60 } },
        { "wide characters", "\xE4\xB8\xAD\xE6\x96\x87", {}, left, { "\xE4\xB8\xAD\xE6\x96\x87" }, { 0 }, { 40, 20 } },
        { "accented is narrow", "\xC3\xA9t\xC3\xA9", {}, left, { "\xC3\xA9t\xC3\xA9" }, { 0 }, { 30, 20 } },
        { "right without box", "a\nabc", {}, plat::TextAlignment::Right, { "a", "abc" }, { 20, 0 }, { 30, 40 } },
        { "wraps at spaces", "aaa bbb ccc", { 80, 0 }, left, { "aaa bbb", "ccc" }, { 0, 0 }, { 80, 40 } },
        { "centred in box", "aaa bbb ccc", { 80, 0 }, plat::TextAlignment::Center, { "aaa bbb", "ccc" }, { 5, 25 },
          { 80, 40 } },
        { "right in box", "ab", { 50, 60 }, plat::TextAlignment::Right, { "ab" }, { 30 }, { 50, 60 } },
        { "long word cut", "abcdefg hi", { 30, 0 }, left, { "abc", "def", "g", "hi" }, { 0, 0, 0, 0 }, { 30, 80 } },
        { "wide characters wrap anywhere", "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xAC\xA6", { 50, 0 }, left,
          { "\xE4\xB8\xAD\xE6\x96\x87", "\xE5\xAD\x97\xE7\xAC\xA6" }, { 0, 0 }, { 50, 40 } },
        { "word after a wide character", "\xE4\xB8\xAD" "abcd", { 40, 0 }, left, { "\xE4\xB8\xAD", "abcd" },
          { 0, 0 }, { 40, 40 } },
    };
    // Right alignment without a box works against the longest line: "abc" is 30 wide, so "a"
    // starts at 20. An empty text has no lines at all but still reports the size of a box it was
    // given.
    const plat::DefaultTextMetrics metrics;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const plat::TextLayout layout = plat::TextLayout::layOut(row.text, metrics, 20.0f, row.box, row.alignment);
        EXPECT_EQ(lineTexts(layout), row.lines);
        // The loop below indexes the lines by `xs`, so a wrong number of lines has to stop the
        // test here.
        ASSERT_EQ(layout.getLines().size(), row.xs.size());
        for (std::size_t i = 0; i < row.xs.size(); ++i)
            EXPECT_FLOAT_EQ(layout.getLines()[i].x, row.xs[i]) << "line " << i;
        EXPECT_EQ(layout.getSize(), row.size);
    }
}

// Wrapping multibyte text into every box width from one character up must
// give lines of whole characters that, put together again, are the text.
TEST(TextLayout, WrappingNeverSplitsAUtf8Sequence)
{
    // The samples cover one long word without a break, a mix of wide characters, spaces and
    // four-byte characters, and narrow letters between wide ones.
    const std::vector<std::string> texts = {
        "\xC3\xA9\xC3\xA8\xC3\xAA\xC3\xAB\xC3\xA0",          // five accented letters, one word
        "\xE4\xB8\xAD\xE6\x96\x87 ab\xC3\xA9 \xF0\x9F\x98\x80\xF0\x9F\x98\x80",
        "x\xE4\xB8\xADy\xE6\x96\x87z",
    };
    const plat::DefaultTextMetrics metrics;
    for (const std::string& text : texts) {
        // The narrowest box, 1, is smaller than any character at this size, since a narrow one is
        // already 10 wide. Such a box must still get one character to a line and not an empty line
        // or an endless search for a fit.
        for (float box = 1.0f; box <= 120.0f; box += 3.0f) {
            SCOPED_TRACE(text + " in " + std::to_string(box));
            const plat::TextLayout layout = plat::TextLayout::layOut(text, metrics, 20.0f, { box, 0.0f });
            std::string joined;
            for (const auto& line : layout.getLines()) {
                EXPECT_TRUE(plat::Utf8::isValid(line.text)) << line.text;
                EXPECT_FALSE(line.text.empty());
                joined += line.text;
            }
            // Breaking at a space drops it, so spaces are removed from both sides before
            // comparing. Going byte by byte is sound here because a space byte never occurs inside
            // a multibyte UTF-8 sequence.
            std::string withoutSpaces;
            for (char c : text)
                if (c != ' ')
                    withoutSpaces += c;
            std::string joinedWithoutSpaces;
            for (char c : joined)
                if (c != ' ')
                    joinedWithoutSpaces += c;
            EXPECT_EQ(joinedWithoutSpaces, withoutSpaces);
        }
    }
}

// A name that leads to no file is not an error: the lookup gives an empty path and the caller
// still gets a usable metric.
TEST(TextMetrics, FontNamesWithoutAFileGetTheDefaultMetric)
{
    for (const char* name : { "", "missing-font.ttf", "/no/such/folder/font.ttf" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(plat::TextMetrics::fontFileFor(name), "");
        EXPECT_STREQ(plat::TextMetrics::forFont(name)->getKind(), "default");
    }
}

TEST(TextMetrics, FaceNamesAndFileNamesMapToOneFontFile)
{
    // The files hold no font data; only the mapping from a name to a path is tested, and that
    // needs them to exist.
    testing_support::ScratchPackage package;
    package.write("MINIZBHJ.ttf", "not read here");
    package.write("fonts/Title.otf", "not read here");
    const std::string system = "/usr/share/fonts/truetype/dejavu/";
    // Both faces must be present for the system rows to expect a path; otherwise these rows expect
    // an empty one, so the test also runs on a machine without the fonts.
    const bool hasSystemFaces = std::ifstream(system + "DejaVuSans.ttf").good()
        && std::ifstream(system + "DejaVuSans-Bold.ttf").good();
    struct Row {
        const char* name;
        std::string file;
    };
    // A name may leave out its extension, and both .ttf and .otf are found that way, with the
    // folder kept. The face names lead to the system fonts, where the bold name selects the bold
    // file.
    const std::vector<Row> rows = {
        { "MINIZBHJ.ttf", package.path() + "MINIZBHJ.ttf" },
        { "MINIZBHJ", package.path() + "MINIZBHJ.ttf" },
        { "fonts/Title", package.path() + "fonts/Title.otf" },
        { "Helvetica-Bold", hasSystemFaces ? system + "DejaVuSans-Bold.ttf" : "" },
        { "Arial", hasSystemFaces ? system + "DejaVuSans.ttf" : "" },
        { "Helvetica", hasSystemFaces ? system + "DejaVuSans.ttf" : "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(plat::TextMetrics::fontFileFor(row.name), row.file);
    }
    // What was remembered about names in this scratch package must not carry over to later tests.
    plat::TextMetrics::clearFontCache();
}

class FreeTypeMetric : public WorldTest {
protected:
    // Skipping during set-up keeps the test body from running, so the tests below can open the
    // font without checking for it.
    void SetUp() override
    {
        if (!std::ifstream(kDejaVu).good())
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
    }
};

// Four letters "a" at size 20 come to 4 x 1255 x 20 / 2048, about 49.0. The tolerances leave room
// for a rasteriser that rounds advances to whole pixels.
TEST_F(FreeTypeMetric, MeasuresWithTheFontFile)
{
    const auto metrics = plat::TextMetrics::forFont(kDejaVu);
    ASSERT_STREQ(metrics->getKind(), "freetype");
    EXPECT_EQ(plat::TextMetrics::forFont(kDejaVu), metrics) << "the file is opened once";

    // DejaVu Sans: "a" advances 1255/2048 em, "i" 569/2048, "W" 2025/2048.
    EXPECT_NEAR(metrics->measureLine("aaaa", 20.0f), 4 * 1255 * 20.0f / 2048, 1.0f);
    EXPECT_LT(metrics->measureLine("iiii", 20.0f), metrics->measureLine("WWWW", 20.0f));
    // Doubling the font size should about double the width; exact equality is asked only of the
    // same text measured twice at the same size.
    EXPECT_NEAR(metrics->measureLine("Hello", 48.0f), 2 * metrics->measureLine("Hello", 24.0f), 2.0f);
    EXPECT_EQ(metrics->measureLine("Hello", 24.0f), metrics->measureLine("Hello", 24.0f));
    EXPECT_EQ(metrics->measureLine("", 24.0f), 0.0f);
    EXPECT_EQ(metrics->measureLine("a", 0.0f), 0.0f);
    EXPECT_GE(metrics->lineHeight(24.0f), 24.0f);
    EXPECT_LE(metrics->lineHeight(24.0f), 36.0f);
    // Characters the font lacks and malformed bytes still advance.
    EXPECT_GT(metrics->measureLine("\xE4\xB8\xAD\xFF", 24.0f), 0.0f);
}

TEST_F(FreeTypeMetric, LayoutWrapsWithTheFontWidths)
{
    const auto metrics = plat::TextMetrics::forFont(kDejaVu);
    // Two words and a space fit into two and a half words, and three words do not, so the break
    // comes after the second. The box is derived from the measured word, so it follows whatever
    // widths the font gives.
    const float word = metrics->measureLine("wide", 24.0f);
    const plat::TextLayout layout =
        plat::TextLayout::layOut("wide wide wide", *metrics, 24.0f, { word * 2.5f, 0.0f }, plat::TextAlignment::Right);
    EXPECT_EQ(lineTexts(layout), (std::vector<std::string> { "wide wide", "wide" }));
    // The last line ends at the right edge: 2.5 words less its own single word puts it 1.5 words
    // in.
    EXPECT_FLOAT_EQ(layout.getLines()[1].x, word * 2.5f - word);
    EXPECT_FLOAT_EQ(layout.getSize().height, 2 * metrics->lineHeight(24.0f));
}

// The override is returned before any file matters, so this test needs no installed font and does
// not use the skipping fixture.
TEST(TextMetrics, OverrideServesEveryFont)
{
    auto fixed = std::make_shared<plat::DefaultTextMetrics>();
    plat::TextMetrics::setOverride(fixed);
    EXPECT_EQ(plat::TextMetrics::forFont(kDejaVu), fixed);
    // The override applies to the whole process; left in place, it would answer for later tests
    // too.
    plat::TextMetrics::setOverride(nullptr);
    EXPECT_NE(plat::TextMetrics::forFont("Helvetica-Bold"), fixed);
}

TEST_F(FreeTypeMetric, FaceNameMeasuresLikeItsFile)
{
    testing_support::ScratchPackage package;
    // Copies the real font into the package under another name, so this time the file found there
    // can be opened and measured.
    std::ifstream font(kDejaVu, std::ios::binary);
    package.write("MINIZBHJ.ttf", std::string(std::istreambuf_iterator<char>(font), {}));
    const auto byFile = plat::TextMetrics::forFont("MINIZBHJ.ttf");
    ASSERT_STREQ(byFile->getKind(), "freetype");
    // Both spellings lead to one file, and the cache answers with the same object for each.
    EXPECT_EQ(plat::TextMetrics::forFont("MINIZBHJ"), byFile) << "one font, opened once";
    const plat::TextLayout a = plat::TextLayout::layOut("Stage 1-3", *plat::TextMetrics::forFont("MINIZBHJ"), 24);
    const plat::TextLayout b = plat::TextLayout::layOut("Stage 1-3", *byFile, 24);
    EXPECT_EQ(a.getSize(), b.getSize());
    plat::TextMetrics::clearFontCache();
}

}  // namespace
