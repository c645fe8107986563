/*
 * Measures and renders text from one font file through a FreeType face that all calls share. Each
 * query first sets the face to its size with useSize, since glyph loads, kerning and line metrics
 * all depend on the size last set. Measuring and placing then walk the code points with the same
 * unhinted advances and kerning, so widths and drawn glyphs agree. Positions are summed in 26.6
 * fixed point (64 units to a pixel) and turned into floats at the end. Advances and rendered
 * bitmaps sit in two caches inside the face, so even the const methods change shared state.
 */
#include "platform/text/FreeTypeTextMetrics.h"

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

namespace plat {

namespace {

// Rendered glyphs kept per face; past this many the cache starts again.
constexpr std::size_t kMaxCachedGlyphs = 4096;

// One cached rendering at one size. `left` and `top` are whole pixels from the pen to the bitmap's
// left edge and from the baseline up to its top edge.
struct RenderedGlyph {
    std::shared_ptr<const GlyphBitmap> bitmap;  // null for a glyph without pixels
    int left = 0;
    int top = 0;
    long advance = 0;  // 26.6
};

}  // namespace

// Owns the FreeType handles together with everything cached from them, so the caches cannot
// outlive the face they describe.
struct FreeTypeTextMetrics::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The size the face is set to, so repeated measures at one size do not
    // reset it.
    float size = 0.0f;
    // By size (26.6) and glyph index.
    std::map<std::pair<FT_F26Dot6, FT_UInt>, RenderedGlyph> glyphs;
    // What a measure needs of a character at a size: its glyph and advance
    // (26.6), kept so that measuring loads no outline twice.
    struct Advance {
        FT_UInt glyph = 0;
        FT_Pos advance = 0;
    };
    std::unordered_map<std::uint64_t, Advance> advances;

