/*
 * Checks the size, line breaks, glyph positions and drawing of text labels, and the cell lookup of
 * labels drawn from a character map. A label is created, changed through its setters and measured
 * at once, so a setter has to bring the layout up to date without a frame in between. Tests that
 * pin the default metric get fixed character widths; the one that needs a real font copies it into
 * a scratch package and is skipped where the font is not installed.
 */
#include "platform/text/LabelTTF.h"

#include "platform/base/Utf8.h"
#include "platform/graphics/TextureCache.h"
#include "platform/scene/DrawList.h"
#include "platform/text/LabelAtlas.h"
#include "platform/text/TextMetrics.h"
#include "support/CapturedLog.h"
#include "support/SceneFixture.h"
#include "support/ScratchPackage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace plat;

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Starts from an empty string, so the result is just what the node itself adds to a dump line,
// including the leading space.
std::string extra(const Node* node)
{
    std::string line;
    node->describeExtra(line);
    return line;
}

class LabelTest : public SceneFixture {
protected:
    // Fixed numbers, whatever fonts the machine has.
    static void pinDefaultMetric() { TextMetrics::setOverride(TextMetrics::defaultMetrics()); }
};

TEST_F(LabelTest, SizeComesFromTheMetric)
{
    // Pinned before the labels are made, so their first layout already uses the fixed numbers.
    pinDefaultMetric();
    struct Row {
        const char* name;
        LabelTTF* label;
        Size size;
        std::string dump;
    };
    // A narrow character is half the font size wide and a Chinese one the full size: 14 x 10 = 140
    // for the first row, 2 x 24 + 3 x 12 = 84 for the second. With a line break the widest line
    // counts, 3 x 5 = 15, and the heights add up to 2 x 10. A box replaces the measured size, and
    // the dump then also names the box and the alignment.
    const std::vector<Row> rows = {
        { "plain", LabelTTF::create("build:20140730", "Helvetica-Bold", 20), { 140, 20 },
          " text=\"build:20140730\" font=\"Helvetica-Bold\" size=20" },
        { "multibyte", LabelTTF::create("\xE4\xB8\xAD\xE6\x96\x87 ok", "Helvetica-Bold", 24), { 84, 24 },
          " text=\"\xE4\xB8\xAD\xE6\x96\x87 ok\" font=\"Helvetica-Bold\" size=24" },
        { "two lines", LabelTTF::create("a\nbcd", "Helvetica", 10), { 15, 20 },
          " text=\"a\\nbcd\" font=\"Helvetica\" size=10" },
        { "boxed", LabelTTF::create("word word word", "Helvetica-Bold", 24, { 550, 180 }, TextAlignment::Left),
          { 550, 180 }, " text=\"word word word\" font=\"Helvetica-Bold\" size=24 box=(550,180) align=left" },
        { "empty", LabelTTF::create("", "Helvetica", 24), { 0, 0 }, " text=\"\" font=\"Helvetica\" size=24" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.label, nullptr);
        EXPECT_EQ(row.label->getContentSize(), row.size);
        EXPECT_EQ(extra(row.label), row.dump);
    }
}

