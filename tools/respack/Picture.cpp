/*
 * Paints labelled pictures from simple shapes and returns them as PNG bytes. Apart from softDot,
 * which fills its pixels itself, each function that returns a picture makes a Canvas, takes a
 * colour from the label, the element or the caller, lays shapes on it from back to front and
 * encodes it once. The shapes all end in Canvas::blend, which does the clipping and the mixing.
 * The caption font is the one state shared between calls: until setCaptionFont has supplied one,
 * captions are left out, while the block-letter names are still drawn.
 */
#include "Picture.h"

#include "platform/graphics/Image.h"
#include "platform/text/FreeTypeTextMetrics.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// 3x5 glyphs, one row per 3 bits (top row first).
std::uint16_t glyph(char c)
{
    // Fifteen characters a glyph, read left to right and top to bottom; a 1 is a stroke and a 0
    // stays clear.
    static const char* const digits[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                           "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                           "111101111101111", "111101111001111"};
    static const char* const letters[26] = {
        "010101111101101", "110101110101110", "011100100100011", "110101101101110", "111100110100111",
        "111100110100100", "011100101101011", "101101111101101", "111010010010111", "001001001101010",
        "101101110101101", "100100100100111", "101111111101101", "110101101101101", "010101101101010",
        "110101110100100", "010101101110011", "110101110101101", "011100010001110", "111010010010010",
        "101101101101111", "101101101101010", "101101111111101", "101101010101101", "101101010010010",
        "111001010100111"};
    const char* bits = nullptr;
    // Both letter cases share one glyph. The casts to unsigned char matter because isalpha and
    // tolower are undefined for negative values, which a plain char can hold.
    if (c >= '0' && c <= '9')
        bits = digits[c - '0'];
    else if (std::isalpha(static_cast<unsigned char>(c)))
        bits = letters[std::tolower(static_cast<unsigned char>(c)) - 'a'];
    else if (c == '_')
        bits = "000000000000111";
    else if (c == '-')
        bits = "000000111000000";
    else if (c == '+')
        bits = "000010111010000";
    else if (c == ',')
        bits = "000000000010100";
    else if (c == '.')
        bits = "000000000000010";
    else if (c == '/')
        bits = "001001010100100";
    // A character without a glyph gives 0, which blockText shows as a gap of the usual width.
    if (!bits)
        return 0;
    std::uint16_t value = 0;
    // The first character ends up in bit 14 and the last in bit 0. The minus sign, with ones at
    // positions 6 to 8, sets bits 8 to 6 and becomes 448.
    for (int i = 0; i < 15; ++i)
        value = static_cast<std::uint16_t>((value << 1) | (bits[i] == '1'));
    return value;
}

// Blends two 0xRRGGBB colours channel by channel: amount 0 gives `from`, 1 gives `to`. Going from
// 0x00 to 0xff by 0.3 gives 76.5, rounded to 77. The amount must stay within 0 to 1, or a channel
// could leave its eight bits and spill into its neighbour.
unsigned mix(unsigned from, unsigned to, double amount)
{
    const auto channel = [&](int shift) {
        const double a = (from >> shift) & 0xffu;
        const double b = (to >> shift) & 0xffu;
        return static_cast<unsigned>(std::lround(a + (b - a) * amount)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// Perceived brightness, from 0 for black to 1 for white; green weighs most and blue least.
// drawName uses it to choose between a darker and a lighter ink.
double luminance(unsigned rgb)
{
    return (0.299 * ((rgb >> 16) & 0xff) + 0.587 * ((rgb >> 8) & 0xff) + 0.114 * (rgb & 0xff)) / 255.0;
}

// An RGBA picture, rows from the top, drawn over ("source over") as the
// shapes come.
class Canvas {
public:
    // Starts fully transparent. A negative side counts as zero for the buffer, and the bounds
    // check in blend then rejects each pixel.
    Canvas(int width, int height)
        : m_width(width)
        , m_height(height)
        , m_pixels(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height) * 4, 0)
    {
    }

    int width() const { return m_width; }
    int height() const { return m_height; }

    // Colours are stored without alpha multiplied in, so the mixed sum is divided by the resulting
    // alpha. Half-opaque white over opaque black gives 127.5, stored as 128, with alpha 255; over
    // an empty pixel the colour stays 255 and the alpha becomes 128.
    void blend(int x, int y, unsigned rgb, double alpha)
    {
        // Shapes may reach past the picture because stray pixels are dropped here. Leaving on zero
        // alpha also keeps `out` above zero for the division below.
        if (x < 0 || y < 0 || x >= m_width || y >= m_height || alpha <= 0.0)
            return;
        alpha = std::min(1.0, alpha);
        unsigned char* p = m_pixels.data() + (static_cast<std::size_t>(y) * m_width + x) * 4;
        const double below = p[3] / 255.0;
        const double out = alpha + below * (1.0 - alpha);
        const unsigned char channels[3] = {static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                                           static_cast<unsigned char>(rgb)};
        for (int i = 0; i < 3; ++i) {
            const double value = (channels[i] * alpha + p[i] * below * (1.0 - alpha)) / out;
            p[i] = static_cast<unsigned char>(std::lround(value));
        }
        p[3] = static_cast<unsigned char>(std::lround(out * 255.0));
    }

    // The right and bottom bounds are exclusive, so adjoining fills do not overlap and reversed or
    // equal bounds paint nothing. Each pixel is blended once, which keeps translucent fills even.
    void fill(int x0, int y0, int x1, int y1, unsigned rgb, double alpha = 1.0)
    {
        for (int y = std::max(0, y0); y < std::min(m_height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(m_width, x1); ++x)
                blend(x, y, rgb, alpha);
    }

    // A rectangle with corners of radius `radius`, edges anti-aliased.
    void roundedRect(double x0, double y0, double x1, double y1, double radius, unsigned rgb, double alpha = 1.0)
    {
        // Held between zero and half the shorter side. Callers pass a radius less an edge width,
        // which can fall below zero on small pictures.
        radius = std::max(0.0, std::min(radius, std::min(x1 - x0, y1 - y0) / 2.0));
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(m_height, static_cast<int>(std::ceil(y1))); ++y) {
            for (int x = std::max(0, static_cast<int>(x0)); x < std::min(m_width, static_cast<int>(std::ceil(x1)));
                 ++x) {
                const double px = x + 0.5;
                const double py = y + 0.5;
                // The nearest point of the rectangle shrunk by the radius. Beside a straight side
                // the pixel differs from it in one axis, in a corner in both, so one distance
                // serves both cases.
                const double cx = std::clamp(px, x0 + radius, x1 - radius);
                const double cy = std::clamp(py, y0 + radius, y1 - radius);
                const double distance = std::hypot(px - cx, py - cy);
                // Coverage falls from 1 to 0 across one pixel around the outline. With radius zero
                // the distance inside is zero too and the formula would give 0.5 throughout, hence
                // the separate case.
                double cover = radius > 0.0 ? std::clamp(radius - distance + 0.5, 0.0, 1.0) : 1.0;
                // Softens the straight sides at fractional positions: with x0 at 1.5, the pixel
                // whose centre is at 1.5 gets half coverage.
                cover *= std::clamp(std::min({px - x0, x1 - px, py - y0, y1 - py}) + 0.5, 0.0, 1.0);
                blend(x, y, rgb, alpha * cover);
            }
        }
    }

    void ellipse(double cx, double cy, double rx, double ry, unsigned rgb, double alpha = 1.0)
    {
        // Callers shrink radii by an edge width and may arrive at zero or less. Nothing is drawn
        // then, which also avoids dividing by zero below.
        if (rx <= 0.0 || ry <= 0.0)
            return;
        for (int y = std::max(0, static_cast<int>(cy - ry)); y < std::min(m_height, static_cast<int>(cy + ry) + 1); ++y) {
            for (int x = std::max(0, static_cast<int>(cx - rx)); x < std::min(m_width, static_cast<int>(cx + rx) + 1);
                 ++x) {
                const double dx = (x + 0.5 - cx) / rx;
                const double dy = (y + 0.5 - cy) / ry;
                const double distance = std::sqrt(dx * dx + dy * dy);
                // Distance is 1 on the outline, so the gap to 1 times the shorter radius is
                // roughly a count of pixels, exact for a circle. With radius 10, a pixel centre
                // 9.8 away gives 0.2 + 0.5, a coverage of 0.7.
                const double cover = std::clamp((1.0 - distance) * std::min(rx, ry) + 0.5, 0.0, 1.0);
                blend(x, y, rgb, alpha * cover);
            }
        }
    }

    // A five-pointed star around (cx, cy).
    void star(double cx, double cy, double outer, unsigned rgb, double alpha = 1.0)
    {
        const double inner = outer * 0.45;
        double xs[10];
        double ys[10];
        // Ten corners, alternately outer and inner, 36 degrees apart. Starting at minus 90 degrees
        // puts the first point at the top, since y grows downward.
        for (int i = 0; i < 10; ++i) {
            const double angle = -M_PI / 2.0 + i * M_PI / 5.0;
            const double r = i % 2 ? inner : outer;
            xs[i] = cx + r * std::cos(angle);
            ys[i] = cy + r * std::sin(angle);
        }
        for (int y = std::max(0, static_cast<int>(cy - outer)); y < std::min(m_height, static_cast<int>(cy + outer) + 1);
             ++y) {
            for (int x = std::max(0, static_cast<int>(cx - outer));
                 x < std::min(m_width, static_cast<int>(cx + outer) + 1); ++x) {
                // Four samples a pixel, for soft edges.
                int inside = 0;
                for (int sample = 0; sample < 4; ++sample) {
                    const double px = x + 0.25 + 0.5 * (sample % 2);
                    const double py = y + 0.25 + 0.5 * (sample / 2);
                    bool in = false;
                    // Even-odd test: each edge that a ray running right from the sample crosses
                    // flips the state. j trails i and starts at 9 to close the outline. The first
                    // condition holds only when the two ends lie on different sides of py, so the
                    // division never meets equal heights.
                    for (int i = 0, j = 9; i < 10; j = i++) {
                        if ((ys[i] > py) != (ys[j] > py)
                            && px < (xs[j] - xs[i]) * (py - ys[i]) / (ys[j] - ys[i]) + xs[i])
                            in = !in;
                    }
                    inside += in;
                }
                blend(x, y, rgb, alpha * inside / 4.0);
            }
        }
    }

    // Blocky text, `cell` pixels a stroke, its top left at (x, y).
    void blockText(const std::string& text, int x, int y, int cell, unsigned rgb, double alpha = 1.0)
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::uint16_t bits = glyph(text[i]);
            for (int row = 0; row < 5; ++row)
                for (int column = 0; column < 3; ++column)
                    if (bits & (1u << (14 - (row * 3 + column)))) {
                        // Each character advances four cells, three of glyph and one of space.
                        // With cell 2 and x 10, the second character starts at 18.
                        const int left = x + (static_cast<int>(i) * 4 + column) * cell;
                        fill(left, y + row * cell, left + cell, y + (row + 1) * cell, rgb, alpha);
                    }
        }
    }

    // Gives the pixel buffer away to the image, so a canvas can be encoded only once and must not
    // be drawn on afterwards. If the image rejects the buffer, the result is an empty vector.
    std::vector<unsigned char> encode()
    {
        plat::Image image;
        if (!image.initWithRawData(m_width, m_height, std::move(m_pixels)))
            return {};
        return image.encodePng();
    }

private:
    int m_width;
    int m_height;
    std::vector<unsigned char> m_pixels;
};

// One font for the whole process, empty until setCaptionFont fills it. Returning a reference to
// the pointer lets that function replace the font in place.
std::unique_ptr<plat::FreeTypeTextMetrics>& captionFont()
{
    static std::unique_ptr<plat::FreeTypeTextMetrics> font;
    return font;
}

// The caption centred in the box, white with a dark outline, as large as
// fits (at most `maxSize` points).
void drawCaption(Canvas& canvas, const std::string& text, double x0, double y0, double x1, double y1, double maxSize,
                 unsigned outline)
{
    const plat::FreeTypeTextMetrics* font = captionFont().get();
    if (!font || text.empty() || x1 - x0 < 8 || y1 - y0 < 8)
        return;
    // Starts at half the box height or maxSize, whichever is smaller, and steps down a point at a
    // time until the line leaves eight pixels of the width free. Shrinking stops once the size is
    // 9 or less, so a very long caption can still overrun its box and is then cut only by the
    // canvas edge.
    double size = std::min(maxSize, (y1 - y0) * 0.5);
    while (size > 9.0 && font->measureLine(text, static_cast<float>(size)) > (x1 - x0) - 8.0)
        size -= 1.0;
    const std::vector<plat::PlacedGlyph> glyphs = font->placeGlyphs(text, static_cast<float>(size));
    if (glyphs.empty())
        return;
    // Glyph boxes have y pointing up, so top is the largest y and bottom the smallest. The bounds
    // are seeded from the first glyph, which is why an empty list has to return before this.
    double left = glyphs.front().box.getMinX();
    double right = glyphs.front().box.getMaxX();
    double top = glyphs.front().box.getMaxY();
    double bottom = glyphs.front().box.getMinY();
    for (const plat::PlacedGlyph& placed : glyphs) {
        left = std::min(left, static_cast<double>(placed.box.getMinX()));
        right = std::max(right, static_cast<double>(placed.box.getMaxX()));
        top = std::max(top, static_cast<double>(placed.box.getMaxY()));
        bottom = std::min(bottom, static_cast<double>(placed.box.getMinY()));
    }
    const int penX = static_cast<int>(std::lround((x0 + x1) / 2.0 - (left + right) / 2.0));
    // Centres the inked bounds, not the line height, while turning y-up into y-down. With top 18
    // and bottom -4 in a box from 0 to 40, the baseline lands on 27 and the ink spans 9 to 31,
    // centred on 20.
    const int baseline = static_cast<int>(std::lround((y0 + y1) / 2.0 + (top + bottom) / 2.0));
    // The outline of the whole line goes down before any of the white; done glyph by glyph, an
    // outline would darken the edge of the letter before it.
    for (int pass = 0; pass < 2; ++pass) {
        for (const plat::PlacedGlyph& placed : glyphs) {
            const plat::GlyphBitmap& bitmap = *placed.bitmap;
            const int gx = penX + static_cast<int>(std::lround(placed.box.getMinX()));
            const int gy = baseline - static_cast<int>(std::lround(placed.box.getMaxY()));
            for (int row = 0; row < bitmap.height; ++row) {
                for (int column = 0; column < bitmap.width; ++column) {
                    const double cover = bitmap.coverage[static_cast<std::size_t>(row) * bitmap.width + column] / 255.0;
                    if (cover <= 0.0)
                        continue;
                    if (pass == 0) {
                        // Stamping each inked pixel on its 3 by 3 surroundings widens the shape by
                        // a pixel on each side. Overlapping stamps add up towards full opacity.
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx)
                                canvas.blend(gx + column + dx, gy + row + dy, outline, cover * 0.8);
                    } else {
                        canvas.blend(gx + column, gy + row, 0xffffff, cover);
                    }
                }
            }
        }
    }
}