    // The glyph and advance of a character at the size set (26.6 `size`).
    const Advance& advanceOf(char32_t codePoint, FT_F26Dot6 size)
    {
        // The size fills the upper 32 bits and the code point the lower, so two pairs never share
        // a key: 'A' at 12 points is 768 above and 0x41 below. The face must already be set to
        // `size`; the key only records it.
        const std::uint64_t key = (static_cast<std::uint64_t>(size) << 32) | codePoint;
        auto found = advances.find(key);
        if (found != advances.end())
            return found->second;
        // Clearing ends the life of references handed out earlier, so a caller must finish with
        // one result before asking for the next, as measureLine does.
        if (advances.size() >= kMaxCachedGlyphs)
            advances.clear();
        // A glyph that fails to load is stored with advance 0, so it takes no width and is not
        // loaded again while the entry lasts.
        Advance entry;
        entry.glyph = FT_Get_Char_Index(face, codePoint);
        if (FT_Load_Glyph(face, entry.glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
            entry.advance = face->glyph->advance.x;
        return advances.emplace(key, entry).first->second;
    }

    // The font's kerning between two glyphs at the size set, unhinted (26.6).
    [[nodiscard]] FT_Pos kerning(FT_UInt previous, FT_UInt glyph) const
    {
        FT_Vector delta;
        // Index 0 stands for both the start of a line and a character missing from the font;
        // neither is kerned.
        if (!FT_HAS_KERNING(face) || !previous || !glyph
            || FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNFITTED, &delta) != 0)
            return 0;
        return delta.x;
    }

    ~Face()
    {
        // The face goes first: closing the library also destroys its faces, which would leave this
        // handle dangling.
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

// The handles are put straight into a Face, so each early return releases whatever was opened by
// then.
std::unique_ptr<FreeTypeTextMetrics> FreeTypeTextMetrics::open(const std::string& path)
{
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) {
        log("FreeTypeTextMetrics: FreeType does not start");
        return nullptr;
    }
    // Only the first face of the file is used, and it must have outlines, because glyphs are
    // loaded at arbitrary sizes with embedded bitmaps turned off.
    if (FT_New_Face(face->library, path.c_str(), 0, &face->face) != 0 || !FT_IS_SCALABLE(face->face)) {
        log("FreeTypeTextMetrics: \"%s\" is not a usable font file", path.c_str());
        return nullptr;
    }
    // Character lookups pass Unicode code points, so the Unicode map is the one to select.
    FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
    return std::unique_ptr<FreeTypeTextMetrics>(new FreeTypeTextMetrics(path, std::move(face)));
}

FreeTypeTextMetrics::FreeTypeTextMetrics(std::string path, std::unique_ptr<Face> face)
    : m_path(std::move(path))
    , m_face(std::move(face))
{
}

// Defined here because destroying m_face needs the complete Face, which the header only declares.
FreeTypeTextMetrics::~FreeTypeTextMetrics() = default;

bool FreeTypeTextMetrics::useSize(float fontSize) const
{
    // Written as a negated comparison so that NaN is refused too.
    if (!(fontSize > 0.0f) || fontSize > 4096.0f)
        return false;
    if (m_face->size == fontSize)
        return true;
    // 72 dpi: one point of font size is one pixel, as labels count them.
    const auto size26d6 = static_cast<FT_F26Dot6>(std::lround(fontSize * 64.0f));
    if (FT_Set_Char_Size(m_face->face, 0, size26d6, 72, 72) != 0)
        return false;
    // Recorded only after FreeType accepts the size; otherwise the next call with a refused size
    // would take it as already set.
    m_face->size = fontSize;
    return true;
}

float FreeTypeTextMetrics::measureLine(std::string_view utf8, float fontSize) const
{
    // A refused size gives width 0, matching the empty list from placeGlyphs.
    if (utf8.empty() || !useSize(fontSize))
        return 0.0f;
    const auto size26d6 = static_cast<FT_F26Dot6>(std::lround(fontSize * 64.0f));
    FT_Pos width = 0;
    FT_UInt previous = 0;
    char32_t codePoint = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        at += Utf8::decode(utf8, at, codePoint);
        const Face::Advance& glyph = m_face->advanceOf(codePoint, size26d6);
        // Kerning belongs to the gap before this glyph, so it needs the previous index, which is 0
        // for the first one.
        width += m_face->kerning(previous, glyph.glyph) + glyph.advance;
        previous = glyph.glyph;
    }
    // Rounding happens once, on the sum: 922 units are 14.41 pixels and give 15. Negative kerning
    // could pull the sum below zero, which counts as no width.
    return width > 0 ? std::ceil(static_cast<float>(width) / 64.0f) : 0.0f;
}

float FreeTypeTextMetrics::ascender(float fontSize) const
{
    if (!useSize(fontSize))
        return 0.0f;
    // Read from the metrics of the size just set; without useSize they would belong to whatever
    // size was asked for last.
    return std::ceil(static_cast<float>(m_face->face->size->metrics.ascender) / 64.0f);
}

std::vector<PlacedGlyph> FreeTypeTextMetrics::placeGlyphs(std::string_view utf8, float fontSize) const
{
    std::vector<PlacedGlyph> placed;
    if (utf8.empty() || !useSize(fontSize))
        return placed;
    FT_Face face = m_face->face;
    const auto size26d6 = static_cast<FT_F26Dot6>(std::lround(fontSize * 64.0f));
    FT_Pos pen = 0;
    FT_UInt previous = 0;
    for (char32_t codePoint : Utf8::toCodePoints(utf8)) {
        // The cache is keyed by glyph index rather than character, so characters that share a
        // glyph share one bitmap.
        const FT_UInt glyph = FT_Get_Char_Index(face, codePoint);
        pen += m_face->kerning(previous, glyph);
        previous = glyph;
        const auto key = std::make_pair(size26d6, glyph);
        auto cached = m_face->glyphs.find(key);
        // A glyph that does not load is skipped without moving the pen, just as measureLine gives
        // it no width. It is not cached, so the next call tries again.
        if (cached == m_face->glyphs.end()) {
            // The advance comes from the unhinted outline, as measureLine counts it.
            if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
                continue;
            if (m_face->glyphs.size() >= kMaxCachedGlyphs)
                m_face->glyphs.clear();
            RenderedGlyph rendered;
            rendered.advance = face->glyph->advance.x;
            // A space has no pixels and a rendering may fail; the entry then keeps a null bitmap
            // but still holds its advance.
            if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0 && face->glyph->bitmap.width > 0
                && face->glyph->bitmap.rows > 0 && face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                const FT_Bitmap& source = face->glyph->bitmap;
                auto bitmap = std::make_shared<GlyphBitmap>();
                bitmap->width = static_cast<int>(source.width);
                bitmap->height = static_cast<int>(source.rows);
                bitmap->coverage.resize(static_cast<std::size_t>(source.width) * source.rows);
                for (unsigned row = 0; row < source.rows; ++row) {
                    // Rows are copied one at a time because the pitch, the byte step between rows,
                    // may differ from the width and may be negative; the copy is packed without
                    // padding.
                    const unsigned char* from = source.buffer + static_cast<std::ptrdiff_t>(row) * source.pitch;
                    std::copy(from, from + source.width, bitmap->coverage.begin() + row * source.width);
                }
                rendered.bitmap = std::move(bitmap);
                rendered.left = face->glyph->bitmap_left;
                rendered.top = face->glyph->bitmap_top;
            }
            cached = m_face->glyphs.emplace(key, std::move(rendered)).first;
        }
        const RenderedGlyph& rendered = cached->second;
        if (rendered.bitmap) {
            // Only the box takes the pen's fraction of a pixel. The bitmap itself does not depend
            // on the pen, which is why one rendering serves every position.
            const float x = static_cast<float>(pen) / 64.0f + static_cast<float>(rendered.left);
            const auto height = static_cast<float>(rendered.bitmap->height);
            // The box starts at its bottom edge, with y upwards: a top of 9 and a height of 12
            // give y -3, a glyph reaching 3 below the baseline.
            placed.push_back({ rendered.bitmap, Rect(x, static_cast<float>(rendered.top) - height,
                                                     static_cast<float>(rendered.bitmap->width), height) });
        }
        pen += rendered.advance;
    }
    return placed;
}

float FreeTypeTextMetrics::lineHeight(float fontSize) const
{
    if (!useSize(fontSize))
        return 0.0f;
    return std::ceil(static_cast<float>(m_face->face->size->metrics.height) / 64.0f);
}

std::string FreeTypeTextMetrics::getFamilyName() const
{
    // The name is null when the font has none, and a std::string must not be built from null.
    return m_face->face->family_name ? m_face->face->family_name : "";
}

}  // namespace plat
