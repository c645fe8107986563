#include "data/fight/FightLogText.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// ' ' and '\t' '\n' '\v' '\f' '\r', which are adjacent codes.
inline bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The general reading of a piece, which the common one below falls back to:
// white space around the number, a sign, up to the int's limits. Starts at
// `at` (not at a separator) and stops at the next `separator`, `outer`
// separator or at `end`; leaves `at` there.
__attribute__((noinline)) bool readAnyPiece(const char*& at, const char* end, char separator, char outer,
                                            int& value)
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
    if (at < end && *at != separator && *at != outer)
        return false;
    if (!negative) {
        if (-result > static_cast<long long>(INT_MAX))
            return false;
        result = -result;
    }
    value = static_cast<int>(result);
    return true;
}

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// The leading digits of the eight characters at `at` (up to eight), read as
// one word without a branch per digit: `count` is how many there are.
inline std::uint32_t eightDigits(const char* at, int& count)
{
    constexpr std::uint64_t kZeros = 0x3030303030303030ull;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, at, sizeof(chunk));
    // Each character less '0'; a byte past 9 (or wrapped) is no digit. Up to
    // the first such byte nothing borrows or carries between bytes.
    std::uint64_t figures = chunk - kZeros;
    const std::uint64_t notDigits = ((figures + 0x7676767676767676ull) | figures) & kHighBits;
    count = notDigits ? __builtin_ctzll(notDigits) / 8 : 8;
    if (count == 0)
        return 0;
    // The digits moved to the top bytes (zeros before them), then summed
    // in pairs, fours and the eight.
    if (count < 8)
        figures <<= 8 * (8 - count);
    figures = figures * 10 + (figures >> 8);
    figures = (((figures & 0x000000FF000000FFull) * (100 + (1000000ull << 32)))
               + (((figures >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))))
              >> 32;
    return static_cast<std::uint32_t>(figures);
}
#endif

// The same, inlined into the loops for the common piece: up to eight digits
// and nothing else, which always fits an int. Any other piece takes the general reading from its start.
__attribute__((always_inline)) inline bool readPiece(const char*& at, const char* end, char separator, char outer,
                                                     int& value)
{
    const char* digit = at;
    std::uint32_t plain = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (end - at >= 8) {
        int count = 0;
        plain = eightDigits(at, count);
        digit = at + count;
    } else
#endif
    {
        for (; digit < end; ++digit) {
            const std::uint32_t figure = static_cast<std::uint32_t>(static_cast<unsigned char>(*digit)) - '0';
            if (figure > 9)
                break;
            plain = plain * 10 + figure;
        }
    }
    if (digit > at && (digit == end || *digit == separator || *digit == outer)) {
        value = static_cast<int>(plain);
        at = digit;
        return true;
    }
    return readAnyPiece(at, end, separator, outer, value);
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
        if (!readPiece(at, end, separator, separator, value))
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
    if (!readPiece(at, piece.data() + piece.size(), '\0', '\0', read) || at != piece.data() + piece.size())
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

bool FightLogText::readRecords(std::string_view text, char recordSeparator, char separator, std::size_t width,
                               std::vector<int>& values)
{
    const char* at = text.data();
    const char* end = at + text.size();
    while (true) {
        while (at < end && *at == recordSeparator)
            ++at;
        if (at == end)
            return true;
        // One record: the values up to the next record separator, its first
        // `width` written in place.
        const std::size_t first = values.size();
        values.resize(first + width);
        int* record = values.data() + first;
        std::size_t count = 0;
        while (true) {
            while (at < end && *at == separator)
                ++at;
            if (at == end || *at == recordSeparator)
                break;
            int value = 0;
            if (!readPiece(at, end, separator, recordSeparator, value)) {
                values.resize(first);
                return false;
            }
            if (count < width)
                record[count] = value;
            ++count;
        }
        if (count < width) {
            values.resize(first);
            return false;
        }
    }
}