// The picture's name, small and faint in the bottom right corner inside
// the border; cut at the end where it is too long, left out where the
// picture is too small for it.
void drawName(Canvas& canvas, const std::string& label, unsigned ground, int inset)
{
    const int cell = std::min(canvas.width(), canvas.height()) >= 240 ? 2 : 1;
    const int room = canvas.width() - 2 * inset - 4;
    // Demanding four cells of width means at least one character fits below.
    if (canvas.height() < 5 * cell + 2 * inset + 4 || room < 4 * cell)
        return;
    std::string text = label;
    // The last character needs no gap after it, so n characters take 4n - 1 cells. A picture 100
    // wide with inset 3 has a room of 90; at cell 1 that fits 91 / 4 = 22 characters, 87 pixels
    // wide.
    const std::size_t fits = static_cast<std::size_t>((room + cell) / (4 * cell));
    if (text.size() > fits)
        text.resize(fits);
    const int width = static_cast<int>(text.size()) * 4 * cell - cell;
    // The ink is a 30 percent step away from the ground, towards black on light grounds and
    // towards white on dark ones.
    const unsigned ink = luminance(ground) > 0.55 ? mix(ground, 0x000000, 0.3) : mix(ground, 0xffffff, 0.3);
    canvas.blockText(text, canvas.width() - inset - 2 - width, canvas.height() - inset - 2 - 5 * cell, cell, ink);
}

