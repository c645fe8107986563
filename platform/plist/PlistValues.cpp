/*
 * Turns property-list values into C++ numbers, flags, text and geometry, giving a fallback or
 * false where the stored value does not fit. Scalar reads look up the key and then test the
 * object's kind by dynamic_cast, so a null object matches no kind and ends at the fallback.
 * Geometry texts go through a small recursive reader that collects the numbers and the brace
 * structure; comparing that structure with the wanted one settles how many numbers there are
 * before they are indexed.
 */
#include "platform/plist/PlistValues.h"

#include "platform/base/Bool.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Float.h"
#include "platform/base/Integer.h"
#include "platform/base/NumberText.h"
#include "platform/base/String.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <vector>

namespace plat {

namespace {

// Reads "{" item ("," item)* "}" where an item is a number or a nested group;
// `numbers` gets the numbers in order and `shape` the group structure
// ("{nn}" for a pair, "{{nn}{nn}}" for a rectangle).
class GroupReader {
public:
    explicit GroupReader(std::string_view text)
        : m_text(text)
    {
    }

    bool read(std::string& shape, std::vector<float>& numbers)
    {
        if (!group(shape, numbers, 0))
            return false;
        skipSpaces();
        // Nothing but white space may follow the closing brace, so "{1,2}x" fails here.
        return m_pos == m_text.size();
    }

private:
    // The outermost group has depth 0, so five nested groups are read and a sixth fails; this
    // bounds the recursion whatever the text holds.
    static constexpr int kMaxDepth = 4;

    void skipSpaces()
    {
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
    }

    bool group(std::string& shape, std::vector<float>& numbers, int depth)
    {
        skipSpaces();
        if (depth > kMaxDepth || m_pos >= m_text.size() || m_text[m_pos] != '{')
            return false;
        ++m_pos;
        shape += '{';
        while (true) {
            skipSpaces();
            if (m_pos >= m_text.size())
                return false;
            // An item is required after '{' and after each ',', so "{}" and "{1,}" both fail.
            if (m_text[m_pos] == '{') {
                if (!group(shape, numbers, depth + 1))
                    return false;
            } else if (!number(numbers)) {
                return false;
            } else {
                shape += 'n';
            }
            skipSpaces();
            if (m_pos >= m_text.size())
                return false;
            if (m_text[m_pos] == '}') {
                ++m_pos;
                shape += '}';
                return true;
            }
            if (m_text[m_pos] != ',')
                return false;
            ++m_pos;
        }
    }

    bool number(std::vector<float>& numbers)
    {
        // The run is cut out by its characters before it is converted. A word such as "nan" gives
        // a run of length zero and fails.
        const std::size_t start = m_pos;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e'
                  || c == 'E'))
                break;
            ++m_pos;
        }
        if (m_pos == start)
            return false;
        const double value = readLeadingReal(m_text.substr(start, m_pos - start));
        if (!std::isfinite(value))
            return false;
        numbers.push_back(static_cast<float>(value));
        return true;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

// "{{1,2},{3,4}}" gives the shape "{{nn}{nn}}" and four numbers. On failure `numbers` may hold
// those read so far, so callers pass a vector of their own.
bool readShape(std::string_view text, const char* expected, std::vector<float>& numbers)
{
    std::string shape;
    GroupReader reader(text);
    return reader.read(shape, numbers) && shape == expected;
}

}  // namespace

double PlistValues::number(const Object* value, double fallback)
{
    if (const auto* integer = dynamic_cast<const Integer*>(value))
        return static_cast<double>(integer->getValue());
    if (const auto* real = dynamic_cast<const Float*>(value))
        return real->getValue();
    if (const auto* string = dynamic_cast<const String*>(value))
        return string->doubleValue();
    if (const auto* boolean = dynamic_cast<const Bool*>(value))
        return boolean->getValue() ? 1.0 : 0.0;
    return fallback;
}

double PlistValues::number(const Dictionary* dict, const std::string& key, double fallback)
{
    return dict ? number(dict->objectForKey(key), fallback) : fallback;
}

float PlistValues::real(const Dictionary* dict, const std::string& key, float fallback)
{
    return static_cast<float>(number(dict, key, fallback));
}

int PlistValues::integer(const Dictionary* dict, const std::string& key, int fallback)
{
    const double value = number(dict, key, fallback);
    if (std::isnan(value))
        return fallback;
    // Clamped before the cast, since converting an out-of-range double to int is undefined. In
    // range the cast drops the fraction: 3.9 gives 3 and -3.9 gives -3.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

bool PlistValues::flag(const Dictionary* dict, const std::string& key, bool fallback)
{
    const Object* value = dict ? dict->objectForKey(key) : nullptr;
    // Strings are handled first, because number() would take their numeric value and not the truth
    // of a word.
    if (const auto* string = dynamic_cast<const String*>(value))
        return string->boolValue();
    if (!value)
        return fallback;
    // For an object of a kind number() does not know, the fallback goes in as 1 or 0 and the
    // comparison turns it back into the flag.
    return number(value, fallback ? 1.0 : 0.0) != 0.0;
}

std::string PlistValues::text(const Dictionary* dict, const std::string& key, const std::string& fallback)
{
    const auto* string = dict ? dict->objectForKeyAs<String>(key) : nullptr;
    return string ? string->getString() : fallback;
}

bool PlistValues::pointFromText(std::string_view text, Point& point)
{
    std::vector<float> numbers;
    if (!readShape(text, "{nn}", numbers))
        return false;
    // The matched shape guarantees both numbers, and the output is touched only after the match.
    point = Point(numbers[0], numbers[1]);
    return true;
}

bool PlistValues::sizeFromText(std::string_view text, Size& size)
{
    std::vector<float> numbers;
    if (!readShape(text, "{nn}", numbers))
        return false;
    size = Size(numbers[0], numbers[1]);
    return true;
}

bool PlistValues::rectFromText(std::string_view text, Rect& rect)
{
    std::vector<float> numbers;
    if (!readShape(text, "{{nn}{nn}}", numbers))
        return false;
    rect = Rect(numbers[0], numbers[1], numbers[2], numbers[3]);
    return true;
}

}  // namespace plat
