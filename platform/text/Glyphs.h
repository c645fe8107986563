#pragma once

#include "platform/base/Rect.h"
#include "platform/base/UniqueId.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

// A glyph's picture: how much of each pixel the glyph covers (0-255), rows
// from top to bottom. The id tells a renderer's upload cache one bitmap from
// another.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
    std::uint64_t id = nextUniqueId();
};

// A glyph put on a line: its bitmap stretched over the box. A metric places
// boxes in points from the line's pen start on the baseline (x right, y up);
// a label moves them into its own coordinates.
struct PlacedGlyph {
    std::shared_ptr<const GlyphBitmap> bitmap;
    Rect box;
};

// One line of a label as drawn: its baseline's height in the label and its
// glyphs, boxes in the label's coordinates.
struct GlyphRun {
    float baseline = 0.0f;
    std::vector<PlacedGlyph> glyphs;
};

}  // namespace plat
