#pragma once

#include <json/value.h>

#include <string>
#include <string_view>

namespace plat {

// How closely outside JSON must follow the standard. Lenient is jsoncpp's
// default reader (comments, any value as the root); Strict is its strict
// mode (an object or array root, no comments, nothing after the root, no
// repeated member names).
enum class JsonDialect { Lenient, Strict };

// Deepest nesting of arrays and objects that parseJson reads.
constexpr unsigned kJsonMaxDepth = 256;

// Parses JSON that comes from outside the program (files, archive entries,
// server replies) into `root`. It never throws: text that does not parse,
// nests deeper than kJsonMaxDepth or makes the library throw gives false,
// a null `root` and the reason in `error`. Every parse of outside input goes
// through here, so that a damaged or hostile text takes its caller's failure
// path instead of ending the process.
[[nodiscard]] bool parseJson(std::string_view text, Json::Value& root, std::string& error,
                             JsonDialect dialect = JsonDialect::Lenient);

}  // namespace plat
