#pragma once

#include <string>

// The AP (stamina) and BC (power) bars of the home screen and the fight menu.
namespace status_bars {

// The fill of a bar in percent, value * 100 / maximum in whole numbers: 0
// when the maximum is not above 0 (an empty bar, never a division by 0) or
// the value is below 0; 100 when the value is at or above the maximum.
[[nodiscard]] int fillPercent(int value, int maximum);

// The time until a bar is full: "%02d:%02d:%02d" of hours (not limited to
// 24), minutes and seconds; "00:00:00" when the time is not above 0.
[[nodiscard]] std::string restoreTimeText(int seconds);

}  // namespace status_bars
