#include "Picture.h"

#include "platform/graphics/Image.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace {

// 3x5 glyphs, one row per 3 bits (top row first).
std::uint16_t glyph(char c)
{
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
    if (c >= '0' && c <= '9')
        bits = digits[c - '0'];
    else if (std::isalpha(static_cast<unsigned char>(c)))
        bits = letters[std::tolower(static_cast<unsigned char>(c)) - 'a'];
    else if (c == '_')
        bits = "000000000000111";
    else if (c == '-')
        bits = "000000111000000";
    if (!bits)
        return 0;
    std::uint16_t value = 0;
    for (int i = 0; i < 15; ++i)
        value = static_cast<std::uint16_t>((value << 1) | (bits[i] == '1'));
    return value;
}

void fill(std::vector<unsigned char>& pixels, int width, int x0, int y0, int x1, int y1, unsigned rgb)
{
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            unsigned char* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            p[0] = static_cast<unsigned char>(rgb >> 16);
            p[1] = static_cast<unsigned char>(rgb >> 8);
            p[2] = static_cast<unsigned char>(rgb);
            p[3] = 0xff;
        }
    }
}

}  // namespace

unsigned Picture::colourFor(const std::string& label)
{
    std::uint32_t hash = 2166136261u;
    for (char c : label)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // A hue of the name's own at mid saturation and brightness, so the white
    // label and the dark frame both show and neighbours differ in hue.
    const double hue = static_cast<double>(hash % 360u) / 60.0;
    const double saturation = 0.55 + static_cast<double>((hash >> 9) % 20u) / 100.0;
    const double value = 0.65 + static_cast<double>((hash >> 17) % 20u) / 100.0;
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
    const double lift = value - chroma;
    const auto channel = [lift](double c) { return static_cast<unsigned>(std::lround((c + lift) * 255.0)); };
    return (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

std::vector<unsigned char> Picture::softDot(int size)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * 4, 255);
    const double centre = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double distance = std::hypot(x - centre, y - centre) / (size / 2.0);
            const double alpha = std::fmax(0.0, 1.0 - distance);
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
    const unsigned rgb = colourFor(label);
    const unsigned dark = (rgb >> 1) & 0x7f7f7f;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    const int border = std::max(2, std::min(width, height) / 16);
    fill(pixels, width, 0, 0, width, border, dark);
    fill(pixels, width, 0, height - border, width, height, dark);
    fill(pixels, width, 0, 0, border, height, dark);
    fill(pixels, width, width - border, 0, width, height, dark);
    // The label in the top border's colour, one pixel a cell, at the left.
    for (std::size_t i = 0; i < label.size(); ++i) {
        const std::uint16_t bits = glyph(label[i]);
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                const int x = border + 2 + static_cast<int>(i) * 4 + column;
                const int y = border + 1 + row;
                if ((bits & (1u << (14 - (row * 3 + column)))) && x < width - border && y < height - border)
                    fill(pixels, width, x, y, x + 1, y + 1, rgb);
            }
        }
    }
    plat::Image image;
    if (!image.initWithRawData(width, height, std::move(pixels)))
        return {};
    return image.encodePng();
}

std::vector<unsigned char> Picture::png(int width, int height, const std::string& label)
{
    return png(width, height, label, colourFor(label));
}

std::vector<unsigned char> Picture::png(int width, int height, const std::string& label, unsigned rgb)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    fill(pixels, width, 0, 0, width, height, rgb);
    unsigned dark = (rgb >> 1) & 0x7f7f7f;
    int border = std::max(1, std::min(width, height) / 32);
    fill(pixels, width, 0, 0, width, border, dark);
    fill(pixels, width, 0, height - border, width, height, dark);
    fill(pixels, width, 0, 0, border, height, dark);
    fill(pixels, width, width - border, 0, width, height, dark);

    // The label, centred, as large as fits in 80% of the width.
    int count = static_cast<int>(label.size());
    if (count > 0) {
        int cell = std::max(1, std::min((width * 8 / 10) / (count * 4), (height / 2) / 5));
        int textWidth = count * 4 * cell - cell;
        int left = (width - textWidth) / 2;
        int top = (height - 5 * cell) / 2;
        for (int i = 0; i < count; ++i) {
            std::uint16_t bits = glyph(label[i]);
            for (int row = 0; row < 5; ++row) {
                for (int column = 0; column < 3; ++column) {
                    if (!(bits & (1u << (14 - (row * 3 + column)))))
                        continue;
                    int x = left + (i * 4 + column) * cell;
                    int y = top + row * cell;
                    if (x >= 0 && y >= 0 && x + cell <= width && y + cell <= height)
                        fill(pixels, width, x, y, x + cell, y + cell, 0xffffff);
                }
            }
        }
    }
    plat::Image image;
    if (!image.initWithRawData(width, height, std::move(pixels)))
        return {};
    return image.encodePng();
}
