#include "screens/home/StatusBars.h"

#include <cstdint>
#include <cstdio>

namespace status_bars {

int fillPercent(int value, int maximum)
{
    if (maximum <= 0 || value <= 0)
        return 0;
    if (value >= maximum)
        return 100;
    return static_cast<int>(static_cast<std::int64_t>(value) * 100 / maximum);
}

std::string restoreTimeText(int seconds)
{
    if (seconds <= 0)
        return "00:00:00";
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

}  // namespace status_bars
