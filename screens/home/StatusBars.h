#pragma once

#include "platform/base/Point.h"

#include <string>

namespace plat {
class ProgressTimer;
}  // namespace plat

// The AP (stamina) and BC (power) bars of the home screen and the fight menu.
namespace status_bars {

// The fill of a bar in percent, value * 100 / maximum in whole numbers: 0
// when the maximum is not above 0 (an empty bar, never a division by 0) or
// the value is below 0; 100 when the value is at or above the maximum.
[[nodiscard]] int fillPercent(int value, int maximum);

// The time until a bar is full: "%02d:%02d:%02d" of hours (not limited to
// 24), minutes and seconds; "00:00:00" when the time is not above 0.
[[nodiscard]] std::string restoreTimeText(int seconds);

// A horizontal bar of a package picture that fills from the left, hanging
// from its top-left corner at `position`; null when the picture is missing.
plat::ProgressTimer* makeBar(const char* picture, const plat::Point& position);

}  // namespace status_bars
