#pragma once

#include "platform/text/TextMetrics.h"

#include <memory>
#include <string>

namespace plat {

// The metric of a font file, read with FreeType: a line is as wide as the
// sum of its glyph advances (with the font's kerning) at the size, rounded
// up to a whole point; lines are the face's line spacing apart and the
// baseline the face's ascender below a line's top. Characters the font
// lacks take the advance of its missing-glyph shape.
//
// Glyphs are rendered by FreeType at the size (one pixel per point,
// anti-aliased, unhinted like the advances) and kept per size and glyph.
class FreeTypeTextMetrics : public TextMetrics {
public:
    // Null (one log line) when the file cannot be read as a font.
    [[nodiscard]] static std::unique_ptr<FreeTypeTextMetrics> open(const std::string& path);
    ~FreeTypeTextMetrics() override;

    FreeTypeTextMetrics(const FreeTypeTextMetrics&) = delete;
    FreeTypeTextMetrics& operator=(const FreeTypeTextMetrics&) = delete;

    [[nodiscard]] float measureLine(std::string_view utf8, float fontSize) const override;
    [[nodiscard]] float lineHeight(float fontSize) const override;
    [[nodiscard]] float ascender(float fontSize) const override;
    [[nodiscard]] std::vector<PlacedGlyph> placeGlyphs(std::string_view utf8, float fontSize) const override;
    [[nodiscard]] const char* getKind() const override { return "freetype"; }

    [[nodiscard]] const std::string& getPath() const { return m_path; }
    // The face's family name ("DejaVu Sans").
    [[nodiscard]] std::string getFamilyName() const;

private:
    struct Face;
    FreeTypeTextMetrics(std::string path, std::unique_ptr<Face> face);
    // Sets the face to the size; false for sizes FreeType refuses.
    bool useSize(float fontSize) const;

    std::string m_path;
    std::unique_ptr<Face> m_face;
};

}  // namespace plat
