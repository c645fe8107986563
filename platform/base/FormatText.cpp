#include "platform/base/FormatText.h"

#include <cstdio>

namespace plat {

std::string formatText(const char* format, va_list args)
{
    // Most texts fit a small buffer: one pass, then a second only when longer.
    char buffer[256];
    va_list first;
    va_copy(first, args);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, first);
    va_end(first);
    if (length <= 0)
        return std::string();
    if (static_cast<std::size_t>(length) < sizeof buffer)
        return std::string(buffer, static_cast<std::size_t>(length));
    // vsnprintf writes the terminating zero too.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    va_list writing;
    va_copy(writing, args);
    std::vsnprintf(text.data(), text.size(), format, writing);
    va_end(writing);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace plat
