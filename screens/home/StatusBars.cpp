/*
 * Small helpers without shared state that turn raw numbers into a bar's percentage and countdown
 * text, and build the bar itself.
 */
#include "screens/home/StatusBars.h"

#include "platform/sprites/ProgressTimer.h"
#include "platform/sprites/Sprite.h"

#include <cstdint>
#include <cstdio>

namespace status_bars {

int fillPercent(int value, int maximum)
{
    if (maximum <= 0 || value <= 0)
        return 0;
    if (value >= maximum)
        return 100;
    // Widened before multiplying, as 30000000 * 100 overflows 32 bits. The division rounds down:
    // 199 of 200 gives 99.
    return static_cast<int>(static_cast<std::int64_t>(value) * 100 / maximum);
}

std::string restoreTimeText(int seconds)
{
    if (seconds <= 0)
        return "00:00:00";
    char text[32];
    // For example, 90061 seconds gives "25:01:01".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

plat::ProgressTimer* makeBar(const char* picture, const plat::Point& position)
{
    plat::ProgressTimer* bar = plat::ProgressTimer::create(plat::Sprite::create(picture));
    if (!bar)
        return nullptr;
    bar->setType(plat::ProgressTimerType::Bar);
    bar->setMidpoint(plat::Point(0.0f, 0.5f));
    // The width alone changes; the height stays full.
    bar->setBarChangeRate(plat::Point(1.0f, 0.0f));
    bar->setAnchorPoint(plat::Point(0.0f, 1.0f));
    bar->setPosition(position);
    return bar;
}

}  // namespace status_bars
