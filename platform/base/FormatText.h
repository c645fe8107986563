#pragma once

#include <cstdarg>
#include <string>

namespace plat {

// The text a printf-style format and its arguments make, of any length.
// `args` is left unread (a copy is consumed), so the caller still ends it.
std::string formatText(const char* format, va_list args);

}  // namespace plat
