#include "data/fight/FightLogText.h"

#include <climits>

namespace {

// ' ' and '\t' '\n' '\v' '\f' '\r', which are adjacent codes.
inline bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the number of the piece that starts at `at` (not at a separator) and
// ends at the next separator or at `end`; leaves `at` there.
inline bool readPiece(const char*& at, const char* end, char separator, int& value)
{
    while (at < end && isSpace(*at))
        ++at;
    bool negative = false;
    if (at < end && (*at == '+' || *at == '-')) {
        negative = *at == '-';
        ++at;
    }
    if (at == end || !isDigit(*at))
        return false;
    // Accumulate as a negative number so that INT_MIN fits as well.
    long long result = 0;
    do {
        result = result * 10 - (*at - '0');
        if (result < static_cast<long long>(INT_MIN))
            return false;
        ++at;
    } while (at < end && isDigit(*at));
    while (at < end && isSpace(*at))
        ++at;
    if (at < end && *at != separator)
        return false;
    if (!negative) {
        if (-result > static_cast<long long>(INT_MAX))
            return false;
        result = -result;
    }
    value = static_cast<int>(result);
    return true;
}

// Reads every piece of the text, handing each value to `take`; false at the
// first piece that is not a number.
template <class Take>
bool readEach(std::string_view text, char separator, Take take)
{
    const char* at = text.data();
    const char* end = at + text.size();
    while (true) {
        while (at < end && *at == separator)
            ++at;
        if (at == end)
            return true;
        int value = 0;
        if (!readPiece(at, end, separator, value))
            return false;
        take(value);
    }
}

}  // namespace

bool FightLogText::Pieces::next(std::string_view& piece)
{
    std::size_t start = 0;
    while (start < m_rest.size() && m_rest[start] == m_separator)
        ++start;
    if (start == m_rest.size()) {
        m_rest = std::string_view();
        return false;
    }
    std::size_t end = m_rest.find(m_separator, start);
    if (end == std::string_view::npos)
        end = m_rest.size();
    piece = m_rest.substr(start, end - start);
    m_rest.remove_prefix(end);
    return true;
}

std::vector<std::string_view> FightLogText::split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    Pieces walk(text, separator);
    std::string_view piece;
    while (walk.next(piece))
        pieces.push_back(piece);
    return pieces;
}

bool FightLogText::readInt(std::string_view piece, int& value)
{
    // The piece is one number: whatever follows it, a NUL included, fails it.
    const char* at = piece.data();
    int read = 0;
    if (!readPiece(at, piece.data() + piece.size(), '\0', read) || at != piece.data() + piece.size())
        return false;
    value = read;
    return true;
}

bool FightLogText::readInts(std::string_view text, char separator, std::vector<int>& values)
{
    values.clear();
    if (readEach(text, separator, [&values](int value) { values.push_back(value); }))
        return true;
    values.clear();
    return false;
}

bool FightLogText::readInts(std::string_view text, char separator, int* values, std::size_t capacity,
                            std::size_t& count)
{
    count = 0;
    return readEach(text, separator, [&](int value) {
        if (count < capacity)
            values[count] = value;
        ++count;
    });
}
