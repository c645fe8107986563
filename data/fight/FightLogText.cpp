#include "data/fight/FightLogText.h"

#include <climits>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::vector<std::string_view> FightLogText::split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

bool FightLogText::readInt(std::string_view piece, int& value)
{
    std::size_t begin = 0;
    std::size_t end = piece.size();
    while (begin < end && isSpace(piece[begin]))
        ++begin;
    while (end > begin && isSpace(piece[end - 1]))
        --end;

    bool negative = false;
    if (begin < end && (piece[begin] == '+' || piece[begin] == '-')) {
        negative = piece[begin] == '-';
        ++begin;
    }
    if (begin == end)
        return false;

    // Accumulate as a negative number so that INT_MIN fits as well.
    long long result = 0;
    for (std::size_t i = begin; i < end; ++i) {
        char c = piece[i];
        if (c < '0' || c > '9')
            return false;
        result = result * 10 - (c - '0');
        if (result < static_cast<long long>(INT_MIN))
            return false;
    }
    if (!negative) {
        if (-result > static_cast<long long>(INT_MAX))
            return false;
        result = -result;
    }
    value = static_cast<int>(result);
    return true;
}

bool FightLogText::readInts(std::string_view text, char separator, std::vector<int>& values)
{
    values.clear();
    for (std::string_view piece : split(text, separator)) {
        int value = 0;
        if (!readInt(piece, value)) {
            values.clear();
            return false;
        }
        values.push_back(value);
    }
    return true;
}
