#include "platform/base/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace plat {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view skipSpace(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return text.substr(i);
}

// Whether the real that from_chars found out of range at [begin, end) is too
// small (true) rather than too large: a negative exponent, or no exponent and
// an integer part of zeros only.
bool underflows(const char* begin, const char* end)
{
    const char* p = begin;
    if (p < end && (*p == '-' || *p == '+'))
        ++p;
    bool integerPartZero = true;
    for (; p < end && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.')
            break;
        if (*p != '0')
            integerPartZero = false;
    }
    for (const char* q = p; q < end; ++q) {
        if (*q == 'e' || *q == 'E')
            return q + 1 < end && q[1] == '-';
    }
    return integerPartZero;
}

}  // namespace

std::int64_t readLeadingInteger(std::string_view text)
{
    text = skipSpace(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate towards the sign's own end so that the lowest value fits.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        int digit = text[i] - '0';
        if (negative) {
            if (value < (kMin + digit) / 10)
                return kMin;
            value = value * 10 - digit;
        } else {
            if (value > (kMax - digit) / 10)
                return kMax;
            value = value * 10 + digit;
        }
    }
    return value;
}

double readLeadingReal(std::string_view text)
{
    text = skipSpace(text);
    // from_chars takes a minus sign but not a plus sign.
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
        if (!text.empty() && (text[0] == '+' || text[0] == '-'))
            return 0.0;
    }
    double value = 0.0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    std::from_chars_result result = std::from_chars(begin, end, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    if (result.ec == std::errc::result_out_of_range)
        value = underflows(begin, result.ptr) ? 0.0 : HUGE_VAL;
    return negative ? -value : value;
}

}  // namespace plat
