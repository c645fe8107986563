#pragma once

#include "platform/text/TextMetrics.h"

namespace plat {

// The metric used without a font file: every character is a fixed fraction
// of the font size wide -- half an em, a full em for East Asian wide
// characters (Utf8::isWide) -- and lines are one font size apart, the
// baseline 0.8 em below a line's top. A malformed byte counts as one narrow
// character.
//
// Its glyphs are solid boxes, so text drawn without a font still shows
// where each character stands: 80 % of the advance wide (centred in it) and
// 0.7 em tall, standing on the baseline; spaces draw nothing.
class DefaultTextMetrics : public TextMetrics {
public:
    static constexpr float kNarrowAdvance = 0.5f;
    static constexpr float kWideAdvance = 1.0f;
    static constexpr float kLineHeight = 1.0f;
    static constexpr float kAscender = 0.8f;
    static constexpr float kBoxInset = 0.1f;  // of the advance, on each side
    static constexpr float kBoxWidth = 0.8f;
    static constexpr float kBoxHeight = 0.7f;

    [[nodiscard]] float measureLine(std::string_view utf8, float fontSize) const override;
    [[nodiscard]] float lineHeight(float fontSize) const override { return fontSize * kLineHeight; }
    [[nodiscard]] float ascender(float fontSize) const override { return fontSize * kAscender; }
    [[nodiscard]] std::vector<PlacedGlyph> placeGlyphs(std::string_view utf8, float fontSize) const override;
    [[nodiscard]] const char* getKind() const override { return "default"; }
};

}  // namespace plat
