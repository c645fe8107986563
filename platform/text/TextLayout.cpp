/*
 * Breaks text into lines and gives each a width, an x and a baseline inside a box or the text's
 * own extent. layOut first splits at newlines and, when there is a box width, hands each paragraph
 * to wrapParagraph, which fills lines greedily from the pieces breakUnits cuts. Horizontal and
 * vertical positions come last, since they need the widest line and the number of lines. All
 * widths come from the metric passed in, so the glyphs must be placed with that same metric to
 * match.
 */
#include "platform/text/TextLayout.h"

#include "platform/base/Utf8.h"
#include "platform/text/TextMetrics.h"

#include <algorithm>

namespace plat {

namespace {

// Allowance for float sums when comparing a width with the box.
constexpr float kTolerance = 0.001f;

std::string_view withoutTrailingSpaces(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The paragraph cut into pieces that may start a new line: a word with the
// spaces after it, or a single wide character (with the spaces after it).
std::vector<std::string_view> breakUnits(std::string_view paragraph)
{
    // The units are views into the paragraph and together cover it without gaps: "ab  cd" gives
    // "ab  " and "cd", while leading spaces form a unit of their own. A wide character between two
    // letters gives three units.
    std::vector<std::string_view> units;
    std::size_t start = 0;
    std::size_t offset = 0;
    bool inSpaces = false;
    while (offset < paragraph.size()) {
        char32_t codePoint;
        const std::size_t length = Utf8::decode(paragraph, offset, codePoint);
        const bool space = codePoint == U' ';
        const bool wide = Utf8::isWide(codePoint);
        // A unit ends where a word follows spaces, or just before a wide character that has narrow
        // text in front of it.
        if ((inSpaces && !space) || (wide && offset > start)) {
            units.push_back(paragraph.substr(start, offset - start));
            start = offset;
        }
        inSpaces = space;
        offset += length;
        if (wide) {
            // A wide character ends its unit unless spaces follow it.
            while (offset < paragraph.size() && paragraph[offset] == ' ')
                ++offset;
            units.push_back(paragraph.substr(start, offset - start));
            start = offset;
            inSpaces = false;
        }
    }
    if (offset > start)
        units.push_back(paragraph.substr(start, offset - start));
    return units;
}

}  // namespace

TextLayout TextLayout::layOut(std::string_view text, const TextMetrics& metrics, float fontSize, const Size& box,
                              TextAlignment alignment)
{
    TextLayout layout;
    layout.m_lineHeight = metrics.lineHeight(fontSize);
    const bool wrapping = box.width > 0.0f;
    if (!text.empty()) {
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find('\n', start);
            // A newline at the very end leaves one more empty paragraph, so "a\n" has two lines.
            // An empty text never gets here and has none.
            const std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
            if (wrapping) {
                layout.wrapParagraph(paragraph, metrics, fontSize, box.width);
            } else {
                layout.m_lines.push_back({ std::string(paragraph), metrics.measureLine(paragraph, fontSize), 0.0f });
            }
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
    }

    float widest = 0.0f;
    for (const Line& line : layout.m_lines)
        widest = std::max(widest, line.width);
    // With a box, lines are aligned in its full width even if all of them are shorter.
    const float width = wrapping ? box.width : widest;
    for (Line& line : layout.m_lines) {
        // x turns negative when a single character is wider than the box, so it sticks out on both
        // sides when centred and on the left when right-aligned.
        if (alignment == TextAlignment::Center)
            line.x = (width - line.width) / 2.0f;
        else if (alignment == TextAlignment::Right)
            line.x = width - line.width;
    }
    const float linesHeight = static_cast<float>(layout.m_lines.size()) * layout.m_lineHeight;
    layout.m_size = Size(width, wrapping && box.height > 0.0f ? box.height : linesHeight);
    const float ascender = metrics.ascender(fontSize);
    // y runs upwards, so lines are counted down from the top: with height 40, line height 20 and
    // ascender 16 the baselines are 24 and 4. A taller box leaves its spare room at the bottom; in
    // a lower one the last baselines may fall below 0.
    for (std::size_t i = 0; i < layout.m_lines.size(); ++i)
        layout.m_lines[i].baseline = layout.m_size.height - static_cast<float>(i) * layout.m_lineHeight - ascender;
    return layout;
}

void TextLayout::wrapParagraph(std::string_view paragraph, const TextMetrics& metrics, float fontSize, float boxWidth)
{
    const auto fits = [&](std::string_view piece) {
        // The joined piece is measured whole, because kerning and rounding in a metric can make it
        // differ from the sum of its parts.
        return metrics.measureLine(withoutTrailingSpaces(piece), fontSize) <= boxWidth + kTolerance;
    };
    const auto finishLine = [&](std::string_view line) {
        const std::string_view shown = withoutTrailingSpaces(line);
        // The view is copied into a string, as callers clear the buffer behind it straight
        // afterwards.
        m_lines.push_back({ std::string(shown), metrics.measureLine(shown, fontSize), 0.0f });
    };

    std::string line;
    bool any = false;
    for (std::string_view unit : breakUnits(paragraph)) {
        // With 10 per character and a box of 30, "ab cde" takes "ab " first; adding "cde" would
        // need 60, so "ab" is finished and "cde" starts the next line.
        if (fits(line + std::string(unit))) {
            line += unit;
            continue;
        }
        if (!line.empty()) {
            finishLine(line);
            any = true;
            line.clear();
        }
        if (fits(unit)) {
            line = std::string(unit);
            continue;
        }
        // A word wider than the box: as many whole characters per line as fit
        // (its trailing spaces always fit, being dropped at a wrap).
        for (std::string_view sequence : Utf8::splitSequences(unit)) {
            // An empty line takes its first character even when that alone is too wide, so each
            // line holds something and the loop moves on. The last part stays open in `line`, and
            // the next unit may still join it.
            if (sequence != " " && !line.empty() && !fits(line + std::string(sequence))) {
                finishLine(line);
                any = true;
                line.clear();
            }
            line += sequence;
        }
    }
    // A paragraph without units still gets one empty line, which keeps the height of blank lines
    // in the text.
    if (!line.empty() || !any)
        finishLine(line);
}

}  // namespace plat
