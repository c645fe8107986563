/*
 * Keeps a label's text settings, its line layout and its placed glyphs in step. Each change of a
 * setting goes through layOut, which picks the metric, breaks the lines, sets the content size and
 * drops the old glyphs. Glyphs are placed again only when getGlyphRuns is next called, usually by
 * drawing, so several changes in a row cost several layouts but one placement. The metric is kept
 * between the two steps so that lines are drawn with the one that measured them.
 */
#include "platform/text/LabelTTF.h"

#include "platform/base/NumberFormat.h"
#include "platform/scene/DrawList.h"
#include "platform/text/DumpText.h"
#include "platform/text/TextMetrics.h"

namespace plat {

LabelTTF* LabelTTF::create()
{
    auto* label = new LabelTTF;
    return finishCreate(label, label->init());
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize)
{
    auto* label = new LabelTTF;
    return finishCreate(label, label->initWithString(text, fontName, fontSize));
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment alignment)
{
    auto* label = new LabelTTF;
    return finishCreate(label, label->initWithString(text, fontName, fontSize, dimensions, alignment));
}

bool LabelTTF::init()
{
    // Goes through the virtual initWithString, so a subclass that overrides it is reached from
    // here as well.
    return initWithString("", "Helvetica", 12.0f);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextAlignment alignment)
{
    if (!Node::init())
        return false;
    m_text = text;
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_alignment = alignment;
    layOut();
    return true;
}

void LabelTTF::setString(const std::string& text)
{
    // An unchanged text keeps its layout and placed glyphs, which makes setting the same string
    // repeatedly cheap. The other setters lay out again without comparing.
    if (text == m_text)
        return;
    m_text = text;
    layOut();
}

void LabelTTF::setFontName(const std::string& fontName)
{
    m_fontName = fontName;
    layOut();
}

void LabelTTF::setFontSize(float fontSize)
{
    m_fontSize = fontSize;
    layOut();
}

void LabelTTF::setDimensions(const Size& dimensions)
{
    m_dimensions = dimensions;
    layOut();
}

void LabelTTF::setHorizontalAlignment(TextAlignment alignment)
{
    m_alignment = alignment;
    layOut();
}

void LabelTTF::layOut()
{
    // Without a positive width the whole box is dropped, its height included, so a box of 0 x 50
    // lays out like no box.
    const Size box = m_dimensions.width > 0.0f ? m_dimensions : Size();
    m_metrics = TextMetrics::forFont(m_fontName);
    m_layout = TextLayout::layOut(m_text, *m_metrics, m_fontSize, box, m_alignment);
    // These glyphs belong to the old lines; left in place, they would go on being drawn after the
    // change.
    m_glyphRuns = nullptr;
    setContentSize(m_layout.getSize());
}

const std::shared_ptr<const std::vector<GlyphRun>>& LabelTTF::getGlyphRuns() const
{
    // Filled on demand from a const method, hence the mutable member. A new vector is built
    // instead of editing the old one, so whoever still holds an earlier pointer keeps its glyphs
    // unchanged.
    if (!m_glyphRuns) {
        auto runs = std::make_shared<std::vector<GlyphRun>>();
        for (const TextLayout::Line& line : m_layout.getLines()) {
            GlyphRun run { line.baseline, m_metrics->placeGlyphs(line.text, m_fontSize) };
            // The metric places boxes from a pen start at (0, 0). A box at (1, 0) on a line with x
            // 10 and baseline 24 moves to (11, 24).
            for (PlacedGlyph& glyph : run.glyphs) {
                glyph.box.origin.x += line.x;
                glyph.box.origin.y += line.baseline;
            }
            runs->push_back(std::move(run));
        }
        m_glyphRuns = std::move(runs);
    }
    return m_glyphRuns;
}

void LabelTTF::describeExtra(std::string& line) const
{
    line += " text=" + quoteDumpText(m_text);
    line += " font=" + quoteDumpText(m_fontName);
    line += " size=" + formatNumber(m_fontSize);
    // Shows the box as it was set, so a height of 0 appears as 0 even though the content size has
    // the height of the lines.
    if (m_dimensions.width > 0.0f) {
        line += " box=" + formatSize(m_dimensions);
        line += std::string(" align=") + textAlignmentName(m_alignment);
    }
}

void LabelTTF::draw(DrawList& list) const
{
    if (!m_text.empty())
        drawGlyphs(list, getDisplayedColor());
}

void LabelTTF::drawGlyphs(DrawList& list, const Color3B& color) const
{
    list.add(this, color, GlyphRuns { getGlyphRuns() });
}

std::string LabelTTF::describeDrawing() const { return quoteDumpText(m_text); }

}  // namespace plat
