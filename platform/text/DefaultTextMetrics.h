#pragma once

#include "platform/text/TextMetrics.h"

namespace plat {

// The metric used without a font file: every character is a fixed fraction
// of the font size wide -- half an em, a full em for East Asian wide
// characters (Utf8::isWide) -- and lines are one font size apart. A
// malformed byte counts as one narrow character.
class DefaultTextMetrics : public TextMetrics {
public:
    static constexpr float kNarrowAdvance = 0.5f;
    static constexpr float kWideAdvance = 1.0f;
    static constexpr float kLineHeight = 1.0f;

    [[nodiscard]] float measureLine(std::string_view utf8, float fontSize) const override;
    [[nodiscard]] float lineHeight(float fontSize) const override { return fontSize * kLineHeight; }
    [[nodiscard]] const char* getKind() const override { return "default"; }
};

}  // namespace plat