// A thirty-second of the shorter side, but at least one pixel: 20 for a picture of 640 by 960.
int borderOf(int width, int height)
{
    return std::max(1, std::min(width, height) / 32);
}

void drawPanel(Canvas& canvas, const std::string& label, unsigned rgb)
{
    const int w = canvas.width();
    const int h = canvas.height();
    const int border = borderOf(w, h);
    // The dark colour covers the whole area first; the inner fill then leaves only the border
    // strip of it showing.
    canvas.fill(0, 0, w, h, Picture::darkOf(rgb));
    canvas.fill(border, border, w - border, h - border, rgb);
    drawName(canvas, label, rgb, border);
}

void drawBackdrop(Canvas& canvas, const std::string& label, unsigned rgb)
{
    const int w = canvas.width();
    const int h = canvas.height();
    // Darker and greyer than a panel, so the panels and white texts on it
    // stand out; lighter at the top.
    const unsigned top = mix(rgb, 0x282828, 0.45);
    const unsigned bottom = mix(rgb, 0x141414, 0.7);
    // One-pixel rows step from the top colour to the bottom one, which the last row reaches
    // exactly. A picture one row high would divide by zero, so it takes the top colour.
    for (int y = 0; y < h; ++y)
        canvas.fill(0, y, w, y + 1, mix(top, bottom, h > 1 ? static_cast<double>(y) / (h - 1) : 0.0));
    const int border = std::max(2, borderOf(w, h) / 2);
    const unsigned edge = Picture::darkOf(top);
    canvas.fill(0, 0, w, border, edge);
    canvas.fill(0, h - border, w, h, edge);
    canvas.fill(0, 0, border, h, edge);
    canvas.fill(w - border, 0, w, h, edge);
    // The name sits at the foot, so its ink is matched to the bottom colour of the gradient.
    drawName(canvas, label, bottom, border);
}

