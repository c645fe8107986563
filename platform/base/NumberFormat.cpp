/*
 * Turns numbers, points, sizes and colours into short texts; points and sizes go through
 * formatNumber, colour channels are printed as integers.
 */
#include "platform/base/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace plat {

std::string formatNumber(double value)
{
    // Handled first, since printf may give a nan a sign.
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text(buffer);
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos) {
        std::size_t end = text.size();
        // Stops at the dot, so "100.000" keeps its whole zeros and becomes "100"; "2.500" becomes
        // "2.5".
        while (end > dot + 1 && text[end - 1] == '0')
            --end;
        if (end == dot + 1)
            --end;
        text.resize(end);
    }
    // Must follow the trimming, which is what turns "-0.000" into "-0".
    if (text == "-0")
        text = "0";
    return text;
}

std::string formatPoint(const Point& point) { return "(" + formatNumber(point.x) + "," + formatNumber(point.y) + ")"; }

std::string formatSize(const Size& size)
{
    return "(" + formatNumber(size.width) + "," + formatNumber(size.height) + ")";
}

std::string formatColor(const Color3B& color)
{
    return "(" + std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b) + ")";
}

}  // namespace plat
