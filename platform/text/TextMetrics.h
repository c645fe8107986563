#pragma once

#include "platform/text/Glyphs.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// How wide a line of text is, how far apart lines are and which glyphs draw
// it, for a font at a size in points. Labels take their content size and
// their glyphs from one metric (see TextLayout), so what is drawn matches
// what was measured.
//
// `forFont` picks the metric for a label's font name through one mapping
// from names to font files (fontFileFor):
// - a name ending in ".ttf", ".ttc" or ".otf" is a font file: a package
//   resource ("MINIZBHJ.ttf") or a full path;
// - any other name is a face name: the package's font file of that name
//   ("MINIZBHJ" is "MINIZBHJ.ttf"), else a face of the system -- DejaVu Sans
//   Bold for names with "bold" in them ("Helvetica-Bold"), DejaVu Sans for
//   the others ("Arial") -- from the system font folder.
// The FreeType metric of the file is used when it exists and opens (opened
// once and kept, also when it fails); a name without a file (a missing file,
// an empty name, a system without the DejaVu fonts) gets the default metric,
// which needs no font and gives the same numbers everywhere.
// `setOverride` makes every font use one metric (tests that need fixed
// numbers, tools); null puts the choice back. Main thread only.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;

    // Advance width of a line (no line breaks in it), in points.
    [[nodiscard]] virtual float measureLine(std::string_view utf8, float fontSize) const = 0;
    // Baseline-to-baseline distance, in points.
    [[nodiscard]] virtual float lineHeight(float fontSize) const = 0;
    // Distance from the top of a line to its baseline, in points.
    [[nodiscard]] virtual float ascender(float fontSize) const = 0;
    // The glyphs of a line with their boxes from the pen start on the
    // baseline, advancing as measureLine counts; characters that show
    // nothing (spaces) have none.
    [[nodiscard]] virtual std::vector<PlacedGlyph> placeGlyphs(std::string_view utf8, float fontSize) const = 0;
    // "default" or "freetype", for dumps.
    [[nodiscard]] virtual const char* getKind() const = 0;

    [[nodiscard]] static std::shared_ptr<const TextMetrics> forFont(const std::string& fontName);
    // The font file a name stands for, "" when none.
    [[nodiscard]] static std::string fontFileFor(const std::string& fontName);
    [[nodiscard]] static std::shared_ptr<const TextMetrics> defaultMetrics();
    static void setOverride(std::shared_ptr<const TextMetrics> metrics);
    // Forgets the opened font files (after the package folder changed).
    static void clearFontCache();
};

}  // namespace plat