void drawButton(Canvas& canvas, const std::string& label, unsigned rgb, const std::string& caption)
{
    const double w = canvas.width();
    const double h = canvas.height();
    // The cap of 14 keeps large buttons from turning into ovals; below 42 pixels on the shorter
    // side the radius shrinks with the button.
    const double radius = std::min(14.0, std::min(w, h) / 3.0);
    const double edge = std::min(w, h) >= 24 ? 2.0 : 1.0;
    canvas.roundedRect(0, 0, w, h, radius, Picture::darkOf(rgb));
    canvas.roundedRect(edge, edge, w - edge, h - edge, radius - edge, rgb);
    // The lit top.
    canvas.roundedRect(edge + 2, edge + 1, w - edge - 2, edge + 1 + (h - 2 * edge) * 0.3, radius - edge,
                       mix(rgb, 0xffffff, 0.35), 0.6);
    // Darkened twice, so the caption's outline is deeper than the button's own edge.
    const unsigned outline = Picture::darkOf(Picture::darkOf(rgb));
    // A 100 by 100 button takes the emblem form, with a disc of radius 16 centred at height 34 and
    // the caption between 56 and 92. One of 200 by 100 is wider than the limit of 140 and has its
    // caption across the whole face.
    if (h >= 80.0 && w <= h * 1.4) {
        // A tall button: an emblem over its caption, the way icon buttons
        // read, leaving its corners to the badges laid on it.
        const double r = h * 0.16;
        canvas.ellipse(w / 2.0, h * 0.34, r + 1.5, r + 1.5, Picture::darkOf(rgb), 0.8);
        canvas.ellipse(w / 2.0, h * 0.34, r, r, mix(rgb, 0xffffff, 0.45));
        drawCaption(canvas, caption, edge, h * 0.56, w - edge, h * 0.92, 22.0, outline);
    } else {
        drawCaption(canvas, caption, edge, edge, w - edge, h - edge, 26.0, outline);
    }
    // Half the radius goes into the inset to keep the name off the rounded corner: radius 14 and
    // edge 2 give 9 pixels.
    drawName(canvas, label, rgb, static_cast<int>(radius / 2.0 + edge));
}

void drawTitle(Canvas& canvas, const std::string& label, unsigned rgb, const std::string& caption)
{
    const double w = canvas.width();
    const double h = canvas.height();
    // Rim, highlight lines and caption outline are derived from this darker ground, not from rgb,
    // so a change here carries through to all of them.
    const unsigned ground = mix(rgb, 0x000000, 0.25);
    canvas.roundedRect(0, 0, w, h, std::min(8.0, h / 4.0), Picture::darkOf(ground));
    canvas.roundedRect(2, 2, w - 2, h - 2, std::min(6.0, h / 4.0), ground);
    canvas.fill(6, 4, static_cast<int>(w) - 6, 6, mix(ground, 0xffffff, 0.4), 0.7);
    canvas.fill(6, static_cast<int>(h) - 6, static_cast<int>(w) - 6, static_cast<int>(h) - 4, mix(ground, 0xffffff, 0.4),
                0.7);
    drawCaption(canvas, caption, 4, 4, w - 4, h - 4, 32.0, Picture::darkOf(ground));
    drawName(canvas, label, ground, 3);
}

