/*
 * Reads a number with strtol or strtod and stores it only once all checks pass, so a caller's
 * default survives bad text.
 */
#include "desktop/NumberWords.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace desktop {

bool readWholeNumber(const std::string& text, long low, long high, long& number)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an older error would make
    // good text fail.
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || value < low || value > high)
        return false;
    number = value;
    return true;
}

bool readDecimalNumber(const std::string& text, double low, double high, double& number)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    // The finite test is needed beside the range: a NaN is neither below low nor above high and
    // would pass.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) || value < low || value > high)
        return false;
    number = value;
    return true;
}

}  // namespace desktop
