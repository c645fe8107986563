#include "platform/base/FormatText.h"

#include <cstdio>

namespace plat {

std::string formatText(const char* format, va_list args)
{
    va_list sizing;
    va_copy(sizing, args);
    int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    std::string text;
    if (length > 0) {
        // vsnprintf writes the terminating zero too.
        text.resize(static_cast<std::size_t>(length) + 1);
        va_list writing;
        va_copy(writing, args);
        std::vsnprintf(text.data(), text.size(), format, writing);
        va_end(writing);
        text.resize(static_cast<std::size_t>(length));
    }
    return text;
}

}  // namespace plat