// Rounded ends and a lit top; the middle row is the picture's own colour.
void drawBar(Canvas& canvas, const std::string& label, unsigned rgb)
{
    const double w = canvas.width();
    const double h = canvas.height();
    const double radius = std::min(h / 2.0, w / 2.0);
    canvas.roundedRect(0, 0, w, h, radius, Picture::darkOf(rgb));
    canvas.roundedRect(1.5, 1.5, w - 1.5, h - 1.5, radius - 1.5, rgb);
    // The highlight ends 30 percent down the inner height. On a bar 20 high it covers 2 to 6.8,
    // well clear of the middle row.
    canvas.roundedRect(radius / 2.0 + 1.0, 2.0, w - radius / 2.0 - 1.0, 2.0 + (h - 4.0) * 0.3, radius / 2.0,
                       mix(rgb, 0xffffff, 0.4), 0.7);
    drawName(canvas, label, rgb, static_cast<int>(radius));
}

// Paints only the rim and the name, so the inside stays transparent. With `clear` above zero the
// top and bottom strips begin at that column and the left strip is left out, which opens the frame
// on the left.
void drawFrame(Canvas& canvas, const std::string& label, unsigned rgb, int clear = 0)
{
    const int w = canvas.width();
    const int h = canvas.height();
    const unsigned dark = Picture::darkOf(rgb);
    const int border = std::max(2, std::min(w, h) / 16);
    canvas.fill(clear, 0, w, border, dark);
    canvas.fill(clear, h - border, w, h, dark);
    if (clear == 0)
        canvas.fill(0, 0, border, h, dark);
    canvas.fill(w - border, 0, w, h, dark);
    // The name just inside the border, in the picture's colour.
    const int cell = std::min(w, h) >= 240 ? 2 : 1;
    const int room = w - 2 * border - 4;
    if (h >= 2 * border + 5 * cell + 4 && room >= 4 * cell) {
        std::string text = label;
        const std::size_t fits = static_cast<std::size_t>((room + cell) / (4 * cell));
        if (text.size() > fits)
            text.resize(fits);
        const int width = static_cast<int>(text.size()) * 4 * cell - cell;
        canvas.blockText(text, w - border - 2 - width, h - border - 2 - 5 * cell, cell, rgb, 0.7);
    }
}

// An item's tile: a dark rounded square around a gem.
void drawTile(Canvas& canvas, const std::string& label, unsigned rgb)
{
    const double w = canvas.width();
    const double h = canvas.height();
    const double size = std::min(w, h);
    const unsigned ground = mix(rgb, 0x202020, 0.6);
    canvas.roundedRect(0, 0, w, h, size / 8.0, Picture::darkOf(ground));
    canvas.roundedRect(2, 2, w - 2, h - 2, size / 8.0 - 2.0, ground);
    // On a 64 by 64 tile the gem has a radius of 19.2 and sits 2.56 pixels above the middle. The
    // order counts: dark rim, gem, then the pale gleam up and to the left of its centre.
    const double r = size * 0.3;
    canvas.ellipse(w / 2.0, h / 2.0 - size * 0.04, r + 2.0, r + 2.0, Picture::darkOf(rgb));
    canvas.ellipse(w / 2.0, h / 2.0 - size * 0.04, r, r, rgb);
    canvas.ellipse(w / 2.0 - r * 0.35, h / 2.0 - size * 0.04 - r * 0.35, r * 0.35, r * 0.25, mix(rgb, 0xffffff, 0.6),
                   0.8);
    drawName(canvas, label, ground, 3);
}

void drawIcon(Canvas& canvas, unsigned rgb, const std::string& caption)
{
    const double w = canvas.width();
    const double h = canvas.height();
    const double size = std::min(w, h);
    const double r = size / 2.0 - 0.5;
    canvas.ellipse(w / 2.0, h / 2.0, r, r, Picture::darkOf(rgb));
    // On very small icons the inner radius reaches zero or less and ellipse draws nothing, leaving
    // just the dark disc. A size of 4 gives 1.5 - 1.5.
    canvas.ellipse(w / 2.0, h / 2.0, r - std::max(1.5, size / 20.0), r - std::max(1.5, size / 20.0), rgb);
    canvas.ellipse(w / 2.0 - r * 0.3, h / 2.0 - r * 0.35, r * 0.35, r * 0.22, mix(rgb, 0xffffff, 0.6), 0.8);
    // An empty caption returns at once in drawCaption, which leaves a plain disc with its gleam.
    drawCaption(canvas, caption, 0, 0, w, h, h * 0.7, Picture::darkOf(rgb));
}

// A ring near the edge with eight marks, so a turning ring shows it turns.
void drawRing(Canvas& canvas, const std::string& label, unsigned rgb)
{
    const double w = canvas.width();
    const double h = canvas.height();
    const double r = std::min(w, h) / 2.0 - 1.0;
    const double thickness = std::max(3.0, r / 40.0);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const double distance = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0);
            // The middle line of the band lies half a thickness inside r. At 402 by 402, r is 200
            // and the thickness 5, so the band runs from 195 to 200, softened by half a pixel on
            // either side.
            const double cover = std::clamp(thickness / 2.0 - std::fabs(distance - (r - thickness / 2.0)) + 0.5, 0.0, 1.0);
            canvas.blend(x, y, rgb, cover * 0.9);
        }
    }
    for (int mark = 0; mark < 8; ++mark) {
        const double angle = mark * M_PI / 4.0;
        // In a ring of r 200 and thickness 5 the marks have radius 6 around a circle of 187.5.
        // They reach out to 193.5 and so stay just inside the band.
        const double mr = r - thickness * 2.5;
        canvas.ellipse(w / 2.0 + mr * std::cos(angle), h / 2.0 + mr * std::sin(angle), thickness * 1.2,
                       thickness * 1.2, Picture::darkOf(rgb), 0.9);
    }
    (void)label;
}

