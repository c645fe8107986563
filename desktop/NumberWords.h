#pragma once

#include <string>

namespace desktop {

// Numbers written on the host's command line and in its scripts: the whole
// text must be the number, in the range given; otherwise false and the
// value is left alone.
bool readWholeNumber(const std::string& text, long low, long high, long& number);
// A decimal number (no infinity or not-a-number).
bool readDecimalNumber(const std::string& text, double low, double high, double& number);

}  // namespace desktop
