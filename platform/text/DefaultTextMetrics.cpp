#include "platform/text/DefaultTextMetrics.h"

#include "platform/base/Utf8.h"

namespace plat {

float DefaultTextMetrics::measureLine(std::string_view utf8, float fontSize) const
{
    float width = 0.0f;
    for (char32_t codePoint : Utf8::toCodePoints(utf8))
        width += fontSize * (Utf8::isWide(codePoint) ? kWideAdvance : kNarrowAdvance);
    return width;
}

}  // namespace plat