// A house on a transparent ground: a roof over walls with a door and two
// windows.
void drawHouse(Canvas& canvas, const std::string& label, unsigned rgb)
{
    const double w = canvas.width();
    const double h = canvas.height();
    const double eave = h * 0.38;
    const unsigned roof = mix(rgb, 0x000000, 0.35);
    const unsigned dark = Picture::darkOf(rgb);
    // The walls stop 8 percent short of each side, so the roof overhangs them. They are painted
    // before the roof, which then covers their dark top edge.
    canvas.roundedRect(w * 0.08, eave - 2.0, w * 0.92, h, 3.0, dark);
    canvas.roundedRect(w * 0.08 + 2.0, eave, w * 0.92 - 2.0, h - 2.0, 2.0, rgb);
    // The roof: a triangle from the eaves to the ridge.
    for (int y = 0; y < static_cast<int>(eave) + 2; ++y) {
        // Half the roof's width grows evenly from the ridge and reaches w / 2 at the eave. On a
        // 100 by 100 house the eave is at 38, and row 19 is filled from 24 up to 76. Below the
        // eave it would pass the sides, where fill clips it.
        const double half = (y + 0.5) / eave * (w / 2.0);
        canvas.fill(static_cast<int>(w / 2.0 - half), y, static_cast<int>(std::ceil(w / 2.0 + half)), y + 1, roof);
    }
    canvas.fill(static_cast<int>(w * 0.42), static_cast<int>(h * 0.68), static_cast<int>(w * 0.58),
                static_cast<int>(h) - 2, dark);
    canvas.fill(static_cast<int>(w * 0.2), static_cast<int>(h * 0.5), static_cast<int>(w * 0.32),
                static_cast<int>(h * 0.62), mix(rgb, 0xffffff, 0.5));
    canvas.fill(static_cast<int>(w * 0.68), static_cast<int>(h * 0.5), static_cast<int>(w * 0.8),
                static_cast<int>(h * 0.62), mix(rgb, 0xffffff, 0.5));
    drawName(canvas, label, rgb, static_cast<int>(w * 0.08) + 2);
}

// A pennant: a pole along the left edge and a banner in the middle third of
// the height, so what lies over its top corner stays clear.
void drawFlag(Canvas& canvas, const std::string& label, unsigned rgb)
{
    const double w = canvas.width();
    const double h = canvas.height();
    const double pole = std::max(3.0, w / 14.0);
    canvas.fill(0, static_cast<int>(h * 0.25), static_cast<int>(pole), static_cast<int>(h), 0x5a4630);
    for (int y = static_cast<int>(h * 0.3); y < static_cast<int>(h * 0.7); ++y) {
        // t runs from 0 at the top of the banner to 1 at its foot, so the length goes from half
        // the free width to all of it in the middle and back to half, giving a point on the right.
        const double t = (y - h * 0.3) / (h * 0.4);
        const double length = (w - pole) * (1.0 - std::fabs(t - 0.5));
        canvas.fill(static_cast<int>(pole), y, static_cast<int>(pole + length), y + 1, rgb);
    }
    (void)label;
}

// A strip that lets what lies under it show through.
void drawVeil(Canvas& canvas, const std::string& label, unsigned rgb)
{
    const int w = canvas.width();
    const int h = canvas.height();
    const unsigned ground = mix(rgb, 0x000000, 0.5);
    canvas.fill(0, 0, w, h, ground, 0.55);
    // The edge lines are blended over the strip, not beside it: 0.8 over 0.55 leaves an alpha of
    // 0.8 + 0.55 * 0.2 = 0.91, so they stand out firmer than the rest.
    canvas.fill(0, 0, w, 1, Picture::darkOf(rgb), 0.8);
    canvas.fill(0, h - 1, w, h, Picture::darkOf(rgb), 0.8);
    drawName(canvas, label, ground, 1);
}

void drawStar(Canvas& canvas, unsigned rgb)
{
    const double w = canvas.width();
    const double h = canvas.height();
    const double r = std::min(w, h) / 2.0;
    // The top point reaches a full radius up, the lower ones only about 0.81 of it down, so the
    // centre is moved down a little to balance the star. The smaller star laid over this one
    // leaves a dark rim showing.
    canvas.star(w / 2.0, h / 2.0 + r * 0.06, r, Picture::darkOf(rgb));
    canvas.star(w / 2.0, h / 2.0 + r * 0.06, r * 0.75, rgb);
}

void drawGlow(Canvas& canvas, unsigned rgb)
{
    const double w = canvas.width();
    const double h = canvas.height();
    const unsigned light = mix(rgb, 0xffffff, 0.55);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const double dx = (x + 0.5 - w / 2.0) / (w / 2.0);
            const double dy = (y + 0.5 - h / 2.0) / (h / 2.0);
            // Scaled by half the width and height, the distance is 1 at the middle of each side,
            // so the glow ends there and the corners stay empty. Halfway out the alpha is 0.5 *
            // 0.5 * 0.75, about 0.19, against 0.75 at the centre.
            const double fade = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy));
            canvas.blend(x, y, light, fade * fade * 0.75);
        }
    }
}

