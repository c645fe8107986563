/*
 * Measures and places text by arithmetic alone, with no font data. Measuring and placing walk the
 * same code points and take each step from advanceOf, so a drawn line ends where its measured
 * width says.
 */
#include "platform/text/DefaultTextMetrics.h"

#include "platform/base/Utf8.h"

namespace plat {

namespace {

float advanceOf(char32_t codePoint, float fontSize)
{
    return fontSize * (Utf8::isWide(codePoint) ? DefaultTextMetrics::kWideAdvance : DefaultTextMetrics::kNarrowAdvance);
}

const std::shared_ptr<const GlyphBitmap>& solidBitmap()
{
    // Built on first use and shared by all boxes, so they carry one bitmap id; a single fully
    // covered pixel is enough because a glyph's bitmap is stretched over its box.
    static const std::shared_ptr<const GlyphBitmap> bitmap = [] {
        auto solid = std::make_shared<GlyphBitmap>();
        solid->width = 1;
        solid->height = 1;
        solid->coverage = { 255 };
        return solid;
    }();
    return bitmap;
}

}  // namespace

float DefaultTextMetrics::measureLine(std::string_view utf8, float fontSize) const
{
    float width = 0.0f;
    for (char32_t codePoint : Utf8::toCodePoints(utf8))
        width += advanceOf(codePoint, fontSize);
    return width;
}

std::vector<PlacedGlyph> DefaultTextMetrics::placeGlyphs(std::string_view utf8, float fontSize) const
{
    std::vector<PlacedGlyph> glyphs;
    float pen = 0.0f;
    for (char32_t codePoint : Utf8::toCodePoints(utf8)) {
        const float advance = advanceOf(codePoint, fontSize);
        // Blanks place no box but still move the pen: "a b" at size 20 has pens 0, 10 and 20 and
        // gives boxes at x 1 and 21, each 8 wide and 14 tall.
        if (codePoint != U' ' && codePoint != U'\t' && codePoint != U'\u3000') {
            glyphs.push_back(
                { solidBitmap(), Rect(pen + advance * kBoxInset, 0.0f, advance * kBoxWidth, fontSize * kBoxHeight) });
        }
        pen += advance;
    }
    return glyphs;
}

}  // namespace plat
