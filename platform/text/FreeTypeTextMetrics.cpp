#include "platform/text/FreeTypeTextMetrics.h"

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace plat {

struct FreeTypeTextMetrics::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The size the face is set to, so repeated measures at one size do not
    // reset it.
    float size = 0.0f;

    ~Face()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

std::unique_ptr<FreeTypeTextMetrics> FreeTypeTextMetrics::open(const std::string& path)
{
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) {
        log("FreeTypeTextMetrics: FreeType does not start");
        return nullptr;
    }
    if (FT_New_Face(face->library, path.c_str(), 0, &face->face) != 0 || !FT_IS_SCALABLE(face->face)) {
        log("FreeTypeTextMetrics: \"%s\" is not a usable font file", path.c_str());
        return nullptr;
    }
    FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
    return std::unique_ptr<FreeTypeTextMetrics>(new FreeTypeTextMetrics(path, std::move(face)));
}

FreeTypeTextMetrics::FreeTypeTextMetrics(std::string path, std::unique_ptr<Face> face)
    : m_path(std::move(path))
    , m_face(std::move(face))
{
}

FreeTypeTextMetrics::~FreeTypeTextMetrics() = default;

bool FreeTypeTextMetrics::useSize(float fontSize) const
{
    if (!(fontSize > 0.0f) || fontSize > 4096.0f)
        return false;
    if (m_face->size == fontSize)
        return true;
    // 72 dpi: one point of font size is one pixel, as labels count them.
    const auto size26d6 = static_cast<FT_F26Dot6>(std::lround(fontSize * 64.0f));
    if (FT_Set_Char_Size(m_face->face, 0, size26d6, 72, 72) != 0)
        return false;
    m_face->size = fontSize;
    return true;
}

float FreeTypeTextMetrics::measureLine(std::string_view utf8, float fontSize) const
{
    if (utf8.empty() || !useSize(fontSize))
        return 0.0f;
    FT_Face face = m_face->face;
    const bool kerning = FT_HAS_KERNING(face);
    FT_Pos width = 0;
    FT_UInt previous = 0;
    for (char32_t codePoint : Utf8::toCodePoints(utf8)) {
        const FT_UInt glyph = FT_Get_Char_Index(face, codePoint);
        if (kerning && previous && glyph) {
            FT_Vector delta;
            if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNFITTED, &delta) == 0)
                width += delta.x;
        }
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
            width += face->glyph->advance.x;
        previous = glyph;
    }
    return width > 0 ? std::ceil(static_cast<float>(width) / 64.0f) : 0.0f;
}

float FreeTypeTextMetrics::lineHeight(float fontSize) const
{
    if (!useSize(fontSize))
        return 0.0f;
    return std::ceil(static_cast<float>(m_face->face->size->metrics.height) / 64.0f);
}

std::string FreeTypeTextMetrics::getFamilyName() const
{
    return m_face->face->family_name ? m_face->face->family_name : "";
}

}  // namespace plat
