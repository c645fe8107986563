#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace plat {

// How wide a line of text is and how far apart lines are, for a font at a
// size in points. Labels take their content size from it (see TextLayout).
//
// `forFont` picks the metric for a label's font name:
// - a name ending in ".ttf", ".ttc" or ".otf" is a font file: a package
//   resource ("MINIZBHJ.ttf") or a full path; when the file exists and
//   FreeType opens it, the FreeType metric of that file is used (opened once
//   and kept, also when it fails);
// - anything else (a face name such as "Helvetica-Bold", a missing or
//   broken file) gets the default metric, which needs no font at all and
//   gives the same numbers everywhere.
// `setOverride` makes every font use one metric (tests, tools); null puts the
// choice back. Main thread only.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;

    // Advance width of a line (no line breaks in it), in points.
    [[nodiscard]] virtual float measureLine(std::string_view utf8, float fontSize) const = 0;
    // Baseline-to-baseline distance, in points.
    [[nodiscard]] virtual float lineHeight(float fontSize) const = 0;
    // "default" or "freetype", for dumps.
    [[nodiscard]] virtual const char* getKind() const = 0;

    [[nodiscard]] static std::shared_ptr<const TextMetrics> forFont(const std::string& fontName);
    [[nodiscard]] static std::shared_ptr<const TextMetrics> defaultMetrics();
    static void setOverride(std::shared_ptr<const TextMetrics> metrics);
    // Forgets the opened font files (after the package folder changed).
    static void clearFontCache();
};

}  // namespace plat
