#pragma once

#include "platform/base/Size.h"
#include "platform/text/TextAlignment.h"

#include <string>
#include <string_view>
#include <vector>

namespace plat {

class TextMetrics;

// The lines of a label's text and the size they take, from a text metric.
//
// - "\n" always ends a line; an empty text has no lines.
// - Without a box width (0 or less) lines are never wrapped; the size is the
//   widest line by the number of lines times the line height, and the lines
//   are aligned within the widest one.
// - With a box width, a line that would be wider is wrapped: after a space
//   or on either side of a wide character (Utf8::isWide); the spaces where
//   a line wraps are dropped. A word wider than the box is cut between
//   characters, at least one character per line, so a UTF-8 sequence is
//   never split. The size's width is the box width, its height the box
//   height, or the lines' height when the box height is 0 or less.
// - A line's x is its offset from the left of the box (or of the widest
//   line) by the alignment. Lines run down from the top of the size, one
//   line height apart; a line's baseline is the metric's ascender below its
//   top, given as its height above the bottom of the size (y up).
class TextLayout {
public:
    struct Line {
        std::string text;
        float width = 0.0f;
        float x = 0.0f;
        float baseline = 0.0f;
    };

    [[nodiscard]] static TextLayout layOut(std::string_view text, const TextMetrics& metrics, float fontSize,
                                           const Size& box = Size(), TextAlignment alignment = TextAlignment::Left);

    [[nodiscard]] const std::vector<Line>& getLines() const { return m_lines; }
    [[nodiscard]] const Size& getSize() const { return m_size; }
    [[nodiscard]] float getLineHeight() const { return m_lineHeight; }

private:
    void wrapParagraph(std::string_view paragraph, const TextMetrics& metrics, float fontSize, float boxWidth);

    std::vector<Line> m_lines;
    Size m_size;
    float m_lineHeight = 0.0f;
};

}  // namespace plat