void drawFigure(Canvas& canvas, const std::string& label, unsigned colour)
{
    const int w = canvas.width();
    const int h = canvas.height();
    const unsigned top = mix(colour, 0x000000, 0.55);
    const unsigned bottom = mix(colour, 0x000000, 0.75);
    for (int y = 0; y < h; ++y)
        canvas.fill(0, y, w, y + 1, mix(top, bottom, h > 1 ? static_cast<double>(y) / (h - 1) : 0.0));
    const double fw = w;
    const double fh = h;
    const unsigned rim = Picture::darkOf(colour);
    const double edge = std::max(1.5, std::min(fw, fh) / 60.0);
    // The proportions choose the figure: 100 by 150 gets the whole creature, 100 by 110 the bust.
    if (fh > fw * 1.2) {
        // The whole creature: a head over a body, arms out.
        const double headR = fw * 0.15;
        const double headY = fh * 0.28;
        // The rims of body, arms and head all go down before any of the colour, so the parts merge
        // into one shape outlined on the outside. Painted part by part, the rims would cut across
        // the overlaps. The eyes come last, in the rim colour.
        canvas.ellipse(fw / 2.0, fh * 0.66, fw * 0.3 + edge, fh * 0.27 + edge, rim);
        canvas.ellipse(fw * 0.24, fh * 0.55, fw * 0.09 + edge, fh * 0.16 + edge, rim);
        canvas.ellipse(fw * 0.76, fh * 0.55, fw * 0.09 + edge, fh * 0.16 + edge, rim);
        canvas.ellipse(fw / 2.0, headY, headR + edge, headR + edge, rim);
        canvas.ellipse(fw / 2.0, fh * 0.66, fw * 0.3, fh * 0.27, colour);
        canvas.ellipse(fw * 0.24, fh * 0.55, fw * 0.09, fh * 0.16, colour);
        canvas.ellipse(fw * 0.76, fh * 0.55, fw * 0.09, fh * 0.16, colour);
        canvas.ellipse(fw / 2.0, headY, headR, headR, colour);
        canvas.ellipse(fw / 2.0 - headR * 0.4, headY - headR * 0.1, headR * 0.16, headR * 0.2, rim);
        canvas.ellipse(fw / 2.0 + headR * 0.4, headY - headR * 0.1, headR * 0.16, headR * 0.2, rim);
    } else {
        // A bust: head and shoulders.
        const double headR = std::min(fw, fh) * 0.2;
        const double headY = fh * 0.4;
        // The shoulders are centred almost on the lower edge, so the canvas clips off about half
        // of the ellipse.
        canvas.ellipse(fw / 2.0, fh * 0.98, fw * 0.38 + edge, fh * 0.32 + edge, rim);
        canvas.ellipse(fw / 2.0, headY, headR + edge, headR + edge, rim);
        canvas.ellipse(fw / 2.0, fh * 0.98, fw * 0.38, fh * 0.32, colour);
        canvas.ellipse(fw / 2.0, headY, headR, headR, colour);
        canvas.ellipse(fw / 2.0 - headR * 0.4, headY - headR * 0.1, headR * 0.16, headR * 0.2, rim);
        canvas.ellipse(fw / 2.0 + headR * 0.4, headY - headR * 0.1, headR * 0.16, headR * 0.2, rim);
    }
    // Painted after the figure, so the border stays whole where the shoulders run into it.
    const int border = std::max(1, std::min(w, h) / 48);
    canvas.fill(0, 0, w, border, rim);
    canvas.fill(0, h - border, w, h, rim);
    canvas.fill(0, 0, border, h, rim);
    canvas.fill(w - border, 0, w, h, rim);
    drawName(canvas, label, bottom, border);
}

// Element marks in their element's colour, stars gold or silver, every
// other picture in the colour of its name.
unsigned colourOf(const std::string& label, const Picture::Style& style)
{
    // Exactly one digit must follow the prefix: elm_3 takes the colour of element 3, while elm_12
    // falls through to the rules below. Coming first, this test also wins over the star colours.
    for (const char* prefix : {"elm_", "base_"}) {
        const std::string head(prefix);
        if (label.size() == head.size() + 1 && label.compare(0, head.size(), head) == 0
            && std::isdigit(static_cast<unsigned char>(label.back())))
            return Picture::elementColour(label.back() - '0');
    }
    if (style.kind == Picture::Kind::Icon && style.caption == "*") {
        const bool silver = label == "c_s" || label == "c_skillstar" || label == "f_gys";
        return silver ? 0xa8acb4 : 0xf0c030;
    }
    return Picture::colourFor(label);
}

}  // namespace