TEST_F(LabelTest, ChangesLayOutAgain)
{
    pinDefaultMetric();
    LabelTTF* label = LabelTTF::create("10/30", "Helvetica", 20);
    label->setAnchorPoint(Point(0.5f, 0));
    // The anchor was set while the text had five characters. With seven the width is 7 x 10 = 70,
    // and the anchor in points has to follow: 0.5 x 70 = 35.
    label->setString("100/300");
    EXPECT_EQ(label->getContentSize(), Size(70, 20));
    EXPECT_EQ(label->getAnchorPointInPoints(), Point(35, 0));
    label->setFontSize(40);
    EXPECT_EQ(label->getContentSize(), Size(140, 40));
    // A height of 0 leaves the height to the text. At size 40 a character is 20 wide, so five fit
    // into 100 and the seven need two lines, 2 x 40 = 80 high. The rest, "00", is 40 wide and
    // starts at 100 - 40 = 60 when aligned right.
    label->setDimensions(Size(100, 0));
    label->setHorizontalAlignment(TextAlignment::Right);
    EXPECT_EQ(label->getContentSize(), Size(100, 80)) << "the text no longer fits one line";
    ASSERT_EQ(label->getLayout().getLines().size(), 2u);
    EXPECT_EQ(label->getLayout().getLines()[0].text, "100/3") << "cut between characters";
    EXPECT_FLOAT_EQ(label->getLayout().getLines()[1].x, 60.0f);

    label->setColor(Color3B(255, 255, 145));
    label->setOpacity(128);
    EXPECT_EQ(label->getColor(), Color3B(255, 255, 145));
    EXPECT_EQ(label->getOpacity(), 128);

    DrawList list;
    label->visit(list);
    EXPECT_EQ(list.describe(), "draw LabelTTF \"100/300\"\n");
    label->setString("");
    // Keeps the command of the first visit out of the check that an empty text draws nothing.
    list.clear();
    label->visit(list);
    EXPECT_TRUE(list.getCommands().empty());
}

TEST_F(LabelTest, BoxedMultibyteTextIsNeverSplit)
{
    // "é" five times, in a box one character wide: five lines of one "é".
    const std::string text = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
    // The text is ten bytes long but five characters, so a break counted in bytes would cut a
    // character in half. Each line is 20 high, which gives 5 x 20 = 100.
    LabelTTF* label = LabelTTF::create(text, "MINIZBHJ-missing.ttf", 20, { 10, 0 }, TextAlignment::Center);
    ASSERT_EQ(label->getLayout().getLines().size(), 5u);
    for (const auto& line : label->getLayout().getLines())
        EXPECT_EQ(line.text, "\xC3\xA9");
    EXPECT_EQ(label->getContentSize(), Size(10, 100));
}

TEST_F(LabelTest, FontFileInThePackageUsesFreeType)
{
    if (!std::ifstream(kDejaVu).good())
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    testing_support::ScratchPackage package;
    std::ifstream font(kDejaVu, std::ios::binary);
    package.write("MINIZBHJ.ttf", std::string(std::istreambuf_iterator<char>(font), {}));

    LabelTTF* label = LabelTTF::create("iiii", "MINIZBHJ.ttf", 24);
    LabelTTF* wide = LabelTTF::create("WWWW", "MINIZBHJ.ttf", 24);
    EXPECT_STREQ(TextMetrics::forFont("MINIZBHJ.ttf")->getKind(), "freetype");
    // A metric with one width for all characters would make these two equal; the real font has a
    // narrow i and a wide W.
    EXPECT_LT(label->getContentSize().width, wide->getContentSize().width);
    EXPECT_EQ(label->getContentSize().height, TextMetrics::forFont("MINIZBHJ.ttf")->lineHeight(24));
    EXPECT_EQ(label->getContentSize(), LabelTTF::create("iiii", "MINIZBHJ.ttf", 24)->getContentSize());
    EXPECT_EQ(LabelTTF::create("iiii", "MINIZBHJ", 24)->getContentSize(), label->getContentSize())
        << "the face name is the same font";
}

