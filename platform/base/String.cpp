/*
 * Makes autoreleased text objects and reads them as numbers, truth values or for comparison. The
 * factories here all end in create(std::string), so a caller that keeps the result must retain it.
 * Numeric reads parse the text anew on each call, then saturate to the narrower type.
 */
#include "platform/base/String.h"

#include "platform/base/FormatText.h"

#include "platform/base/NumberText.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace plat {

String* String::create(const char* text)
{
    return create(std::string(text ? text : ""));
}

String* String::create(std::string text)
{
    return finishCreate(new String(std::move(text)), true);
}

String* String::createWithNumber(std::int64_t number)
{
    // The longest 64-bit value takes 20 characters with its sign, so to_chars cannot run out of
    // room; it writes no terminator, hence the end pointer.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    return create(std::string(digits, written.ptr));
}

String* String::createWithFormat(const char* format, ...)
{
    if (!format)
        return create("");
    va_list args;
    va_start(args, format);
    std::string text = formatText(format, args);
    va_end(args);
    return create(std::move(text));
}

int String::intValue() const
{
    std::int64_t value = readLeadingInteger(m_text);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

float String::floatValue() const
{
    double value = doubleValue();
    // A double beyond the float range has no float value: saturate.
    if (value > FLT_MAX)
        return HUGE_VALF;
    if (value < -FLT_MAX)
        return -HUGE_VALF;
    return static_cast<float>(value);
}

double String::doubleValue() const { return readLeadingReal(m_text); }

bool String::boolValue() const
{
    // Just one final newline is dropped: "0\n" is false, but "00" and " 0" are true.
    std::string_view text = m_text;
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    return !(text.empty() || text == "0" || text == "false");
}

// Stops at the first zero byte, unlike isEqual, which compares the full length.
int String::compare(const char* text) const { return std::strcmp(m_text.c_str(), text ? text : ""); }

bool String::isEqual(const Object* other) const
{
    const auto* string = dynamic_cast<const String*>(other);
    return string && string->m_text == m_text;
}

}  // namespace plat
