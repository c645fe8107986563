#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

// Percent-encoding for form bodies (application/x-www-form-urlencoded).
// Letters, digits and "-._~" stay; every other byte, space included, becomes
// "%XX" with upper-case hex digits, so "&", "=" and "+" inside a value never
// split or change it, and UTF-8 text passes byte by byte.
std::string formEncode(std::string_view value);

// "name=value&name=value" with every name and value encoded, in the order given.
std::string formBody(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace plat