// Depends on nothing but the bytes of the label, so a name gives the same colour on each run. An
// empty label is fine and gives the colour of the starting hash.
unsigned Picture::colourFor(const std::string& label)
{
    // FNV-1a in 32 bits; the product is meant to wrap, which unsigned arithmetic defines.
    std::uint32_t hash = 2166136261u;
    for (char c : label)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // A hue of the name's own at mid saturation and brightness, so white
    // captions and the dark border both show and neighbours differ in hue.
    const double hue = static_cast<double>(hash % 360u) / 60.0;
    // Higher bits of the hash are used here, so that saturation and value are not tied to the hue.
    // Saturation comes out between 0.55 and 0.74, value between 0.65 and 0.84.
    const double saturation = 0.55 + static_cast<double>((hash >> 9) % 20u) / 100.0;
    const double value = 0.65 + static_cast<double>((hash >> 17) % 20u) / 100.0;
    // HSV to RGB. The hue counts sixths of the colour circle; in each sixth one channel gets
    // chroma, a second one gets `second` and the third stays 0. A hue of 1.5 falls in case 1, with
    // green at chroma and red at half of it.
    const double chroma = value * saturation;
    const double second = chroma * (1.0 - std::fabs(std::fmod(hue, 2.0) - 1.0));
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    switch (static_cast<int>(hue)) {
    case 0: r = chroma; g = second; break;
    case 1: r = second; g = chroma; break;
    case 2: g = chroma; b = second; break;
    case 3: g = second; b = chroma; break;
    case 4: r = second; b = chroma; break;
    default: r = chroma; b = second; break;
    }
    // Added to all three channels so that the strongest one equals value. With value 0.8 and
    // saturation 0.6, chroma is 0.48 and lift 0.32; the strongest channel becomes 204 and the
    // weakest 82.
    const double lift = value - chroma;
    const auto channel = [lift](double c) { return static_cast<unsigned>(std::lround((c + lift) * 255.0)); };
    return (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

unsigned Picture::elementColour(int element)
{
    // Fire, water, earth, wind, dusk, light.
    static const unsigned colours[] = {0xe0542c, 0x3583d8, 0x8a9a34, 0x3cc4a8, 0x8a55cc, 0xe8c445};
    // Elements count from 1, so the index is shifted by one; 0 and other numbers outside the table
    // give grey.
    return element >= 1 && element <= 6 ? colours[element - 1] : 0x9a9a9a;
}

// Has to run before the pictures with captions are made, because drawCaption looks the font up
// each time it draws. A later call changes only pictures drawn after it, and if open gives no
// font, captions are left out.
void Picture::setCaptionFont(const std::string& fontFile)
{
    captionFont() = plat::FreeTypeTextMetrics::open(fontFile);
}

// The pixels are white throughout and only the alpha varies, so scaling the dot brings in no dark
// fringe from its transparent parts.
std::vector<unsigned char> Picture::softDot(int size)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * 4, 255);
    // Positions here are whole pixel indices, not centres at + 0.5, so the middle of a dot of size
    // 32 is 15.5.
    const double centre = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double distance = std::hypot(x - centre, y - centre) / (size / 2.0);
            const double alpha = std::fmax(0.0, 1.0 - distance);
            // Squaring makes the dot fade fast near its centre and gently at the rim. At size 32,
            // pixel (15, 15) lies 0.044 from the centre and gets 0.956 squared times 255, cut to
            // 232.
            pixels[(static_cast<std::size_t>(y) * size + x) * 4 + 3] = static_cast<unsigned char>(alpha * alpha * 255.0);
        }
    }
    plat::Image image;
    if (!image.initWithRawData(size, size, std::move(pixels)))
        return {};
    return image.encodePng();
}

std::vector<unsigned char> Picture::hollowPng(int width, int height, const std::string& label)
{
    Canvas canvas(width, height);
    drawFrame(canvas, label, colourFor(label));
    return canvas.encode();
}

std::vector<unsigned char> Picture::hollowPng(int width, int height, const std::string& label, int clear)
{
    Canvas canvas(width, height);
    // Clamped so the strips start within the picture; zero gives the same result as the overload
    // without `clear`.
    drawFrame(canvas, label, colourFor(label), std::clamp(clear, 0, width));
    return canvas.encode();
}

// The colour comes from the element alone; the label is merely written on the picture.
std::vector<unsigned char> Picture::figure(int width, int height, const std::string& label, int element)
{
    Canvas canvas(width, height);
    drawFigure(canvas, label, elementColour(element));
    return canvas.encode();
}

std::vector<unsigned char> Picture::glyphCell(int width, int height, char character, unsigned rgb)
{
    Canvas canvas(width, height);
    // The glyph takes 3 by 5 strokes, and dividing by 4 and 6 leaves a margin. A picture of 16 by
    // 24 gives strokes of 4 pixels and a glyph of 12 by 20, with two pixels free on each side.
    const int cell = std::max(1, std::min(width / 4, height / 6));
    const int left = (width - 3 * cell) / 2;
    const int top = (height - 5 * cell) / 2;
    // A dark edge a pixel around each stroke, so the number reads on any ground.
    const std::string text(1, character);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            canvas.blockText(text, left + dx * 2, top + dy * 2, cell, darkOf(rgb));
    canvas.blockText(text, left, top, cell, rgb);
    return canvas.encode();
}

std::vector<unsigned char> Picture::png(int width, int height, const std::string& label)
{
    return png(width, height, label, styleFor(label, width, height));
}

std::vector<unsigned char> Picture::png(int width, int height, const std::string& label, const Style& style)
{
    Canvas canvas(width, height);
    const unsigned rgb = colourOf(label, style);
    // There is no default branch, so a Kind added without a case here would come out as an empty,
    // transparent picture.
    switch (style.kind) {
    case Kind::Panel: drawPanel(canvas, label, rgb); break;
    case Kind::Backdrop: drawBackdrop(canvas, label, rgb); break;
    case Kind::Button: drawButton(canvas, label, rgb, style.caption); break;
    case Kind::Title: drawTitle(canvas, label, rgb, style.caption); break;
    case Kind::Bar: drawBar(canvas, label, rgb); break;
    case Kind::Frame: drawFrame(canvas, label, rgb); break;
    case Kind::Icon:
        // This is the same test that colourOf uses for gold and silver. The two must stay alike,
        // or stars would be painted in the colour of their name.
        if (style.caption == "*")
            drawStar(canvas, rgb);
        else
            drawIcon(canvas, rgb, style.caption);
        break;
    case Kind::Glow: drawGlow(canvas, rgb); break;
    case Kind::Figure: drawFigure(canvas, label, rgb); break;
    case Kind::Tile: drawTile(canvas, label, rgb); break;
    case Kind::Ring: drawRing(canvas, label, rgb); break;
    case Kind::House: drawHouse(canvas, label, rgb); break;
    case Kind::Veil: drawVeil(canvas, label, rgb); break;
    case Kind::Flag: drawFlag(canvas, label, rgb); break;
    }
    return canvas.encode();
}
