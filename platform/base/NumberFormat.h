#pragma once

#include "platform/base/Color3B.h"
#include "platform/base/Point.h"
#include "platform/base/Size.h"

#include <string>

namespace plat {

// Compact, stable texts of numbers for inspection dumps and action
// descriptions: at most three decimals, no trailing zeros, no "-0"
// (1 -> "1", 0.5 -> "0.5", 1/3 -> "0.333", -0.0001 -> "0").
[[nodiscard]] std::string formatNumber(double value);
// "(x,y)", "(width,height)" and "(r,g,b)" with formatNumber.
[[nodiscard]] std::string formatPoint(const Point& point);
[[nodiscard]] std::string formatSize(const Size& size);
[[nodiscard]] std::string formatColor(const Color3B& color);

}  // namespace plat