TEST_F(LabelTest, GlyphsStandOnTheBaselinesOfTheirAlignedLines)
{
    pinDefaultMetric();
    // Size 20: lines 20 apart, baselines 16 below their tops, a narrow
    // character 10 wide with its box 8 wide, 1 in.
    struct Row {
        const char* name;
        TextAlignment alignment;
        float firstGlyphX;  // of each line
        float secondLineX;
    };
    // The text starts at the top of the 60 high box with y pointing up, so the baselines are 60 -
    // 16 = 44 and 40 - 16 = 24. The lines are 40 and 20 wide: centred they start at 30 and 40,
    // aligned right at 60 and 80, and the glyph box lies 1 further in.
    const std::vector<Row> rows = {
        { "left", TextAlignment::Left, 1, 1 },
        { "centre", TextAlignment::Center, 31, 41 },
        { "right", TextAlignment::Right, 61, 81 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LabelTTF* label = LabelTTF::create("abcd\nef", "MINIZBHJ", 20, { 100, 60 }, row.alignment);
        const auto& runs = *label->getGlyphRuns();
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_FLOAT_EQ(runs[0].baseline, 44.0f);
        EXPECT_FLOAT_EQ(runs[1].baseline, 24.0f);
        ASSERT_EQ(runs[0].glyphs.size(), 4u);
        ASSERT_EQ(runs[1].glyphs.size(), 2u);
        EXPECT_EQ(runs[0].glyphs[0].box, Rect(row.firstGlyphX, 44, 8, 14));
        EXPECT_FLOAT_EQ(runs[1].glyphs[0].box.origin.x, row.secondLineX);
        EXPECT_FLOAT_EQ(label->getLayout().getLines()[1].baseline, 24.0f);
    }

    // A change lays the glyphs out again.
    LabelTTF* label = LabelTTF::create("a", "MINIZBHJ", 20);
    // The comparison below is between the two results themselves, not their contents: a new text
    // must not hand out the old runs.
    const auto before = label->getGlyphRuns();
    label->setString("ab");
    EXPECT_NE(label->getGlyphRuns(), before);
    EXPECT_EQ(label->getGlyphRuns()->at(0).glyphs.size(), 2u);
}

TEST_F(LabelTest, CharacterMapCountsCharactersNotBytes)
{
    testing_support::ScratchPackage package;
    // 52x70 cells from '+': 4 columns x 3 rows = '+' up to '6'.
    package.writePng("red_images.png", 208, 210);
    // An index is the character's distance from '+': '-' is 2 and '1' is 6, which is the third
    // cell of the second row. Four characters of 52 make the width 208.
    LabelAtlas* damage = LabelAtlas::create("-123", "red_images.png", 52, 70, '+');
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->getContentSize(), Size(208, 70));
    EXPECT_EQ(damage->getGlyphIndices(), (std::vector<int> { 2, 6, 7, 8 }));
    EXPECT_EQ(extra(damage), " text=\"-123\" charmap=\"red_images.png\"");

    struct Row {
        std::string text;
        std::vector<int> glyphs;
    };
    const std::vector<Row> rows = {
        { "+9", { 0, -1 } },                    // '9' is past the last cell
        { "\xC3\xA9" "1", { -1, 6 } },          // a two-byte character takes one blank cell
        { "*", { -1 } },                        // before the first cell
        { "", {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        damage->setString(row.text);
        EXPECT_EQ(damage->getGlyphIndices(), row.glyphs);
        // A character without a cell still takes up room, so "+9" is 2 x 52 = 104 wide. The empty
        // text has width 0 but keeps the cell height.
        EXPECT_EQ(damage->getContentSize(), Size(52.0f * row.glyphs.size(), 70));
    }

    CapturedLog log;
    // The layout needs just the cell size passed in, so three characters give 3 x 52 = 156 without
    // a picture. The missing file costs one log line, and nothing is drawn.
    LabelAtlas* missing = LabelAtlas::create("+12", "green_images.png", 52, 70, '+');
    ASSERT_NE(missing, nullptr) << "a missing map still lays out";
    EXPECT_EQ(log.count(), 1u) << log.text();
    EXPECT_EQ(missing->getContentSize(), Size(156, 70));
    DrawList list;
    missing->visit(list);
    EXPECT_TRUE(list.getCommands().empty());
    // With a cell width of 0 the picture cannot be divided into columns, so no label is made.
    EXPECT_EQ(LabelAtlas::create("1", "red_images.png", 0, 70, '+'), nullptr);
}

}  // namespace
