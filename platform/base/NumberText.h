#pragma once

#include <cstdint>
#include <string_view>

namespace plat {

// Number conversions of texts shared by the string object and the property
// list reader. Both read like the C library's atoi/atof, without its undefined
// corners and without the locale:
//
// - leading white space (space, tab, newline, vertical tab, form feed,
//   carriage return) is skipped, then an optional sign;
// - as many characters as form a number are read, the rest is ignored, so
//   "12\n" and "12abc" read 12;
// - a text with no number reads 0;
// - an integer beyond the 64-bit range clamps to its nearest end; a real
//   beyond the double range becomes an infinity of its sign, one too small
//   becomes 0.
[[nodiscard]] std::int64_t readLeadingInteger(std::string_view text);
[[nodiscard]] double readLeadingReal(std::string_view text);

}  // namespace plat
