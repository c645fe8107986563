#pragma once

#include <string>
#include <string_view>

namespace plat {

// A text in double quotes for one line of an inspection dump: backslash,
// quote and newline become \\, \" and \n, other control bytes \xNN; UTF-8
// stays as it is.
[[nodiscard]] std::string quoteDumpText(std::string_view text);

}  // namespace plat
