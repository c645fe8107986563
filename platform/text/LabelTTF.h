#pragma once

#include "platform/base/Size.h"
#include "platform/scene/Node.h"
#include "platform/text/TextAlignment.h"
#include "platform/text/Glyphs.h"
#include "platform/text/TextLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace plat {

class TextMetrics;

// A text label drawn with a TrueType font: the text (UTF-8), a font file
// ("MINIZBHJ.ttf") or face name ("Helvetica-Bold"), a size in points and an
// optional box (dimensions) in which the lines are wrapped and aligned.
//
// The content size is the layout's (TextLayout) with the metric of the font
// (TextMetrics::forFont): without a box the text's own extent, with one the
// box (its height from the lines when given as 0). It is laid out again on
// every change of text, font, size, box or alignment. Colour and opacity are
// the node's.
//
// Drawing: the glyphs of the same metric (TextMetrics::placeGlyphs), line
// by line on the layout's baselines, in the displayed colour and opacity;
// they are placed on first draw after a change and kept.
//
// Dump: text="..." font="..." size=N, then box=(w,h) and align=... for a
// boxed label. An empty text draws nothing.
class LabelTTF : public Node {
public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment alignment);

    bool init() override;
    virtual bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                                const Size& dimensions = Size(), TextAlignment alignment = TextAlignment::Center);

    virtual void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontName);
    [[nodiscard]] const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float fontSize);
    [[nodiscard]] float getFontSize() const { return m_fontSize; }
    // A box of width 0 or less means no box.
    void setDimensions(const Size& dimensions);
    [[nodiscard]] const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextAlignment alignment);
    [[nodiscard]] TextAlignment getHorizontalAlignment() const { return m_alignment; }

    [[nodiscard]] const TextLayout& getLayout() const { return m_layout; }
    // The laid-out lines as glyphs, in the label's coordinates.
    [[nodiscard]] const std::shared_ptr<const std::vector<GlyphRun>>& getGlyphRuns() const;

    [[nodiscard]] const char* getTypeName() const override { return "LabelTTF"; }
    void describeExtra(std::string& line) const override;
    void draw(DrawList& list) const override;
    // The text, quoted.
    [[nodiscard]] std::string describeDrawing() const override;

protected:
    LabelTTF() = default;

    // The glyphs in the colour given, for subclasses that draw in another.
    void drawGlyphs(DrawList& list, const Color3B& color) const;

private:
    void layOut();

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 0.0f;
    Size m_dimensions;
    TextAlignment m_alignment = TextAlignment::Center;
    TextLayout m_layout;
    std::shared_ptr<const TextMetrics> m_metrics;
    mutable std::shared_ptr<const std::vector<GlyphRun>> m_glyphRuns;
};

}  // namespace plat
